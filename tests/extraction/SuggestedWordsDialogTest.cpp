// The "Suggested words" dialog headless over a host of its own: both pages filled from a small
// dictionary, scores, existing words only, adding the ticked words under their categories, the close
// question, and a search without thesaurus.
// The window's inflectedTree, synonymTree and existingWordsOnly are called only here: they let the test drive and read
// the window.
#include "extraction/ui/SuggestedWordsDialog.h"

#include "common/environment/ProgramState.h"
#include "common/userio/ScriptedDialogs.h"
#include "extraction/ui/DefinitionWindow.h"

#include "SmallLexicon.h"
#include "TestSupport.h"

#include <QApplication>
#include <QListWidget>
#include <QTemporaryDir>

#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

struct Fixture {
    QList<QPair<QString, QString>> added;
    int thesaurus = 1;
    SuggestedWordsHost host()
    {
        SuggestedWordsHost h;
        h.dictionaryRows = [] {
            return QList<DictionaryTreeRow> { { QString(), "FOOD", false }, { "\\FOOD", "APPLE (1)", true },
                { "\\FOOD", "PEAR (1)", true }, { "\\FOOD", "PLUM (1)", true }, { QString(), "MOVE", false },
                { "\\MOVE", "WALK (1)", true } };
        };
        h.compileDictionary = [] {
            return [](const QString& w) {
                return QStringList { "APPLE", "PEAR", "PLUM", "WALK" }.contains(w) || w.startsWith("PLUMB"); // "PLUMB*"
            };
        };
        h.prefixWords = [](const QString& stem) {
            if (stem == "WALK")
                return QStringList { "WALK", "WALKED", "WALKING", "WALKS", "SIDEWALK" };
            if (stem == "PLUM")
                return QStringList { "PLUMS", "PLUM", "PLUMBER" };
            return QStringList();
        };
        h.thesaurusItem = [this] { return thesaurus; };
        h.englishThsExists = [] { return true; };
        h.openThesaurus = [](std::function<QStringList(const QString&)>& synonyms) {
            synonyms = [](const QString& w) {
                if (w == "WALK")
                    return QStringList { "stroll" };
                return QStringList { "fruit", w == "APPLE" ? "pome" : "drupe", "0dd" };
            };
            return true;
        };
        h.leftover = [] { return QHash<QString, double> { { "FRUIT", 12.4 }, { "WALKS", 3 } }; };
        h.caseFold = [](const QString& w) { return w.toUpper(); };
        h.addWord = [this](const QString& word, const QString& path) {
            added.append({ word, path });
            return true;
        };
        return h;
    }
};

QStringList texts(QTreeWidget* tree)
{
    QStringList out;
    for (int c = 0; c < tree->topLevelItemCount(); ++c) {
        QTreeWidgetItem* category = tree->topLevelItem(c);
        out << category->text(0);
        for (int w = 0; w < category->childCount(); ++w) {
            QTreeWidgetItem* row = category->child(w);
            QString t = "  " + row->text(0);
            for (int col = 1; col < tree->columnCount(); ++col)
                t += "|" + row->text(col);
            out << t + (row->isHidden() ? " (hidden)" : "");
        }
    }
    return out;
}

TEST(SuggestedWordsDialog, FillsBothPagesAddsTickedWordsAndAsksBeforeLosingThem)
{
    ScriptedDialogs dialogs;
    ScopedUserDialogs scoped(dialogs);
    Fixture f;
    SuggestedWordsDialog d;
    d.host = f.host();
    d.FindSuggestions();
    ASSERT_TRUE(d.isVisible());
    // A synonym given by three words of one category scores 3 and comes first; "0..." is never proposed.
    EXPECT_EQ(texts(d.synonymTree()), (QStringList { "\\FOOD", "  FRUIT|3|12", "  DRUPE|2|", "  POME|1|", "\\MOVE",
                                          "  STROLL|1|" }));
    // Words the dictionary holds (exactly or by a wildcard entry) are never proposed.
    EXPECT_EQ(texts(d.inflectedTree()),
        (QStringList { "\\FOOD", "  PLUMS|", "\\MOVE", "  WALKED|", "  WALKING|", "  WALKS|3", "  SIDEWALK|" }));
    EXPECT_FALSE(d.addButton(true)->isEnabled());
    EXPECT_FALSE(d.stopButton(true)->isVisible());

    // Existing words only: candidates outside the leftover list are hidden and not counted.
    d.existingWordsOnly()->setChecked(true);
    EXPECT_TRUE(d.synonymTree()->topLevelItem(0)->child(1)->isHidden());
    d.synonymTree()->topLevelItem(0)->child(1)->setCheckState(0, Qt::Checked); // DRUPE, hidden
    EXPECT_EQ(d.tickedCount(true), 0);
    d.existingWordsOnly()->setChecked(false);
    EXPECT_EQ(d.tickedCount(true), 1);
    d.synonymTree()->topLevelItem(0)->child(1)->setCheckState(0, Qt::Unchecked);

    // Header clicks sort the words under each category, which keep their order.
    d.sortTree(d.synonymTree(), 0);
    EXPECT_EQ(d.synonymTree()->topLevelItem(0)->child(0)->text(0), "DRUPE");
    d.sortTree(d.synonymTree(), 1);
    EXPECT_EQ(d.synonymTree()->topLevelItem(0)->child(0)->text(0), "FRUIT");
    EXPECT_EQ(d.synonymTree()->topLevelItem(1)->text(0), "\\MOVE");

    // Two ticked rows: closing asks, No keeps the dialog open.
    d.synonymTree()->topLevelItem(0)->child(0)->setCheckState(0, Qt::Checked); // FRUIT
    d.inflectedTree()->topLevelItem(1)->child(2)->setCheckState(0, Qt::Checked); // WALKS
    EXPECT_TRUE(d.addButton(true)->isEnabled());
    EXPECT_TRUE(d.addButton(false)->isEnabled());
    dialogs.answer(mrNo);
    d.close();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(dialogs.shownTexts().last(),
        "Are you sure you want to quit this dialog box without adding the selected 2 word(s)?");

    // Add: both pages' ticked words under their categories, rows removed, Refresh shown.
    d.AddBtnClick();
    EXPECT_EQ(f.added, (QList<QPair<QString, QString>> { { "WALKS", "\\MOVE" }, { "FRUIT", "\\FOOD" } }));
    EXPECT_EQ(d.synonymTree()->topLevelItem(0)->childCount(), 2);
    EXPECT_FALSE(d.addButton(true)->isEnabled());
    EXPECT_FALSE(d.refreshButton(true)->isHidden());
    const int questions = int(dialogs.shown().size());
    d.close(); // nothing ticked: no question, both trees emptied
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(dialogs.shown().size(), questions);
    EXPECT_EQ(d.synonymTree()->topLevelItemCount(), 0);
}

TEST(SuggestedWordsDialog, WithoutThesaurusOnlyInflectedFormsAndMissingEnglishThsStopsOnlyEnglish)
{
    ScriptedDialogs dialogs;
    ScopedUserDialogs scoped(dialogs);
    Fixture f;
    f.thesaurus = 0;
    SuggestedWordsDialog d;
    d.host = f.host();
    d.host.englishThsExists = [] { return false; };
    d.FindSuggestions();
    EXPECT_TRUE(dialogs.shownTexts().isEmpty());
    EXPECT_EQ(d.synonymTree()->topLevelItemCount(), 0);
    EXPECT_EQ(d.inflectedTree()->topLevelItemCount(), 2);
    EXPECT_FALSE(d.notebook()->isTabEnabled(0));
    EXPECT_EQ(d.notebook()->currentIndex(), 1);
    d.close();

    f.thesaurus = 1; // English without "English.Ths": the error, and nothing searched
    d.FindSuggestions();
    EXPECT_EQ(dialogs.shownTexts(), QStringList { "ENGLISH.THS file not found" });
    EXPECT_EQ(d.inflectedTree()->topLevelItemCount(), 0);

    d.host.englishThsExists = [] { return true; };
    d.host.openThesaurus = [](std::function<QStringList(const QString&)>&) { return false; };
    d.FindSuggestions();
    EXPECT_EQ(dialogs.shownTexts().last(), "Could not open thesaurus");
    EXPECT_EQ(d.synonymTree()->topLevelItemCount(), 0);
}

// Both windows of the thesaurus on a real display: the suggestions' trees and the meanings of a word.
TEST(SuggestedWordsDialogTest, ScreenshotUnderX11)
{
    if (qgetenv("QT_QPA_PLATFORM") != "xcb")
        GTEST_SKIP() << "runs only on X11 (started under Xvfb by SuggestedWordsXvfb)";
    ScriptedDialogs dialogs;
    ScopedUserDialogs scoped(dialogs);
    Fixture f;
    SuggestedWordsDialog d;
    d.host = f.host();
    d.resize(600, 450);
    d.FindSuggestions();
    d.synonymTree()->expandAll();
    QApplication::processEvents();
    const QImage synonyms = d.grab().toImage();
    synonyms.save(vxtest::binaryPath(QStringLiteral("suggested-words-xvfb.png")));
    EXPECT_GT(vxtest::darkPixelsIn(synonyms, d, *d.synonymTree()->viewport()), 100) << "the categories and synonyms are drawn";

    QTemporaryDir dir;
    vxtest::smallLexicon().write(dir.filePath("Lexd.LX3"));
    const WordCase wordCase = WordCase::Sensitive;
    const ProgramState program;
    DefinitionWindow w(program, wordCase);
    w.database().setFileName(dir.filePath("Lexd.LX3"));
    w.resize(600, 300);
    w.show();
    w.FindWordList("fast");
    QApplication::processEvents();
    const QImage meanings = w.grab().toImage();
    meanings.save(vxtest::binaryPath(QStringLiteral("definitions-xvfb.png")));
    ASSERT_EQ(w.definition()->count(), 1);
    EXPECT_GT(vxtest::darkPixelsIn(meanings, w, *w.definition()->viewport()), 50) << "the meaning is drawn";
    d.hide();
}

TEST(SuggestedWordsXvfb, WindowsUnderXvfb)
{
    const vxtest::ProcessResult r = vxtest::rerunUnderXvfb(QStringLiteral("SuggestedWordsDialogTest.ScreenshotUnderX11"), 180000);
    if (!r.err.isEmpty())
        GTEST_SKIP() << r.err.toStdString();
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("[  PASSED  ] 1 test")) << r.out.toStdString();
}

} // namespace
