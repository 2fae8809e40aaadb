// The language resources: the checker's set-up from the ticked dictionaries (program names over
// Debian's Hunspell files), synonyms from "English.Ths" with the lemma, and MyThes related words.
#include "extraction/SpellingResources.h"

#include "TestSupport.h"
#include "common/environment/ProgramState.h"
#include "common/strings/StringUtils.h"
#include "data/window/SpellingDictionaries.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace vx;

TEST(SpellingResourcesTest, SetupFromTickedDictionaries)
{
    ProgramState program;
    const QStringList installed = installedSpellingDictionaries(program);
    for (const char* name : { "American.adm", "British.adm", "French.adm", "German.adm", "Spanish.adm" })
        EXPECT_TRUE(installed.contains(QLatin1String(name))) << name << " (scripts/setup.sh installs it)";
    EXPECT_EQ(spellingDictionaryLocale(QStringLiteral("British.adm")), QStringLiteral("en_GB"));
    EXPECT_EQ(spellingDictionaryPackage(QStringLiteral("Klingon.adm")), QString());

    QTemporaryDir dir;
    vxtest::useProgramFoldersIn(dir.path(), program);
    SpellChecker checker(program);
    QStringList missing;
    const auto notice = [&](const QString& name) { missing << name; };

    // Nothing ticked: American.
    EXPECT_TRUE(SetupSpellChecker(checker, {}, {}, notice));
    EXPECT_EQ(checker.dictionaryCount(), 1);
    EXPECT_TRUE(checker.isAcceptable(QStringLiteral("color")));
    EXPECT_FALSE(checker.isAcceptable(QStringLiteral("colour")));

    // One of two ticked dictionaries missing: one notice, the other active, the set-up fails.
    EXPECT_FALSE(SetupSpellChecker(checker, { "Klingon.adm", "British.adm" }, {}, notice));
    EXPECT_EQ(missing, QStringList { "Klingon.adm" });
    EXPECT_EQ(checker.dictionaryCount(), 1);
    EXPECT_TRUE(checker.isAcceptable(QStringLiteral("colour")));

    // Two languages: a word of either is accepted.
    EXPECT_TRUE(SetupSpellChecker(checker, { "American.adm", "French.adm" }, {}, notice));
    EXPECT_TRUE(checker.isAcceptable(QStringLiteral("maison")));
    EXPECT_TRUE(checker.isAcceptable(QStringLiteral("house")));
    EXPECT_FALSE(checker.isAcceptable(QStringLiteral("hxouse")));

    // The options: capitals and digits.
    SpellOptions options;
    options.ignoreUppercase = true;
    options.ignoreNumbers = false;
    SetupSpellChecker(checker, {}, options, notice);
    EXPECT_TRUE(checker.isAcceptable(QStringLiteral("XQZW")));
    EXPECT_FALSE(checker.isAcceptable(QStringLiteral("abc12")));
    EXPECT_TRUE(checker.isAcceptable(QStringLiteral("someone@example.org")));

    // Added words go to CUSTOM.DIC and are accepted after the next set-up too.
    checker.addUserWord(QStringLiteral("verbarixword"));
    EXPECT_TRUE(checker.isAcceptable(QStringLiteral("verbarixword")));
    SpellChecker again(program);
    SetupSpellChecker(again, { "British.adm" }, {}, notice);
    EXPECT_TRUE(again.isAcceptable(QStringLiteral("verbarixword")));
    EXPECT_TRUE(checker.customWordsFile().endsWith(QLatin1String("CUSTOM.DIC")));

    // No dictionary at all: no word is acceptable.
    checker.clearDictionaries();
    EXPECT_FALSE(checker.isAcceptable(QStringLiteral("house")));
}

TEST(SpellingResourcesTest, ThesaurusSynonymsWithLemma)
{
    ThsLookup lookup;
    lookup.wordCase = WordCase::Sensitive;
    lookup.thesaurusPath = vxtest::binaryPath(QStringLiteral("src/app/English.Ths"));
    int lemmatized = 0;
    lookup.lemmatize = [&](const QString& w) {
        ++lemmatized;
        return w == QLatin1String("houses") ? QStringLiteral("house") : w;
    };
    const QStringList house = thsSynonymsText(QStringLiteral("house"), lookup).split(QStringLiteral("\r\n"));
    EXPECT_TRUE(house.contains(QStringLiteral("home")));
    // "houses" has no record of its own: its synonyms are those of its lemma.
    EXPECT_EQ(thsSynonymsText(QStringLiteral("houses"), lookup).split(QStringLiteral("\r\n")), house);
    lookup.lemmatize = [](const QString&) -> QString { throw std::runtime_error("no lemmatizer"); };
    EXPECT_EQ(thsSynonymsText(QStringLiteral("house"), lookup).split(QStringLiteral("\r\n")), house);
    lookup.disabled = true;
    EXPECT_TRUE(thsSynonymsText(QStringLiteral("house"), lookup).isEmpty());
    lookup.disabled = false;
    lookup.thesaurusPath = QStringLiteral("/nonexistent/English.Ths");
    EXPECT_TRUE(thsSynonymsText(QStringLiteral("house"), lookup).isEmpty());

    // Case-folded: capitals when the analysis ignores case.
    lookup.wordCase = WordCase::Folded;
    lookup.thesaurusPath = vxtest::binaryPath(QStringLiteral("src/app/English.Ths"));
    EXPECT_TRUE(thsSynonymsText(QStringLiteral("house"), lookup).contains(QStringLiteral("HOME")));
}

TEST(SpellingResourcesTest, ThesaurusFileRelatedWords)
{
    FreeSpellThesaurus();
    EXPECT_TRUE(GetThesaurusFileSynonyms(QStringLiteral("fast"), WordCase::Sensitive).isEmpty());
    ASSERT_TRUE(OpenSpellThesaurus(QString())) << "mythes-en-us missing: run scripts/setup.sh";
    const QStringList fast
        = GetThesaurusFileSynonyms(QStringLiteral("fast"), WordCase::Sensitive).split(QStringLiteral("\r\n"));
    EXPECT_TRUE(fast.contains(QStringLiteral("quick"), Qt::CaseInsensitive));
    for (const QString& w : fast)
        EXPECT_FALSE(w.startsWith(u'(')) << w.toStdString();
    // Folded as the analysis folds: the same words in capitals.
    QStringList upper;
    for (const QString& w : fast)
        upper << w.toUpper();
    EXPECT_EQ(GetThesaurusFileSynonyms(QStringLiteral("fast"), WordCase::Folded).split(QStringLiteral("\r\n")), upper);
    FreeSpellThesaurus();
}
