// The import table written from rows of cell texts.
#include "import/ImportTable.h"

#include "common/strings/StringUtils.h"
#include "data/project/TableStructure.h"
#include "data/table/VfpTable.h"
#include "data/table/VfpTableFiles.h"
#include "data/variables/VariableInfo.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace vx
{

namespace
{
    constexpr int kLongestTableText = 254;
    constexpr qint64 kMissingInteger = -214748364;

    bool isLetter(QChar c)
    {
        return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
    }

    // "0123" is a code to keep as written (a postal code), not the number 123.
    bool leadingZero(const QString& s)
    {
        const qsizetype at = (s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+'))) ? 1 : 0;
        return s.size() > at + 1 && s.at(at) == QLatin1Char('0') && s.at(at + 1).isDigit();
    }

    bool parseInteger(const QString& s)
    {
        if (leadingZero(s))
            return false;
        const QByteArray b = s.toLatin1();
        const char* p = b.constData();
        const char* end = p + b.size();
        if (p != end && *p == '+')
            ++p;
        qint64 v = 0;
        auto [ptr, ec] = std::from_chars(p, end, v);
        return ec == std::errc() && ptr == end && p != end && v >= -2147483647 && v <= 2147483647
            && v != kMissingInteger && s.size() <= 11;
    }

    // A number in C notation; the count of digits after the point goes to decimals.
    bool parseNumber(const QString& s, int& decimals)
    {
        if (s.isEmpty() || leadingZero(s))
            return false;
        const QByteArray b = s.toLatin1();
        for (char c : b)
            if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
                return false; // no "inf", "nan", group separators or blanks
        const char* p = b.constData();
        const char* end = p + b.size();
        if (*p == '+')
            ++p;
        double v = 0;
        auto [ptr, ec] = std::from_chars(p, end, v);
        if (ec != std::errc() || ptr != end || !std::isfinite(v))
            return false;
        const qsizetype dot = b.indexOf('.');
        if (dot >= 0) {
            qsizetype e = b.indexOf('e', dot);
            if (e < 0)
                e = b.indexOf('E', dot);
            decimals = std::max(decimals, int((e < 0 ? b.size() : e) - dot - 1));
        }
        return true;
    }

    QDate parseIsoDate(const QString& s)
    {
        if (s.size() != 10 || s.at(4) != QLatin1Char('-') || s.at(7) != QLatin1Char('-'))
            return QDate();
        return QDate::fromString(s, QStringLiteral("yyyy-MM-dd"));
    }

    QString definitionOf(const ImportColumn& c)
    {
        switch (c.type) {
        case ImportColumnType::Integer:
            return c.field + QStringLiteral(",INTEGER,4,NULL");
        case ImportColumnType::Double:
            return c.field + QStringLiteral(",DOUBLE,8,%1,NULL").arg(std::min(c.decimals, 9));
        case ImportColumnType::Date:
            return c.field + QStringLiteral(",DATE,8,NULL");
        case ImportColumnType::Document:
            return c.field + QStringLiteral(",BINARY,10,NULL");
        case ImportColumnType::Text:
            break;
        }
        return c.field + QStringLiteral(",CHAR,%1").arg(std::clamp(c.width, 1, kLongestTableText));
    }

    // The columns InferImportColumns gives: those with a name or a value.
    qsizetype importedColumnCount(const ImportedTable& table)
    {
        std::vector<bool> used(size_t(table.names.size()), false);
        for (qsizetype i = 0; i < table.names.size(); ++i)
            used[size_t(i)] = !table.names.at(i).trimmed().isEmpty();
        for (const QStringList& r : table.rows) {
            if (size_t(r.size()) > used.size())
                used.resize(size_t(r.size()), false);
            for (qsizetype i = 0; i < r.size(); ++i)
                if (!r.at(i).isEmpty())
                    used[size_t(i)] = true;
        }
        return qsizetype(std::count(used.begin(), used.end(), true));
    }
} // namespace

ImportedTable TableWithHeaderRow(QList<QStringList> rows)
{
    ImportedTable t;
    if (!rows.isEmpty())
        t.names = rows.takeFirst();
    t.rows = std::move(rows);
    return t;
}

QString MakeImportFieldName(const QString& name, int position, QSet<QString>& given)
{
    QString n = name.toUpper();
    if (n.isEmpty())
        n = QStringLiteral("VAR") + QString::number(position);
    for (QChar& c : n)
        if (!isLetter(c) && !(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && c != QLatin1Char('_'))
            c = QLatin1Char('_');
    if (!isLetter(n.at(0)))
        n.prepend(QStringLiteral("V_"));
    n.truncate(10);
    int counter = 1;
    // The name is upper-case ASCII by now: a set of the names given finds one taken without regard to
    // case, at the same cost for the last of 100,000 columns as for the first.
    while (given.contains(n)) {
        if (n.size() > 8)
            n.truncate(8);
        n += QString::number(++counter);
    }
    given.insert(n);
    return n;
}

QList<ImportColumn> InferImportColumns(const ImportedTable& table)
{
    qsizetype count = table.names.size();
    for (const QStringList& r : table.rows)
        count = std::max(count, r.size());
    QList<ImportColumn> cols;
    QSet<QString> given { QStringLiteral("R3C_N0") };
    for (qsizetype i = 0; i < count; ++i) {
        ImportColumn c;
        c.index = int(i);
        c.source = table.names.value(i).trimmed();
        bool integers = true, numbers = true, dates = true, any = false;
        int longest = 1;
        for (const QStringList& r : table.rows) {
            if (i >= r.size())
                continue;
            const QString& v = r.at(i);
            if (v.isEmpty())
                continue;
            any = true;
            if (integers && !parseInteger(v))
                integers = false;
            if (numbers && !integers && !parseNumber(v, c.decimals))
                numbers = false;
            if (dates && !parseIsoDate(v).isValid())
                dates = false;
            longest = std::max(longest, int(v.toUtf8().size()));
        }
        if (!any && c.source.isEmpty())
            continue;
        c.field = MakeImportFieldName(c.source, int(i + 1), given);
        if (!any)
            c.type = ImportColumnType::Text;
        else if (integers)
            c.type = ImportColumnType::Integer;
        else if (numbers)
            c.type = ImportColumnType::Double;
        else if (dates)
            c.type = ImportColumnType::Date;
        else
            c.type = longest > kLongestTableText ? ImportColumnType::Document : ImportColumnType::Text;
        if (table.documentColumns.contains(c.source))
            c.type = ImportColumnType::Document;
        c.width = std::min(longest, kLongestTableText);
        cols.append(c);
    }
    return cols;
}

void RemoveImportTable(const QString& tableBase)
{
    const QFileInfo fi(tableBase);
    QDir dir(fi.absolutePath());
    const QString stem = fi.fileName() + QLatin1Char('.');
    for (const QString& f : dir.entryList(QDir::Files | QDir::Hidden))
        if (f.startsWith(stem, Qt::CaseInsensitive))
            QFile::remove(dir.filePath(f));
}

bool WriteImportTable(
    const ImportedTable& table, const QString& tableBase, QString* error, QString (*cellText)(QString))
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        RemoveImportTable(tableBase);
        return false;
    };
    // The columns are counted before they are typed and named, so that a file far too wide for a table
    // is refused at once.
    if (importedColumnCount(table) + 1 > kMaxTableVariables)
        return fail(QCoreApplication::translate("vx::ImportTable", "Too many variables - maximum 2030"));
    const QList<ImportColumn> cols = InferImportColumns(table);
    if (cols.isEmpty())
        return fail(QCoreApplication::translate("vx::ImportTable", "The file holds no column to import"));
    RemoveImportTable(tableBase);
    const QString path = tableBase + QStringLiteral(".dbf");
    QStringList defs { QStringLiteral("R3C_N0,CHAR,12") };
    for (const ImportColumn& c : cols)
        defs << definitionOf(c);
    try {
        QDir().mkpath(QFileInfo(path).absolutePath());
        VfpTableFiles::create(path, defs.join(QLatin1Char(';')));
        VfpTable t;
        t.open(path);
        for (const QStringList& r : table.rows) {
            t.append();
            t.setValue(0, MakeRandomId());
            for (qsizetype i = 0; i < cols.size(); ++i) {
                if (cols.at(i).index >= r.size())
                    continue;
                QString v = r.at(cols.at(i).index);
                if (cellText)
                    v = cellText(std::move(v));
                if (v.isEmpty())
                    continue;
                const int field = int(i + 1);
                switch (cols.at(i).type) {
                case ImportColumnType::Integer:
                    t.setValue(field, v.toInt());
                    break;
                case ImportColumnType::Double: {
                    const QByteArray b = v.toLatin1();
                    const char* p = b.constData() + (b.startsWith('+') ? 1 : 0);
                    double x = 0;
                    std::from_chars(p, b.constData() + b.size(), x);
                    t.setValue(field, x);
                    break;
                }
                case ImportColumnType::Date:
                    t.setValue(field, parseIsoDate(v));
                    break;
                case ImportColumnType::Document:
                    t.setValue(field, v.toUtf8());
                    break;
                case ImportColumnType::Text:
                    t.setValue(field, v);
                    break;
                }
            }
            t.post();
        }
        t.close();
    } catch (const std::exception& e) {
        return fail(QCoreApplication::translate("vx::ImportTable", "The import table %1 cannot be written: %2")
                        .arg(path, QString::fromUtf8(e.what())));
    }

    QList<VariableInfo> list;
    VariableInfo id;
    id.name = QStringLiteral("R3C_N0");
    list.append(id);
    for (const ImportColumn& c : cols) {
        VariableInfo v;
        v.name = c.field;
        if (c.type == ImportColumnType::Document)
            v.decimals = 1; // a document, not a picture
        else if (c.type == ImportColumnType::Double)
            v.decimals = std::min(c.decimals, 9);
        if (c.source.compare(c.field, Qt::CaseInsensitive) != 0)
            v.shortDescription = c.source;
        list.append(v);
    }
    QSaveFile str(tableBase + QStringLiteral(".STR"));
    if (!str.open(QIODevice::WriteOnly) || str.write(FormatStrFile(list)) < 0 || !str.commit())
        return fail(
            QCoreApplication::translate("vx::ImportTable", "The structure file of %1 cannot be written").arg(path));
    return true;
}

QString WriteImportSideFiles(const QString& tableBase, const QList<VariableInfo>& variables)
{
    QSaveFile str(tableBase + QStringLiteral(".STR"));
    if (!str.open(QIODevice::WriteOnly) || str.write(FormatStrFile(variables)) < 0 || !str.commit())
        return QCoreApplication::translate("vx::ImportTable", "The structure file of %1 cannot be written")
            .arg(tableBase + QStringLiteral(".dbf"));
    const QStringList labels = FormatValueLabelLines(variables);
    if (labels.size() > 1) {
        try {
            SaveUnicodeStrings(labels, tableBase + QStringLiteral(".VLB"), QString());
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
    }
    return QString();
}

} // namespace vx
