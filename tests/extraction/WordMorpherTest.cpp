// English base forms and inflections of the lexical database's morpher, and its text routines, on small
// exception and word lists.
#include "extraction/lexicon/WordMorpher.h"

#include <gtest/gtest.h>

using namespace vx;

namespace
{

// Returned by value, so each test gets its own morpher and can change it freely. In an exception
// line the base form comes first and its inflected forms follow at fixed positions.
WordMorpher smallMorpher()
{
    WordMorpher m;
    m.setLines(WordMorpher::NounExceptions, { "man,men", "mouse,mice", "child,children" });
    // Field order carries the meaning: base, past, past participle, present participle, third
    // person. A line may stop early, as the one for give does after given; the missing fields then
    // fall back to the regular rules.
    m.setLines(WordMorpher::VerbExceptions,
        { "be,was,been,being,is", "give,gave,given", "run,ran,run,running", "stop,stopped,stopped,stopping" });
    m.setLines(WordMorpher::AdjectiveExceptions, { "good,better,best", "big,bigger,biggest" });
    // Stems are upper case, with a final y turned to i and a final e dropped, so happy is found as
    // HAPPI and late as LAT.
    m.setLines(WordMorpher::ComparableStems, { "HAPPI", "FAST", "LAT" });
    m.setLines(WordMorpher::DoublingVerbs, { "STOP", "QUIZ", "PLAN" });
    // Kept apart from the other doubling verbs because the spelling switch decides whether travel
    // doubles its l when inflected.
    m.setLines(WordMorpher::BritishDoublingVerbs, { "TRAVEL" });
    return m;
}

TEST(WordMorpher, BaseForms)
{
    const WordMorpher m = smallMorpher();
    struct Case {
        const char* word;
        char pos; // n, v, a
        // Expected in this exact order. The candidates are possible spellings, not confirmed
        // words: baked yields both bake and bak.
        QStringList candidates;
        int kind;
    };
    const Case cases[] = {
        { "am", 'v', { "be" }, kBaseForm },
        { "ran", 'v', { "run" }, kPast },
        { "running", 'v', { "run" }, kPresentParticiple },
        { "gave up", 'v', { "giveUP" }, kPast },
        { "walked", 'v', { "walke", "walk" }, kPast },
        { "baked", 'v', { "bake", "bak" }, kPast },
        { "planned", 'v', { "plan" }, kPast }, // a doubling verb outside the exceptions
        { "planning", 'v', { "plan" }, kPresentParticiple },
        { "making", 'v', { "make", "mak" }, kPresentParticiple },
        { "tries", 'v', { "try", "trie" }, kThirdPerson },
        { "walks", 'v', { "walk" }, kThirdPerson },
        { "happiest", 'a', { "happy", "happi", "happie" }, kSuperlative },
        { "faster", 'a', { "fast", "faste" }, kComparative },
        { "quicker", 'a', {}, 0 }, // QUICK is no comparable stem here
        { "better", 'a', { "good" }, kComparative },
        { "more beautiful", 'a', { "BEAUTIFUL" }, kComparative },
        { "less happy", 'a', { "unHAPPY" }, kComparative },
        { "most able", 'a', { "ABLE" }, kSuperlative },
        { "mice", 'n', { "mouse" }, kPlural },
        { "houses", 'n', { "hous", "house" }, kPlural },
        { "berries", 'n', { "berry", "berrie" }, kPlural },
        { "boxes", 'n', { "box", "boxe" }, kPlural },
        { "mans", 'n', {}, kPlural }, // man is an exception base whose line lacks "mans"
        { "men of war", 'n', { "man of war" }, kPlural },
    };
    for (const Case& c : cases) {
        QStringList got;
        // NounBaseForms reports no kind, so plural is preset here to let nouns share the check
        // below; verbs and adjectives start at 0 and have it filled in by the call.
        int kind = c.pos == 'n' ? kPlural : 0;
        if (c.pos == 'n')
            m.NounBaseForms(QString::fromUtf8(c.word), got);
        else if (c.pos == 'v')
            m.VerbBaseForms(QString::fromUtf8(c.word), got, true, kind);
        else
            m.AdjectiveBaseForms(QString::fromUtf8(c.word), got, true, kind);
        EXPECT_EQ(got, c.candidates) << c.word;
        // With no candidates the kind is not compared, so the kind given in the rows for quicker
        // and mans has no effect.
        if (!c.candidates.isEmpty())
            EXPECT_EQ(kind, c.kind) << c.word;
    }
    // Without STOP in the doubling lists, stopped is not reduced to stop by the rules.
    WordMorpher plain;
    QStringList got;
    int kind = 0;
    plain.VerbBaseForms(QStringLiteral("stopped"), got, true, kind);
    EXPECT_FALSE(got.contains(QStringLiteral("stop")));
    // Emptied so that the exact comparison below sees only what the second call delivers.
    got.clear();
    m.VerbBaseForms(QStringLiteral("stopped"), got, true, kind);
    EXPECT_EQ(got, QStringList { "stop" });
}

TEST(WordMorpher, Inflections)
{
    WordMorpher m = smallMorpher();
    struct Case {
        const char* word;
        int kind;
        // An empty string means that the word has no such form, as for the plural of London.
        const char* form;
    };
    const Case cases[] = {
        { "house", kPlural, "houses" },
        { "CD", kPlural, "CDs" },
        { "London", kPlural, "" },
        { "living room", kPlural, "" },
        { "man of war", kPlural, "men of war" },
        { "box", kPlural, "boxes" },
        { "church", kPlural, "churches" },
        { "day", kPlural, "days" },
        { "berry", kPlural, "berries" },
        { "x", kPlural, "xs" },
        { "give up", kPast, "gave up" },
        { "give", kPastParticiple, "given" },
        { "give", kPresentParticiple, "giving" }, // empty exception field: the regular form
        { "make", kPresentParticiple, "making" },
        { "die", kPresentParticiple, "dying" },
        { "see", kPresentParticiple, "seeing" },
        { "carry", kPast, "carried" },
        { "play", kThirdPerson, "plays" },
        { "bake", kPast, "baked" },
        { "wash", kThirdPerson, "washes" },
        { "stop", kPast, "stopped" },
        { "plan", kPresentParticiple, "planning" },
        { "quiz", kThirdPerson, "quizzes" },
        { "happy", kComparative, "happier" },
        { "happy", kSuperlative, "happiest" },
        { "late", kComparative, "later" },
        { "unhappy", kComparative, "less happy" },
        { "unhappy", kSuperlative, "most unhappy" },
        { "beautiful", kComparative, "more beautiful" },
        { "good", kSuperlative, "best" },
        { "a", kComparative, "" },
    };
    // The kind is printed too, because words such as give and happy occur in several rows.
    for (const Case& c : cases)
        EXPECT_EQ(m.InflectWord(QString::fromUtf8(c.word), c.kind), QString::fromUtf8(c.form))
            << c.word << " kind " << c.kind;
    // A word that cannot be inflected stays in the list, unchanged but marked with a star, so the
    // result keeps the length and order of the input.
    EXPECT_EQ(m.InflectWordList({ "London", "house", "living room" }, kPlural),
        (QStringList { "London*", "houses", "living room*" }));

    // The spelling follows the system's locale; setBritishSpelling lets the test take both.
    m.setBritishSpelling(true);
    EXPECT_EQ(m.InflectWord(QStringLiteral("travel"), kPast), QStringLiteral("travelled"));
    m.setBritishSpelling(false);
    EXPECT_EQ(m.InflectWord(QStringLiteral("travel"), kPast), QStringLiteral("traveled"));
    // Base forms accept both spellings whatever the switch.
    QStringList got;
    int kind = 0;
    m.VerbBaseForms(QStringLiteral("travelled"), got, true, kind);
    EXPECT_EQ(got, QStringList { "travel" });
}

TEST(WordMorpher, TextRoutines)
{
    EXPECT_EQ(NormalizeIndexWord(QStringLiteral("Rock 'n' roll")), QStringLiteral("ROCKNROLL"));
    // Accented letters fold to their plain capitals and the hyphen drops out, while the digit
    // stays.
    EXPECT_EQ(NormalizeIndexWord(QStringLiteral("Éçoñ-Šžÿ9")), QStringLiteral("ECONSZY9"));
    EXPECT_EQ(NormalizeIndexWord(QStringLiteral("bank[2]")), QStringLiteral("BANK"));
    EXPECT_EQ(NormalizeIndexWord(QStringLiteral("[x]")), QString());
    // Unlike é or ß's neighbours in the row above, these two letters have no plain counterpart and
    // vanish, leaving nothing.
    EXPECT_EQ(NormalizeIndexWord(QStringLiteral("æß")), QString());
    // The result is cut at 255 characters.
    EXPECT_EQ(NormalizeIndexWord(QString(1000, u'a')).size(), 255);
    // Here, in contrast to NormalizeIndexWord, the bracketed number and the é survive; only the
    // space goes and plain letters become capitals.
    EXPECT_EQ(UpperIndexWord(QStringLiteral("bank[2] é")), QStringLiteral("BANK[2]é"));
    // An empty entry between two separators is kept, but a closing separator adds none.
    EXPECT_EQ(SplitWordList(QStringLiteral("a;;b;"), u';'), (QStringList { "a", "", "b" }));
    EXPECT_EQ(ExceptionField(QStringLiteral("give,gave,given"), 2), QStringLiteral("given"));
    // A field past the end reads as empty, which is the case that sends a short exception line to
    // the regular rules.
    EXPECT_EQ(ExceptionField(QStringLiteral("give,gave"), 3), QString());
    // Three bytes, lowest first: 0x01 + (0x02 << 8) + (0x03 << 16) = 0x030201.
    EXPECT_EQ(DecodeRecordPointer("\x01\x02\x03"), 0x030201u);
    // The unknown x is dropped, and the text comes out in a fixed order whatever the input order.
    EXPECT_EQ(FlagsToText(FlagsFromText(QStringLiteral("xSBO0"))), QStringLiteral("0BSO"));

    QList<FlaggedWord> target { { "apple", FlagsFromText("B") }, { "Pear", FlagsFromText("C") } };
    MergeWordList(target,
        { { "pear", FlagsFromText("S") }, { "apple", FlagsFromText("A") }, { "fig", 0 }, { "Banana", FlagsFromText("E") } });
    // The source may be unsorted. The result is ordered without regard to case, and pear merges
    // into the existing Pear, whose spelling wins.
    EXPECT_EQ(wordsOf(target), (QStringList { "apple", "Banana", "fig", "Pear" }));
    EXPECT_EQ(FlagsToText(target[0].flags), QString()); // B and A together keep only the common flags
    EXPECT_EQ(FlagsToText(target[3].flags), QStringLiteral("CS"));
    MergeWordList(target, { { "PEAR", 0 } });
    EXPECT_EQ(target[3].flags, 0); // a source word without flags clears them

    WordMorpher m = smallMorpher();
    QByteArray saved;
    m.save(saved);
    WordMorpher loaded;
    // load returns the number of bytes it consumed. The assertion stops the test here on failure,
    // since comparing the texts would then mean nothing.
    ASSERT_EQ(loaded.load(saved.constData(), saved.size()), saved.size());
    for (int t = 0; t < WordMorpher::TextCount; ++t)
        EXPECT_EQ(loaded.text(WordMorpher::Text(t)), m.text(WordMorpher::Text(t)));
    // Data one byte short is refused with -1 rather than loaded in part and reported as success.
    EXPECT_EQ(loaded.load(saved.constData(), saved.size() - 1), -1);
}

} // namespace
