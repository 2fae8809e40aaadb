// A matrix of 4-byte cells (a single-precision number or a 32-bit integer) whose rows are allocated one
// by one and moved by their pointers: the similarity tables of the heat map and the clustering, which
// shrink a square table by removing a column and moving a row to its end. Rows and columns from 1.
#pragma once

#include "numeric/matrix/MatrixError.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <vector>

namespace vx
{

class SingleMatrix
{
public:
    static constexpr int kMaxRows = 2560000;

    SingleMatrix() = default;
    SingleMatrix(int rows, int columns) { Init(rows, columns); }
    SingleMatrix(SingleMatrix&&) noexcept = default;
    SingleMatrix& operator=(SingleMatrix&&) noexcept = default;

    // Drops every row, then appends `rows` rows of `columns` cells, every byte zero.
    void Init(int rows, int columns);
    int rowCount() const { return int(rows_.size()); }
    int columnCount() const { return columns_; }

    // The cell read as a single-precision number, widened. Throws MatrixIndexError outside the matrix.
    double Get(int row, int column) const;
    // The cell's 4 bytes (a single's bits or an integer).
    quint32 GetBits(int row, int column) const;
    // Stores the 4 bytes.
    void Put(int row, int column, quint32 bits);
    void PutSingle(int row, int column, float value);
    quint32* RowPtr(int row);
    // Copies the 4 bytes of the source cell into the destination cell.
    void CopyCell(int toRow, int toColumn, int fromRow, int fromColumn);
    // In rows 1..rows, moves the cells column + 1 .. newLastColumn + 1 one place to the left; the cells
    // after newLastColumn + 1 and the column count stay. Shrinking an N x N table passes N - 1.
    void RemoveColumn(int column, int rows, int newLastColumn);
    // Takes the row out, moves rows row + 1 .. last + 1 up by one place and puts the row at place
    // last + 1. Shrinking an N x N table passes N - 1, which moves the row to place N.
    void MoveRow(int row, int last);
    // The matrix as a square table of text: for rows 1..N (N the column count) one line of N cells,
    // each a tab then the value in fixed notation with the decimals (scientific notation past 10
    // digits), CR LF after each line. The number format is the C locale's: the file is read by programs.
    // Throws MatrixIndexError when the matrix has fewer than N rows.
    QByteArray toText(int decimals) const;
    // One line of toText: the `count` cells as single-precision numbers, appended to `text`.
    static void AppendRowText(QByteArray& text, const quint32* cells, int count, int decimals);
    // Writes toText through the writer, the program's atomic save (WriteFileAtomically of
    // common/files/AtomicFile.h), which the caller hands in so that this library needs nothing of the
    // rest of the program. Throws std::runtime_error with the writer's reason when it fails.
    using FileWriter = std::function<bool(const QString& fileName, const QByteArray& bytes, QString* error)>;
    void SaveToFile(const QString& fileName, int decimals, const FileWriter& write) const;
    // Frees every row.
    void Done();

private:
    void checkCell(int row, int column) const;
    void checkRow(int row) const;

    std::vector<std::unique_ptr<quint32[]>> rows_;
    int columns_ = 0;
};

} // namespace vx
