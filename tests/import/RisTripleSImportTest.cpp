// RIS reference files and Triple-S surveys: the tag rules, both passes over every line, the dialog's
// choices, the last record without "ER"; the Triple-S checks and their messages, fixed-column reading
// and value labels. Tables are read back by dbfread and compared with what a Python script computes
// from the same files.
#include "common/files/ReadLimits.h"
#include "common/richtext/RtfToText.h"
#include "common/settings/Settings.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectTable.h"
#include "data/table/VfpTable.h"
#include "data/variables/VariableInfo.h"
#include "engine/run/Session.h"
#include "import/ImportDispatch.h"
#include "import/RisImport.h"
#include "import/TripleSImport.h"
#include "import/ui/NewProjectDialog.h"
#include "import/ui/RisImportDialog.h"
#include "mainwindow/MainState.h"
#include "mainwindow/open/ProjectOpening.h"

#include "ImportProjectTest.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QStringEncoder>
#include <QTemporaryDir>

using namespace vx;

namespace
{

// Table-driven: one table for the line rules, one for the date split. Each failure message prints
// its input, so a new case needs only a new row.
TEST(RisImport, TagLinesValuesAndDates)
{
    const struct {
        const char* line;
        // Tag here means a tag line that is not a record end. IsRisTagLine may accept "ER  - " as
        // well, so the check below combines both calls and the row for it carries false, true.
        bool tag, end;
        // Compared only in rows where tag is set. The text starts after the dash and its blank,
        // even with the longer lead of "T1 -- - Title", which gives "Title".
        const char* value;
        // 0 stands for no category: an unknown tag, a record end, a continuation line or an empty
        // line. Case does not matter, as "au" gives 1 just like "AU".
        int category;
    } lines[] = {
        { "AU  - Smith, John", true, false, "Smith, John", 1 },
        { "au  - lower", true, false, "lower", 1 },
        { "T1 -- - Title", true, false, "Title", 2 },
        { "Y1  - 1999", true, false, "1999", 8 },
        { "XX  - unknown", true, false, "unknown", 0 },
        { "ER  - ", false, true, "", 0 },
        { "  ER  ", false, true, "", 0 },
        { "continued text", false, false, "tinued text", 0 },
        { "", false, false, "", 0 },
    };
    for (const auto& l : lines) {
        const QString line = QString::fromUtf8(l.line);
        EXPECT_EQ(IsRisTagLine(line) && !IsRisRecordEnd(line), l.tag) << l.line;
        EXPECT_EQ(IsRisRecordEnd(line), l.end) << l.line;
        if (l.tag) {
            EXPECT_EQ(StripRisTag(line), QString::fromUtf8(l.value)) << l.line;
        }
        // Only the first two characters are passed, so for a continuation line the lookup gets
        // "co" and must answer 0. The empty line passes an empty string and also gets 0.
        EXPECT_EQ(RisCategoryOfTag(line.left(2)), l.category) << l.line;
    }
    EXPECT_EQ(RisCategories().size(), kRisCategoryCount);
    EXPECT_EQ(RisCategories().at(20).variable, QStringLiteral("REF_ID"));

    const struct {
        const char* value;
        // Each part falls back alone: a year that is no number or too high becomes 0, a month or
        // day that is empty or out of range becomes 1. So "abc/13/40" gives 0, 1, 1, while
        // "2301/02/03" loses its year but keeps 2 and 3.
        int year, month, day;
    } dates[] = { { "2005/03/12/", 2005, 3, 12 }, { "2005", 2005, 1, 1 }, { "2005//", 2005, 1, 1 },
        { "abc/13/40", 0, 1, 1 }, { "2301/02/03", 0, 2, 3 } };
    for (const auto& d : dates) {
        // Starting at -1, which no row expects, shows up an output that SplitRisDate left unset.
        int y = -1, m = -1, day = -1;
        SplitRisDate(QString::fromLatin1(d.value), y, m, day);
        EXPECT_EQ(QList<int>({ y, m, day }), QList<int>({ d.year, d.month, d.day })) << d.value;
    }
}

TEST(RisImport, BothPassesReadEveryLine)
{
    // A value far down the file still decides its field's kind and width.
    QStringList lines;
    // 6000 lines whose VL values are all numbers, so a scan that stopped early would call the
    // field numeric.
    for (int i = 0; i < 3000; ++i)
        lines << QStringLiteral("VL  - %1").arg(i) << QStringLiteral("ER  -");
    lines << QStringLiteral("VL  - 12a") << QStringLiteral("TI  - ") + QString(140, QLatin1Char('t'));
    const RisScan scan = ScanRisLines(lines);
    // The arrays of the scan are indexed by category number: 4 is the category of VL, 2 that of
    // TI. One value that is no number is enough to clear the flag.
    EXPECT_FALSE(scan.number[4]);
    EXPECT_EQ(scan.present, QList<int>({ 2, 4 }));
    // Only a lower bound: the width must hold the 140 letters, and the test leaves open whether
    // the scan adds to it.
    EXPECT_GE(scan.longest[2], 140);
    EXPECT_EQ(scan.lines, lines.size());
}

// A reference list saved in another encoding is read with its text, as any text file the program reads:
// UTF-8 with or without its mark, UTF-16 by its mark, Windows-1252 otherwise; lines end in CR LF, LF or
// CR. A missing file and one past the limit are refused by name.
TEST(RisImport, ReadsEachEncodingAndRefusesByName)
{
    // All three special characters exist in Windows-1252, so one expected title serves every
    // encoding. The dash is the telling one: byte 0x96 is a dash in Windows-1252 but a control
    // character in Latin-1.
    const QString title = QStringLiteral("TI  - caf\u00e9 \u2013 na\u00efve");
    const QString text = QStringLiteral("TY  - JOUR\r\n") + title + QStringLiteral("\r\nER  -\r\n");
    // These encoders write no byte order mark by default, so the cases put FF FE or FE FF in front
    // by hand.
    QStringEncoder utf16le(QStringEncoder::Utf16LE), utf16be(QStringEncoder::Utf16BE);
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = { { "utf-8", text.toUtf8() }, { "utf-8 with mark", "\xEF\xBB\xBF" + text.toUtf8() },
        { "utf-16le", "\xFF\xFE" + QByteArray(utf16le(text)) }, { "utf-16be", "\xFE\xFF" + QByteArray(utf16be(text)) },
        { "windows-1252, LF", "TY  - JOUR\nTI  - caf\xe9 \x96 na\xefve\nER  -\n" },
        { "windows-1252, CR", "TY  - JOUR\rTI  - caf\xe9 \x96 na\xefve\rER  -\r" } };
    QTemporaryDir dir;
    QString error;
    for (const auto& c : cases) {
        const QString file = dir.filePath(QString::fromLatin1(c.name) + ".ris");
        vxtest::writeFile(file, c.bytes);
        // A new list for each file, so that lines from the file before cannot hide a failed read.
        QStringList lines;
        ASSERT_TRUE(ReadRisLines(file, lines, &error)) << c.name << ": " << error.toStdString();
        // Three lines and no fourth: the line ending after the last "ER  -" does not add an empty
        // line.
        EXPECT_EQ(lines, QStringList({ QStringLiteral("TY  - JOUR"), title, QStringLiteral("ER  -") })) << c.name;
    }
    QStringList lines;
    // The file written by the first case above, so that case's name must stay "utf-8".
    const QString file = dir.filePath(QStringLiteral("utf-8.ris"));
    const qint64 size = QFileInfo(file).size();
    // A limit one byte below the file's size is the tightest one that must refuse it. The list
    // passed in is still empty afterwards, so a refusal hands over no partial text.
    EXPECT_FALSE(ReadRisLines(file, lines, &error, size - 1));
    EXPECT_EQ(error, TooLargeMessage(file, size, size - 1, kLargestFileSetting));
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_FALSE(ReadRisLines(dir.filePath(QStringLiteral("missing.ris")), lines, &error));
    EXPECT_TRUE(error.contains(dir.filePath(QStringLiteral("missing.ris")))) << error.toStdString();
}

// Gives each test a fresh set of input files. The Python script is run with "make" on the test's
// folder, and the tests then take refs.ris, survey.sss and bad.sss from there. The same script
// later judges the tables written from them.
class RisTripleSTest : public ImportProjectTest
{
protected:
    // The base class goes first because the script needs the test's folder. A failed assertion
    // here ends the set-up, and GoogleTest then skips the test body, so no test runs on half-made
    // input.
    void SetUp() override
    {
        ImportProjectTest::SetUp();
        const auto r = vxtest::runPython(script(), { QStringLiteral("make"), dir.path() });
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    }
    static QString script() { return QString::fromUtf8(vxtest::readFile(vxtest::fixture("import/ris_sss_check.py"))); }
    // The script's exit code is the verdict and its error output becomes the failure text. The
    // check does not stop the test, so a loop over several choices goes on and reports each one
    // that differs.
    void checkWithPython(const QStringList& args)
    {
        const auto r = vxtest::runPython(script(), args);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    }
};

TEST_F(RisTripleSTest, RisChoicesAsPythonComputesThem)
{
    QStringList lines;
    QString error;
    ASSERT_TRUE(ReadRisLines(dir.filePath("refs.ris"), lines, &error)) << error.toStdString();
    const RisScan scan = ScanRisLines(lines);
    // Category numbers in ascending order, each listed once however many records use it. They are
    // passed on below as the choice, so every field found in the file is written.
    EXPECT_EQ(scan.present, QList<int>({ 1, 2, 4, 6, 7, 8, 9, 10, 15 }));
    // All four combinations, since both options change the columns and could disturb each other.
    const struct {
        bool date, pages;
    } choices[] = { { false, false }, { true, false }, { false, true }, { true, true } };
    for (const auto& c : choices) {
        RisChoice choice;
        choice.categories = scan.present;
        choice.pubYearAsDate = c.date;
        choice.mergePages = c.pages;
        // The same base in every round, so each write has to replace the table of the round
        // before.
        const QString base = dir.filePath(QStringLiteral("ris/MRWProj"));
        ASSERT_TRUE(WriteRisTable(lines, scan, choice, base, &error)) << error.toStdString();
        // The script gets the same source file and the finished table. The words "date" and
        // "pages" are added only when the option is on, so it computes its expectation for the
        // same choice.
        QStringList args { QStringLiteral("ris"), dir.filePath("refs.ris"), base + QStringLiteral(".dbf") };
        if (c.date)
            args << QStringLiteral("date");
        if (c.pages)
            args << QStringLiteral("pages");
        SCOPED_TRACE(args.join(' ').toStdString());
        checkWithPython(args);
    }
}

TEST_F(RisTripleSTest, RisDialogRemembersItsChoiceAndEnablesItsOptions)
{
    // The remembered choice is a list of field titles with a semicolon before, between and after
    // them. It is shared by all dialogs, so the test sets it before making its own and clears it
    // at the end.
    RisImportDialog::rememberedSelection() = QStringLiteral(";Title;Publication Year;");
    int runs = 0;
    // The runner stands in for showing the dialog: it gets the finished dialog, works its controls
    // and returns the result. It holds references to local variables of this test, so it must not
    // outlive it.
    RisImportDialog::runner() = [&](RisImportDialog& d) {
        ++runs;
        QListWidget* list = d.fieldsAvailable();
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Import RIS Data File"));
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("Authors"));
        QStringList checked;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->checkState() == Qt::Checked)
                checked << list->item(i)->text();
        EXPECT_EQ(checked, QStringList({ "Title", "Publication Year" }));
        // Each option follows the ticked fields. Publication Year is ticked, so the date option is
        // open; no page field is ticked yet, so merging stays closed.
        EXPECT_TRUE(d.pubYearAsDate()->isEnabled());
        EXPECT_FALSE(d.mergePages()->isEnabled());
        // The ending " page" matches both "Start page" and "End page". Ticking them must open the
        // merge option at once, without reopening the dialog.
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text().endsWith(QLatin1String(" page")))
                list->item(i)->setCheckState(Qt::Checked);
        EXPECT_TRUE(d.mergePages()->isEnabled());
        d.mergePages()->setChecked(true);
        d.pubYearAsDate()->setChecked(true);
        d.okButton()->click();
        return d.result();
    };
    RisImportDialog dialog(session.settings());
    const QString base = dir.filePath(QStringLiteral("MRWProj"));
    const bool done = dialog.Execute(dir.filePath("refs.ris"), base);
    // Put back before the first assertion that can leave the test, otherwise a later test would
    // call a function whose captured variables are gone.
    RisImportDialog::runner() = [](RisImportDialog& d) { return d.exec(); };
    ASSERT_TRUE(done) << dialogs.shownTexts().join(" | ").toStdString();
    EXPECT_EQ(runs, 1);
    // The titles are stored in the order of the list, not in the order they were ticked: the page
    // fields were ticked last but stand before Publication Year.
    EXPECT_EQ(RisImportDialog::rememberedSelection(), QStringLiteral(";Title;Start page;End page;Publication Year;"));
    EXPECT_EQ(session.settings().readString(QStringLiteral("OPTIONS"), QStringLiteral("RIS"), QString()),
        RisImportDialog::rememberedSelection());
    VfpTable t;
    t.open(base + QStringLiteral(".dbf"), VfpTable::OpenMode::ReadOnly);
    QStringList names;
    for (int i = 0; i < t.fieldCount(); ++i)
        names << t.field(i).name;
    // Four fields from four ticked titles: the two page fields have become one PAGES column, and
    // R3C_N0 stands in front of the chosen ones.
    EXPECT_EQ(names, QStringList({ "R3C_N0", "TITLE", "PAGES", "PUBYEAR" }));
    t.first();
    // Start and end page are joined with a hyphen, and PUBYEAR comes back as a real date rather
    // than a text or a bare year.
    EXPECT_EQ(t.text("PAGES").trimmed(), QStringLiteral("123-130"));
    EXPECT_EQ(t.value("PUBYEAR").toDate(), QDate(2005, 3, 12));
    EXPECT_EQ(t.recordCount(), 3);
    t.close();
    RisImportDialog::rememberedSelection().clear();
}

TEST_F(RisTripleSTest, TripleSColumnsAndLabelsAsPythonComputesThem)
{
    QString error;
    const QString base = dir.filePath(QStringLiteral("sss/MRWProj"));
    ASSERT_TRUE(ImportTripleSFile(dir.filePath("survey.sss"), base, &error)) << error.toStdString();
    checkWithPython({ QStringLiteral("sss"), dir.filePath("survey.sss"), base + QStringLiteral(".dbf") });
    VfpTable t;
    t.open(base + QStringLiteral(".dbf"), VfpTable::OpenMode::ReadOnly);
    QStringList names;
    for (int i = 0; i < t.fieldCount(); ++i)
        names << t.field(i).name;
    // A variable with several answers becomes one numbered field for each: five for BRANDS and
    // three for RANK. With R3C_N0, RESP, Q1, AGE and OK that makes the 13 fields counted again
    // below.
    EXPECT_EQ(names,
        QStringList({ "R3C_N0", "RESP", "Q1", "BRANDS_1", "BRANDS_2", "BRANDS_3", "BRANDS_4", "BRANDS_5", "AGE",
            "RANK_1", "RANK_2", "RANK_3", "OK" }));
    t.close();
    // The labels are in the .STR file beside the table. A field split from a variable carries the
    // variable's label together with that of its code or place, as in "Brands - C" and "Ranking
    // Second".
    const QString str = QString::fromUtf8(vxtest::readFile(base + QStringLiteral(".STR")));
    EXPECT_TRUE(str.contains(QStringLiteral("Respondent & id"))) << str.toStdString();
    EXPECT_TRUE(str.contains(QStringLiteral("Brands - C"))) << str.toStdString();
    EXPECT_TRUE(str.contains(QStringLiteral("Ranking Second"))) << str.toStdString();

    // Without a data file the table has the fields and no case.
    QFile::remove(dir.filePath("survey.asc"));
    // Written over the table of the first import, which was closed above. The record count of 0
    // thus also shows that no earlier cases remain.
    ASSERT_TRUE(ImportTripleSFile(dir.filePath("survey.sss"), base, &error)) << error.toStdString();
    t.open(base + QStringLiteral(".dbf"), VfpTable::OpenMode::ReadOnly);
    EXPECT_EQ(t.recordCount(), 0);
    EXPECT_EQ(t.fieldCount(), 13);
    t.close();
}

TEST_F(RisTripleSTest, TripleSChecksRefuseWithEveryMessage)
{
    QString error;
    const QString base = dir.filePath(QStringLiteral("bad/MRWProj"));
    EXPECT_FALSE(ImportTripleSFile(dir.filePath("bad.sss"), base, &error));
    // The checks do not stop at the first problem: all are gathered into one text, joined by CR
    // LF, in the order of the variables. One variable can add two messages, as BACKWARDS does, and
    // one without a name is told by its number.
    EXPECT_EQ(error.split(QStringLiteral("\r\n")),
        QStringList({ "NOSTART has no valid starting position.", "BACKWARDS end position is lower than start position.",
            "BACKWARDS size is too small to hold all values.", "Variable 3 without a name.",
            "NOCODES has no value codes.", "NARROW size is too small to hold all values.",
            "NOSIZE has no variable size defined", "LETTERS contains a non-numeric value",
            "WIDE size is too small to hold all values.", "NOSUB has no subfield values.",
            "ODDSUB size is invalid." }));
    // The definition is checked before a table is left behind, so a refused import must not leave
    // a .dbf.
    EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral(".dbf")));

    vxtest::writeFile(dir.filePath("plain.sss"), "<survey>no definition</survey>");
    EXPECT_FALSE(ImportTripleSFile(dir.filePath("plain.sss"), base, &error));
    EXPECT_EQ(error, QStringLiteral("This is not a valid Triple-s file"));
    // Entities are replaced in a single pass: "&amp;lt;" becomes "&lt;" and is not decoded again
    // to "<". A line break tag turns into CR LF, and the character U+4E2D comes out as a question
    // mark.
    EXPECT_EQ(UnescapeTripleSText(QStringLiteral("a&amp;lt;b &#233;&#x4e2d;<br/>c")), QStringLiteral("a&lt;b é?\r\nc"));
}

// A definition of one text variable in columns 1-5, its record pointing at href.
QByteArray oneTextVariable(const QString& href)
{
    // The href goes into the attribute as it is, so callers must pass a path without quotes,
    // ampersands or angle brackets.
    return "<sss version=\"1.2\"><survey><record ident=\"A\" href=\"" + href.toUtf8()
        + "\"><variable ident=\"1\" type=\"character\"><name>WORD</name><label>Word</label>"
          "<position start=\"1\" finish=\"5\"/><size>5</size></variable></record></survey></sss>";
}

// Gives one entry for each record, so an empty list means no case, while a list with one empty
// string means one blank case. The tests below rely on that difference.
QStringList tableWords(const QString& dbf)
{
    VfpTable t;
    t.open(dbf, VfpTable::OpenMode::ReadOnly);
    QStringList words;
    for (t.first(); !t.eof(); t.next())
        words << t.text("WORD").trimmed();
    t.close();
    return words;
}

TEST(TripleSDataFile, OnlyFromTheDefinitionsFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // An absolute path in a folder next to "survey", where the definition lies. The file really
    // exists, so a refusal comes from its place and not from a failed open.
    const QString outside = dir.filePath(QStringLiteral("elsewhere/secret.txt"));
    vxtest::writeFile(outside, "hidden\nwords\n");
    vxtest::writeFile(dir.filePath(QStringLiteral("survey/sub/inner.asc")), "inner\n");
    const struct {
        // The first two rows name the same outside file, once by its full path and once through
        // "..". Both must end in the same refusal.
        QString href;
        const char* besideName; // a file written beside the definition, or null
        // An empty list alone would be ambiguous: a missing data file also gives no words, but
        // there the import succeeds with an empty table.
        QStringList words; // the cases; empty with refused
        bool refused;
    } cases[] = {
        { outside, nullptr, {}, true }, { QStringLiteral("../elsewhere/secret.txt"), nullptr, {}, true },
        { outside, "secret.txt", { "mine" }, false }, // the name taken beside the definition
        { outside, "def.asc", { "mine" }, false }, // the definition's own data file
        { QStringLiteral("sub/inner.asc"), nullptr, { "inner" }, false },
        { QStringLiteral("missing.asc"), nullptr, {}, false }, // no data file: no case
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.href.toStdString());
        // Both files are removed in every round, because one left from an earlier row would be
        // found beside the definition and change which file is read. The fourth row, for one, must
        // find def.asc and no secret.txt.
        QFile::remove(dir.filePath(QStringLiteral("survey/secret.txt")));
        QFile::remove(dir.filePath(QStringLiteral("survey/def.asc")));
        if (c.besideName)
            vxtest::writeFile(dir.filePath(QStringLiteral("survey/") + QLatin1String(c.besideName)), "mine\n");
        const QString definition = dir.filePath(QStringLiteral("survey/def.sss"));
        vxtest::writeFile(definition, oneTextVariable(c.href));
        const QString base = dir.filePath(QStringLiteral("table/MRWProj"));
        QString error;
        const bool done = ImportTripleSFile(definition, base, &error);
        EXPECT_EQ(done, !c.refused) << error.toStdString();
        if (c.refused) {
            // The message holds the full path even when the definition gave the relative
            // "../elsewhere/secret.txt", so the path is resolved before it is reported.
            EXPECT_TRUE(error.contains(outside)) << error.toStdString();
            EXPECT_TRUE(error.contains(QStringLiteral("beside the definition"))) << error.toStdString();
            // The base is shared by all rows, so the refused ones stand first, before an accepted
            // row has written a table there.
            EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral(".dbf")));
        } else {
            EXPECT_EQ(tableWords(base + QStringLiteral(".dbf")), c.words);
        }
    }
}

TEST(TripleSDataFile, LinesOfEveryEndingAndEncoding)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString definition = dir.filePath(QStringLiteral("def.sss"));
    vxtest::writeFile(definition, oneTextVariable(QStringLiteral("def.asc")));
    // Writes the byte order mark and then two bytes for each code unit, low byte first when little
    // is set. The letter U+00E9 becomes E9 00 in one order and 00 E9 in the other.
    auto utf16 = [](const QString& text, bool little) {
        QByteArray out = little ? "\xFF\xFE" : "\xFE\xFF";
        for (QChar c : text) {
            const char16_t u = c.unicode();
            out.append(char(little ? u & 0xFF : u >> 8));
            out.append(char(little ? u >> 8 : u & 0xFF));
        }
        return out;
    };
    // CR LF, CR alone, LF and an empty line in one text, with no ending after the last word. It
    // must give five cases: the empty line counts as one, and "last" is read without its ending.
    const QString mixed = QStringLiteral("\u00e9t\u00e9\r\nb\rc\n\nlast");
    const struct {
        const char* what;
        QByteArray bytes;
        // An ending after the last line adds no case, so the rows with and without one expect the
        // same words. A file of a single LF is one blank case, an empty file none.
        QStringList words;
    } cases[] = {
        { "UTF-8 with mixed endings", mixed.toUtf8(), { "\u00e9t\u00e9", "b", "c", "", "last" } },
        { "UTF-8 mark, final ending", "\xEF\xBB\xBF" + mixed.toUtf8() + "\r\n",
            { "\u00e9t\u00e9", "b", "c", "", "last" } },
        { "Windows-1252", "\xE9t\xE9\r\n\x80\n", { "\u00e9t\u00e9", "\u20ac" } },
        { "UTF-16 LE", utf16(mixed, true), { "\u00e9t\u00e9", "b", "c", "", "last" } },
        { "UTF-16 BE", utf16(mixed + QStringLiteral("\r"), false), { "\u00e9t\u00e9", "b", "c", "", "last" } },
        { "empty", QByteArray(), {} },
        { "one ending", "\n", { "" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        vxtest::writeFile(dir.filePath(QStringLiteral("def.asc")), c.bytes);
        const QString base = dir.filePath(QStringLiteral("MRWProj"));
        QString error;
        ASSERT_TRUE(ImportTripleSFile(definition, base, &error)) << error.toStdString();
        EXPECT_EQ(tableWords(base + QStringLiteral(".dbf")), c.words);
    }
}

// A character variable's size counts characters; the table stores UTF-8. Each field is as wide as its
// longest value in bytes (at least the size), one beyond the widest character field a document, and no
// value loses its last letters.
TEST(TripleSDataFile, CharacterValuesKeepEveryLetterInUtf8)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // TEXT of the given size in columns 1..size, then a quantity N in the next three columns.
    auto definition = [](int size) {
        const QByteArray n = QByteArray::number(size);
        return "<sss version=\"1.2\"><survey><record ident=\"A\" href=\"data.asc\">"
               "<variable ident=\"1\" type=\"character\"><name>TEXT</name><label>Text</label>"
               "<position start=\"1\" finish=\""
            + n + "\"/><size>" + n
            + "</size></variable><variable ident=\"2\" type=\"quantity\"><name>N</name><label>N</label>"
              "<position start=\""
            + QByteArray::number(size + 1) + "\" finish=\"" + QByteArray::number(size + 3)
            + "\"/><values><range from=\"0\" to=\"999\"/></values></variable></record></survey></sss>";
    };
    const QString longE(100, QChar(0xE9)); // 100 letters, 200 bytes
    const QString longEuro(100, QChar(0x20AC)); // 100 characters, 300 bytes
    const struct {
        const char* what;
        int size;
        // The literal in the first row is split before the "b" because a hex escape takes every
        // hex digit after it. That row's second line also ends at column 14, one short of N's last
        // column, and must still give 7.
        QByteArray data;
        QStringList texts;
        QList<double> numbers;
        // 'C' is a character field and 'G' a document, for which the length is not compared.
        char type;
        // The larger of the size and the longest value in UTF-8 bytes. In the first row the second
        // name has 11 characters, four of them two bytes long, so 15 bytes beat the size of 12.
        // 200 bytes still fit a character field, 300 do not.
        int length; // of a character field
    } cases[] = {
        { "Windows-1252", 12,
            "D\xF6rte M\xFCller 42\r\nZo\xEB \xC6r\xF8sk\xF8"
            "b  7\r\nBob           1\r\n",
            { "D\u00f6rte M\u00fcller", "Zo\u00eb \u00c6r\u00f8sk\u00f8b", "Bob" }, { 42, 7, 1 }, 'C', 15 },
        { "UTF-8", 6, "Z\u00fcrich  1\n\u00c5lborg 22\nCr\u00e8me 333\nParis   4\n",
            { "Z\u00fcrich", "\u00c5lborg", "Cr\u00e8me", "Paris" }, { 1, 22, 333, 4 }, 'C', 7 },
        { "UTF-8 with a mark, three-byte letters", 3, "\xEF\xBB\xBF\u20ac\u20ac\u20ac  5\nabc  6\n",
            { "\u20ac\u20ac\u20ac", "abc" }, { 5, 6 }, 'C', 9 },
        { "ASCII keeps the size", 12, "Bob           1\n", { "Bob" }, { 1 }, 'C', 12 },
        { "200 bytes in 100 letters", 100, (longE + QStringLiteral("  3\n")).toUtf8(), { longE }, { 3 }, 'C', 200 },
        { "past the widest character field", 100, (longEuro + QStringLiteral("  3\n")).toUtf8(), { longEuro }, { 3 },
            'G', 0 },
        { "Windows-1252 euro signs past it", 100, QByteArray(100, '\x80') + "  3\n", { longEuro }, { 3 }, 'G', 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        vxtest::writeFile(dir.filePath(QStringLiteral("def.sss")), definition(c.size));
        vxtest::writeFile(dir.filePath(QStringLiteral("data.asc")), c.data);
        const QString base = dir.filePath(QStringLiteral("MRWProj"));
        QString error;
        ASSERT_TRUE(ImportTripleSFile(dir.filePath(QStringLiteral("def.sss")), base, &error)) << error.toStdString();
        VfpTable t;
        t.open(base + QStringLiteral(".dbf"), VfpTable::OpenMode::ReadOnly);
        // R3C_N0, TEXT and N, so field 1 is the text under test.
        ASSERT_EQ(t.fieldCount(), 3);
        EXPECT_EQ(t.field(1).type, c.type);
        if (c.type == 'C')
            EXPECT_EQ(t.field(1).length, c.length);
        QStringList texts;
        QList<double> numbers;
        for (t.first(); !t.eof(); t.next()) {
            // A document field holds RTF, so its value is turned into plain text before the
            // comparison.
            texts << (c.type == 'C' ? t.text("TEXT").trimmed()
                                    : RtfStringToText(t.value("TEXT").toByteArray()).trimmed());
            numbers << t.value("N").toDouble();
        }
        t.close();
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(numbers, c.numbers);
        // The structure says which field is a document.
        const QStringList lines = ParseStrFile(vxtest::readFile(base + QStringLiteral(".STR")));
        ASSERT_EQ(lines.size(), 3);
        EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("TEXT\t"))) << lines.at(1).toStdString();
        VariableInfo text;
        ApplyStrLine(lines.at(1), text);
        // In the structure a document is marked by 1 in the decimals, a plain character field by
        // 0.
        EXPECT_EQ(text.decimals, c.type == 'C' ? 0 : 1);
    }
}

TEST(TripleSDataFile, LargeDataFileIsNotHeldInMemory)
{
    // 48 MB in long lines (the whole file read and split once took five times its size).
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString definition = dir.filePath(QStringLiteral("def.sss"));
    vxtest::writeFile(definition, oneTextVariable(QStringLiteral("def.asc")));
    QFile data(dir.filePath(QStringLiteral("def.asc")));
    ASSERT_TRUE(data.open(QIODevice::WriteOnly));
    // 4001 bytes a line, of which the definition reads only the first five. Times 12000 that is
    // about 48 MB of input for a small table, so the memory used comes from reading and not from
    // the result.
    const QByteArray line = "words" + QByteArray(3995, 'x') + "\n";
    constexpr int kLines = 12000;
    for (int i = 0; i < kLines; ++i)
        ASSERT_EQ(data.write(line), line.size());
    // Closing writes out what is still buffered, so that the size and the import below see the
    // whole file.
    data.close();
    const qint64 size = data.size();
    // A peak never falls, so only its growth during the import counts. The check that it is above
    // 0 makes sure a figure was obtained at all.
    const qint64 before = vxtest::peakMemory();
    ASSERT_GT(before, 0);
    QString error;
    ASSERT_TRUE(ImportTripleSFile(definition, dir.filePath(QStringLiteral("MRWProj")), &error)) << error.toStdString();
    // The bound of twice the file size, about 96 MB, leaves room for buffers and the table.
    EXPECT_LT(vxtest::peakMemory() - before, 2 * size);
    VfpTable t;
    t.open(dir.filePath(QStringLiteral("MRWProj.dbf")), VfpTable::OpenMode::ReadOnly);
    EXPECT_EQ(t.recordCount(), kLines);
    t.close();
}

TEST_F(RisTripleSTest, NewProjectsFromBothKinds)
{
    ImportForms forms;
    ProjectOpeningWindow opening; // the dictionaries the new-project dialog clears: none here
    registerImport(session, mainState, forms, [&opening]() -> ProjectOpeningWindow& { return opening; });
    QString source;
    // Holds source by reference, so setting the variable before each import is enough to choose
    // the next file. The project dialog just accepts the name it is offered.
    forms.fileDialogs.chooseSource = [&](const QString&, const QString&) { return source; };
    forms.fileDialogs.chooseProject = [&](const QString& proposed) { return proposed; };
    source = dir.filePath("survey.sss");
    const bool survey = ImportFile(session, forms, QString(), false);
    // Counted now, because the second import puts another project in the session. -1 stands for a
    // failed import and cannot be taken for a count.
    const qint64 cases = survey ? projectTable(session.data()).recordCount() : -1;
    // Ticks the first field, Authors, and confirms, which is why the second project has only
    // AUTHOR beside R3C_N0.
    RisImportDialog::runner() = [](RisImportDialog& d) {
        d.fieldsAvailable()->item(0)->setCheckState(Qt::Checked);
        d.okButton()->click();
        return d.result();
    };
    source = dir.filePath("refs.ris");
    const bool refs = ImportFile(session, forms, QString(), true);
    // The normal runner is back before any check, so a failure below does not leave later tests
    // with a dialog that answers itself.
    RisImportDialog::runner() = [](RisImportDialog& d) { return d.exec(); };
    EXPECT_TRUE(survey) << dialogs.shownTexts().join(" | ").toStdString();
    EXPECT_EQ(cases, 3);
    ASSERT_TRUE(refs) << dialogs.shownTexts().join(" | ").toStdString();
    QStringList names;
    session.data().fields().GetFieldNames(names);
    EXPECT_EQ(names, QStringList({ "R3C_N0", "AUTHOR" }));
    EXPECT_EQ(projectTable(session.data()).recordCount(), 3);
    // The confirmed dialog has remembered its choice for the whole program; clearing it keeps the
    // next test from starting with Authors ticked.
    RisImportDialog::rememberedSelection().clear();
}

} // namespace
