// Duplicate cases and Delete Cases: the hash against Python's zlib, keys of documents, groups and the
// indicator, "Keep", a forged hash collision that must not be deleted, and deletions counted by dbfread.
#include "data/cases/Duplicates.h"
#include "../TemporaryProgramFolders.h"
#include "ProgramProject.h"
#include "TestSupport.h"
#include "common/environment/ProjectState.h"
#include "common/environment/ServiceSlot.h"
#include "common/ui/ProgramWindows.h"
#include "common/ui/StringGrid.h"
#include "common/userio/ScriptedDialogs.h"
#include "data/filter/CaseFilter.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectFiles.h"
#include "data/table/VfpTable.h"
#include "data/table/VfpTableFiles.h"
#include "data/ui/cases/DeleteCasesDialog.h"
#include "data/ui/cases/FindDuplicatesDialog.h"
#include "data/variables/VariableInfo.h"
#include "engine/run/ProgramSession.h"
#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace vx;

// Checks the search for duplicate cases from the bottom up: first the text hash and the document
// key, then grouping on records held in memory, then the dialogs on a real table. The table tests
// write rows with VfpTable, open the same file in the data module, run a dialog and read the file
// back with dbfread, so the result does not rest on the program's own reader. SetUp only prepares
// paths and state, so makeTable must run before a dialog works on the data. Questions are answered
// from a script, so an answer is queued before the call that asks.
TEST(DuplicateHash, EqualsZlibOverTheNonBlankUtf8Bytes)
{
    if (!vxtest::pythonHasModule(QStringLiteral("zlib")))
        GTEST_SKIP();
    // The third and fourth texts both reduce to "Hello,world" and so must hash alike. The last
    // holds nothing above code 32, so none of its characters reach the hash. The accents and the
    // emoji test characters of two to four UTF-8 bytes.
    const QStringList texts { QString(), QStringLiteral("a"), QStringLiteral("Hello, world"),
        QStringLiteral(" Hello,\tworld \r\n"), QStringLiteral("Émile ça 日本語 😀"), QString(5000, QLatin1Char('x')),
        QStringLiteral("\x01\x02 \x1f") };
    QJsonArray ours;
    // Hashes travel as decimal strings, as the script prints them, so the two arrays compare as
    // plain text.
    for (const QString& t : texts)
        ours.append(QString::number(DuplicateTextHash(t)));
    QJsonArray input;
    for (const QString& t : texts)
        input.append(t);
    // zlib inverts the CRC at its end, and the XOR takes that back. With no bytes left crc32 gives
    // 0, so the expected hash is 4294967295. A result of 0 is replaced by 1, so 0 never stands for
    // a text.
    const auto r = vxtest::runPython(QStringLiteral(R"PY(
import json, sys, zlib
out = []
for t in json.loads(sys.argv[1]):
    b = ''.join(c for c in t if ord(c) > 32).encode('utf-8')
    h = zlib.crc32(b) ^ 0xFFFFFFFF
    out.append(str(h or 1))
print(json.dumps(out))
)PY"),
        { QString::fromUtf8(QJsonDocument(input).toJson(QJsonDocument::Compact)) });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(r.out.toUtf8()).array(), ours);
    // The key part is the first ten characters as they stand, a dash, and the hash of the whole
    // text, not just of the rest.
    EXPECT_EQ(DocumentKeyPart(QStringLiteral("0123456789abc")),
        QStringLiteral("0123456789-") + QString::number(DuplicateTextHash(QStringLiteral("0123456789abc"))));
}

TEST(DuplicateGroups, PrimaryIsTheLowestRecordAndKeepSparesAGroup)
{
    vx::ProgramSession session;
    DuplicateSearch s(session.data(), QStringList {}, CaseReading {});
    // Records come unsorted on purpose: "b" holds 7, 2 and 4, "a" holds 5 and 3, and "c" only 1.
    // The lowest record of each group of two or more is its primary, so 2 and 3. The others are
    // listed in record order across the groups: 4, 5, 7.
    s.group({ { QStringLiteral("b\t"), 7 }, { QStringLiteral("a\t"), 5 }, { QStringLiteral("b\t"), 2 },
        { QStringLiteral("b\t"), 4 }, { QStringLiteral("c\t"), 1 }, { QStringLiteral("a\t"), 3 } });
    EXPECT_EQ(s.primaryRecords(), (QList<qint64> { 2, 3 }));
    EXPECT_EQ(s.duplicateRecords(), (QList<qint64> { 4, 5, 7 }));
    EXPECT_EQ(s.groupOf(7).first(), 2) << "the primary first";
    EXPECT_EQ(s.indicatorOf(1), int(kUnique));
    EXPECT_EQ(s.indicatorOf(2), int(kPrimary));
    EXPECT_EQ(s.indicatorOf(4), int(kDuplicate));
    EXPECT_EQ(s.groupIndexOf(2), s.groupIndexOf(7));
    EXPECT_NE(s.groupIndexOf(3), s.groupIndexOf(7));
    // Any member names the group: 4 is not the primary, yet 2, 4 and 7 all leave the lists and
    // only the group of 3 and 5 remains.
    s.keepGroup(4);
    EXPECT_EQ(s.duplicateRecords(), (QList<qint64> { 5 }));
    EXPECT_EQ(s.primaryRecords(), (QList<qint64> { 3 }));
    // The indicator is 1 for unique, 2 for primary and 3 for duplicate, so the three choices
    // select primaries with duplicates, duplicates alone, and unique cases with primaries.
    EXPECT_EQ(DuplicateFilterText(QStringLiteral("DUP"), 0), QStringLiteral("(DUP>1)"));
    EXPECT_EQ(DuplicateFilterText(QStringLiteral("DUP"), 1), QStringLiteral("(DUP>2)"));
    EXPECT_EQ(DuplicateFilterText(QStringLiteral("DUP"), 2), QStringLiteral("(DUP<3)"));
}

namespace
{
// Forges a second text with the same first ten characters and the same hash as the first: the tail of
// 64 letters is chosen by solving the hash's linear system (A or C at each place).
QStringList forgedPair()
{
    // Changing an A to a C flips one bit, and for a fixed length each such flip XORs its own
    // constant into the CRC, whatever the other places hold. The first loop reduces these
    // constants to pivots by highest bit, with a mask of the places each one combines. The second
    // cancels the wanted difference from bit 31 down and collects the places to change. Neither
    // text has blanks, so the hash covers every character.
    const auto r = vxtest::runPython(QStringLiteral(R"PY(
import zlib, json
a = 'Samestart-firstdocumentofthetwo'
b = 'Samestart-quiteanotherdocument!'
n = 64
base = b'A' * n
crc = zlib.crc32
want = crc((a + 'A' * n).encode()) ^ crc(b.encode() + base)
cur = crc(b.encode() + base)
pivots = {}
for i in range(n):
    s = bytearray(base); s[i] = ord('C')
    v, m = crc(b.encode() + bytes(s)) ^ cur, 1 << i
    for bit in range(31, -1, -1):
        if v >> bit & 1 and bit in pivots:
            v ^= pivots[bit][0]; m ^= pivots[bit][1]
    if v:
        pivots[v.bit_length() - 1] = (v, m)
m = 0
for bit in range(31, -1, -1):
    if want >> bit & 1:
        want ^= pivots[bit][0]; m ^= pivots[bit][1]
assert want == 0
tail = ''.join('C' if m >> i & 1 else 'A' for i in range(n))
print(json.dumps([a + 'A' * n, b + tail]))
)PY"));
    // EXPECT, because gtest's ASSERT macros need a function returning void. The caller checks that
    // two texts came back.
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    QStringList out;
    for (const QJsonValue& v : QJsonDocument::fromJson(r.out.toUtf8()).array())
        out << v.toString();
    return out;
}
} // namespace

// Fixture for tests on a table file of their own. It differs from a fixed sample table in that
// each test passes its rows to makeTable.
class DuplicatesTableTest : public ::testing::Test
{
    vx::ScopedService<vx::ProgramWindows> neutralWindows { vx::setProgramWindows };

protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        vxtest::useTemporaryProgramFolders(dir, session.program());
        scoped = std::make_unique<ScopedUserDialogs>(dialogs);
        session.data().setDataMode(DataMode::Table);
        tablePath = dir.filePath(QStringLiteral("MRWProj.dbf"));
        session.project().DataFileName = tablePath;
        session.project().ProjectOptionsFile = dir.filePath(QStringLiteral("MRWProj.wpj"));
    }
    // Also runs after a skipped test or a failed ASSERT, so these steps must work when no table
    // was opened. The table is closed here, before the members and the temporary folder go.
    void TearDown() override
    {
        RemoveCaseFilter(session.data(), session.project());
        session.data().CloseTable();
        session.data().filter().ApplyFilterText(QString());
        session.data().variables().VariableList.clear();
        session.project() = ProjectState {};
        session.program() = ProgramState {};
        scoped.reset();
    }
    // One case per (title, document).
    void makeTable(const QList<QPair<QString, QString>>& cases)
    {
        VfpTableFiles::create(tablePath, QStringLiteral("R3C_N0,CHAR,12;TITLE,CHAR,40,NULL;DOC,MEMO,10,NULL"));
        {
            // The block ends the life of t before the data module opens the same file.
            VfpTable t;
            t.open(tablePath);
            int i = 0;
            for (const auto& c : cases) {
                t.append();
                t.setValue(QStringLiteral("R3C_N0"), QStringLiteral("ID%1").arg(i++));
                t.setValue(QStringLiteral("TITLE"), c.first);
                t.setValue(QStringLiteral("DOC"), c.second);
                t.post();
            }
        }
        session.data().OpenDataFile(tablePath);
        LoadMainTableVariableInfo(session.data(), session.project());
    }
    // Fields missing from the table are simply absent from the objects: DUPLICATE and SEQUENCE
    // appear once a search has written them.
    QJsonArray rows()
    {
        const auto r = vxtest::runPython(QStringLiteral(R"PY(
import dbfread, json, sys
t = dbfread.DBF(sys.argv[1], load=True, encoding='utf-8')
print(json.dumps([{k: v for k, v in r.items() if k in ('TITLE', 'DUPLICATE', 'SEQUENCE')} for r in t.records]))
)PY"),
            { tablePath });
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        return QJsonDocument::fromJson(r.out.toUtf8()).array();
    }

    // Declared before session, so the folder is destroyed after it.
    QTemporaryDir dir;
    vx::ProgramSession session;
    QString tablePath;
    ScriptedDialogs dialogs;
    std::unique_ptr<ScopedUserDialogs> scoped;
};

TEST_F(DuplicatesTableTest, IndicatorIndexAndFilter)
{
    if (!vxtest::pythonHasModule(QStringLiteral("dbfread")))
        GTEST_SKIP();
    // Cases 1, 3 and 5 are equal; 2 and 6 differ only in blanks after their first ten characters; 4 differs
    // from 2 within its first ten (a blank); 7 differs from 1 in the letter case of its title.
    makeTable({ { "Same", "The very same text" }, { "Blank", "0123456789 a b c" }, { "Same", "The very same text" },
        { "Blank", "0123 456789 abc" }, { "Same", "The very same text" }, { "Blank", "0123456789abc\n" },
        { "same", "The very same text" } });
    FindDuplicatesDialog d(vxtest::programProject(session), CaseReading {});
    d.prepare();
    EXPECT_FALSE(d.OKBtn->isEnabled());
    d.setChecked({ QStringLiteral("TITLE"), QStringLiteral("DOC") });
    EXPECT_TRUE(d.OKBtn->isEnabled());
    d.isIndex->setChecked(true);
    d.ApplyFilterCbk->setChecked(true);
    d.DCases->setChecked(true);
    ASSERT_TRUE(d.search()) << dialogs.shownTexts().join(QLatin1Char('|')).toStdString();
    const QJsonArray table = rows();
    ASSERT_EQ(table.size(), 7);
    // Cases 1 and 2 lead their groups, 3 and 5 follow 1, and 6 follows 2. Case 4 has the same hash
    // as 2 but another key start, so it stays unique, as does 7.
    const int expected[] = { 2, 2, 3, 1, 3, 3, 1 };
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(table[i].toObject()[QStringLiteral("DUPLICATE")].toInt(), expected[i]) << i;
    // Only equality is checked, so the numbering of the groups is left open.
    const auto seq = [&](int i) { return table[i].toObject()[QStringLiteral("SEQUENCE")].toInt(); };
    EXPECT_EQ(seq(0), seq(2));
    EXPECT_EQ(seq(0), seq(4));
    EXPECT_EQ(seq(1), seq(5));
    EXPECT_NE(seq(0), seq(1));
    EXPECT_EQ(FindVariableInfo(session.data().variables(), QStringLiteral("DUPLICATE"))->valueLabels,
        DuplicateIndicatorLabels());
    EXPECT_EQ(session.project().FilterExpression, QStringLiteral("(DUPLICATE>2)"));
    // The filter keeps indicator 3: cases 3, 5 and 6.
    EXPECT_EQ(session.data().filter().FilteredRecordCount(), 3);

    // Again with the indicator present and no index: the question names only the indicator.
    d.isIndex->setChecked(false);
    d.ApplyFilterCbk->setChecked(false);
    dialogs.answer(mrNo);
    EXPECT_FALSE(d.search());
    EXPECT_EQ(dialogs.shownTexts().last(), QStringLiteral("Do you want to overwrite DUPLICATE?"));
    EXPECT_FALSE(CaseFilterIsActive(session.project())); // without "Filter data:" the filter is off
}

TEST_F(DuplicatesTableTest, DeletionKeepsAGroupAndRefusesAForgedCollision)
{
    if (!vxtest::pythonHasModule(QStringLiteral("dbfread")))
        GTEST_SKIP();
    const QStringList forged = forgedPair();
    ASSERT_EQ(forged.size(), 2);
    ASSERT_EQ(DocumentKeyPart(forged[0]), DocumentKeyPart(forged[1])); // equal keys, distinct texts
    ASSERT_NE(forged[0], forged[1]);
    makeTable({ { "x", forged[0] }, { "x", forged[1] }, { "k", "keep me" }, { "k", "keep me" }, { "d", "drop me" },
        { "d", "drop me" }, { "d", "drop me" } });
    FindDuplicatesDialog d(vxtest::programProject(session), CaseReading {});
    d.prepare();
    d.setChecked({ QStringLiteral("TITLE"), QStringLiteral("DOC") });
    d.isActionDelete->setChecked(true);
    EXPECT_TRUE(d.ReviewCbk->isEnabled());
    EXPECT_FALSE(d.VarName->isEnabled());
    int rowsShown = 0;
    QString saved;
    // Called from within d.search() in place of showing the list, so the locals it captures by
    // reference are still alive.
    d.review = [&](DuplicateListDialog& list) {
        // Row 0 of the grid is the header.
        rowsShown = list.DupGrid->rowCount() - 1;
        // "Save table to disk": the list as shown, without its hidden group column.
        const QString csv = dir.filePath(QStringLiteral("duplicates.csv"));
        list.saveChooser = [&](const QString& title, const QStringList&, int) {
            EXPECT_EQ(title, QStringLiteral("Duplicate cases"));
            return SaveTableChoice { csv, 1 };
        };
        list.SaveBtn->click();
        const auto r = vxtest::runPython(
            QStringLiteral(
                "import csv, sys\nrows = list(csv.reader(open(sys.argv[1], newline='', encoding='utf-8-sig')))\n"
                "print(rows[0], len(rows) - 1, sorted(r[1] for r in rows[1:]))"),
            { csv });
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        saved = r.out.trimmed();
        QStringList titles;
        for (int row = 1; row < list.DupGrid->rowCount(); ++row)
            titles << QStringLiteral("'%1'").arg(list.DupGrid->cell(1, row));
        titles.sort();
        // Both sides are sorted, so row order does not matter. The script prints Python's list
        // form, here ending in 7 ['d', 'd', 'd', 'k', 'k', 'x', 'x'].
        EXPECT_EQ(saved, QStringLiteral("['CASE NO.', 'TITLE', 'DOC'] 7 [%1]").arg(titles.join(QStringLiteral(", "))));
        // Keep the "k" group, whichever of its rows is chosen.
        for (int r = 1; r < list.DupGrid->rowCount(); ++r)
            if (list.DupGrid->cell(1, r) == QLatin1String("k")) {
                list.keepRow(r);
                // Keeping a group removes its rows from the grid being walked, so the loop stops
                // at once.
                break;
            }
        EXPECT_EQ(list.DupGrid->rowCount() - 1, rowsShown - 2);
        return true;
    };
    dialogs.answer(mrYes); // "3 duplicate cases have been found! ..."
    ASSERT_TRUE(d.search());
    EXPECT_EQ(rowsShown, 7);
    // Shows that the callback ran; otherwise its checks would be passed over silently.
    EXPECT_FALSE(saved.isEmpty());
    EXPECT_TRUE(
        dialogs.shownTexts().contains(QStringLiteral("3 duplicate cases have been found! Do you want to delete them?")))
        << dialogs.shownTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(dialogs.shownTexts().contains(QStringLiteral("Not identical!")));
    const QJsonArray table = rows();
    QStringList titles;
    for (const QJsonValue& v : table)
        titles << v.toObject()[QStringLiteral("TITLE")].toString();
    // After "k" is kept, records 2, 6 and 7 are the three duplicates. Record 2 only shares its key
    // with 1, so its text differs and it stays; 6 and 7 go.
    EXPECT_EQ(titles, (QStringList { "x", "x", "k", "k", "d" }));
}

TEST_F(DuplicatesTableTest, DeleteCasesRemovesTheTickedAndPacks)
{
    if (!vxtest::pythonHasModule(QStringLiteral("dbfread")))
        GTEST_SKIP();
    makeTable({ { "a", "1" }, { "b", "2" }, { "c", "3" }, { "d", "4" } });
    // Must come before fill(), which ticks the current case.
    session.data().DataGoTo(2);
    DeleteCasesDialog d(vxtest::programProject(session));
    d.fill();
    ASSERT_EQ(d.RecordList->topLevelItemCount(), 4);
    EXPECT_EQ(d.tickedCount(), 1); // the current case
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Delete 1 case(s)"));
    // Items count from 0, so this is record 4, "d".
    d.RecordList->topLevelItem(3)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Delete 2 case(s)"));
    EXPECT_EQ(d.deleteTicked(), 2);
    QStringList titles;
    for (const QJsonValue& v : rows())
        titles << v.toObject()[QStringLiteral("TITLE")].toString();
    EXPECT_EQ(titles, (QStringList { "a", "c" }));
    // dbfread leaves records marked as deleted out of its list, so the data module's count is
    // checked too.
    EXPECT_EQ(session.data().DataRecordCount(), 2);
}
