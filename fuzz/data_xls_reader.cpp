// Fuzzes the ".xls" workbook reader: the input is written as a workbook file and read, the first sheet
// and then every sheet by name, whole and by a span past its ends; a damaged file must give false with a
// message, never a crash, and a read sheet has rows of equal width. The BIFF records are also read from
// the input directly: a sheet's size is that of its last cell with a value, within BIFF8's bounds, and
// its texts are no more than the input could hold.
#include "FuzzCheck.h"
#include "data/spreadsheet/XlsBiff.h"
#include "data/spreadsheet/XlsReader.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
        vx::XlsBiffBook biff;
        if (biff.read(bytes) == vx::XlsBiffBook::Status::Read) {
            vx::fuzz::check(!biff.sheetNames().isEmpty());
            for (int s = 0; s < std::min(int(biff.sheetNames().size()), 8); ++s) {
                const vx::XlsSheetCells sheet = biff.sheet(s);
                vx::fuzz::check(sheet.rows >= 0 && sheet.rows <= 65536 && sheet.columns >= 0 && sheet.columns <= 256);
                vx::fuzz::check(sheet.texts.isEmpty() == (sheet.rows == 0) && sheet.texts.size() <= qsizetype(size));
                for (auto it = sheet.texts.cbegin(); it != sheet.texts.cend(); ++it)
                    vx::fuzz::check(
                        !it->isEmpty() && int(it.key() >> 8) < sheet.rows && int(it.key() & 0xFFu) < sheet.columns);
            }
            vx::fuzz::check(biff.sheet(-1).texts.isEmpty() && biff.sheet(int(biff.sheetNames().size())).rows == 0);
        }
    }
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fuzz.xls"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    QList<QStringList> rows;
    QString error;
    if (vx::ReadXlsRows(path, rows, &error)) {
        for (const QStringList& row : rows)
            vx::fuzz::check(row.size() == rows.first().size());
    } else {
        vx::fuzz::check(!error.isEmpty() && rows.isEmpty());
    }
    vx::XlsBook book;
    if (!book.open(path, &error))
        return 0;
    vx::fuzz::check(!book.sheetNames().isEmpty());
    // The sheets a damaged file claims can be many; a few are enough to reach the reading of any of them.
    const int sheets = std::min(int(book.sheetNames().size()), 8);
    for (int s = 0; s < sheets; ++s) {
        int rowCount = 0;
        int columnCount = 0;
        if (!book.sheetSize(s, rowCount, columnCount, &error))
            continue;
        vx::fuzz::check(rowCount >= 0 && columnCount >= 0);
        // Only spans of a bounded size are read: a sheet's header may claim millions of cells.
        if (qint64(rowCount) * columnCount > 100000)
            continue;
        for (const auto& [r0, r1, c0, c1] : { std::array { 0, rowCount - 1, 0, columnCount - 1 },
                 std::array { 1, rowCount + 2, columnCount - 2, columnCount + 1 } }) {
            if (!book.readRows(s, r0, r1, c0, c1, rows, &error))
                continue;
            for (const QStringList& row : rows)
                vx::fuzz::check(row.size() == std::max(0, c1 - std::max(0, c0) + 1));
            vx::fuzz::check(rows.size() <= std::max(0, std::min(r1, rowCount - 1) - r0 + 1));
        }
    }
    return 0;
}
