// The document editor over a small project: replace-all from the current case on (counted against
// dbfread), edits kept when moving on with Ctrl+Page Down, the one-value editor's codes and missing
// codes, no Edit page for a Stata file, Hunspell on a misspelt word and through every case, the memo's
// and the document's files, the formatting bar, printing (read back by pdftotext) and a word sent to
// the categorization dictionary, coded segments kept through edits.
#include "../CaseTableEnv.h"
#include "ProgramProject.h"
#include "TestSupport.h"
#include "engine/run/ProgramSession.h"

#include "common/SystemMissing.h"
#include "common/environment/ProgramState.h"
#include "common/richtext/RtfReader.h"
#include "data/labels/ValueLabels.h"
#include "data/project/ProjectTable.h"
#include "data/project/StataRecordSource.h"
#include "data/ui/window/DocumentEditor.h"
#include "data/window/KeywordHighlighter.h"
#include "data/window/SpellChecker.h"
#include "data/window/SpellingDictionaries.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolBar>

using namespace vx;

namespace
{

// Each test builds a DocumentEditor on the environment's table and drives it through its widgets,
// its public calls or key events. It then reads the record back through the session or with an
// independent reader. An editor takes up the record that is current when it is made and writes a
// pending edit when it moves on or goes away. So tests position the table first and often close
// the editor's scope before they check. Records are numbered from 1 and nameOf() from 0, so record
// 10 holds nameOf(9).
class DocumentEditorFixture : public CaseTableEnv
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, and the text variables are set on top of it. Tests about
        // rich text replace NAME with DOC before they make their editor.
        CaseTableEnv::SetUp();
        session.project().TextVariables = { QStringLiteral("NAME") };
    }
    // Undoes whatever a test may have left in shared state, then hands over to the base class,
    // whose tear-down must come last because the lines before it still use the session.
    void TearDown() override
    {
        // Both answer hooks are static and outlive the editor. The tests install lambdas that
        // capture local variables by reference, so a hook left in place would point into a
        // finished test.
        DocumentEditor::setEditAnswer({});
        DocumentEditor::setSpellAnswer({});
        session.project().TextVariables.clear();
        // The Stata test switches the mode, so it is put back to the table here, even when that
        // test ends early on a failure.
        session.data().setDataMode(DataMode::Table);
        CaseTableEnv::TearDown();
    }

    // The program's spell checker as main makes it: "en_US" until configured.
    ProgramSpellChecker spelling { session.program() };

    // Stores a name directly through the session, without an editor. The record number counts from
    // 1, and the table is left standing on that record, so callers move to their own starting case
    // afterwards.
    void setName(int record, const QString& text)
    {
        session.data().DataGoTo(record);
        session.data().DataEdit();
        session.data().SetStringByName(QStringLiteral("NAME"), text);
        session.data().DataPost();
    }
    // Reads the NAME column from the file on disk with a separate DBF reader, so that a mistake
    // shared by the program's own reading and writing cannot hide.
    QStringList namesByDbfread()
    {
        // The table is closed so that the other process reads the finished file. Nothing reopens
        // it here, which is why callers do this as their last step.
        session.data().CloseTable();
        const auto r = vxtest::runPython(QStringLiteral(R"PY(
import dbfread, json, sys
print(json.dumps([r['NAME'] or '' for r in dbfread.DBF(sys.argv[1], load=True, encoding='utf-8')]))
)PY"),
            { tablePath });
        // EXPECT rather than ASSERT, because GoogleTest's fatal assertions need a function that
        // returns void. After a failed run the list is normally empty, and the callers' ASSERT on
        // its size stops them before they index it.
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        QStringList names;
        // An empty name arrives as an empty string and is kept, so entry i still belongs to record
        // i + 1. Trimming removes any padding around the text.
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
    // Record 10 is index 9, so the expected count runs from index 9 to the last row and takes only
    // names that are exactly "Smith". "Smithson" does not count.
    session.data().DataGoTo(10);
    int expected = 0;
    for (int i = 9; i < kRows; ++i)
        expected += nameOf(i) == QLatin1String("Smith") ? 1 : 0;
    {
        // The inner scope ends the editor's life before the table is closed and read from outside.
        DocumentEditor editor(vxtest::programProject(session), spelling, nullptr);
        EXPECT_EQ(editor.plainMemo()->toPlainText(), nameOf(9));
        const int count = editor.ReplaceAll(QStringLiteral("Smith"), QStringLiteral("Smyth"), true, true);
        EXPECT_EQ(count, expected);
        EXPECT_EQ(DocumentEditor::ReplaceCountText(count), QStringLiteral("%1 replacements").arg(expected));
        EXPECT_EQ(session.data().DataRecNo(), kRows) << "the editor stays on the last case";
    }
    const QStringList names = namesByDbfread();
    ASSERT_EQ(names.size(), kRows);
    // mid(9) begins with record 10, the case the replacement started on. The nine entries before
    // it are checked separately to hold no "Smyth".
    EXPECT_EQ(int(names.mid(9).count(QStringLiteral("Smyth"))), expected);
    EXPECT_EQ(names.mid(0, 9).count(QStringLiteral("Smyth")), 0) << "cases before the current one are left";
    // One row in eight is "Smithson". If part of a word could match, these would have become
    // "Smythson" and the count would drop.
    EXPECT_EQ(names.count(QStringLiteral("Smithson")), kRows / 8) << "whole words only";
    // The count text has three forms: none found, exactly one, and the plural checked above with
    // the real count.
    EXPECT_EQ(DocumentEditor::ReplaceCountText(0), QStringLiteral("Search string not found!"));
    EXPECT_EQ(DocumentEditor::ReplaceCountText(1), QStringLiteral("1 replacement"));
}

TEST_F(DocumentEditorFixture, PlainTextEditsAreStoredWhenMovingOnAndSearchStopsAtTheLastCase)
{
    session.data().DataGoTo(2);
    DocumentEditor editor(vxtest::programProject(session), spelling, nullptr);
    editor.show();
    editor.plainMemo()->setFocus();
    editor.plainMemo()->selectAll();
    editor.plainMemo()->insertPlainText(QStringLiteral("Changed"));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::ControlModifier);
    // sendEvent delivers the key at once and returns after it was handled, so the new record
    // number can be checked on the next line.
    QApplication::sendEvent(editor.plainMemo(), &press);
    EXPECT_EQ(session.data().DataRecNo(), 3);
    // nameOf(2) is the name of record 3. It would read "Changed" if the editor moved the table
    // before storing the edit, because the text would then land in the next case.
    EXPECT_EQ(projectTable(session.data()).text(QStringLiteral("NAME")), nameOf(2)) << "case 3 keeps its own name";
    session.data().DataGoTo(2);
    EXPECT_EQ(session.data().GetStringByName(QStringLiteral("NAME")), QStringLiteral("Changed"));

    // Moves to the start, forward and back near the end of the table, which carries the editor
    // through its other navigation calls before the search begins close to the last case.
    session.data().DataGoTo(kRows - 2);
    editor.firstCase();
    session.data().DataGoTo(kRows - 2);
    editor.nextCase();
    editor.priorCase();
    // Earlier messages are dropped so that the last dialog is sure to come from this search. The
    // failed search runs on to the last record and stays there.
    dialogs.clear();
    EXPECT_FALSE(editor.FindNext(QStringLiteral("no such text anywhere"), false, false));
    EXPECT_EQ(session.data().DataRecNo(), kRows);
    ASSERT_FALSE(dialogs.shown().isEmpty());
    EXPECT_EQ(dialogs.shown().last().text, QStringLiteral("Search string not found!"));
}

// The keys of the plain memo: a typed character makes the last results stale (the recount is offered),
// keys with Ctrl do not; F3 repeats the last search of the find dialog, on into the following cases.
TEST_F(DocumentEditorFixture, TypingMarksTheResultsStaleAndF3RepeatsTheLastSearch)
{
    // Counts the notices that the dictionary results are out of date. It is declared before the
    // editor, so it is still there while the editor is being destroyed.
    struct Windows : ProgramWindows {
        int changes = 0;
        void dictionaryChanged() override { ++changes; }
    };
    ScopedService<ProgramWindows, Windows> windows { setProgramWindows };
    setName(4, QStringLiteral("needle four"));
    setName(6, QStringLiteral("needle six"));
    // setName left the table on record 6. The search has to start before both needles, so the
    // table goes back to record 1 before the editor is made.
    session.data().DataGoTo(1);
    DocumentEditor editor(vxtest::programProject(session), spelling, nullptr);
    editor.show();
    editor.plainMemo()->setFocus();
    // Sends only the key press, straight to the memo. The text argument is what a text widget
    // inserts, so it is given for a typed character and left empty for shortcuts and function
    // keys.
    const auto key = [&](Qt::Key k, Qt::KeyboardModifiers m, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, k, m, text);
        QApplication::sendEvent(editor.plainMemo(), &press);
    };
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(windows->changes, 0) << "Ctrl+C changes no text";
    key(Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    EXPECT_EQ(windows->changes, 1);

    key(Qt::Key_F3, Qt::NoModifier);
    EXPECT_EQ(session.data().DataRecNo(), 1) << "no search yet: F3 does nothing";
    // Picks the button by its tool tip. The visibility test passes over a button on a page that is
    // not showing, and it can succeed only because the editor was shown above. One click is
    // enough, hence the break.
    for (QPushButton* b : editor.findChildren<QPushButton*>())
        if (b->toolTip() == QStringLiteral("Search for text") && b->isVisible()) {
            b->click();
            break;
        }
    // The click has returned and the dialog is looked up as a child of the editor, so this relies
    // on the dialog opening without blocking and keeping its object name.
    auto* find = editor.findChild<QDialog*>(QStringLiteral("FindDialog2"));
    ASSERT_NE(find, nullptr);
    find->findChild<QLineEdit*>()->setText(QStringLiteral("needle"));
    for (QPushButton* b : find->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Find next"))
            b->click();
    // The search leaves record 1, which has no match, and stops on record 4. F3 in the memo then
    // goes on from there to record 6 with the text from the dialog.
    EXPECT_EQ(session.data().DataRecNo(), 4);
    key(Qt::Key_F3, Qt::NoModifier);
    EXPECT_EQ(session.data().DataRecNo(), 6);
}

TEST_F(DocumentEditorFixture, EditVarStoresCodesAndMissingCodes)
{
    DocumentEditor editor(vxtest::programProject(session), spelling, nullptr);
    QString answer;
    // Stands in for the user: it overwrites the offered text with the current value of answer and
    // returns true for accepting. Because answer is captured by reference, each step below only
    // has to change the variable.
    DocumentEditor::setEditAnswer([&](const QString&, QString& text) {
        text = answer;
        return true;
    });
    session.data().DataGoTo(1);
    QString result;
    answer = QStringLiteral("Female");
    // The label "Female" is typed, and its code 2 is what reaches the table.
    ASSERT_TRUE(editor.EditVar(QStringLiteral("SEX"), QStringLiteral("Male"), result));
    EXPECT_EQ(projectTable(session.data()).value(QStringLiteral("SEX")).toInt(), 2);
    // An empty answer means a missing value, and the code depends on the variable: AGE gets the
    // integer missing code, SCORE the floating-point one.
    answer.clear();
    ASSERT_TRUE(editor.EditVar(QStringLiteral("AGE"), QStringLiteral("18"), result));
    EXPECT_EQ(projectTable(session.data()).value(QStringLiteral("AGE")).toLongLong(), IntegerMissing);
    ASSERT_TRUE(editor.EditVar(QStringLiteral("SCORE"), QStringLiteral("1"), result));
    EXPECT_EQ(projectTable(session.data()).value(QStringLiteral("SCORE")).toDouble(), SystemMissing);
    answer = QStringLiteral("not a number");
    // Text that cannot be read as a number makes EditVar return false before anything is stored,
    // so AGE2 keeps its 0.
    EXPECT_FALSE(editor.EditVar(QStringLiteral("AGE2"), QStringLiteral("0"), result));
    EXPECT_EQ(projectTable(session.data()).value(QStringLiteral("AGE2")).toInt(), 0)
        << "refused, the stored value stays";
    // The conversion on its own, without editor or table: the label "Abroad" becomes its code 6,
    // returned as text.
    EXPECT_EQ(ValueToStore(session.data().variables(), QStringLiteral("REGIONCODE"), 3, QStringLiteral("Abroad")),
        QStringLiteral("6"));
}

TEST_F(DocumentEditorFixture, AStataFileHasNoEditPage)
{
    session.project().TextVariables = { QStringLiteral("DOC") };
    {
        DocumentEditor editor(vxtest::programProject(session), spelling, nullptr);
        // Index 1 is the Edit page. This first editor shows that DOC normally has one, so the
        // hidden page below is due to the data mode alone.
        EXPECT_TRUE(editor.notebook()->isTabVisible(1)) << "a document of a project table has its Edit page";
    }
    // The editor asks the record source: a Stata file's (no file open) keeps no rich text.
    static QTemporaryDir work;
    // The factory keeps using the folder's path after this test has returned, because the session
    // holds on to it. That is why the folder is static. It is set before the mode is switched so
    // that the Stata source can be made.
    session.data().setStataDataFactory([this](WorkReporter& reporter) {
        return std::make_unique<StataRecordSource>(work.path() + QLatin1Char('/'), session.project(), reporter);
    });
    session.data().setDataMode(DataMode::Stata);
    // A new editor is made after the switch, so that it sees the Stata source from the start.
    DocumentEditor editor(vxtest::programProject(session), spelling, nullptr);
    EXPECT_FALSE(editor.notebook()->isTabVisible(1));
}

TEST(SpellChecker, HunspellFlagsTheMisspeltWord)
{
    const ProgramState program;
    SpellChecker s(program);
    if (!s.isReady())
        GTEST_SKIP() << "hunspell-en-us is not installed";
    // Only the misspelt word may come back. The sentence also holds a possessive, a word in single
    // quotes and a number, so an apostrophe within a word, quotes around one and digits must not
    // lead to false hits.
    EXPECT_EQ(s.misspelt(QStringLiteral("The committee's recieved letter was 'fine', 42 times.")),
        QStringList({ "recieved" }));
    EXPECT_TRUE(s.suggestions(QStringLiteral("recieved")).contains(QStringLiteral("received")));
}

// A checker, the dictionary look-ups and the set-up read the folders of the program state they are given:
// a dictionary of a spelling folder is found only through the state that names it, and the user's words
// go to that state's folders.
TEST(SpellChecker, KeepsToTheFoldersOfTheProgramStateItIsGiven)
{
    vx::ProgramSession session;
    QTemporaryDir spelling, noHunspell, elsewhere;
    ASSERT_TRUE(spelling.isValid() && noHunspell.isValid() && elsewhere.isValid());
    // Writes one file into the spelling folder. The QFile closes at the end of the call, so the
    // text is on disk before a checker opens it. A failed ASSERT here leaves only this lambda, not
    // the test.
    const auto write = [&](const QString& name, const QByteArray& text) {
        QFile f(QDir(spelling.path()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    write(QStringLiteral("xx_YY.aff"), "SET UTF-8\n");
    // A Hunspell word list starts with the number of its entries, here 2, followed by one word per
    // line.
    write(QStringLiteral("xx_YY.dic"), "2\nfoo\nbar\n");
    ProgramState named;
    named.SpellingFolder = spelling.path();
    named.MakerDataFolder = spelling.path();
    ProgramState bare;
    // The second state gets an empty folder of its own, so the check further down that no user
    // word file exists there means something.
    bare.MakerDataFolder = elsewhere.path();
    session.program() = bare; // the program's own state names no spelling folder either

    SpellChecker withFolders(named, QStringLiteral("xx_YY"));
    ASSERT_TRUE(withFolders.isReady());
    // "foo" is in the small dictionary and "baz" is not. Both are needed, because a checker that
    // accepted everything would pass the first check alone.
    EXPECT_TRUE(withFolders.isCorrect(QStringLiteral("foo")));
    EXPECT_FALSE(withFolders.isCorrect(QStringLiteral("baz")));
    EXPECT_FALSE(SpellChecker(bare, QStringLiteral("xx_YY")).isReady());
    EXPECT_EQ(SpellChecker::userWordsPath(named), QDir(spelling.path()).filePath(QStringLiteral("UserWords.dic")));

    // A word added without a custom word file goes to the user's words of the checker's own state.
    withFolders.addUserWord(QStringLiteral("quux"));
    // Read while the checker still lives, so addUserWord has to write the word to the file itself
    // and not wait for the destructor.
    QFile userWords(SpellChecker::userWordsPath(named));
    ASSERT_TRUE(userWords.open(QIODevice::ReadOnly));
    EXPECT_EQ(userWords.readAll(), QByteArray("quux\n"));
    EXPECT_FALSE(QFile::exists(SpellChecker::userWordsPath(bare)));

    // The same two look-ups are run with both states. The empty folder passed as the last argument
    // takes the place of the installed Hunspell dictionaries, so a hit can come only from the
    // state's own spelling folder.
    const struct {
        const ProgramState* state;
        bool found;
    } looks[] = { { &named, true }, { &bare, false } };
    for (const auto& look : looks) {
        // The look-up is asked for "xx_YY.adm" although the folder holds only an .aff and a .dic
        // file, so the name is matched without regard to that ending.
        EXPECT_EQ(
            findSpellingDictionary(*look.state, QStringLiteral("xx_YY.adm"), noHunspell.path()).found(), look.found);
        EXPECT_EQ(installedSpellingDictionaries(*look.state, noHunspell.path()).contains(QStringLiteral("xx_YY.adm")),
            look.found);
    }

    // The set-up finds the ticked dictionary and makes the custom word file in the checker's spelling folder.
    SpellChecker setUp(named, QStringLiteral("none"));
    QStringList missing;
    // The checker begins with a dictionary name that has no files, so the single dictionary
    // counted afterwards comes from the set-up. The callback collects names reported as missing
    // and must stay unused. The empty custom file name leads to CUSTOM.DIC.
    EXPECT_TRUE(SetupSpellChecker(
        setUp, { QStringLiteral("xx_YY.adm") }, {}, [&missing](const QString& name) { missing << name; },
        noHunspell.path()));
    EXPECT_TRUE(missing.isEmpty());
    EXPECT_EQ(setUp.dictionaryCount(), 1);
    EXPECT_EQ(setUp.customWordsFile(), QDir(spelling.path()).filePath(QStringLiteral("CUSTOM.DIC")));
}

TEST_F(DocumentEditorFixture, SpellCheckingEveryCaseStoresTheChangesAndStopsWhenCancelled)
{
    if (!SpellChecker(session.program()).isReady())
        GTEST_SKIP() << "hunspell-en-us is not installed";
    if (!vxtest::pythonHasModule(QStringLiteral("dbfread")))
        GTEST_SKIP() << "python3-dbfread is not installed";
    setName(3, QStringLiteral("the recieved letter"));
    setName(12, QStringLiteral("recieved twice, recieved"));
    // Record 20 lies behind both misspelt names. A check that began at the current case would find
    // neither of them.
    session.data().DataGoTo(20);
    QStringList asked;
    using Action = DocumentEditor::SpellAnswer::Action;
    {
        DocumentEditor editor(vxtest::programProject(session), spelling, nullptr);
        // Answers in place of the spelling dialog. Every other word the checker stops on is
        // ignored, since the names in the table may be unknown to the dictionary too.
        DocumentEditor::setSpellAnswer([&](const QString& word, const QStringList& suggestions) {
            asked << word;
            if (word == QLatin1String("recieved")) {
                EXPECT_TRUE(suggestions.contains(QStringLiteral("received")));
                return DocumentEditor::SpellAnswer { Action::Change, QStringLiteral("received") };
            }
            return DocumentEditor::SpellAnswer { Action::Ignore, {} };
        });
        dialogs.clear();
        EXPECT_TRUE(editor.SpellCheckAllCases()) << "from the first case, not the current one";
        // One hit in record 3 and two in record 12. A count of 2 would mean that the check lost
        // its place after changing the first word of a case.
        EXPECT_EQ(asked.count(QStringLiteral("recieved")), 3);
        ASSERT_FALSE(dialogs.shown().isEmpty());
        EXPECT_EQ(dialogs.shown().last().text, QStringLiteral("Finished"));

        // A cancel stops on the case where it was given, without "Finished".
        setName(30, QStringLiteral("a recieved parcel"));
        DocumentEditor::setSpellAnswer([&](const QString& word, const QStringList&) {
            return DocumentEditor::SpellAnswer { word == QLatin1String("recieved") ? Action::Cancel : Action::Ignore,
                {} };
        });
        dialogs.clear();
        EXPECT_FALSE(editor.SpellCheckAllCases());
        EXPECT_EQ(session.data().DataRecNo(), 30);
        // No dialog at all may appear after a cancel, so the list was emptied before the run.
        EXPECT_TRUE(dialogs.shown().isEmpty());
    }
    const QStringList names = namesByDbfread();
    ASSERT_EQ(names.size(), kRows);
    EXPECT_EQ(names[2], QStringLiteral("the received letter"));
    EXPECT_EQ(names[11], QStringLiteral("received twice, received"))
        << "the second hit is found after the first changed";
    EXPECT_EQ(names[29], QStringLiteral("a recieved parcel"));
}

TEST_F(DocumentEditorFixture, MemoAndDocumentFilesAndTheFormattingBar)
{
    session.data().DataGoTo(8); // "Émile"
    {
        DocumentEditor editor(vxtest::programProject(session), spelling, nullptr);
        const QString memoFile = dir.filePath(QStringLiteral("memo.TXT"));
        ASSERT_TRUE(editor.saveMemo(memoFile));
        // Compared byte for byte: the file is UTF-8 with no byte order mark and no added line end.
        EXPECT_EQ(vxtest::readFile(memoFile), QStringLiteral("Émile").toUtf8());
        // Open: UTF-8, else Windows-1252; rich text gives its text; an empty file changes nothing.
        const struct {
            QByteArray bytes;
            QString memo;
        } opened[] = {
            { "Caf\xe9 cr\xe8me", QStringLiteral("Café crème") },
            { "na\xc3\xafve", QStringLiteral("naïve") },
            { "{\\rtf1\\ansi\\pard Rich \\b text\\b0\\par}", QStringLiteral("Rich text") },
            { "", QStringLiteral("Rich text") },
        };
        // The rows depend on their order. The last one opens an empty file, which returns false
        // and leaves "Rich text" from the row before.
        for (const auto& c : opened) {
            QFile f(dir.filePath(QStringLiteral("in.txt")));
            // WriteOnly empties the file, so the one name can serve all rows. The close below is
            // needed to get the bytes to disk before the editor reads them.
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
            f.close();
            EXPECT_EQ(editor.openMemo(f.fileName()), !c.bytes.isEmpty());
            EXPECT_EQ(editor.plainMemo()->toPlainText().trimmed(), c.memo) << c.bytes.constData();
        }
        EXPECT_FALSE(editor.formatBar()->isEnabled()) << "no document shown";
        EXPECT_FALSE(editor.importDocument(dir.filePath(QStringLiteral("in.txt")))) << "only for a document";
    }
    // No move to another case took place. The memo's last text was stored when the editor went out
    // of scope, and the table still stands on record 8.
    EXPECT_EQ(session.data().GetStringByName(QStringLiteral("NAME")), QStringLiteral("Rich text"));

    session.project().TextVariables = { QStringLiteral("DOC") };
    session.data().DataGoTo(5);
    {
        DocumentEditor editor(vxtest::programProject(session), spelling, nullptr);
        // The formatting bar works on the Edit page, so that page is brought to the front before
        // the bar is checked.
        editor.notebook()->setCurrentIndex(1);
        ASSERT_TRUE(editor.formatBar()->isEnabled());
        // "Case" made bold and stored with the case when moving on.
        QTextCursor c(editor.richEditor()->document());
        // A new cursor starts at position 0, so moving to the end of the word with the anchor kept
        // selects exactly the first word.
        c.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
        ASSERT_EQ(c.selectedText(), QStringLiteral("Case"));
        editor.richEditor()->setTextCursor(c);
        editor.formatBar()->findChild<QAction*>(QStringLiteral("Bold"))->trigger();
        const QString exported = dir.filePath(QStringLiteral("case5.rtf"));
        ASSERT_TRUE(editor.exportDocument(exported));
        EXPECT_TRUE(vxtest::readFile(exported).startsWith("{\\rtf"));
        // Moving on writes the bold text to record 5. The table is then put back on that record to
        // read the stored bytes.
        editor.nextCase();
        session.data().DataGoTo(5);
        QTextDocument stored;
        readRtf(session.data().GetValueByName(QStringLiteral("DOC")).toByteArray(), &stored);
        EXPECT_EQ(stored.toPlainText().trimmed(), QStringLiteral("Case 4 café\ndone"));
        // A fragment is a run of text with one format. "Case" is a fragment of its own only if the
        // bold was stored for that word and not for the whole line.
        EXPECT_EQ(stored.begin().begin().fragment().text(), QStringLiteral("Case"));
        EXPECT_EQ(stored.begin().begin().fragment().charFormat().fontWeight(), QFont::Bold);
        // Importing the exported file into another case: the text and the bold word arrive.
        editor.nextCase();
        ASSERT_TRUE(editor.importDocument(exported));
        // The imported text is visible before the case is left. Going back a case then stores it,
        // which the read of record 6 below confirms.
        EXPECT_TRUE(editor.documentView()->toPlainText().startsWith(QStringLiteral("Case 4")));
        editor.priorCase();
        session.data().DataGoTo(6);
        QTextDocument imported;
        readRtf(session.data().GetValueByName(QStringLiteral("DOC")).toByteArray(), &imported);
        EXPECT_TRUE(imported.toPlainText().startsWith(QStringLiteral("Case 4")));
    }
}

TEST_F(DocumentEditorFixture, ACodedDocumentEditedAndSavedKeepsItsCodedSegments)
{
    // Two coded paragraphs; the tag's "¦" is stored as Windows-1252 byte 166.
    const QString kept = QStringLiteral("Econ:46369&Ann%AAAAAAAAAAAA\u00a6");
    const QString dropped = QStringLiteral("Farm:46370&Ann%BBBBBBBBBBBB\u00a6");
    const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard First paragraph.\\par "
                           "{\\*\\bkmkstart Econ:46369&Ann%AAAAAAAAAAAA\\'a6}The coded paragraph about taxes"
                           "{\\*\\bkmkend Econ:46369&Ann%AAAAAAAAAAAA\\'a6}\\par "
                           "{\\*\\bkmkstart Farm:46370&Ann%BBBBBBBBBBBB\\'a6}Farms{\\*\\bkmkend "
                           "Farm:46370&Ann%BBBBBBBBBBBB\\'a6}\\par Last.\\par}";
    session.project().TextVariables = { QStringLiteral("DOC") };
    session.data().DataGoTo(3);
    session.data().DataEdit();
    projectTable(session.data()).setValue(QStringLiteral("DOC"), rtf);
    session.data().DataPost();
    // Reads record 3 again from the table and returns both its raw bytes and a map from bookmark
    // name to the text it covers, cut out of the plain text by the bookmark's start and length.
    const auto stored = [this] {
        session.data().DataGoTo(3);
        const QByteArray bytes = session.data().GetValueByName(QStringLiteral("DOC")).toByteArray();
        QTextDocument doc;
        QMap<QString, QString> segments;
        for (const RtfBookmark& b : readRtf(bytes, &doc))
            segments[b.name] = doc.toPlainText().mid(b.start, b.length);
        return std::pair { bytes, segments };
    };
    {
        session.data().DataGoTo(3);
        DocumentEditor editor(vxtest::programProject(session), spelling, nullptr);
        editor.notebook()->setCurrentIndex(1);
        QTextEdit* rich = editor.richEditor();
        // Text typed before the segments, a word typed inside one, a word made bold, the second segment's
        // text deleted.
        QTextCursor c(rich->document());
        // Puts 15 characters in front of both segments. If their positions did not move along,
        // each would cover text 15 characters too early.
        c.insertText(QStringLiteral("Opening words. "));
        // find() searches forward from the cursor, so the cursor goes back to the start before
        // each search.
        rich->moveCursor(QTextCursor::Start);
        ASSERT_TRUE(rich->find(QStringLiteral("about")));
        c = rich->textCursor();
        // Inserting replaces the selected "about", so the segment grows in the middle and has to
        // take in the added word.
        c.insertText(QStringLiteral("mostly about"));
        rich->moveCursor(QTextCursor::Start);
        ASSERT_TRUE(rich->find(QStringLiteral("coded")));
        // Bold splits the segment's text into several runs without changing a character. The
        // segment must still come out as one.
        editor.formatBar()->findChild<QAction*>(QStringLiteral("Bold"))->trigger();
        rich->moveCursor(QTextCursor::Start);
        ASSERT_TRUE(rich->find(QStringLiteral("Farms")));
        // This takes away all the text of the second segment, which leaves its bookmark nothing to
        // cover.
        rich->textCursor().removeSelectedText();
        // Exported before the case is left, so the file comes from the editor's current content.
        // It is checked below to hold just the one remaining segment.
        editor.exportDocument(dir.filePath(QStringLiteral("coded.rtf")));
        editor.nextCase();
    }
    auto [bytes, segments] = stored();
    EXPECT_EQ(
        segments, (QMap<QString, QString> { { kept, QStringLiteral("The coded paragraph mostly about taxes") } }));
    EXPECT_TRUE(bytes.contains("{\\*\\bkmkstart Econ:46369&Ann%AAAAAAAAAAAA\\'a6}")) << bytes.constData();
    EXPECT_FALSE(bytes.contains("Farm:")) << "a segment whose text was deleted goes with it";
    QTextDocument exported;
    EXPECT_EQ(readRtf(vxtest::readFile(dir.filePath(QStringLiteral("coded.rtf"))), &exported).size(), 1);

    // Replace All across the cases keeps the segment around the replaced word.
    {
        session.data().DataGoTo(3);
        DocumentEditor editor(vxtest::programProject(session), spelling, nullptr);
        // The replaced words stand at the very start of the segment and cross from plain into bold
        // text, so the new "A" has to count as inside it. At least one hit is asked for because
        // the run goes on through the later cases.
        EXPECT_GE(editor.ReplaceAll(QStringLiteral("The coded"), QStringLiteral("A"), true, false), 1);
    }
    std::tie(bytes, segments) = stored();
    EXPECT_EQ(segments, (QMap<QString, QString> { { kept, QStringLiteral("A paragraph mostly about taxes") } }));
}

TEST_F(DocumentEditorFixture, PrintingPutsTheShownTextOnThePage)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "poppler-utils is not installed";
    session.data().DataGoTo(2);
    DocumentEditor editor(vxtest::programProject(session), spelling, nullptr);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("memo.pdf")));
    // The PDF has to be complete when this returns, since pdftotext opens it next while the
    // printer object still exists.
    editor.printShown(printer);
    QProcess p;
    // The "-" makes pdftotext write to standard output. Only the first line is compared, with the
    // name in record 2.
    p.start(QStringLiteral("pdftotext"), { printer.outputFileName(), QStringLiteral("-") });
    ASSERT_TRUE(p.waitForFinished(60000));
    // The page holds the memo's text (and the page number below it).
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).section(u'\n', 0, 0), QStringLiteral("O'Brien"));
}

namespace
{
// Takes the place of the program's categorization side. It records each word sent and reports the
// category in target through the out parameter, so a test can let a word land in a category other
// than the one in the box.
class SendingHost : public DocumentEditorHost
{
public:
    QStringList sent;
    QString target;
    QStringList categories() override { return { QStringLiteral("PEOPLE"), QStringLiteral("PLACES") }; }
    bool addToCategorization(const QString& word, QString* category) override
    {
        sent << word;
        *category = target;
        return true;
    }
};
} // namespace

TEST_F(DocumentEditorFixture, AWordSentToTheCategorizationDictionaryIsDrawnAtOnce)
{
    session.data().DataGoTo(1); // "Smith"
    SendingHost host;
    DocumentEditor editor(vxtest::programProject(session), spelling, &host);
    ASSERT_EQ(editor.categoryBox()->currentText(), QStringLiteral("PEOPLE"));
    // The test relies on the sending action being the first entry of the memo's context menu.
    QAction* toDictionary = editor.findChild<QMenu*>(QStringLiteral("PopupMenu1"))->actions().first();
    const struct {
        QString target;
        // A word in the category chosen in the box is drawn blue, one in another category black.
        // The second pass sends the same word again, so its earlier blue has to give way.
        QColor colour;
    } cases[] = { { QStringLiteral("PEOPLE"), Qt::blue }, { QStringLiteral("PLACES"), Qt::black } };
    for (const auto& c : cases) {
        host.target = c.target;
        QTextCursor caret(editor.plainMemo()->document());
        caret.setPosition(2); // inside the word: the word at the cursor is sent
        editor.plainMemo()->setTextCursor(caret);
        toDictionary->trigger();
        EXPECT_EQ(host.sent.last(), QStringLiteral("Smith"));
        Keyword k;
        // keywordOf stays though only tests call it: a keyword's colours show nowhere else without painting.
        ASSERT_TRUE(editor.highlighter()->keywordOf(QStringLiteral("smith"), &k));
        EXPECT_EQ(k.foreground, c.colour) << c.target.toStdString();
    }
    EXPECT_EQ(editor.categoryBox()->currentText(), QStringLiteral("PEOPLE")) << "the box is refilled, its choice kept";
}

TEST_F(DocumentEditorFixture, ADocumentLargerThanTheEditorTakesIsNeitherShownNorReplaced)
{
    // With "Largest edited document" at 1 MB, a document of 2 MB stays as stored: the editor says why
    // and takes no edits in its place; a small document of the next case shows and is editable again.
    session.project().TextVariables = { QStringLiteral("DOC") };
    ASSERT_TRUE(session.settings().writeProjectOption(
        QStringLiteral("OPTIONS"), QStringLiteral("Largest edited document"), QStringLiteral("1")));
    QByteArray large = "{\\rtf1\\ansi\\pard ";
    // 3 << 19 is 1,572,864 bytes, one and a half times 1,048,576. That is over the limit of 1 MB,
    // and the message expected below gives it rounded as 2 MB.
    while (large.size() < (qsizetype(3) << 19))
        large += "words of a long document\\par ";
    large += "}";
    const QByteArray small = "{\\rtf1\\ansi\\pard small document\\par}";
    for (const auto& [record, rtf] : { std::pair { 3, large }, std::pair { 4, small } }) {
        session.data().DataGoTo(record);
        session.data().DataEdit();
        projectTable(session.data()).setValue(QStringLiteral("DOC"), rtf);
        session.data().DataPost();
    }
    {
        session.data().DataGoTo(3);
        DocumentEditor editor(vxtest::programProject(session), spelling, nullptr);
        editor.notebook()->setCurrentIndex(1);
        QTextEdit* rich = editor.richEditor();
        EXPECT_TRUE(rich->isReadOnly());
        EXPECT_TRUE(rich->toPlainText().isEmpty());
        EXPECT_EQ(editor.documentView()->toPlainText(),
            QStringLiteral("The document of DOC is not shown: it has 2 MB, more than the 1 MB of the setting "
                           "\"Largest edited document\"."));
        // Read-only stops only the user's input. A QTextCursor still changes the document, so this
        // makes a real change that the editor must not store over the large text when it moves on.
        QTextCursor(rich->document()).insertText(QStringLiteral("typed over"));
        editor.nextCase();
        EXPECT_FALSE(rich->isReadOnly());
        EXPECT_EQ(rich->toPlainText().trimmed(), QStringLiteral("small document"));
    }
    session.data().DataGoTo(3);
    // The whole stored value is compared, so even a document merely read and written again in
    // another form would fail.
    EXPECT_EQ(session.data().GetValueByName(QStringLiteral("DOC")).toByteArray(), large);
}

// An edit that cannot be stored when the editor closes (here the table is open for reading only) is told
// to the user once, naming the variable and the case, and the case keeps its stored text.
TEST_F(DocumentEditorFixture, AnEditThatCannotBeStoredOnClosingIsReported)
{
    session.data().CloseTable();
    // Opens the same file again without write access, so that the editor can show and change the
    // text but storing it fails.
    projectTable(session.data()).open(tablePath, VfpTable::OpenMode::ReadOnly);
    session.data().DataGoTo(2);
    {
        DocumentEditor editor(vxtest::programProject(session), spelling, nullptr);
        editor.show();
        editor.plainMemo()->setFocus();
        editor.plainMemo()->selectAll();
        editor.plainMemo()->insertPlainText(QStringLiteral("Changed"));
        // Cleared just before closing, so the single message counted below comes from the close or
        // from the destructor after it. Both could try to store the edit, yet only one report may
        // appear.
        dialogs.clear();
        editor.close();
    }
    // ASSERT, because front() on an empty list is undefined.
    ASSERT_EQ(dialogs.shownTexts().size(), 1);
    const QString shown = dialogs.shownTexts().front();
    EXPECT_TRUE(shown.contains(QStringLiteral("The edit of NAME in case 2 could not be stored")))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("reading only"))) << shown.toStdString();
    session.data().DataGoTo(2);
    EXPECT_EQ(session.data().GetStringByName(QStringLiteral("NAME")), nameOf(1));
}
