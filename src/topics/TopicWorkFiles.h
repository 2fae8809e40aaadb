// The work files of topic extraction in the work folder: the co-occurrence and similarity matrices
// ("Cooccurence.dat", "Correlation.dat"), the factorisation input and output ("NMF.COR", "NMF.OUT",
// "FACTORS.OUT"), and the pair exchanged with the factoriser program ("Temp.cor", "temp.out"). Plain
// text, TAB between cells, CR LF line ends, numbers without the locale ("." as the mark; either mark
// is read). Every file is written as a new file renamed into place.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace vx
{

// A square matrix in row order.
template <class T> struct SquareMatrix {
    int n = 0;
    std::vector<T> cells;
    void resize(int size, T value = T())
    {
        n = size;
        cells.assign(std::size_t(size) * std::size_t(size), value);
    }
    T& operator()(int i, int j) { return cells[std::size_t(i) * std::size_t(n) + std::size_t(j)]; }
    T operator()(int i, int j) const { return cells[std::size_t(i) * std::size_t(n) + std::size_t(j)]; }
};
using CountMatrix = SquareMatrix<std::uint32_t>;
using RealMatrix = SquareMatrix<double>;

// Numbers for the work files: up to 15 significant digits ("%.15g"), and fixed decimals.
void appendGeneral(std::string& out, double value);
void appendFixed(std::string& out, double value, int decimals);
// Reads a number with "." or "," as the decimal mark; false when the text is none.
bool readNumber(QStringView text, double* value);

// "Cooccurence.dat" and "Correlation.dat": one line per row, cells separated by TAB.
bool SaveIntMatrix(const CountMatrix& matrix, const QString& fileName, QString* error = nullptr);
bool SaveFloatMatrix(const RealMatrix& matrix, const QString& fileName, QString* error = nullptr);
// A file of L lines gives an L x L matrix. A cell that cannot be read ends the reading with one message
// naming the line, the column and the text (false); missing cells are 0.
bool LoadIntMatrix(CountMatrix& matrix, const QString& fileName, QString* error);
bool LoadFloatMatrix(RealMatrix& matrix, const QString& fileName, QString* error);

// "NMF.COR" and "Temp.cor": line 1 a TAB before each name; then each name with its row, TAB before every
// cell, cells with 5 decimals.
bool SaveLabelledMatrix(const QStringList& names, const RealMatrix& matrix, const QString& fileName,
    QString* error = nullptr);
bool LoadLabelledMatrix(QStringList& names, RealMatrix& matrix, const QString& fileName, QString* error);

// A factor table ("NMF.OUT", "FACTORS.OUT", "temp.out"): line 1 the names, then one line per factor
// of values (the names' order). The names' line may end with a TAB.
struct FactorTable {
    QStringList names;
    std::vector<std::vector<QString>> rows; // the fields of each factor line, as written
};
bool LoadFactorTable(FactorTable& table, const QString& fileName, QString* error);
// "NMF.OUT": the names each followed by TAB; then per topic the weights in general format.
bool SaveNMFToDisk(const QStringList& names, const std::vector<std::vector<double>>& weights,
    const QString& fileName, QString* error = nullptr);
// "temp.out": the names separated by TAB (no TAB at the end); then the weights of each factor.
bool SaveSplitResult(const QStringList& names, const std::vector<std::vector<double>>& weights,
    const QString& fileName, QString* error = nullptr);

} // namespace vx
