// Access tables as new projects: mdb-schema's type lines, the field names and definitions of each type,
// and the import table written from a table source of ours (Debian has no writer of Access files), read
// back by dbfread; the dialog's preview and "Import".
#include "import/AccessImport.h"
#include "import/DictionarySource.h"
#include "import/ui/AccessImportDialog.h"

#include "ImportProjectTest.h"
#include "common/ui/StringGrid.h"
#include "data/table/VfpTable.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

// One table "People" of every field kind, and the database's own "MSysObjects".
class FakeAccess : public AccessSource
{
public:
    // Each entry is a name, an Access type number and a size, and its position must match the cell
    // position in each record below. "2nd_name" starts with a digit to force a new name, 255 is a
    // text length past the 250 limit, and 99 is a type number the import does not know.
    QList<AccessField> fieldList { { "ID", 4, 4 }, { "2nd_name", 10, 50 }, { "Born", 8, 8 }, { "Member", 1, 1 },
        { "Income", 5, 8 }, { "Notes", 12, 0 }, { "Long text", 10, 255 }, { "Photo", 11, 0 }, { "Key", 15, 16 },
        { "Odd", 99, 0 } };
    // Ten cells per record, in field order. The first holds a line break in its memo, the second
    // is nearly blank, and 99999999999 in the third does not fit the four-byte integer its field
    // becomes (at most 2147483647).
    QList<QStringList> rows { { "1", "Zoë", "1970-05-31", "1", "1234.5", "Line one\nline two", "Long", "", "", "" },
        { "2", "", "", "0", "", "", "", "", "", "" },
        { "99999999999", "李", "2001-01-01 10:30:00", "1", "-2", "", "", "", "", "" } };
    int fieldCalls = 0;
    bool tables(QStringList& names, QString*) override
    {
        // The system table comes first, so a caller that picks index 0 without filtering would get
        // MSysObjects instead of People.
        names = { QStringLiteral("MSysObjects"), QStringLiteral("People") };
        return true;
    }
    bool fields(const QString& table, QList<AccessField>& fields, QString* error) override
    {
        ++fieldCalls;
        // Asking for the fields of another table fails, so a caller that let MSysObjects through
        // would be noticed.
        if (table != QLatin1String("People")) {
            *error = QStringLiteral("no such table");
            return false;
        }
        fields = fieldList;
        return true;
    }
    bool records(const QString&, int limit, QList<QStringList>& out, QString*) override
    {
        // A negative limit asks for the whole table. Otherwise the first records are given, and
        // mid() stops at the end when the limit is larger than the three there are.
        out = limit >= 0 ? rows.mid(0, limit) : rows;
        return true;
    }
};

} // namespace

TEST(AccessImport, SchemaLinesNamesAndDefinitions)
{
    // The text has the shape mdb-schema prints: comment lines, the CREATE line and brackets around
    // the columns, tabs after each name, and a comma and space after each column but the last. The
    // parser has to pass over what is not a column and accept names and type names that contain
    // spaces.
    const QString schema = QStringLiteral("-- ----------------------------------------------------------\n"
                                          "-- MDB Tools - A library for reading MS Access database files\n"
                                          "-- That file uses encoding UTF-8\n\n"
                                          "CREATE TABLE [People]\n (\n"
                                          "\t[ID]\t\t\tLong Integer, \n"
                                          "\t[2nd name]\t\t\tText (50), \n"
                                          "\t[Born]\t\t\tDateTime, \n"
                                          "\t[Notes]\t\t\tMemo/Hyperlink (255), \n"
                                          "\t[Price]\t\t\tNumeric, \n"
                                          "\t[Guid]\t\t\tReplication ID\n"
                                          ");\n");
    const QList<AccessField> fields = ParseMdbSchema(schema);
    // Asserted rather than expected, because the loop below indexes six entries.
    ASSERT_EQ(fields.size(), 6);
    // The size is the number in parentheses after the type, so "Text (50)" gives 50 and
    // "Memo/Hyperlink (255)" gives 255. A type without parentheses gives 0, even where the type
    // has a natural width, as Long Integer has.
    const std::tuple<const char*, int, int> expected[] = { { "ID", 4, 0 }, { "2nd name", 10, 50 }, { "Born", 8, 0 },
        { "Notes", 12, 255 }, { "Price", 20, 0 }, { "Guid", 15, 0 } };
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(fields[i].name, QLatin1String(std::get<0>(expected[i])));
        EXPECT_EQ(fields[i].type, std::get<1>(expected[i])) << fields[i].name.toStdString();
        EXPECT_EQ(fields[i].size, std::get<2>(expected[i])) << fields[i].name.toStdString();
    }
    // System tables are recognised by their prefix whatever its case: "msysACEs" is dropped as
    // well as "MSysObjects".
    EXPECT_EQ(AccessUserTables({ "MSysObjects", "People", "msysACEs" }), QStringList { "People" });

    // Leading characters that cannot start a field name move to the end: "2nd_name" loses its 2,
    // becomes ND_NAME and ends as ND_NAME2, and "_id" becomes ID_. Names are cut to ten
    // characters, so "LongFieldName12" ends at LONGFIELDN. From "123" no letter remains, so the
    // name is F and the number passed in, here 7.
    const std::pair<const char*, const char*> names[] = { { "2nd_name", "ND_NAME2" }, { "Name", "NAME" },
        { "first name", "FIRST_NAME" }, { "LongFieldName12", "LONGFIELDN" }, { "_id", "ID_" }, { "123", "F7" } };
    for (const auto& [in, out] : names)
        EXPECT_EQ(AccessProjectFieldName(QString::fromUtf8(in), 7), QLatin1String(out)) << in;

    struct Def {
        int type, size;
        const char* letter;
        int length, decimals;
    };
    // Text changes kind by its size: 250 is still a character field of that length, while 255
    // becomes a document with length 10, just like a memo of size 0. Both integer types share one
    // definition, and so do the types 5 and 20, with two decimals.
    const Def defs[] = { { 1, 1, "L", 1, 0 }, { 2, 1, "I", 4, 0 }, { 4, 4, "I", 4, 0 }, { 5, 8, "B", 10, 2 },
        { 20, 0, "B", 10, 2 }, { 8, 8, "D", 10, 0 }, { 10, 50, "C", 50, 0 }, { 10, 250, "C", 250, 0 },
        { 10, 255, "T", 10, 0 }, { 12, 0, "T", 10, 0 } };
    for (const Def& d : defs) {
        const auto def = AccessDefinitionOf({ QStringLiteral("X"), d.type, d.size });
        // Stops here when there is no definition, since the lines below dereference the optional.
        ASSERT_TRUE(def.has_value()) << d.type;
        EXPECT_EQ(def->letter, QLatin1String(d.letter)) << d.type << "/" << d.size;
        EXPECT_EQ(def->length, d.length) << d.type << "/" << d.size;
        EXPECT_EQ(def->decimals, d.decimals) << d.type;
    }
    for (const int none : { 11, 15 }) {
        // Starts as true so that the check proves the function writes false: these types are known
        // and left out on purpose. The case after the loop starts from false for the same reason.
        bool unknown = true;
        EXPECT_FALSE(AccessDefinitionOf({ QStringLiteral("X"), none, 0 }, &unknown).has_value());
        EXPECT_FALSE(unknown) << none;
    }
    bool unknown = false;
    EXPECT_FALSE(AccessDefinitionOf({ QStringLiteral("X"), 99, 0 }, &unknown).has_value());
    EXPECT_TRUE(unknown);
}

// An empty body: the class just gives these tests a suite name of their own on top of the shared
// project fixture.
class AccessImportTest : public ImportProjectTest
{
};

TEST_F(AccessImportTest, TheTableAsDbfreadReadsIt)
{
    if (!vxtest::pythonHasModule(QStringLiteral("dbfread")))
        GTEST_SKIP() << "python3-dbfread is not installed";
    FakeAccess source;
    QStringList messages;
    QString error;
    const QString base = dir.filePath(QStringLiteral("MRWProj"));
    // The callback gathers what the import reports along the way, separately from the error text,
    // which is for a failed import.
    ASSERT_TRUE(ImportAccessTable(source, QStringLiteral("People"), base, &error, [&](const QString& m) {
        messages << m;
    })) << error.toStdString();
    // Comparing the whole list also shows that Photo and Key, whose types are known but have no
    // counterpart, are left out without a message.
    EXPECT_EQ(messages, QStringList { QStringLiteral("Odd  Data type unrecognized: 99") });

    // The script decodes byte values as UTF-8 because JSON cannot hold bytes, and default=str
    // turns dates into text such as 1970-05-31. Strict decoding raises on a badly encoded
    // character, which ends the script with a non-zero exit code.
    const auto r = vxtest::runPython(QStringLiteral(R"PY(
import sys, json, dbfread
t = dbfread.DBF(sys.argv[1], load=True, encoding='utf-8', char_decode_errors='strict')
rows = []
for rec in t.records:
    rows.append({k: (v.decode('utf-8') if isinstance(v, bytes) else v) for k, v in rec.items()})
print(json.dumps({'fields': [[f.name, f.type, f.length] for f in t.fields], 'rows': rows}, default=str))
)PY"),
        { base + QStringLiteral(".dbf") });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
    QStringList fields;
    // A name with a leading underscore belongs to the table's own bookkeeping, such as the null
    // flags, and is not an imported field.
    for (const QJsonValue& f : o["fields"].toArray())
        if (!f.toArray()[0].toString().startsWith(QLatin1Char('_')))
            fields << f.toArray()[0].toString() + QLatin1Char(':') + f.toArray()[1].toString();
    // OLE objects, GUIDs and the unrecognised type give no field; texts over 250 and memos are documents
    // (binary fields).
    EXPECT_EQ(fields.join(QLatin1Char(' ')),
        QStringLiteral("R3C_N0:C ID:I ND_NAME2:C BORN:D MEMBER:L INCOME:B NOTES:G LONG_TEXT:G"))
        << r.out.toStdString();
    const QJsonArray rows = o["rows"].toArray();
    ASSERT_EQ(rows.size(), 3);
    const QJsonObject first = rows[0].toObject();
    // This field is not among the source's fields; the import adds it. Its value must have ten
    // characters after trimming.
    EXPECT_EQ(first["R3C_N0"].toString().trimmed().size(), 10);
    EXPECT_EQ(first["ID"].toInt(), 1);
    EXPECT_EQ(first["ND_NAME2"].toString().trimmed(), QStringLiteral("Zoë"));
    EXPECT_EQ(first["BORN"].toString(), QStringLiteral("1970-05-31"));
    EXPECT_TRUE(first["MEMBER"].toBool());
    EXPECT_DOUBLE_EQ(first["INCOME"].toDouble(), 1234.5);
    EXPECT_EQ(first["NOTES"].toString(), QStringLiteral("Line one\nline two"));
    const QJsonObject second = rows[1].toObject();
    EXPECT_FALSE(second["MEMBER"].toBool());
    EXPECT_TRUE(second["BORN"].isNull()) << "an empty value stays empty";
    const QJsonObject third = rows[2].toObject();
    // dbfread does not read the null flags of binary integers: the table itself says the value is empty.
    {
        VfpTable t;
        // Opened read-only through our own table class. The records keep the source's order, so
        // last() lands on the one with the oversized number.
        t.open(base + QStringLiteral(".dbf"), VfpTable::OpenMode::ReadOnly);
        t.last();
        EXPECT_TRUE(t.value(QStringLiteral("ID")).isNull()) << "a number beyond the field stays empty";
    }
    EXPECT_EQ(third["BORN"].toString(), QStringLiteral("2001-01-01")) << "dates keep their day";
    EXPECT_EQ(third["ND_NAME2"].toString().trimmed(), QStringLiteral("李"));
    // The structure file marks the long texts as documents and keeps the Access names that changed.
    const QString str = QString::fromUtf8(vxtest::readFile(base + QStringLiteral(".STR")));
    EXPECT_TRUE(str.contains(QStringLiteral("2nd_name"))) << str.toStdString();
}

TEST_F(AccessImportTest, TheDialogPreviewsAndImportsTheChosenTable)
{
    FakeAccess* made = nullptr;
    // The dialog receives ownership of the source. The raw pointer is kept just to show afterwards
    // that the factory was used, and is not dereferenced.
    AccessImportDialog::sourceFactory() = [&](const QString&) {
        auto s = std::make_unique<FakeAccess>();
        made = s.get();
        return s;
    };
    const QString base = dir.filePath(QStringLiteral("MRWProj"));
    bool importEnabledBefore = true;
    QStringList tables, header, typeRow;
    // Takes the place of the modal loop: it inspects and operates the dialog, then returns its
    // result. The values it gathers by reference are checked after Execute returns.
    AccessImportDialog::runner() = [&](AccessImportDialog& d) {
        for (int i = 0; i < d.TableNames->count(); ++i)
            tables << d.TableNames->itemText(i);
        // Has to be read before the next line chooses a table, since that choice is what the
        // button waits for.
        importEnabledBefore = d.CreateBtn->isEnabled();
        d.TableNames->setCurrentIndex(0);
        // Cells are addressed column first. Column 0 holds the record numbers, so the fields start
        // at 1, with names in row 0 and type numbers in row 1.
        for (int c = 1; c < d.PreviewGrid->colCount(); ++c) {
            header << d.PreviewGrid->cell(c, 0);
            typeRow << d.PreviewGrid->cell(c, 1);
        }
        EXPECT_EQ(d.PreviewGrid->rowCount(), 5) << "header, types and the three records";
        // Row 4 is the last record, because two heading rows come before it, and its label is 3.
        EXPECT_EQ(d.PreviewGrid->cell(0, 4), QStringLiteral("3"));
        d.CreateBtn->click();
        return d.result();
    };
    AccessImportDialog dialog { MdbTools() };
    // people.mdb is never created: the factory supplies the tables, so the path just has to be
    // passed along.
    EXPECT_TRUE(dialog.Execute(dir.filePath(QStringLiteral("people.mdb")), base));
    // Both hooks are static and the lambdas refer to locals of this test, so they are put back
    // before those locals go away.
    AccessImportDialog::runner() = [](AccessImportDialog& d) { return d.exec(); };
    AccessImportDialog::sourceFactory() = nullptr;
    EXPECT_EQ(tables, QStringList { QStringLiteral("People") });
    EXPECT_FALSE(importEnabledBefore) << "Import waits for a table";
    EXPECT_EQ(header.first(), QStringLiteral("ID"));
    // The preview shows the Access type numbers as they are, not the letters of the fields to be
    // made.
    EXPECT_EQ(typeRow.mid(0, 3), (QStringList { "4", "10", "8" }));
    EXPECT_TRUE(QFileInfo::exists(base + QStringLiteral(".dbf")));
    ASSERT_NE(made, nullptr);
}

TEST_F(AccessImportTest, AFileTheToolsCannotReadIsReported)
{
    // mdbtools on a file that is no database: the tools' failure reaches the user, nothing is written.
    const QString bogus = dir.filePath(QStringLiteral("bogus.mdb"));
    ASSERT_TRUE(vxtest::writeFile(bogus, QByteArray("not a database at all")));
    // Opening gives a source even for this file; the failure shows when the tables are asked for.
    auto source = OpenMdbFile(bogus, MdbTools());
    QStringList names;
    QString error;
    EXPECT_FALSE(source->tables(names, &error));
    EXPECT_FALSE(error.isEmpty());
    const QString base = dir.filePath(QStringLiteral("MRWProj"));
    EXPECT_FALSE(ImportAccessTable(*source, QStringLiteral("People"), base, &error));
    EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral(".dbf")));
}
