// Lemmatization exceptions: one line per word in the ".lex" file, "Keep invariant", removal with its
// change lines and their undo into the same file, and the substitution table of the last run.
#include "ModelTestSupport.h"

#include "common/strings/StringUtils.h"
#include "common/ui/StringGrid.h"
#include "engine/model/LemmaExceptions.h"
#include "engine/ui/model/LemmatizationTestDialog.h"
#include "engine/ui/model/ModelDialogs.h"

#include "TestSupport.h"
#include "engine/run/Session.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace vx;

namespace
{

class LemmaExceptions : public vxtest::ModelTest
{
protected:
    // The exception file of the list chosen in the program's options, as the dialog uses it.
    QString chosenFile() const
    {
        return LemmaExceptionFile(session.program().DictionariesFolder, session.options().LemmatizationList);
    }
    LemmaExceptions() { options.LemmatizationList = QStringLiteral("English"); }
    ~LemmaExceptions() override { LemmatizationTestDialog::askSubstitution() = nullptr; }
    QStringList fileLines() const
    {
        QStringList lines;
        LoadUnicodeStrings(lines, chosenFile());
        return lines;
    }
};

TEST_F(LemmaExceptions, AddKeepsOneSortedLinePerWord)
{
    // Without a chosen list nothing is written (no file named ".lex").
    session.options().LemmatizationList.clear();
    EXPECT_TRUE(chosenFile().isEmpty());
    EXPECT_TRUE(LemmaExceptionFile(session.program().DictionariesFolder, QString()).isEmpty());
    EXPECT_FALSE(AddLemmaException(QStringLiteral("GOES"), QStringLiteral("GO"), chosenFile(), reporter));
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral(".lex"))));

    // session.options() is what the file name follows; the fixture's options are the model's.
    session.options().LemmatizationList = QStringLiteral("English");
    EXPECT_EQ(chosenFile(), file(QStringLiteral("English.lex")));
    LemmatizationTestDialog::askSubstitution() = [](QString& from, QString& to) {
        EXPECT_EQ(from, "GOES");
        to = QStringLiteral("GO");
        return true;
    };
    EXPECT_TRUE(LemmatizationTestDialog::AddEntry(session, QStringLiteral("goes")));
    EXPECT_TRUE(LemmatizationTestDialog::AddEntry(session, QStringLiteral("goes")));
    ASSERT_TRUE(AddLemmaException(QStringLiteral("apples"), QStringLiteral("APPLE"), chosenFile(), reporter));
    EXPECT_EQ(fileLines(), (QStringList { "apples=APPLE", "GOES=GO" }));
    EXPECT_TRUE(vxtest::readFile(chosenFile()).startsWith("\xEF\xBB\xBF"));
    LemmatizationTestDialog::askSubstitution() = [](QString&, QString&) { return false; };
    EXPECT_FALSE(LemmatizationTestDialog::AddEntry(session, QStringLiteral("x")));
    EXPECT_EQ(fileLines().size(), 2);
}

TEST_F(LemmaExceptions, DialogTableInvariantRemoveAndUndo)
{
    session.options().LemmatizationList = QStringLiteral("English");
    LemmatizationTestDialog dialog(session, model, QStringLiteral("walked=walk=12\r\nrunning=run=3\r\n"));
    ASSERT_EQ(dialog.Grid1->rowCount(), 3);
    QStringList row;
    for (int c = 0; c < 5; ++c)
        row << dialog.Grid1->cell(c, 1);
    EXPECT_EQ(row, (QStringList { "walked", "walk", "6", "12", "deklaw" }));
    EXPECT_TRUE(QFileInfo::exists(chosenFile())) << "created empty at the start";
    EXPECT_FALSE(dialog.Undobtn->isEnabled());

    dialog.Grid1->selectGridRow(2);
    // "Copy": the header line with the selected rows, or with every row.
    EXPECT_EQ(dialog.TableText(true), QStringLiteral("Original\tSubstituted\tLength\tFreq\tInverted\nrunning\trun\t7\t3\tgninnur"));
    EXPECT_EQ(dialog.TableText(false).count(u'\n'), 2);
    dialog.keepInvariant();
    ASSERT_TRUE(AddLemmaException(QStringLiteral("GOES"), QStringLiteral("GO"), chosenFile(), reporter));
    dialog.LoadList();
    EXPECT_EQ(fileLines(), (QStringList { "GOES=GO", "running=running" }));
    ASSERT_EQ(dialog.ExList->count(), 2);

    // An exclusion change alone does not enable Undo; the two removals log one "DS" line each.
    model.changes().record(QStringLiteral("AE"), { QStringLiteral("THE") });
    dialog.RefreshButtons();
    EXPECT_FALSE(dialog.Undobtn->isEnabled());
    dialog.ExList->selectAll();
    dialog.DelExcBtnClick();
    EXPECT_TRUE(fileLines().isEmpty());
    EXPECT_EQ(dialog.ExList->count(), 0);
    int ds = 0;
    for (const StringListItem& e : model.changes().entries())
        ds += e.text.startsWith(QLatin1String("DS\t")) ? 1 : 0;
    EXPECT_EQ(ds, 2);
    EXPECT_TRUE(dialog.Undobtn->isEnabled());

    // Undo with the filter "S" lists only the substitution changes and puts the lines back.
    model.changes().ChangeListFilter = QStringLiteral("S");
    {
        UndoDialog undo(model);
        ASSERT_EQ(undo.grid()->rowCount(), 2);
        while (undo.grid()->rowCount() > 0 && undo.grid()->item(0, 4)) {
            undo.grid()->setCurrentCell(0, 0);
            const int before = undo.grid()->rowCount();
            undo.UndoBtnClick();
            if (undo.grid()->rowCount() == before)
                break;
        }
    }
    model.changes().ChangeListFilter.clear();
    EXPECT_EQ(fileLines(), (QStringList { "GOES=GO", "running=running" }));
    EXPECT_EQ(model.substitutionCount(), 0)
        << "the exceptions do not land in the substitution list";
}

// An exception file that can be read but not rewritten (its name leaves no room for the new file's name
// beside it, as a read-only folder or a full disk would): adding and removing say so, name the file and
// leave it as it was; a removal that was not written is not reported as done.
TEST_F(LemmaExceptions, AFileThatCannotBeWrittenIsReportedAndKept)
{
    const QString lex = file(QString(u'x').repeated(245) + QStringLiteral(".lex"));
    const QByteArray content = "\xEF\xBB\xBFGOES=GO\r\n";
    QFile f(lex);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();

    EXPECT_FALSE(AddLemmaException(QStringLiteral("apples"), QStringLiteral("APPLE"), lex, reporter));
    EXPECT_FALSE(RemoveLemmaException(QStringLiteral("GOES"), lex, reporter));
    ASSERT_EQ(reporter.errors.size(), 2);
    for (const QString& m : reporter.errors)
        EXPECT_TRUE(m.contains(lex)) << m.toStdString();
    EXPECT_EQ(vxtest::readFile(lex), content);
}

} // namespace

// The run hands the engine the list's file, found in the folders the options list the lists from: the
// engine alone knows only the folder of the language guesser, which a run need not have started.
TEST(LemmatizationListFile, FoundInTheFirstFolderThatHoldsIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString first = dir.filePath(QStringLiteral("proof"));
    const QString second = dir.filePath(QStringLiteral("dictionaries"));
    ASSERT_TRUE(QDir().mkpath(first) && QDir().mkpath(second));
    for (const QString& file : { second + QStringLiteral("/English.lem"), first + QStringLiteral("/French.lem"),
             second + QStringLiteral("/French.lem") }) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QStringList folders { QString(), first, second };
    const struct {
        QString name;
        QString expected;
    } cases[] = {
        { QStringLiteral("English"), second + QStringLiteral("/English.lem") },
        { QStringLiteral("French"), first + QStringLiteral("/French.lem") },
        { QStringLiteral("German"), QStringLiteral("German") },
        { QString(), QString() },
        { second + QStringLiteral("/English.lem"), second + QStringLiteral("/English.lem") },
    };
    for (const auto& c : cases)
        EXPECT_EQ(LemmatizationListFile(folders, c.name), c.expected) << c.name.toStdString();
}
