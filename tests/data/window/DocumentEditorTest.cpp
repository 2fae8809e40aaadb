// The document editor over a small project: replace-all from the current case on (counted against
// dbfread), edits kept when moving on with Ctrl+Page Down, the one-value editor's codes and missing
// codes, no Edit page for a Stata file, and Hunspell on a misspelt word.
#include "../CaseTableEnv.h"
#include "TestSupport.h"

#include "common/SystemMissing.h"
#include "data/labels/ValueLabels.h"
#include "data/window/DocumentEditor.h"
#include "data/window/SpellChecker.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QApplication>
#include <QKeyEvent>

using namespace vx;

namespace
{

class DocumentEditorFixture : public CaseTableEnv
{
protected:
    void SetUp() override
    {
        CaseTableEnv::SetUp();
        projectState().TextVariables = { QStringLiteral("NAME") };
    }
    void TearDown() override
    {
        DocumentEditor::setEditAnswer({});
        projectState().TextVariables.clear();
        DM2().setDataMode(DataMode::Table);
        CaseTableEnv::TearDown();
    }
    QStringList namesByDbfread()
    {
        DM2().CloseTable();
        const auto r = vxtest::runPython(QStringLiteral(R"PY(
import dbfread, json, sys
print(json.dumps([r['NAME'] or '' for r in dbfread.DBF(sys.argv[1], load=True, encoding='utf-8')]))
)PY"),
            { tablePath });
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        QStringList names;
        for (const auto& v : QJsonDocument::fromJson(r.out.toUtf8()).array())
            names << v.toString().trimmed();
        return names;
    }
};

} // namespace

TEST_F(DocumentEditorFixture, ReplaceAllStartsAtTheCurrentCaseAndItsCountMatchesTheTable)
{
    if (!vxtest::pythonHasModule(QStringLiteral("dbfread")))
        GTEST_SKIP() << "python3-dbfread is not installed";
    DM2().DataGoTo(10);
    int expected = 0;
    for (int i = 9; i < kRows; ++i)
        expected += nameOf(i) == QLatin1String("Smith") ? 1 : 0;
    {
        DocumentEditor editor(nullptr);
        EXPECT_EQ(editor.plainMemo()->toPlainText(), nameOf(9));
        const int count = editor.ReplaceAll(QStringLiteral("Smith"), QStringLiteral("Smyth"), true, true);
        EXPECT_EQ(count, expected);
        EXPECT_EQ(DocumentEditor::ReplaceCountText(count), QStringLiteral("%1 replacements").arg(expected));
        EXPECT_EQ(DM2().DataRecNo(), kRows) << "the editor stays on the last case";
    }
    const QStringList names = namesByDbfread();
    ASSERT_EQ(names.size(), kRows);
    EXPECT_EQ(int(names.mid(9).count(QStringLiteral("Smyth"))), expected);
    EXPECT_EQ(names.mid(0, 9).count(QStringLiteral("Smyth")), 0) << "cases before the current one are left";
    EXPECT_EQ(names.count(QStringLiteral("Smithson")), kRows / 8) << "whole words only";
    EXPECT_EQ(DocumentEditor::ReplaceCountText(0), QStringLiteral("Search string not found!"));
    EXPECT_EQ(DocumentEditor::ReplaceCountText(1), QStringLiteral("1 replacement"));
}

TEST_F(DocumentEditorFixture, PlainTextEditsAreStoredWhenMovingOnAndSearchStopsAtTheLastCase)
{
    DM2().DataGoTo(2);
    DocumentEditor editor(nullptr);
    editor.show();
    editor.plainMemo()->setFocus();
    editor.plainMemo()->selectAll();
    editor.plainMemo()->insertPlainText(QStringLiteral("Changed"));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::ControlModifier);
    QApplication::sendEvent(editor.plainMemo(), &press);
    EXPECT_EQ(DM2().DataRecNo(), 3);
    EXPECT_EQ(DM2().Table1().text(QStringLiteral("NAME")), nameOf(2)) << "case 3 keeps its own name";
    DM2().DataGoTo(2);
    EXPECT_EQ(DM2().GetStringByName(QStringLiteral("NAME")), QStringLiteral("Changed"));

    DM2().DataGoTo(kRows - 2);
    editor.firstCase();
    DM2().DataGoTo(kRows - 2);
    editor.nextCase();
    editor.priorCase();
    dialogs.clear();
    EXPECT_FALSE(editor.FindNext(QStringLiteral("no such text anywhere"), false, false));
    EXPECT_EQ(DM2().DataRecNo(), kRows);
    ASSERT_FALSE(dialogs.shown().isEmpty());
    EXPECT_EQ(dialogs.shown().last().text, QStringLiteral("Search string not found!"));
}

TEST_F(DocumentEditorFixture, EditVarStoresCodesAndMissingCodes)
{
    DocumentEditor editor(nullptr);
    QString answer;
    DocumentEditor::setEditAnswer([&](const QString&, QString& text) {
        text = answer;
        return true;
    });
    DM2().DataGoTo(1);
    QString result;
    answer = QStringLiteral("Female");
    ASSERT_TRUE(editor.EditVar(QStringLiteral("SEX"), QStringLiteral("Male"), result));
    EXPECT_EQ(DM2().Table1().value(QStringLiteral("SEX")).toInt(), 2);
    answer.clear();
    ASSERT_TRUE(editor.EditVar(QStringLiteral("AGE"), QStringLiteral("18"), result));
    EXPECT_EQ(DM2().Table1().value(QStringLiteral("AGE")).toLongLong(), IntegerMissing);
    ASSERT_TRUE(editor.EditVar(QStringLiteral("SCORE"), QStringLiteral("1"), result));
    EXPECT_EQ(DM2().Table1().value(QStringLiteral("SCORE")).toDouble(), SystemMissing);
    answer = QStringLiteral("not a number");
    EXPECT_FALSE(editor.EditVar(QStringLiteral("AGE2"), QStringLiteral("0"), result));
    EXPECT_EQ(DM2().Table1().value(QStringLiteral("AGE2")).toInt(), 0) << "refused, the stored value stays";
    EXPECT_EQ(ValueToStore(QStringLiteral("REGIONCODE"), 3, QStringLiteral("Abroad")), QStringLiteral("6"));
}

TEST_F(DocumentEditorFixture, AStataFileHasNoEditPage)
{
    projectState().TextVariables = { QStringLiteral("DOC") };
    {
        DocumentEditor editor(nullptr);
        EXPECT_TRUE(editor.notebook()->isTabVisible(1)) << "a document of a project table has its Edit page";
    }
    DM2().setDataMode(DataMode::Stata);
    DocumentEditor editor(nullptr);
    EXPECT_FALSE(editor.notebook()->isTabVisible(1));
}

TEST(SpellChecker, HunspellFlagsTheMisspeltWord)
{
    SpellChecker s;
    if (!s.isReady())
        GTEST_SKIP() << "hunspell-en-us is not installed";
    EXPECT_EQ(s.misspelt(QStringLiteral("The committee's recieved letter was 'fine', 42 times.")),
        QStringList({ "recieved" }));
    EXPECT_TRUE(s.suggestions(QStringLiteral("recieved")).contains(QStringLiteral("received")));
}
