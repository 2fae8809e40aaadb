// The phrase grid as a dictionary: the filter's whole-word test, the temporary dictionary's lines, the
// saved model's plain file name, and the "Options" dialog (its start values as criteria, the
// minimum-frequency rule, and its choices cleared and given back around keyword retrieval).
#include "extraction/PhraseDictionary.h"
#include "extraction/ui/PhraseOptionsDialog.h"

#include "common/environment/ProjectState.h"
#include "common/userio/ScriptedDialogs.h"
#include "engine/run/ProgramSession.h"
#include "mainwindow/ui/PhraseCriteria.h"
#include "mainwindow/ui/ProgramSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

using namespace vx;

namespace
{

TEST(PhraseDictionaryTest, FilterTextAsWholeWordsOrAnywhere)
{
    struct Case {
        const char* phrase;
        const char* text;
        bool whole;
        bool passes;
    };
    // A whole-word match may stand at the start, in the middle or at the end of the phrase, but
    // "YORK" in "NEW YORKER" runs on into more letters and passes only as a match anywhere. An
    // empty text passes every phrase in the anywhere mode and none in the whole-word mode.
    const Case cases[] = {
        { "NEW YORK", "YORK", true, true },
        { "YORK CITY HALL", "YORK", true, true },
        { "THE NEW YORK TIMES", "YORK", true, true },
        { "NEW YORKER", "YORK", true, false },
        { "NEW YORKER", "YORK", false, true },
        { "NEW YORK", " YORK ", true, true }, // the text is trimmed
        { "NEW YORK", "york", false, false }, // case-sensitive: the box gives upper case
        { "NEW YORK", "", false, true },
        { "NEW YORK", "", true, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(PhraseContains(QLatin1String(c.phrase), QLatin1String(c.text), c.whole), c.passes)
            << c.phrase << " / " << c.text << " / " << c.whole;
}

TEST(PhraseDictionaryTest, LinesKeepTheRowsMeetingBothMinimums)
{
    // The columns are phrase, frequency and number of cases. The last row has high counts but no
    // phrase, so it must stay out whatever the minimums are.
    const QList<QStringList> rows { { "UNITED STATES", "45", "20" }, { "NEW YORK", "30", "4" },
        { "FISCAL YEAR", "29", "25" }, { "HALF EMPTY", "", "" }, { "", "99", "99" } };
    // The minimum is inclusive: a frequency of 30 stays and 29 goes. NEW YORK passes with 4 cases
    // because the case minimum is 0.
    EXPECT_EQ(PhraseDictionaryLines(rows, 30, 0),
        QStringList({ "UNITED_STATES\tUNITED_STATES\t1", "NEW_YORK\tNEW_YORK\t1" }));
    // Now only the cases count: 20 and 25 stay, while NEW YORK with 4 goes despite its frequency
    // of 30.
    EXPECT_EQ(PhraseDictionaryLines(rows, 0, 20),
        QStringList({ "UNITED_STATES\tUNITED_STATES\t1", "FISCAL_YEAR\tFISCAL_YEAR\t1" }));
    // Without minimums every phrase goes in, an empty cell counting 0.
    EXPECT_EQ(PhraseDictionaryLines(rows, 0, 0).size(), 4);
    // Blank phrases give no item, and a phrase that already has underscores keeps them.
    EXPECT_EQ(PhraseModelItems({ "NEW YORK", "", "FISCAL_YEAR" }), QStringList({ "NEW_YORK (1)", "FISCAL_YEAR (1)" }));
}

TEST(PhraseDictionaryTest, SavedModelTakesOnlyAPlainFileName)
{
    struct Case {
        const char* typed;
        const char* file; // empty: refused
    };
    // A typed extension is replaced rather than doubled, and blanks around the name are trimmed.
    // Separators of both kinds, a drive prefix and ".." are refused on every platform, so the file
    // cannot land outside the model folder.
    const Case cases[] = {
        { "phrases", "/m/phrases.wmodel" },
        { " phrases.txt ", "/m/phrases.wmodel" },
        { "phrases.wmodel", "/m/phrases.wmodel" },
        { "../x", "" },
        { "..", "" },
        { "a/b", "" },
        { "a\\b", "" },
        { "/etc/passwd", "" },
        { "C:x", "" },
        { "   ", "" },
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so a message from a refused name cannot be taken for one
        // of the next name.
        QString error;
        const QString file = PhraseModelFile(QStringLiteral("/m/"), QLatin1String(c.typed), error);
        EXPECT_EQ(file, QLatin1String(c.file)) << c.typed;
        // There is a message exactly when no file name comes back, so a caller can test either.
        EXPECT_EQ(error.isEmpty(), file.isEmpty() == false) << c.typed;
    }
    QString error;
    // The folder may come without its closing slash.
    EXPECT_EQ(PhraseModelFile(QStringLiteral("/m"), QStringLiteral("p"), error), QStringLiteral("/m/p.wmodel"));
}

// Installs the scripted dialogs for the length of one test. The program keeps only a pointer to
// them, so TearDown must clear it before the fixture's member is destroyed.
class PhraseOptionsTest : public ::testing::Test
{
protected:
    void SetUp() override { setUserDialogs(&dialogs); }
    void TearDown() override { setUserDialogs(nullptr); }
    ScriptedDialogs dialogs;
    // Each test's own project state and settings store, starting empty.
    ProgramSession session;
};

TEST_F(PhraseOptionsTest, StartValuesAreTheDialogsAndTheCriteriaFollowTheControls)
{
    PhraseOptionsDialog dialog(session.project(), session.optionStore());
    EXPECT_FALSE(dialog.ForceInclude->isChecked());
    EXPECT_TRUE(dialog.ForceExclude->isChecked());
    EXPECT_TRUE(dialog.MinStatF2->isChecked());
    EXPECT_EQ(dialog.MinStat->value(), 30);
    EXPECT_EQ(dialog.MinStat2->value(), 30);
    EXPECT_EQ(dialog.MaxPct->value(), 70);
    EXPECT_EQ(dialog.NMaxItem->value(), 500);
    EXPECT_EQ(dialog.MaxItemCriteria->currentText(), QStringLiteral("Case occurrence"));
    EXPECT_FALSE(dialog.SaveDict->isChecked());
    EXPECT_TRUE(dialog.SaveType1->isChecked());

    // Read after the dialog is built: opening it must leave the criteria equal to the defaults
    // that apply without it.
    const SelectionCriteria start = PhraseSelectionCriteria(session.optionStore());
    const SelectionCriteria defaults = PhraseSelectionCriteriaDefaults();
    EXPECT_EQ(start.removeItems, defaults.removeItems);
    EXPECT_EQ(start.removeMinimum, defaults.removeMinimum);
    EXPECT_EQ(start.maxPercent, defaults.maxPercent);
    EXPECT_EQ(start.maximumItems, defaults.maximumItems);
    EXPECT_EQ(start.maxItemCriterion, defaults.maxItemCriterion);

    // The removal rule has two radio buttons. Choosing this one turns removeByFrequency off, and
    // the 12 set next is then a minimum of the other kind.
    dialog.MinStatR2->setChecked(true);
    dialog.MinStat2->setValue(12);
    dialog.MaxItems->setChecked(true);
    const SelectionCriteria changed = PhraseSelectionCriteria(session.optionStore());
    EXPECT_FALSE(changed.removeByFrequency);
    EXPECT_EQ(changed.removeMinimum, 12);
    EXPECT_TRUE(changed.keepMaximum);

    // Keyword retrieval clears every choice for its run; they come back afterwards.
    const PhraseOptionsDialog::Choices kept = dialog.clearChoices();
    const SelectionCriteria cleared = PhraseSelectionCriteria(session.optionStore());
    EXPECT_FALSE(cleared.removeItems || cleared.addWords || cleared.keepMaximum || cleared.percentLimit);
    // Restoring must reach the store as well as the controls, which is why the criteria are read
    // once more at the end.
    dialog.restoreChoices(kept);
    EXPECT_TRUE(dialog.ForceExclude->isChecked());
    EXPECT_TRUE(dialog.MinStatR2->isChecked());
    EXPECT_FALSE(dialog.MinStatF2->isChecked());
    EXPECT_TRUE(PhraseSelectionCriteria(session.optionStore()).keepMaximum);
}

TEST_F(PhraseOptionsTest, RankingByAStatisticNeedsAMinimumFrequencyOfTen)
{
    // Set before the dialog is built, so that the variable is there for its list of predictors.
    session.project().IndependentVariables = { QStringLiteral("PARTY") };
    session.optionStore().setValue(
        QStringLiteral("MaxItemCriteriaExtra"), QStringList { QStringLiteral("Chi-square") });
    PhraseOptionsDialog dialog(session.project(), session.optionStore());
    dialog.show();
    dialog.MaxItemCriteria->setCurrentIndex(3);
    EXPECT_TRUE(dialog.PredictingVar->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.PredictingVar->currentText(), QStringLiteral("PARTY"));
    // Drops whatever was shown while the ranking was chosen, so the checks below see only messages
    // from the clicks.
    dialogs.clear();

    // Neither box ticked: a click on "Keep a maximum of" raises the removal minimum to 10.
    dialog.ForceInclude->setChecked(false);
    dialog.ForceExclude->setChecked(false);
    dialog.MinStat2->setValue(30);
    // click() acts as the user does, while setChecked() sends no clicked signal. That is why the
    // boxes are prepared with the one and the rule is set off with the other.
    dialog.MaxItems->click();
    EXPECT_TRUE(dialog.ForceExclude->isChecked());
    EXPECT_TRUE(dialog.MinStatF2->isChecked());
    // The 30 did not count while its box was off, so it is replaced by 10 instead of being kept.
    EXPECT_EQ(dialog.MinStat2->value(), 10);
    EXPECT_TRUE(dialogs.shownTexts().contains(QStringLiteral("Minimum frequency set to 10 or more!")));

    // "Add words with:" by frequency below 10 is raised to 10.
    dialogs.clear();
    dialog.MinStatF->setChecked(true);
    dialog.MinStat->setValue(4);
    dialog.ForceInclude->click();
    EXPECT_EQ(dialog.MinStat->value(), 10);
    EXPECT_EQ(dialogs.shownTexts().size(), 1);

    // A removal minimum of 10 or more already holds: nothing to say.
    dialogs.clear();
    // This flips the box back after the click above. The removal minimum of 10 set earlier is
    // still on and satisfies the rule by itself.
    dialog.ForceInclude->click();
    EXPECT_TRUE(dialogs.shownTexts().isEmpty());
}

} // namespace
