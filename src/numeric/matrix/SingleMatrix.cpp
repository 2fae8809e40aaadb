// The matrix of 4-byte cells.
#include "numeric/matrix/SingleMatrix.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace vx
{

void SingleMatrix::Init(int rows, int columns)
{
    rows_.clear();
    columns_ = std::max(columns, 0);
    if (rows <= 0)
        return;
    if (rows > kMaxRows)
        throw MatrixIndexError("A matrix holds at most 2,560,000 rows; " + std::to_string(rows) + " were asked for");
    rows_.reserve(size_t(rows));
    for (int i = 0; i < rows; ++i)
        rows_.push_back(std::make_unique<quint32[]>(size_t(columns_)));
}

void SingleMatrix::checkRow(int row) const
{
    if (row < 1 || row > int(rows_.size()))
        throwMatrixIndex("Row", row, qint64(rows_.size()));
}

void SingleMatrix::checkCell(int row, int column) const
{
    checkRow(row);
    if (column < 1 || column > columns_)
        throwMatrixIndex("Column", column, columns_);
}

double SingleMatrix::Get(int row, int column) const
{
    return double(std::bit_cast<float>(GetBits(row, column)));
}

quint32 SingleMatrix::GetBits(int row, int column) const
{
    checkCell(row, column);
    return rows_[size_t(row - 1)][size_t(column - 1)];
}

void SingleMatrix::Put(int row, int column, quint32 bits)
{
    checkCell(row, column);
    rows_[size_t(row - 1)][size_t(column - 1)] = bits;
}

void SingleMatrix::PutSingle(int row, int column, float value)
{
    Put(row, column, std::bit_cast<quint32>(value));
}

quint32* SingleMatrix::RowPtr(int row)
{
    checkRow(row);
    return rows_[size_t(row - 1)].get();
}

void SingleMatrix::CopyCell(int toRow, int toColumn, int fromRow, int fromColumn)
{
    Put(toRow, toColumn, GetBits(fromRow, fromColumn));
}

void SingleMatrix::RemoveColumn(int column, int rows, int newLastColumn)
{
    if (rows <= 0 || newLastColumn < column)
        return;
    checkCell(rows, column);
    if (newLastColumn + 1 > columns_)
        throwMatrixIndex("Column", newLastColumn + 1, columns_);
    for (int r = 0; r < rows; ++r) {
        quint32* cells = rows_[size_t(r)].get();
        std::copy(cells + column, cells + newLastColumn + 1, cells + column - 1);
    }
}

void SingleMatrix::MoveRow(int row, int last)
{
    if (last < row)
        return;
    checkRow(row);
    checkRow(last + 1);
    std::rotate(rows_.begin() + (row - 1), rows_.begin() + row, rows_.begin() + (last + 1));
}

namespace
{
    constexpr int kExactDecimals = 8;
    constexpr quint64 kPowersOfTen[kExactDecimals + 1]
        = { 1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000 };
} // namespace

void SingleMatrix::AppendRowText(QByteArray& text, const quint32* cells, int count, int decimals)
{
    decimals = std::clamp(decimals, 0, 15);
    // Every cell takes at most a tab and 40 characters (a fixed number below 1e10 with 15 decimals, or
    // a scientific one); the line is written in place and the text cut to what was written.
    constexpr qsizetype kCellRoom = 48;
    const qsizetype start = text.size();
    text.resize(start + qsizetype(std::max(count, 0)) * kCellRoom + 2);
    char* p = text.data() + start;
    char* const end = text.data() + text.size();
    for (int c = 0; c < count; ++c) {
        const double v = double(std::bit_cast<float>(cells[c]));
        *p++ = '\t';
        // Whole numbers (counts, and the zeros of a sparse similarity table) are written without the
        // floating-point conversion: the digits, then the point and zeros to_chars would give them.
        if (v >= 0 && v < 1e9 && !std::signbit(v) && v == std::trunc(v)) {
            p = std::to_chars(p, end, quint32(v)).ptr;
            if (decimals > 0) {
                *p++ = '.';
                p = std::fill_n(p, decimals, '0');
            }
            continue;
        }
        // Other values below 1e9 with at most 8 decimals (the similarities, with 3) are rounded in
        // integers: a float's 24-bit significand times 10^decimals (at most 27 bits) is exact in a
        // double, so rounding that product to the nearest, ties to even, gives the digits to_chars
        // gives, at a fraction of its cost.
        if (decimals <= kExactDecimals && std::fabs(v) < 1e9) {
            if (std::signbit(v))
                *p++ = '-';
            const quint64 scale = kPowersOfTen[decimals];
            const auto scaled = quint64(std::nearbyint(std::fabs(v) * double(scale)));
            p = std::to_chars(p, end, scaled / scale).ptr;
            if (decimals > 0) {
                *p++ = '.';
                quint64 fraction = scaled % scale;
                for (int d = decimals - 1; d >= 0; --d) {
                    p[d] = char('0' + fraction % 10);
                    fraction /= 10;
                }
                p += decimals;
            }
            continue;
        }
        // Fixed notation while the integer part has at most 10 digits, as the older format did.
        const bool fixed = !std::isfinite(v) || std::fabs(v) < 1e10;
        p = (fixed ? std::to_chars(p, end, v, std::chars_format::fixed, decimals)
                   : std::to_chars(p, end, v, std::chars_format::scientific, 9))
                .ptr;
    }
    *p++ = '\r';
    *p++ = '\n';
    text.truncate(p - text.data());
}

QByteArray SingleMatrix::toText(int decimals) const
{
    const int n = columns_;
    if (int(rows_.size()) < n)
        throwMatrixIndex("Row", n, qint64(rows_.size()));
    QByteArray text;
    text.reserve(qsizetype(n) * n * (std::clamp(decimals, 0, 15) + 6));
    for (int r = 0; r < n; ++r)
        AppendRowText(text, rows_[size_t(r)].get(), n, decimals);
    return text;
}

void SingleMatrix::SaveToFile(const QString& fileName, int decimals, const FileWriter& write) const
{
    const QByteArray text = toText(decimals);
    QString error;
    if (!write || !write(fileName, text, &error))
        throw std::runtime_error("Unable to write " + fileName.toStdString() + ": " + error.toStdString());
}

void SingleMatrix::Done()
{
    rows_.clear();
    rows_.shrink_to_fit();
}

} // namespace vx
