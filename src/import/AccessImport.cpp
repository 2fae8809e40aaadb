// Access databases as new projects.
#include "import/AccessImport.h"

#include "common/environment/ProjectState.h"
#include "common/strings/StringUtils.h"
#include "data/project/TableStructure.h"
#include "data/table/VfpTable.h"
#include "data/variables/VariableInfo.h"
#include "import/DelimitedText.h"
#include "import/DictionarySource.h"
#include "import/ImportTable.h"
#include "import/ImportText.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>

namespace vx
{

// Reads the tables of an Access database through external command-line tools and turns one table
// at a time into a project table with its side files. An AccessSource gives the table names, the
// fields and the records as text; OpenMdbFile makes the one that runs the tools. ImportAccessTable
// drives the rest: it reads fields and records first, maps each field to a project type and name,
// creates the table, fills it row by row and writes the side files last. The link between source
// columns and project fields is by position, so both must keep the source's order. A failure at
// one of these steps goes through one cleanup path and returns false.
AccessSource::~AccessSource() = default;

namespace
{

    // Holds only the file name and a copy of the tool settings. Fields and records are not cached:
    // each call runs its tool again, and a failed run leaves the caller's list as it was.
    class MdbFile : public AccessSource
    {
    public:
        MdbFile(QString file, const MdbTools& tools)
            : file_(std::move(file))
            , tools_(tools)
        {
        }
        bool tables(QStringList& names, QString* error) override { return ListMdbTables(tools_, file_, names, error); }
        bool fields(const QString& table, QList<AccessField>& fields, QString* error) override
        {
            QByteArray out;
            // The table's name goes to the tool as an argument of its own.
            if (!RunMdbTool(tools_.schemaProgram,
                    { QStringLiteral("--no-not-null"), QStringLiteral("--no-indexes"), QStringLiteral("--no-relations"),
                        QStringLiteral("--no-comments"), QStringLiteral("-T"), table, file_, QStringLiteral("access") },
                    tools_.timeoutMs, out, error))
                return false;
            fields = ParseMdbSchema(QString::fromUtf8(out));
            return true;
        }
        // A negative limit means all rows. The limit is applied after the tool has exported and
        // parsed the whole table, so a small limit shortens the result but not the run.
        bool records(const QString& table, int limit, QList<QStringList>& rows, QString* error) override
        {
            QByteArray out;
            // The date formats given here put yyyy-MM-dd in the first ten characters of both dates
            // and date-times, which ImportAccessTable relies on. "-H" leaves out the header line,
            // so the first row is already data.
            if (!RunMdbTool(tools_.exportProgram,
                    { QStringLiteral("-D"), QStringLiteral("%Y-%m-%d"), QStringLiteral("-T"),
                        QStringLiteral("%Y-%m-%d %H:%M:%S"), QStringLiteral("-b"), QStringLiteral("strip"),
                        QStringLiteral("-H"), file_, table },
                    tools_.timeoutMs, out, error))
                return false;
            rows = ParseDelimitedText(DecodeTextFile(out), QLatin1Char(','));
            if (limit >= 0 && rows.size() > limit)
                rows = rows.mid(0, limit);
            return true;
        }

    private:
        QString file_;
        MdbTools tools_;
    };

    // mdb-schema's names of the types, by type number.
    int typeNumber(const QString& text)
    {
        // The whole name must match after trimming and lowering. A name not listed gives 0, which
        // AccessDefinitionOf treats as unrecognised.
        static const QList<QPair<QString, int>> names { { QStringLiteral("boolean"), 1 }, { QStringLiteral("byte"), 2 },
            { QStringLiteral("integer"), 3 }, { QStringLiteral("long integer"), 4 }, { QStringLiteral("currency"), 5 },
            { QStringLiteral("single"), 6 }, { QStringLiteral("double"), 7 }, { QStringLiteral("datetime"), 8 },
            { QStringLiteral("binary"), 9 }, { QStringLiteral("text"), 10 }, { QStringLiteral("ole"), 11 },
            { QStringLiteral("memo/hyperlink"), 12 }, { QStringLiteral("replication id"), 15 },
            { QStringLiteral("numeric"), 20 } };
        const QString t = text.trimmed().toLower();
        for (const auto& [name, number] : names)
            if (t == name)
                return number;
        return 0;
    }

} // namespace

// Runs nothing yet: a missing file or tool shows up as an error from the first call on the source.
std::unique_ptr<AccessSource> OpenMdbFile(const QString& fileName, const MdbTools& tools)
{
    return std::make_unique<MdbFile>(fileName, tools);
}

QList<AccessField> ParseMdbSchema(const QString& schema)
{
    // Matches one column line: "[Name] Text (50)," gives the name "Name", the type "Text" and the
    // size 50. The brackets let a name contain spaces, and the size and the comma are optional.
    static const QRegularExpression line(QStringLiteral(R"(^\s*\[([^\]]+)\]\s+([^(,]+?)\s*(?:\((\d+)\))?\s*,?\s*$)"));
    QList<AccessField> fields;
    bool inTable = false;
    for (const QString& l : schema.split(QLatin1Char('\n'))) {
        const QString t = l.trimmed();
        if (t.startsWith(QLatin1String("CREATE TABLE"), Qt::CaseInsensitive)) {
            inTable = true;
            continue;
        }
        if (!inTable)
            continue;
        // Stops at the end of the first table, so later statements in the tool's output add no
        // fields.
        if (t.startsWith(QLatin1String(");")))
            break;
        const QRegularExpressionMatch m = line.match(l);
        if (!m.hasMatch())
            continue;
        AccessField f;
        f.name = m.captured(1);
        f.type = typeNumber(m.captured(2));
        // Without a size in brackets the capture is empty and toInt gives 0.
        f.size = m.captured(3).toInt();
        fields << f;
    }
    return fields;
}

QStringList AccessUserTables(const QStringList& names)
{
    QStringList user;
    for (const QString& n : names)
        if (!n.startsWith(QLatin1String("MSys"), Qt::CaseInsensitive))
            user << n;
    return user;
}

// Makes a name of at most ten characters that starts with A to Z. For example, "2nd Item" becomes
// "2ND ITEM", then "ND ITEM2", then "ND_ITEM2". An empty name, or one with no such letter in its
// first ten characters, becomes "F" and the position.
QString AccessProjectFieldName(const QString& name, int position)
{
    QString n = name.toUpper().left(10);
    const auto isLetter = [](QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); };
    if (std::none_of(n.cbegin(), n.cend(), isLetter))
        return QStringLiteral("F") + QString::number(position);
    // Moves leading characters to the end until a letter comes first. The check above guarantees a
    // letter, without which this loop would not end.
    while (!isLetter(n.at(0)))
        n = n.mid(1) + n.at(0);
    for (int i = 1; i < n.size(); ++i) {
        const QChar c = n.at(i);
        if (!isLetter(c) && !(c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            n[i] = QLatin1Char('_');
    }
    return n;
}

// An empty result means the field is not imported. The flag, which may be null, tells the two
// reasons apart: types 11 and 15 are left out silently, while a type with no case here sets it so
// that the caller can report it.
std::optional<AccessFieldDefinition> AccessDefinitionOf(const AccessField& field, bool* unrecognised)
{
    if (unrecognised)
        *unrecognised = false;
    switch (field.type) {
    case 1:
        return AccessFieldDefinition { QStringLiteral("L"), 1, 0 };
    case 2:
    case 3:
    case 4:
        return AccessFieldDefinition { QStringLiteral("I"), 4, 0 };
    case 5:
    case 6:
    case 7:
    case 20:
        return AccessFieldDefinition { QStringLiteral("B"), 10, 2 };
    case 8:
        return AccessFieldDefinition { QStringLiteral("D"), 10, 0 };
    case 10:
        // A text of size 250 stays a character field and one of 255 falls through to a document
        // field. Size 0 is raised to 1.
        if (field.size <= 250)
            return AccessFieldDefinition { QStringLiteral("C"), std::max(1, field.size), 0 };
        [[fallthrough]];
    case 12:
        return AccessFieldDefinition { QStringLiteral("T"), 10, 0 };
    case 11:
    case 15:
        return std::nullopt;
    default:
        if (unrecognised)
            *unrecognised = true;
        return std::nullopt;
    }
}

bool ImportAccessTable(AccessSource& source, const QString& table, const QString& tableBase, QString* error,
    const std::function<void(const QString&)>& message, const std::function<void(double)>& progress)
{
    // Returns false so that a caller can write "return fail(...)". The cleanup runs even when the
    // source could not be read, before anything new was written.
    auto fail = [&](const QString& why) {
        RemoveImportTable(tableBase);
        if (error)
            *error = why;
        return false;
    };
    QList<AccessField> fields;
    QList<QStringList> rows;
    QString why;
    if (!source.fields(table, fields, &why) || !source.records(table, -1, rows, &why))
        return fail(why);

    // The definitions, and for each Access field the project field it goes to (-1: none).
    QString definitions;
    // The record id is field 0 of the table and the first entry of the variables, so imported
    // fields start at 1.
    AddFieldDefinition(definitions, QStringLiteral("R3C_N0"), QStringLiteral("C"), 10, 0);
    QList<int> target;
    QList<QChar> kind;
    QList<VariableInfo> variables;
    VariableInfo id;
    id.name = QStringLiteral("R3C_N0");
    variables << id;
    QStringList taken;
    for (int i = 0; i < fields.size(); ++i) {
        bool unknown = false;
        const std::optional<AccessFieldDefinition> d = AccessDefinitionOf(fields[i], &unknown);
        if (!d) {
            if (unknown && message)
                message(QCoreApplication::translate("vx::AccessImport", "%1  Data type unrecognized: %2")
                            .arg(fields[i].name, QString::number(fields[i].type)));
            // A skipped field still gets an entry in both lists, since they are indexed by the
            // source column. With three fields of which the second is skipped, the targets are 1,
            // -1 and 2.
            target << -1;
            kind << QChar();
            continue;
        }
        // The table's own naming rule (no trailing "_") applies to the definition: the structure file
        // must name the same field.
        QString name = SanitizeVarName(AccessProjectFieldName(fields[i].name, i + 1));
        // Two fields that come to one name: the later one gets its position.
        if (taken.contains(name))
            name = name.left(10 - int(QString::number(i + 1).size()) - 1) + QLatin1Char('_') + QString::number(i + 1);
        taken << name;
        AddFieldDefinition(definitions, name, d->letter, d->length, d->decimals);
        // Must be read before the variable is appended below: the current count is the index this
        // field will have.
        target << int(variables.size());
        kind << d->letter.at(0);
        VariableInfo v;
        v.name = name;
        if (d->letter == QLatin1String("T"))
            v.decimals = 1; // a document, not a picture
        // Keeps the Access name as the description whenever it differs, even if only in case.
        if (name != fields[i].name)
            v.shortDescription = fields[i].name;
        variables << v;
    }
    RemoveImportTable(tableBase);
    const QString path = tableBase + QStringLiteral(".dbf");
    // The table object lives inside this block, so on an exception it is already destroyed when
    // the handler removes the files.
    try {
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (!CreateTableFromDefinitions(definitions, nullptr, path, false))
            return fail(QCoreApplication::translate("vx::AccessImport", "Too many variables - maximum 2030"));
        VfpTable t;
        t.open(path);
        QElapsedTimer shown;
        shown.start();
        for (int r = 0; r < rows.size(); ++r) {
            // Reports at most about every 300 ms, so a short import may report nothing and 100 is
            // not sent at the end.
            if (progress && shown.elapsed() >= 300) {
                progress(100.0 * r / rows.size());
                shown.restart();
            }
            const QStringList& row = rows[r];
            t.append();
            t.setValue(0, MakeRandomId().left(10));
            // Stops at the shorter of the two lists: missing trailing values stay unset and
            // surplus ones are ignored.
            for (int f = 0; f < fields.size() && f < row.size(); ++f) {
                const int field = target[f];
                const QString& v = row[f];
                if (field < 0)
                    continue;
                // A null, or a value its field cannot hold, leaves the field empty.
                if (v.isEmpty()) {
                    t.setValue(field, QVariant());
                    continue;
                }
                bool ok = true;
                switch (kind[f].unicode()) {
                case 'L':
                    t.setValue(
                        field, v == QLatin1String("1") || v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
                    break;
                case 'I': {
                    const qlonglong n = v.toLongLong(&ok);
                    // The value is parsed as 64 bits and then range-checked: "3000000000" parses
                    // but exceeds the 32-bit field, so it is stored as empty rather than wrapped.
                    t.setValue(field, ok && n >= INT32_MIN && n <= INT32_MAX ? QVariant(int(n)) : QVariant());
                    break;
                }
                case 'B': {
                    const double d = v.toDouble(&ok);
                    t.setValue(field, ok ? QVariant(d) : QVariant());
                    break;
                }
                case 'D': {
                    // Only the date part is kept; the time of a date-time value is dropped.
                    const QDate d = QDate::fromString(v.left(10), QStringLiteral("yyyy-MM-dd"));
                    t.setValue(field, d.isValid() ? QVariant(d) : QVariant());
                    break;
                }
                case 'T':
                    t.setValue(field, v.toUtf8());
                    break;
                default:
                    t.setValue(field, v);
                    break;
                }
            }
            t.post();
        }
        t.close();
    } catch (const std::exception& e) {
        return fail(QCoreApplication::translate("vx::AccessImport", "The import table %1 cannot be written: %2")
                        .arg(path, QString::fromUtf8(e.what())));
    }
    // Runs after the table is closed, with the variables in the same order as the table's fields.
    // An empty string means success; otherwise the finished table is removed too.
    const QString sideError = WriteImportSideFiles(tableBase, variables);
    if (!sideError.isEmpty())
        return fail(sideError);
    return true;
}

} // namespace vx
