// The phrase list without the engine: the lines the run keeps, the dictionary phrases it removes, the
// grid's orders and cells, the work-file readers and the overlap list.
#include "extraction/DictionaryPhrases.h"
#include "extraction/FoundPhrases.h"
#include "extraction/PhraseWorkFiles.h"

#include "TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vx;

namespace
{

// Builds a phrase list as the engine hands it over, with fields parted by the character 0x1F and
// lines by CR LF, from text where a bar stands for the separator. The tests take such lists
// through parsing and filtering into FoundPhrases, then check its sorting and the cells made from
// it. The work-file tests are separate: they load or set tab-separated lines of a phrase and its
// numbers, and phraseOverlaps compares those numbers to relate phrases to each other.
QString engineLines(const QStringList& lines)
{
    QStringList out;
    for (QString l : lines)
        out << l.replace(QLatin1Char('|'), QChar(0x1F));
    return out.join(QStringLiteral("\r\n"));
}

TEST(PhraseList, EngineLinesKeptAndDropped)
{
    // A field that is missing or not a number reads as -1, which keeps it apart from a real 0, and
    // fields after the fourth are ignored.
    const struct {
        QString line;
        qint64 frequency, cases, words;
    } parsed[] {
        { "NEW YORK|12|5|2", 12, 5, 2 },
        { "NEW YORK|x|5", -1, 5, -1 },
        { "A B|3|2|2|extra", 3, 2, 2 },
        { "", -1, -1, -1 },
    };
    for (const auto& p : parsed) {
        const PhraseListLine l = parsePhraseListLine(QString(p.line).replace(QLatin1Char('|'), QChar(0x1F)));
        EXPECT_EQ(l.frequency, p.frequency) << p.line.toStdString();
        EXPECT_EQ(l.cases, p.cases) << p.line.toStdString();
        EXPECT_EQ(l.words, p.words) << p.line.toStdString();
    }

    DictionaryPhrases dictionary;
    // The first list is the exclusion list, the second the categorization items, where "PLACES" is
    // a category and the entry with a count in brackets is an item.
    dictionary.collect({ QStringLiteral("UNITED_*") }, { QStringLiteral("PLACES"), QStringLiteral("NEW_YORK (1)") });
    const QString list = engineLines({ "NEW YORK|9|4|2", "ZERO ONE|0|0|2", "BAD ONE|x|1|2", "UNITED NATIONS|8|3|2",
        "CITY HALL|7|3|2", "BANK OF AMERICA|6|2|3", "GREEN FUND|5|2|2" });
    FoundPhrases found;
    // NEW YORK and UNITED NATIONS go as dictionary phrases, ZERO ONE and BAD ONE for want of a
    // usable frequency. Dropped lines do not use up the maximum of 2, so CITY HALL and BANK OF
    // AMERICA are kept and GREEN FUND comes too late.
    keepEnginePhrases(list, 2, true, [&](const QString& p) { return dictionary.isDictionaryPhrase(p); }, found);
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found.at(0).text, QStringLiteral("CITY HALL"));
    EXPECT_EQ(found.at(1).text, QStringLiteral("BANK OF AMERICA"));
    EXPECT_EQ(found.at(1).cases, 2);
    EXPECT_EQ(found.at(1).length, 3);
    found.clear();
    keepEnginePhrases(list, 1000, false, {}, found);
    // With the dictionary filter off, only the lines with frequency 0 and "x" are lost: 7 less 2.
    EXPECT_EQ(found.size(), 5);
}

TEST(PhraseList, DictionaryPhrases)
{
    DictionaryPhrases d;
    d.collect({ QStringLiteral("UNITED_*"), QStringLiteral("THE"), QStringLiteral("#_*"), QStringLiteral("GOOD_DAY") },
        { QStringLiteral("PLACES"), QStringLiteral("NEW_YORK (1)"), QStringLiteral("CITY (1)"), QStringLiteral("B?NK_OF_* (2)") });
    // An entry has to cover the whole phrase, so NEW_YORK does not take in "NEW YORK CITY". In
    // "UNITED_*" the underscore must be matched too, which leaves "UNITED" alone outside.
    const std::pair<const char*, bool> table[] {
        { "NEW YORK", true },
        { "new york", true }, // exact entries without regard to case
        { "NEW YORK CITY", false },
        { "UNITED NATIONS REPORT", true },
        { "UNITED", false },
        { "GOOD DAY", true },
        { "BANK OF AMERICA", true },
        // "#" stands for a digit, but an entry is tried only when its first character is "*", "?" or
        // the phrase's own first character.
        { "7 WONDERS", false },
        { "", false },
    };
    for (const auto& [phrase, is] : table)
        EXPECT_EQ(d.isDictionaryPhrase(QLatin1String(phrase)), is) << phrase;
    // Without any categorization item nothing is collected, not even the exclusion list's phrases.
    d.collect({ QStringLiteral("UNITED_*"), QStringLiteral("GOOD_DAY") }, {});
    // The same phrase was found in the table above, so a new collect also drops what the one
    // before had gathered.
    EXPECT_FALSE(d.isDictionaryPhrase(QStringLiteral("GOOD DAY")));
}

TEST(PhraseList, OrdersAndCells)
{
    FoundPhrases f;
    // add() returns the stored entry, so its other counts can be filled in on the spot.
    f.add(QStringLiteral("b c"), 5).cases = 2;
    f.add(QStringLiteral("A B C"), 5).cases = 4;
    f.add(QStringLiteral("d e"), 9).cases = 1;
    f.add(QStringLiteral("b c"), 2); // an equal text adds its frequency
    // These indexes follow the order of adding and hold only until the first sort.
    f.at(0).length = 2;
    f.at(1).length = 3;
    f.at(2).length = 2;
    EXPECT_EQ(f.size(), 3);
    EXPECT_EQ(f.find(QStringLiteral("b c"))->frequency, 7);
    const auto texts = [&] {
        QStringList t;
        for (int i = 0; i < f.size(); ++i)
            t << f.at(i).text;
        return t;
    };
    EXPECT_EQ(f.sort(FoundPhrases::Order::Phrases), FoundPhrases::Order::Phrases);
    // This order is the one in which the phrases were added, not the alphabet, which would put "A
    // B C" first.
    EXPECT_EQ(texts(), QStringList({ "b c", "A B C", "d e" }));
    EXPECT_EQ(f.sort(FoundPhrases::Order::CaseOccurrence), FoundPhrases::Order::CaseOccurrence);
    EXPECT_EQ(texts(), QStringList({ "A B C", "b c", "d e" }));
    EXPECT_EQ(f.sort(FoundPhrases::Order::PhraseLength), FoundPhrases::Order::PhraseLength);
    EXPECT_EQ(texts(), QStringList({ "A B C", "b c", "d e" })); // equal lengths alphabetically, without case
    // sort() returns the order it really used. Asked for TfIdf, it falls back to Frequency here,
    // giving 9, 7 and 5.
    EXPECT_EQ(f.sort(FoundPhrases::Order::TfIdf), FoundPhrases::Order::Frequency);
    EXPECT_EQ(texts(), QStringList({ "d e", "b c", "A B C" }));
    // Looking up by text still finds the right entry after the sorts have moved it.
    EXPECT_EQ(f.find(QStringLiteral("A B C"))->cases, 4);

    FoundPhrase p { QStringLiteral("NEW YORK"), 10, 4, 2, {} };
    // 4 of 8 cases are 50.0%, and TF • IDF is 10 × log10(8 / 4) = 3.01, shown with one decimal.
    EXPECT_EQ(phraseGridRow(p, 8, 1), QStringList({ "NEW YORK", "10", "4", "50.0%", "2", "3.0" }));
    // The last argument is the number of decimals. 4 cases out of 3 give 133.33%, so the
    // percentage is not capped at 100.
    EXPECT_EQ(phraseGridRow(p, 3, 2).value(3), QStringLiteral("133.33%"));
    EXPECT_EQ(phraseGridRow(p, 0, 1).size(), 3); // no processed case: the row stops where it got to
    EXPECT_EQ(phraseGridHeader().value(5), QStringLiteral("TF • IDF"));
}

TEST(PhraseWorkFiles, ReadersKeepWhatTheyCanRead)
{
    QTemporaryDir dir;
    PhraseWorkFile f;
    // A missing file gives false and leaves an object that can still be asked for records, and
    // loaded again later.
    EXPECT_FALSE(f.load(dir.filePath(QStringLiteral("Hits.pos"))));
    EXPECT_TRUE(f.records(QStringLiteral("NEW YORK")).isEmpty());
    // The file starts with a byte order mark, which must not become part of the first phrase, or
    // its line would be missed in the lookup.
    ASSERT_TRUE(vxtest::writeFile(dir.filePath(QStringLiteral("Hits.pos")),
        "\xEF\xBB\xBFNEW YORK\t1\t3\tx\t12\r\nNEW\t7\r\nŁÓDŹ AND ØRSTED\t4 5\r\nNEW YORK\t20\r\nno tab line\r\n"));
    ASSERT_TRUE(f.load(dir.filePath(QStringLiteral("Hits.pos"))));
    // Bad numbers are skipped; every line of the phrase counts; blanks separate numbers too.
    EXPECT_EQ(f.records(QStringLiteral("NEW YORK")), QList<qint64>({ 1, 3, 12, 20 }));
    EXPECT_EQ(f.records(QStringLiteral("NEW")), QList<qint64>({ 7 }));
    EXPECT_EQ(f.records(QStringLiteral("ŁÓDŹ AND ØRSTED")), QList<qint64>({ 4, 5 }));
    // The lookup takes the whole phrase only, never a part of one.
    EXPECT_TRUE(f.records(QStringLiteral("YORK")).isEmpty());
}

TEST(PhraseWorkFiles, OverlapsOfAPhrase)
{
    PhraseWorkFile sections;
    // NEW YORK CITY is in sections 1 and 2, and these decide which partial overlaps count. CITY
    // LIGHTS and OLD NEW each share a word with it but no section, so they are not listed.
    sections.setText(QStringLiteral("NEW YORK\t1\t2\t5\n"
                                    "NEW YORK CITY\t1\t2\n"
                                    "IN NEW YORK CITY HALL\t2\n"
                                    "LIVE IN NEW\t2\t9\n"
                                    "CITY HALL\t2\t3\t4\n"
                                    "CITY LIGHTS\t8\n"
                                    "OLD NEW\t7\n"
                                    "CITY NEW YORK\t6\n"
                                    "YORK TOWN\t6\n"
                                    "GREEN FUND\t3\n"));
    // B and C give the candidate's own number of sections. D ends with the phrase's beginning and
    // E begins with its end, and both give shared sections over all of theirs: CITY HALL is in 2,
    // 3 and 4 and shares only 2, hence 1 / 3. F needs no shared section: YORK TOWN is only in 6.
    const QStringList expected {
        "A\tNEW YORK CITY",
        "B\tNEW YORK  (3)",
        "C\tIN NEW YORK CITY HALL  (1)",
        "D\tLIVE IN NEW  (1 / 2)",
        "E\tCITY HALL  (1 / 3)",
        "F\t YORK TOWN   (1)",
    };
    PhraseWordTests town;
    // Makes TOWN count as CITY, which relates YORK TOWN to the phrase. The exclusion test stays
    // unset, as either test may.
    town.synonyms = [](const QString& w) { return w == QLatin1String("CITY") ? QStringList { "TOWN" } : QStringList(); };
    EXPECT_EQ(phraseOverlaps(QStringLiteral("NEW YORK CITY"), sections, town), expected);
    // Excluded words leave the word table: a candidate made of the other words in any order relates.
    PhraseWordTests tests;
    tests.isExcluded = [](const QString& w) { return w == QLatin1String("OF"); };
    tests.synonyms = [](const QString& w) { return w == QLatin1String("BANK") ? QStringList { "LENDER" } : QStringList(); };
    // setText replaces the earlier lines. Without OF the words are BANK and AMERICA, so LENDER
    // AMERICA covers both, while LENDER LENDER leaves AMERICA uncovered and is not listed.
    sections.setText(QStringLiteral("BANK OF AMERICA\t1\nLENDER AMERICA\t2\nLENDER LENDER\t3\n"));
    EXPECT_EQ(phraseOverlaps(QStringLiteral("BANK OF AMERICA"), sections, tests),
        QStringList({ "A\tBANK OF AMERICA", "F\t LENDER AMERICA   (1)" }));
    // Without a line of its own no section is shared: D and E go.
    sections.setText(QStringLiteral("LIVE IN NEW\t2\nCITY HALL\t2\n"));
    EXPECT_TRUE(phraseOverlaps(QStringLiteral("NEW YORK CITY"), sections, {}).isEmpty());
    EXPECT_EQ(overlapHeading(u'C'), QStringLiteral("IS INCLUDED IN"));
}

} // namespace
