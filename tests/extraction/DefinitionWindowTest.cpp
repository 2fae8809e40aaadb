// The "Definitions" window headless over a small lexical database: one line per meaning, the synonyms,
// antonyms and related words it answers, a database error from a click shown as nothing, and closing.
// The window's categoryPanel are called only here: they let the test drive and read the window.
#include "extraction/ui/DefinitionWindow.h"

#include "common/environment/ProgramState.h"
#include "common/strings/StringUtils.h"

#include "SmallLexicon.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

TEST(DefinitionWindow, ShowsMeaningsAndAnswersTheOtherWindows)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Lexd.LX3");
    vxtest::smallLexicon().write(path);
    WordCase wordCase = WordCase::Folded; // case-folded means raised to capitals
    ProgramState program;
    DefinitionWindow w(program, wordCase);
    w.database().setFileName(path);
    EXPECT_EQ(w.windowTitle(), "Definitions");

    w.FindWordList("fast (12)");
    ASSERT_EQ(w.wordList()->count(), 1);
    ASSERT_EQ(w.definition()->count(), 1);
    EXPECT_EQ(w.definition()->item(0)->text(), "FAST (adjective)  - moving quickly");
    w.FindWordList("Cafe");
    ASSERT_EQ(w.definition()->count(), 2);
    EXPECT_EQ(w.definition()->item(0)->text(), "CAFE - a name"); // the section "Other" has no label
    EXPECT_EQ(w.definition()->item(1)->text(), "CAFÉ (noun)  - a small restaurant");

    EXPECT_EQ(w.FindSynonyms("houses"), "HOMES\r\nJOHN*");
    EXPECT_EQ(w.FindAntonyms("fast"), QStringList { "SLOW" });
    EXPECT_EQ(w.FindRelatedWords("fast"), (QStringList { "HOME", "HOUSE", "JOHN" }));
    EXPECT_EQ(w.FindAntonyms("house"), QStringList {});
    // The window folds as its folding stands when asked: a compilation with "Case sensitive" ticked
    // leaves the words as the database has them.
    wordCase = WordCase::Sensitive;
    EXPECT_EQ(w.FindAntonyms("fast"), QStringList { "slow" });
    wordCase = WordCase::Folded;

    // "*" lists the spell checker's words with that beginning.
    DefinitionWindow::prefixWords() = [](const QString& p) { return QStringList { p + "T", p + "TER" }; };
    w.FindWordList("fas*#");
    EXPECT_EQ(w.wordList()->count(), 2);
    EXPECT_EQ(w.wordList()->item(0)->text(), "FAST");
    DefinitionWindow::prefixWords() = nullptr;

    w.showCategoryPanel("the category's description");
    EXPECT_TRUE(w.categoryPanel()->isVisibleTo(&w));
    w.showWordPanel();
    EXPECT_FALSE(w.categoryPanel()->isVisibleTo(&w));

    int closed = 0;
    QObject::connect(&w, &DefinitionWindow::closed, [&closed] { ++closed; });
    w.show();
    w.close();
    EXPECT_EQ(closed, 1);
}

TEST(DefinitionWindow, AClickOnAWordWithoutDatabaseShowsNothing)
{
    QTemporaryDir dir;
    const WordCase wordCase = WordCase::Sensitive;
    ProgramState program;
    DefinitionWindow w(program, wordCase);
    w.database().setFileName(dir.filePath("missing.LX3"));
    EXPECT_THROW(w.FindWordList("fast"), LexiconError); // callers catch it
    w.wordList()->clear();
    w.wordList()->addItem("fast");
    w.show();
    w.wordList()->setCurrentRow(0);
    emit w.wordList()->itemClicked(w.wordList()->item(0)); // what a click on the word sends
    EXPECT_EQ(w.definition()->count(), 0);
    EXPECT_TRUE(definitionSynonyms("fast").isEmpty()); // no program window here
}

} // namespace
