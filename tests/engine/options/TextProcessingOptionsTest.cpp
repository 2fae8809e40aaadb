// The text-processing options: handlers and what they tell the program, the settings string and the
// model option lines.
#include "engine/options/TextProcessingOptions.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vx;

namespace
{

// Options whose notifications are counted or collected instead of acted on, so a test can check
// what a handler told the program. Each test gets a new fixture, hence counters that start at 0.
class OptionsTest : public ::testing::Test
{
protected:
    // The lambdas hold a pointer to the fixture. They are set in the constructor body, after all
    // members exist, including the counters declared below the options.
    OptionsTest()
    {
        o.notify.markDictionaryChanged = [this] { ++dictionaryChanges; };
        o.notify.simplyReActivate = [this] { ++reactivations; };
        o.notify.warn = [this](const QString& text) { warnings << text; };
    }
    QStringList messages() const { return warnings; }

    QStringList warnings;
    TextProcessingOptions o;
    int dictionaryChanges = 0;
    int reactivations = 0;
};

// The string is split at its tabs and checked by position, so a field added or moved breaks the
// test even when its value is right. The second half sets the fields that are empty or at their
// defaults in the first.
TEST_F(OptionsTest, SettingsStringFieldsInOrder)
{
    o.CategorizationActive = false;
    const QStringList f = o.GetSettingString(12345, QStringLiteral("m.wmodel"), QStringLiteral("v2")).split('\t');
    ASSERT_EQ(f.size(), 15);
    // Categorization is off, so the model name passed in is not written. With it on, field 0 below
    // holds "m.wmodel".
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(f[i].isEmpty()) << i;
    EXPECT_EQ(f[4], "1");
    // CatOnly .. MinStatF2: only ExcludeCName, MinStatF and MinStatF2 are on by default.
    EXPECT_EQ(f[5], "FFFFFTFFFFFFTT");
    EXPECT_EQ(f[6], "30");
    EXPECT_EQ(f[7], "30");
    // Field 8 joins two character sets around QChar(1): word characters before it, embedded ones
    // after it. With both empty only the separator is left; "-" and "'" give "-", QChar(1), "'".
    EXPECT_EQ(f[8], QString(QChar(1)));
    EXPECT_EQ(f[9], "12345");
    EXPECT_EQ(f[10], "7");
    EXPECT_EQ(f[12], "v2");
    EXPECT_EQ(f[14], "F");

    o.CategorizationActive = true;
    o.StemmingActive = true;
    o.setStemmingLanguage(QStringLiteral("French"));
    o.WordCharacters = QStringLiteral("-");
    o.EmbeddedCharacters = QStringLiteral("'");
    const QStringList g = o.GetSettingString(2.5, QStringLiteral("m.wmodel"), QString()).split('\t');
    EXPECT_EQ(g[0], "m.wmodel");
    EXPECT_EQ(g[8], QStringLiteral("-") + QChar(1) + QStringLiteral("'"));
    EXPECT_EQ(g[9], "2"); // rounded half to even
    EXPECT_EQ(g[11], "French");
    // The stemmer is written twice, by name in field 11 and by its position in field 13. The
    // expected number is read from the options, so the test does not depend on the order of the
    // stemmers.
    EXPECT_EQ(g[13], QString::number(o.StemmingLanguage));
}

TEST_F(OptionsTest, CharacterFieldKeys)
{
    struct Case {
        QChar key;
        QString other;
        QChar expected;
        bool warned;
    };
    // An expected QChar() means the key is refused. Plain letters, the bracket and the space are
    // refused, but the accented letter 0xE9 is accepted and comes back as 0xC9.
    const Case cases[] = {
        { 'a', "", QChar(), false }, { 'Z', "", QChar(), false }, { '(', "", QChar(), false },
        { ' ', "", QChar(), false }, { '-', "", '-', false },
        { '-', "-", '-', true }, // already in the other field: told, still accepted
        { QChar(0xE9), "", QChar(0xC9), false }, // shown in upper case
    };
    for (const Case& c : cases) {
        warnings.clear();
        // The key is typed into the field beside this one, so WordCharacters is where the
        // duplicate is looked for.
        o.WordCharacters = c.other;
        EXPECT_EQ(o.ValidChar3KeyPress(c.key), c.expected) << int(c.key.unicode());
        EXPECT_EQ(messages().contains("Character already in the other list of characters!"), c.warned);
    }
    // Refused keys count as well: seven cases give seven change marks.
    EXPECT_EQ(dictionaryChanges, int(std::size(cases)));
}

// CheckSettings settles conflicts by switching one side off with a warning: stemming wins over
// lemmatization, and n-grams win over stemming. The steps share one options object, so each starts
// from what the one before left on.
TEST_F(OptionsTest, ProcessingCombinations)
{
    o.LemmatizationActive = true;
    o.LemmatizationList = QStringLiteral("English"); // as the list shows the shipped English.lem
    o.StemmingActive = true;
    o.StemmingLanguage = 6;
    o.CheckSettings();
    EXPECT_FALSE(o.LemmatizationActive);
    EXPECT_TRUE(o.StemmingActive);
    EXPECT_EQ(messages(), QStringList { "WARNING! Lemmatization cannot be used in combination with stemming." });

    warnings.clear();
    o.PreprocessingActive = true;
    o.PreprocessingList = QStringLiteral("Bigrams");
    o.CheckSettings();
    EXPECT_FALSE(o.StemmingActive);
    EXPECT_EQ(messages(), QStringList { "WARNING! Stemming cannot be used in combination with n-grams." });

    warnings.clear();
    o.StemmingActive = true;
    o.StemmingLanguage = -1; // no stemmer shown: stemming goes off silently
    // During a model load the check leaves even this impossible state alone. The same call after
    // the load switches stemming off. Preprocessing is still on from the step before, yet no
    // n-gram warning may appear.
    o.modelLoading = true;
    o.CheckSettings();
    EXPECT_TRUE(o.StemmingActive);
    o.modelLoading = false;
    o.CheckSettings();
    EXPECT_FALSE(o.StemmingActive);
    EXPECT_TRUE(messages().isEmpty());
}

// The weighting list after the variables changed: the chosen variable stays chosen under its new name
// (the run failed on the old one), a deleted one leaves no weighting, "None" stays "None".
TEST_F(OptionsTest, TheWeightingVariableFollowsARename)
{
    const QStringList before { "None", "YEAR", "PARTY" };
    // In the first row PARTY is gone and the list is as long as before, so the name now at
    // position 2, PTY, is taken as its new name. In the second, PARTY has only moved, and is found
    // by name at position 1. In the third the list is shorter and the name missing, so the
    // weighting is dropped.
    const struct {
        int chosen;
        QStringList after;
        QString weight;
    } cases[] = {
        { 2, { "None", "YEAR", "PTY" }, "PTY" },
        { 2, { "None", "PARTY", "YEAR" }, "PARTY" },
        { 2, { "None", "YEAR" }, "" },
        { 0, { "None", "YR", "PARTY" }, "" },
    };
    for (const auto& c : cases) {
        // Both fields are set again for each case, since the call replaces the items and may move
        // the choice. The old name can only be had from the old items and position together.
        o.WeightVarItems = before;
        o.WeightVarList = c.chosen;
        o.followWeightVariables(c.after);
        EXPECT_EQ(o.WeightVarItems, c.after);
        EXPECT_EQ(o.weightVariable(), c.weight) << c.after.join(' ').toStdString();
    }
}

TEST_F(OptionsTest, AssociationCriterionRaisesMinimum)
{
    // The handler refers to this local, while the options live on in the fixture until after the
    // test body. It must not be called during teardown.
    bool onPostprocessing = true;
    o.notify.postprocessingPageShown = [&] { return onPostprocessing; };
    o.ForceInclude = CheckState::Checked;
    o.MinStatF = true;
    o.MinStat = 5;
    o.MaxItemCriteria = 3; // "Chi-square"
    // PredictingVar was empty of a choice here and takes the first name offered, PARTY. The
    // minimum of 5 is below the 10 that criterion 3 asks for, so it moves to 10 with a message.
    o.MaxItemCriteriaChange({ QStringLiteral("PARTY"), QStringLiteral("YEAR") });
    EXPECT_EQ(o.MinStat, 10);
    EXPECT_EQ(o.PredictingVar, "PARTY");
    EXPECT_EQ(messages(), QStringList { "Minimum frequency set to 10 or more!" });

    // Case occurrence chosen: the remove minimum is raised instead.
    TextProcessingOptions p;
    // Greyed sends the adjustment to the other minimum: MinStat stays at 3 with its switch off,
    // while ForceExclude and MinStatF2 come on and MinStat2 goes from 30 to 10.
    p.ForceInclude = CheckState::Greyed;
    p.MinStatF = false;
    p.MinStat = 3;
    p.ForceExclude = false;
    p.MinStat2 = 30;
    p.MaxItemCriteria = 4;
    p.AdjustMinFreq();
    EXPECT_EQ(p.MinStat, 3);
    EXPECT_TRUE(p.ForceExclude);
    EXPECT_EQ(p.MinStat2, 10);
    EXPECT_TRUE(p.MinStatF2);

    // A statistic below the associations changes nothing.
    TextProcessingOptions q;
    q.MinStat = 2;
    q.MaxItemCriteria = 2;
    q.AdjustMinFreq();
    EXPECT_EQ(q.MinStat, 2);
}

// As with a real check box, the flag is set before its click handler runs, so both flags are on
// for a moment. The handler called decides which one stays, and each click asks for one
// reactivation.
TEST_F(OptionsTest, BracketChoicesAreExclusive)
{
    o.IgnoreBracket = true;
    o.InBracket = true;
    o.InBracketClick();
    EXPECT_TRUE(o.InBracket);
    EXPECT_FALSE(o.IgnoreBracket);
    o.IgnoreBracket = true;
    o.IgnoreBracketClick();
    EXPECT_TRUE(o.IgnoreBracket);
    EXPECT_FALSE(o.InBracket);
    EXPECT_TRUE(o.modelChanged);
    EXPECT_EQ(reactivations, 2);
}

// The argument is the deepest level counted from 0, so 2 gives a maximum of 3. An empty tree
// passes -1, but the maximum never drops below 2 here. A chosen level above the new maximum is
// pulled down with it: 4 to 3, then to 2.
TEST_F(OptionsTest, LevelRangeFollowsTree)
{
    o.IncludeLevel = 4;
    o.AdjustIncludeLevelRange(2); // three levels deep
    EXPECT_EQ(o.IncludeLevelMax, 3);
    EXPECT_EQ(o.IncludeLevel, 3);
    o.AdjustIncludeLevelRange(-1); // empty tree
    EXPECT_EQ(o.IncludeLevelMax, 2);
    EXPECT_EQ(o.IncludeLevel, 2);
    o.setIncludeLevel(5);
    EXPECT_EQ(o.IncludeLevel, 2); // held to the range
}

// Checked needs categorization; without it the click handler falls back to Greyed, the case
// occurrence choice.
TEST_F(OptionsTest, ForceIncludeGreyedWithoutCategorization)
{
    o.CategorizationActive = false;
    o.ForceInclude = CheckState::Checked;
    o.ForceIncludeClick();
    EXPECT_EQ(o.ForceInclude, CheckState::Greyed);
}

TEST_F(OptionsTest, EnglishStemmerAtStart)
{
    o.ForceEnglishStemmer();
    EXPECT_EQ(o.stemmingLanguageText(), "English (Porter)");
    // With no stemmers to choose from, English cannot be selected, and stemming is switched off
    // instead of staying on without a language.
    o.StemmingLanguages.clear();
    o.StemmingActive = true;
    o.ForceEnglishStemmer();
    EXPECT_FALSE(o.StemmingActive);
}

// Options go out as two sets of text lines and are read into a fresh object. Both sets are needed
// for the full round trip.
TEST_F(OptionsTest, ModelOptionLinesRoundTrip)
{
    o.SubstitutionActive = true;
    o.CategorizationActive = true;
    o.AsShown = 1;
    o.IncludeLevel = 3;
    o.Collapse = true;
    o.StemmingActive = true;
    o.setStemmingLanguage(QStringLiteral("German2"));
    o.EmbeddedCharacters = QStringLiteral("'");
    o.MaxItems = false;
    o.MinStat2 = 12;
    o.isStripping = true;
    o.StripNbWords = 250;
    o.StripToParagraph = false;
    o.isDuplicateDocuments = true;
    const QStringList lines = o.modelOptionLines();
    EXPECT_TRUE(lines.filter(QRegularExpression("^CHARACTERS=")).isEmpty()); // an empty field writes no line
    EXPECT_TRUE(lines.contains("EMBEDDED CHARACTERS='"));

    TextProcessingOptions r;
    // Filled beforehand because an empty field writes no line: reading must clear the field when
    // CHARACTERS is absent, or the X of an earlier model would stay.
    r.WordCharacters = QStringLiteral("X");
    r.applyModelOptionLines(lines);
    r.applyExtendedOptionLines(o.extendedOptionLines());
    EXPECT_TRUE(r.SubstitutionActive);
    EXPECT_FALSE(r.ExclusionActive);
    EXPECT_EQ(r.AsShown, 1);
    EXPECT_EQ(r.IncludeLevel, 3);
    EXPECT_TRUE(r.Collapse);
    EXPECT_EQ(r.stemmingLanguageText(), "German2");
    EXPECT_TRUE(r.WordCharacters.isEmpty());
    EXPECT_EQ(r.EmbeddedCharacters, "'");
    EXPECT_FALSE(r.MaxItems);
    EXPECT_EQ(r.MinStat2, 12);
    EXPECT_TRUE(r.isStripping);
    EXPECT_EQ(r.StripNbWords, 250);
    EXPECT_FALSE(r.StripToParagraph);
    EXPECT_TRUE(r.isDuplicateDocuments);

    // Lower-case switches count; an unknown stemmer switches stemming off.
    TextProcessingOptions s;
    // The unreadable level "x" does not keep the following LEVEL2 line from setting 2.
    s.applyModelOptionLines(
        { "case sensitive=on", "STEMMING=ON", "STEMMING LANGUAGE=Klingon", "LEVEL2=x", "LEVEL2=2" });
    EXPECT_TRUE(s.CaseSensitive);
    EXPECT_FALSE(s.StemmingActive);
    EXPECT_EQ(s.IncludeLevel, 2);
}

TEST_F(OptionsTest, ResetAndLists)
{
    o.ExclusionActive = false;
    o.CaseSensitive = true;
    o.ResetDictionaryPage();
    EXPECT_TRUE(o.ExclusionActive);
    EXPECT_FALSE(o.CaseSensitive);
    EXPECT_EQ(o.ForceInclude, CheckState::Checked);
    EXPECT_EQ(o.MaxItemCriteria, 2);

    // File names are listed without their extension, after the two fixed entries. Position 1,
    // English, is then the chosen one.
    o.FillThesaurusList({ QStringLiteral("Medical.wth") });
    EXPECT_EQ(o.ThesaurusItems, (QStringList { "<none>", "English", "Medical" }));
    EXPECT_EQ(o.ThesaurusList, 1);

    // A new temporary folder holds no lists, so lemmatization, on before the call, goes off and
    // can no longer be chosen.
    QTemporaryDir dir;
    o.LemmatizationActive = true;
    o.FillLemmatizationList({ dir.path() });
    EXPECT_FALSE(o.LemmatizationActive);
    EXPECT_FALSE(o.LemmatizationEnabled);
}

} // namespace
