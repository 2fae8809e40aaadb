// The engine's results do not depend on the number of threads: one corpus and one dictionary (words,
// phrases, wildcards, regular expressions, case-kept words, rules with every operator and condition,
// weights, exclusions, substitutions, lemmas, a list changed in the middle of the batch, a promoted
// leftover word) read with 1, 2, 3 and 8 threads give the same lists, counts, locations, float
// statistics (bit for bit) and the same bytes in the token store, whether the texts are handed over or
// written into the room the instance gives (as UTF-8 or UTF-16), whether the counts of tokens are read
// after each document or later, and whether the token streams are kept in memory or in the
// instance's work file. Batches are made small so that the corpus is read as many
// of them.
#include "../../bench/ProcessMemory.h"
#include "textengine/ContentAnalysis.h"
#include "textengine/Locations.h"
#include "textengine/Utf8.h"
#include "textengine/WorkerPool.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

using namespace vx::engine;

namespace
{

using vx::bench::memoryOf;
using vx::bench::resetPeakMemory;

const std::string kNbsp = "\xC2\xA0";

std::string rule(const std::string& category, std::vector<std::string> parts, const std::string& weight)
{
    std::string out = category + "\t@R [";
    for (size_t k = 0; k < parts.size(); ++k)
        out += (k ? kNbsp : "") + parts[k];
    return out + "]\t" + weight;
}

// Records of one or two documents: sentences of words drawn with a long tail, the dictionary's words
// and phrases among them, paragraphs, a masked duplicate paragraph now and then.
struct Document {
    std::string text;
    uint32_t record, variable;
    double weight;
};

std::vector<Document> corpus()
{
    std::mt19937 rng(2024);
    std::vector<std::string> vocabulary = { "tax", "taxes", "raise", "cut", "war", "peace", "jobs", "job", "bad",
        "income tax", "united states", "new york", "new yorkers", "a1", "a7", "colour", "colours", "color", "Apple",
        "apple", "the", "of", "and", "in the", "which", "what", "running", "ran", "mice", "don't", "labour", "gone",
        "Nation", "NATION", "café", "cafe\xCC\x81" };
    for (int i = 0; i < 400; ++i) {
        std::string w;
        const int n = 2 + static_cast<int>(rng() % 8);
        for (int k = 0; k < n; ++k)
            w += static_cast<char>('a' + rng() % 26);
        vocabulary.push_back(w);
    }
    std::vector<Document> docs;
    for (uint32_t record = 1; record <= 700; ++record) {
        for (uint32_t variable = 1; variable <= 2; ++variable) {
            if (variable == 2 && record % 3 == 0)
                continue;
            std::string text;
            const int paragraphs = 1 + static_cast<int>(rng() % 4);
            for (int p = 0; p < paragraphs; ++p) {
                if (rng() % 17 == 0) {
                    text += "\x0E"
                            "BBBBB BBB BBBBBB\r\n";
                    continue;
                }
                const int sentences = 1 + static_cast<int>(rng() % 4);
                for (int s = 0; s < sentences; ++s) {
                    const int words = 3 + static_cast<int>(rng() % 14);
                    for (int w = 0; w < words; ++w) {
                        const double r = std::uniform_real_distribution<double>(0, 1)(rng);
                        text += vocabulary[static_cast<size_t>(r * r * vocabulary.size())];
                        text += w + 1 < words ? (rng() % 9 == 0 ? ", " : " ") : (rng() % 5 == 0 ? "? " : ". ");
                    }
                }
                text += "\r\n";
            }
            docs.push_back({ text, record, variable, 0.1 * (record % 7) + 0.3 });
        }
    }
    return docs;
}

// Every result of an instance, doubles kept as their bits. A run that must equal another keeps
// nothing: each value is compared, as it comes, with the one at its place in the other's results
// (tens of millions of numbers a run, which cost more to keep than the run itself).
struct Results {
    std::vector<std::string> texts;
    std::vector<uint64_t> numbers;
    const Results* against = nullptr;
    size_t textsSeen = 0, numbersSeen = 0;
    std::string firstDifference; // empty while every value equals its counterpart in `against`

    void add(const std::string& s)
    {
        if (!against) {
            texts.push_back(s);
        } else {
            if (firstDifference.empty() && (textsSeen >= against->texts.size() || against->texts[textsSeen] != s))
                firstDifference = "text " + std::to_string(textsSeen) + ": \"" + s + "\", expected \""
                    + (textsSeen < against->texts.size() ? against->texts[textsSeen] : std::string("(none)")) + "\"";
            ++textsSeen;
        }
    }
    void add(uint64_t v)
    {
        if (!against) {
            numbers.push_back(v);
        } else {
            if (firstDifference.empty()
                && (numbersSeen >= against->numbers.size() || against->numbers[numbersSeen] != v))
                firstDifference = "number " + std::to_string(numbersSeen) + ": " + std::to_string(v) + ", expected "
                    + (numbersSeen < against->numbers.size() ? std::to_string(against->numbers[numbersSeen])
                                                             : std::string("(none)"));
            ++numbersSeen;
        }
    }
    void add(const std::vector<double>& v)
    {
        add(uint64_t(v.size()));
        for (double d : v)
            add(std::bit_cast<uint64_t>(d));
    }
    void add(const std::vector<uint32_t>& v)
    {
        add(uint64_t(v.size()));
        for (uint32_t n : v)
            add(uint64_t(n));
    }
    void add(const std::vector<ExpressionLocation>& v)
    {
        add(uint64_t(v.size()));
        for (const ExpressionLocation& l : v)
            for (uint64_t n : std::initializer_list<uint64_t> { l.documentVariable, static_cast<uint64_t>(l.startPos),
                     static_cast<uint64_t>(l.endPos), std::bit_cast<uint64_t>(l.weight), l.paragraphNumber,
                     l.recordNumber, l.sentenceNumber })
                add(n);
    }
    void add(const UnitTable& t)
    {
        add(uint64_t(t.size()));
        for (const UnitItems& u : t) {
            add(uint64_t(u.size()));
            for (const auto& [item, n] : u) {
                add(uint64_t(item));
                add(uint64_t(n));
            }
        }
    }
    // For a run compared with `against`: what differs from it, or empty when every value and the
    // number of values are the same.
    std::string difference() const
    {
        if (!firstDifference.empty())
            return firstDifference;
        if (textsSeen != against->texts.size() || numbersSeen != against->numbers.size())
            return std::to_string(textsSeen) + " texts and " + std::to_string(numbersSeen) + " numbers, expected "
                + std::to_string(against->texts.size()) + " and " + std::to_string(against->numbers.size());
        return {};
    }
};

std::vector<std::string> lines(const std::string& s)
{
    std::vector<std::string> out;
    forEachLine(s, [&](std::string_view l) { out.emplace_back(l); });
    return out;
}

// With `storeBytes`, also the store byte for byte (which names forms by their ids).
void collect(ContentAnalysis& ca, Results& r, bool storeBytes = true)
{
    BatchStore& store = ca.results();
    const EngineCounters& c = store.counters();
    for (uint64_t v : { c.tokens, c.exclusionHits, c.tokenHits, c.leftoverTokens })
        r.add(v);
    for (uint32_t v :
        { c.sentences, c.sentenceHits, c.paragraphsNotEmpty, c.paragraphHits, c.documents, c.documentHits })
        r.add(v);
    r.add(store.numberOfTypes());
    r.add(store.numberOfRecordHits());
    r.add(ca.tokensGiven());
    const std::string categories = store.categories(), leftovers = store.leftovers();
    r.add(categories);
    r.add(leftovers);
    const std::string items = categories + "\r\n" + leftovers;
    r.add(store.categoryFrequency(items, 0));
    r.add(store.leftoverFrequency(items, 0));
    r.add(store.categoryNumberOfRecords(items));
    r.add(store.leftoverNumberOfRecords(items));
    for (uint32_t record : { 1u, 2u, 77u, 350u, 699u }) {
        r.add(store.categoryFrequency(items, record));
        r.add(store.leftoverFrequency(items, record));
        r.add(categoryLocations(store, record, 0));
        for (const char* unit : { "D", "S", "P" })
            r.add(store.sparsedText(record, unit));
    }
    for (const char* unit : { "W", "S", "P", "D", "R" })
        for (int kind = 0; kind < 3; ++kind) {
            r.add(itemLocations(store, categories, unit, kind, false));
            r.add(itemLocations(store, items, unit, kind, true));
        }
    for (const std::string& category : lines(categories))
        r.add(store.categoryListOfExpressions(category));
    r.add(store.tokenTransformations());
    r.add(store.tokens());
    ca.createRecordCategoryFrequenciesTable(items);
    for (uint32_t record = 1; record <= 700; ++record)
        r.add(ca.recordTable().row(record));
    for (const char unit : { 'R', 'D', 'P', 'S' })
        for (uint32_t window : { 0u, 3u })
            r.add(itemUnits(store, items, unit, window));
    if (!storeBytes)
        return;
    // The store itself, byte for byte.
    store.forEachBatch([&](const StoredBatch& b) {
        r.add(std::string(reinterpret_cast<const char*>(b.stream.data()), b.stream.size()));
        r.add(std::string(b.hits.begin(), b.hits.end()));
        r.add(b.forms);
        for (const DocEntry& d : b.docs)
            for (uint64_t v : { uint64_t(d.record), uint64_t(d.documentVariable), std::bit_cast<uint64_t>(d.weight),
                     uint64_t(d.streamOffset), uint64_t(d.tokenCount), uint64_t(d.hitsOffset), uint64_t(d.storedHits),
                     uint64_t(d.hitCount) })
                r.add(v);
    });
}

struct RunOptions {
    size_t pieceBytes = 0; // documents given in pieces of about this size (0: whole)
    bool rules = true;
    bool notInBrackets = false;
    // The texts written into the room the instance gives (as the binding writes its UTF-8), which is
    // larger than the text and holds bytes of no document after it.
    bool inRoom = false;
    // Work from disk, beside this work database: the token streams go to a file of the instance's.
    std::string workDatabase;
    // The texts handed over as UTF-16 (as the binding hands the program's strings), pieces cut
    // between units.
    bool utf16 = false;
    // The counts of tokens read only once, a third of the way through, and at the end (a caller
    // that reads no progress), instead of after each document (the program's analysis run).
    bool countsLate = false;
    // The results compared with these as they come instead of kept (see Results).
    const Results* against = nullptr;
    // About how many numbers the results kept will hold (room made at once instead of grown).
    size_t numbersExpected = 0;
};

// The UTF-16 of a UTF-8 text.
std::u16string utf16Of(std::string_view text)
{
    std::u16string out;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    for (size_t i = 0; i < text.size();) {
        unsigned len = 0;
        const char32_t c = decodeUtf8(s, i, text.size(), len);
        if (c >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
        i += len;
    }
    return out;
}

// Hands the units over as the binding hands a string's: a copy of them, held until the instance
// releases it, which writes over it before it goes, so that units read after their release would
// change the results.
void give16(ContentAnalysis& ca, std::u16string_view units, uint32_t record, uint32_t variable, bool more)
{
    auto* held = new std::u16string(units);
    ca.processTextUtf16(
        held->data(), held->size(),
        [](void* owner) {
            auto* s = static_cast<std::u16string*>(owner);
            std::fill(s->begin(), s->end(), u'x');
            delete s;
        },
        held, record, variable, more);
}

// Gives a text (or a piece) the way the options say.
void give(
    ContentAnalysis& ca, std::string_view text, uint32_t record, uint32_t variable, bool more, const RunOptions& o)
{
    if (!o.inRoom) {
        ca.processText(text, record, variable, more);
        return;
    }
    const size_t room = 3 * text.size() + 5;
    char* at = ca.textRoom(room);
    std::memcpy(at, text.data(), text.size());
    std::memset(at + text.size(), 'x', room - text.size());
    ca.processTextInRoom(text.size(), record, variable, more);
}

Results run(int threads, const std::vector<Document>& docs, const std::string& lemmaFile, RunOptions o = {})
{
    WorkerPool::instance().setThreadCount(threads);
    ContentAnalysis ca;
    ca.setTextNotInBracketsOnly(o.notInBrackets);
    ca.setEmbeddedCharacters("'");
    ca.setAcceptNumbers(true);
    ca.setExclusionList("the\r\nof\r\nand\r\nin_the\r\nwh*");
    ca.setSubstitutionList("colour=color\r\nlabour=labor\r\ngone=");
    ca.setSubstitutionActive(true);
    ca.setLemmatizerFileName(lemmaFile);
    ca.setLemmatizerActive(true);
    ca.setDictionary(std::string("ECON\tTAX\t1\r\nECON\tJOB*\t2.5\r\nECON\tINCOME_TAX\t1.5\r\nPOLICY\tTAX\t0.25\r\n"
                                 "PLACE\tUNITED_STATES\t1\r\nPLACE\tNEW_Y*\t1\r\nNUM\tA#\t1\r\nRE\t~colou?rs?\t0.3\r\n"
                                 "NAME\t^Apple\t1\r\nNEG\tBAD\t-1\r\nFOOD\tCAFÉ\t1\r\nBODY\tRUN\t0.5\r\n")
        + (!o.rules ? std::string()
                    : rule("T1", { "TAX", "AND", "RAISE", "/A", "/S" }, "2") + "\r\n"
                    + rule("T2", { "TAX", "NOT", "CUT", "/A", "/P" }, "0.7") + "\r\n"
                    + rule("T3", { "#ECON", "NEAR", "WAR", "/A", "/S3" }, "1") + "\r\n"
                    + rule("T4", { "TAX", "NOT NEAR", "PEACE", "/A", "/D2" }, "1") + "\r\n"
                    + rule("T5", { "RAISE", "BEFORE", "TAX", "/A", "/C" }, "1.1") + "\r\n"
                    + rule("T6", { "CUT", "NOT BEFORE", "TAX", "/A", "/S" }, "1") + "\r\n"
                    + rule("T7", { "WAR", "AFTER", "#PLACE", "/A", "/P4" }, "1") + "\r\n"
                    + rule("T8", { "JOBS", "NOT AFTER", "BAD", "/A", "/D" }, "1") + "\r\n"
                    + rule("T9", { "TAX", "AND", "WAR", "AND", "PEACE", "/Y", "/S/S" }, "3") + "\r\n"
                    + rule("T10", { "#T1", "AND", "INCOME_TAX", "/A", "/D" }, "1")));
    ca.setUseRecordWeight(true);
    if (!o.workDatabase.empty()) {
        ca.setDbFileName(o.workDatabase);
        ca.setWorkOnDisk(true);
    }
    ca.beginUpdate();
    Results r;
    r.against = o.against;
    if (!r.against)
        r.numbers.reserve(o.numbersExpected);
    std::mt19937 cuts(7);
    for (size_t k = 0; k < docs.size(); ++k) {
        // A list changed in the middle of the batch: the documents before it keep what they were read with.
        if (k == docs.size() / 2)
            ca.setSubstitutionList("colour=color\r\nlabour=labor\r\ngone=\r\npeace=calm");
        ca.setRecordWeight(docs[k].weight);
        const std::string_view text = docs[k].text;
        if (o.utf16) {
            const std::u16string units = utf16Of(text);
            for (size_t at = 0;;) {
                const size_t len = o.pieceBytes == 0
                    ? units.size()
                    : std::min<size_t>(units.size() - at, cuts() % (2 * o.pieceBytes + 1));
                const bool more = at + len < units.size();
                give16(ca, std::u16string_view(units).substr(at, len), docs[k].record, docs[k].variable, more);
                at += len;
                if (!more)
                    break;
            }
        } else if (o.pieceBytes == 0) {
            give(ca, text, docs[k].record, docs[k].variable, false, o);
        } else {
            // Pieces cut anywhere: inside words and characters, between CR and LF, some empty.
            for (size_t at = 0;;) {
                const size_t len = std::min<size_t>(text.size() - at, cuts() % (2 * o.pieceBytes + 1));
                const bool more = at + len < text.size();
                give(ca, text.substr(at, len), docs[k].record, docs[k].variable, more, o);
                at += len;
                if (!more)
                    break;
            }
        }
        if (!o.countsLate || k == docs.size() / 3) {
            r.add(ca.tokensInDocument());
            r.add(ca.tokensGiven());
        }
    }
    if (o.countsLate) {
        r.add(ca.tokensInDocument());
        r.add(ca.tokensGiven());
    }
    ca.endUpdate();
    if (!o.workDatabase.empty()) {
        // Every stream is in the work file, none left in memory.
        EXPECT_TRUE(ca.workFile().isOpen()) << ca.workFile().error();
        EXPECT_EQ(ca.workFile().error(), "");
        size_t inMemory = 0, batches = 0;
        ca.results().forEachBatch([&](const StoredBatch& b) {
            ++batches;
            inMemory += b.stream.size() > 0 && !b.stream.onFile();
        });
        EXPECT_GT(batches, 10u);
        EXPECT_EQ(inMemory, 0u);
        EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(ca.workFile().path())));
    }
    collect(ca, r);
    ca.convertLeftoverToCategory("WAR\r\nCALM");
    collect(ca, r);
    return r;
}

TEST(Threads, EveryResultIsTheSameForAnyNumberOfThreads)
{
    QTemporaryDir dir;
    const std::string lemmaFile = dir.filePath("lemmas.txt").toStdString();
    {
        FILE* f = std::fopen(lemmaFile.c_str(), "wb");
        ASSERT_TRUE(f);
        std::fputs("running=run\nran=run\nmice=mouse\ntaxes=tax\n", f);
        std::fclose(f);
    }
    const std::vector<Document> docs = corpus();
    BatchReader::setBatchBytes(4096);
    const Results one = run(1, docs, lemmaFile);
    // The corpus reaches what the test is about: every rule, the items of every kind, many batches.
    const std::vector<std::string> categories = lines(one.texts[0]);
    for (const char* c : { "ECON", "POLICY", "PLACE", "NUM", "RE", "NAME", "NEG", "FOOD", "BODY", "T1", "T2", "T3",
             "T4", "T5", "T6", "T7", "T8", "T9", "T10" })
        EXPECT_NE(std::find(categories.begin(), categories.end(), c), categories.end()) << c;
    EXPECT_GT(one.texts.size(), 300u);
    // Each number of threads, with the texts handed over and written into the instance's room, and with
    // the token streams kept in memory and in the work file (where the promotion of leftover words
    // rewrites them in place).
    // A batch given in UTF-16 closes by units, not bytes: those runs are held to one thread given UTF-16,
    // and the runs whose counts are read late to one thread read so.
    const std::string workDatabase = dir.filePath("verbarix1.db3").toStdString();
    enum class Given { Text, Room, Utf16 };
    for (const bool countsLate : { false, true })
        for (const Given given : { Given::Text, Given::Room, Given::Utf16 }) {
            RunOptions base;
            base.utf16 = given == Given::Utf16;
            base.countsLate = countsLate;
            base.numbersExpected = one.numbers.size();
            const Results ownExpected = base.utf16 || countsLate ? run(1, docs, lemmaFile, base) : Results();
            const Results& expected = base.utf16 || countsLate ? ownExpected : one;
            for (const bool onDisk : { false, true })
                for (int threads : { 1, 2, 3, 8 }) {
                    // (Where the streams are kept has nothing to do with when the tokens are counted.)
                    if ((threads == 1 && given != Given::Room && !onDisk) || (countsLate && onDisk))
                        continue;
                    RunOptions o = base;
                    o.inRoom = given == Given::Room;
                    if (onDisk)
                        o.workDatabase = workDatabase;
                    o.against = &expected;
                    const Results many = run(threads, docs, lemmaFile, o);
                    const auto where = [&] {
                        return std::to_string(threads) + " threads, given " + std::to_string(int(given)) + ", on disk "
                            + std::to_string(onDisk) + ", counts late " + std::to_string(countsLate);
                    };
                    ASSERT_EQ(many.difference(), "") << where();
                    // The instance is gone, and its work file with it.
                    EXPECT_FALSE(QFileInfo::exists(dir.filePath("verbarix1.tokens"))) << where();
                }
        }
    // UTF-16 and UTF-8 give the same words and counts (the stored batches differ where they close).
    RunOptions utf16;
    utf16.utf16 = true;
    const Results fromUnits = run(3, docs, lemmaFile, utf16);
    for (size_t k = 0; k < 3; ++k)
        EXPECT_EQ(fromUnits.texts[k], one.texts[k]) << k;
    BatchReader::setBatchBytes(0);
    WorkerPool::instance().setThreadCount(0);
}

// The leftover words are listed in the order of their bytes (as std::string compares them): words
// sharing their first eight bytes or more, words that begin others, and bytes above 0x7F (which a
// signed comparison would put first), read with several threads in small batches.
TEST(Threads, LeftoverWordsAreListedInByteOrder)
{
    std::vector<std::string> words = { "ABCDEFGH", "ABCDEFGHI", "ABCDEFGHÉ", "ABCDEFG", "ABCDEFGÉ", "ABCDEFGHIJKLMNOPQ",
        "ABCDEFGHIJKLMNOPR", "ABCDEFGHIJKLMNOP", "ÉCOLE", "ÉCOLES", "ZOO", "Z", "A", "AB", "ÀB", "ZÉBRE", "ZEBRE" };
    std::mt19937 rng(11);
    const std::string letters[] = { "A", "B", "C", "É", "È", "Ü", "Z" };
    for (int k = 0; k < 400; ++k) {
        std::string w = k % 2 ? "ABCDEFGH" : "";
        for (size_t n = 1 + rng() % 12; n; --n)
            w += letters[rng() % std::size(letters)];
        words.push_back(w);
    }
    std::vector<std::string> expected = words;
    std::sort(expected.begin(), expected.end());
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    std::string wanted;
    for (const std::string& w : expected)
        wanted += (wanted.empty() ? "" : "\r\n") + w;
    BatchReader::setBatchBytes(256);
    WorkerPool::instance().setThreadCount(3);
    ContentAnalysis ca;
    ca.setCaseSensitive(true);
    ca.beginUpdate();
    for (size_t k = 0; k < words.size(); k += 7) {
        std::string text;
        for (size_t j = k; j < std::min(words.size(), k + 7); ++j)
            text += words[words.size() - 1 - j] + " ";
        ca.processText(text, uint32_t(k + 1), 1);
    }
    ca.endUpdate();
    EXPECT_EQ(ca.results().leftovers(), wanted);
    BatchReader::setBatchBytes(0);
    WorkerPool::instance().setThreadCount(0);
}

// The frequencies and numbers of records of the leftover words asked for with the very list the
// instance gave (which it answers without looking each line up) are those of each word asked alone:
// after words were promoted, and after the instance was cleared and read other documents, where the
// same words have other type numbers.
TEST(Threads, LeftoverListAnswersAsEachOfItsWords)
{
    const auto check = [](ContentAnalysis& ca, const std::string& list) {
        const std::vector<double> frequencies = ca.results().leftoverFrequency(list, 0);
        const std::vector<uint32_t> records = ca.results().leftoverNumberOfRecords(list);
        size_t k = 0, lines = 0;
        for (size_t at = 0; at <= list.size(); ++lines) {
            const size_t end = std::min(list.find("\r\n", at), list.size());
            const std::string word = list.substr(at, end - at);
            at = end + 2;
            ASSERT_LT(k, frequencies.size());
            EXPECT_EQ(frequencies[k], ca.results().leftoverFrequency(word, 0).at(0)) << word;
            EXPECT_EQ(records[k], ca.results().leftoverNumberOfRecords(word).at(0)) << word;
            ++k;
        }
        EXPECT_EQ(frequencies.size(), lines);
        EXPECT_EQ(records.size(), lines);
    };
    BatchReader::setBatchBytes(512);
    WorkerPool::instance().setThreadCount(3);
    ContentAnalysis ca;
    const auto read = [&](const std::vector<std::string>& texts) {
        ca.beginUpdate();
        for (size_t k = 0; k < texts.size(); ++k)
            ca.processText(texts[k], uint32_t(k / 2 + 1), 1);
        ca.endUpdate();
    };
    read({ "apple pear plum", "pear fig fig", "kiwi apple", "lime", "plum plum fig" });
    const std::string first = ca.results().leftovers();
    check(ca, first);
    ca.convertLeftoverToCategory("FIG");
    check(ca, first);
    ca.clear();
    read({ "lime kiwi", "plum zest", "zest apple", "date lime lime" });
    check(ca, first);
    check(ca, ca.results().leftovers());
    BatchReader::setBatchBytes(0);
    WorkerPool::instance().setThreadCount(0);
}

// An instance read again with other settings reads as a new instance would, on one thread and on
// several: each thread's pass is kept from run to run (its arrays), but nothing it made for the
// earlier settings (stems of another language, match blocks of other expressions) is used again,
// whether the settings were changed or the instance was cleared and set up anew.
TEST(Threads, AnInstanceReadAgainWithOtherSettingsReadsAsANewOne)
{
    std::vector<Document> docs = corpus();
    docs.resize(400);
    // French and English stem these words differently.
    for (size_t k = 0; k < docs.size(); k += 2)
        docs[k].text += "nationales nationale continuing continued régions\r\n";
    const auto setUp = [](ContentAnalysis& ca, const char* language, const std::string& dictionary) {
        ca.setStemmerLanguage(language);
        ca.setStemmerActive(true);
        ca.setDictionary(dictionary);
    };
    // Forms met in an earlier run of the instance keep their ids (unless it was cleared), so the
    // store's bytes are compared only after a clear.
    const auto read = [&](ContentAnalysis& ca, bool storeBytes) {
        ca.beginUpdate();
        for (const Document& d : docs)
            ca.processText(d.text, d.record, d.variable);
        ca.endUpdate();
        Results r;
        collect(ca, r, storeBytes);
        return r;
    };
    const std::string first = "RE\t~[a-c][a-z]+s\t1\r\nRE2\t~x.*\t1\r\n";
    const std::string second = "A\t~nation.*\t1\r\nB\t~contin.*\t1\r\nC\t~r.gion.*\t1\r\nD\t~[d-f].*\t1\r\n";
    BatchReader::setBatchBytes(4096);
    for (int threads : { 1, 3 }) {
        WorkerPool::instance().setThreadCount(threads);
        for (const bool cleared : { false, true }) {
            Results expected;
            {
                ContentAnalysis fresh;
                setUp(fresh, "French", second);
                expected = read(fresh, cleared);
            }
            ContentAnalysis ca;
            setUp(ca, "English (Snowball)", first);
            read(ca, false);
            if (cleared)
                ca.clear();
            setUp(ca, "French", second);
            const Results got = read(ca, cleared);
            ASSERT_EQ(got.texts.size(), expected.texts.size());
            for (size_t k = 0; k < expected.texts.size(); ++k)
                ASSERT_EQ(got.texts[k], expected.texts[k])
                    << threads << " threads, cleared " << cleared << ", text " << k;
            ASSERT_EQ(got.numbers, expected.numbers) << threads << " threads, cleared " << cleared;
        }
    }
    BatchReader::setBatchBytes(0);
    WorkerPool::instance().setThreadCount(0);
}

// A document given in pieces cut anywhere gives what the whole document gives: read piece by piece
// (no rules; text in brackets running across lines), or gathered and read at its last piece (rules
// may look across the whole document), on one thread and on several. Each document is a batch of its
// own in both runs, as a document in pieces always is.
TEST(Threads, ADocumentGivenInPiecesGivesWhatTheWholeDocumentGives)
{
    QTemporaryDir dir;
    const std::string lemmaFile = dir.filePath("lemmas.txt").toStdString();
    std::vector<Document> docs = corpus();
    docs.resize(150);
    for (size_t k = 0; k < docs.size(); k += 3) {
        std::string& t = docs[k].text;
        const size_t line = t.find("\r\n");
        if (line != std::string::npos && line + 2 < t.size())
            t = t.substr(0, line / 2) + " [" + t.substr(line / 2, t.size() - line / 2 - 1) + "] tail\r\n";
    }
    BatchReader::setBatchBytes(1);
    // The last: the pieces written into the instance's room, as UTF-8 and as UTF-16.
    for (const RunOptions& pieces :
        { RunOptions { 7, true, false, false, {} }, RunOptions { 40, false, true, false, {} },
            RunOptions { 7, true, false, true, {} }, RunOptions { 7, true, false, false, {}, true } }) {
        RunOptions whole = pieces;
        whole.pieceBytes = 0;
        whole.inRoom = false;
        whole.utf16 = false;
        const Results expected = run(1, docs, lemmaFile, whole);
        for (int threads : { 1, 3 }) {
            RunOptions compared = pieces;
            compared.against = &expected;
            const Results got = run(threads, docs, lemmaFile, compared);
            ASSERT_EQ(got.difference(), "") << threads << " threads, rules " << pieces.rules << ", in room "
                                            << pieces.inRoom << ", UTF-16 " << pieces.utf16;
        }
    }
    BatchReader::setBatchBytes(0);
    WorkerPool::instance().setThreadCount(0);
}

// A text given as UTF-16 reads as the UTF-8 the program's strings give: it ends at its first zero unit,
// a surrogate that is not half of a pair is '?', a pair is one character; the words, their counts and
// the tokens of each document are those of the UTF-8 given as text, with the units made UTF-8 on the
// caller's thread (one thread) or on the worker threads (three, counts read at the end).
TEST(Threads, TextsGivenAsUtf16ReadAsTheirUtf8)
{
    const struct {
        std::u16string units;
        std::string utf8;
    } cases[] = {
        { u"plain words here", "plain words here" },
        { std::u16string(u"before nul\0after nul", 20), "before nul" },
        { std::u16string(u"\0hidden", 7), "" },
        { u"lone \xD800 high and \xDC00 low", "lone ? high and ? low" },
        { u"pair \xD835\xDC00x end", "pair \xF0\x9D\x90\x80x end" },
        { u"caf\u00E9 cafe\u0301 \u00FCber na\u00EFve",
            "caf\xC3\xA9 cafe\xCC\x81 \xC3\xBC"
            "ber na\xC3\xAFve" },
        { u"\u4E2D\u6587 \u0627\u0644\u0639\u0631\u0628\u064A\u0629",
            "\xE4\xB8\xAD\xE6\x96\x87 \xD8\xA7\xD9\x84\xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A\xD8\xA9" },
        { std::u16string(100, u'a') + u" " + std::u16string(70, u'b') + u"\u00E9 end",
            std::string(100, 'a') + " " + std::string(70, 'b') + "\xC3\xA9 end" },
    };
    const auto read = [&](int threads, bool units) {
        WorkerPool::instance().setThreadCount(threads);
        ContentAnalysis ca;
        ca.beginUpdate();
        std::vector<uint32_t> counts;
        for (int round = 0; round < 50; ++round)
            for (const auto& c : cases) {
                if (units)
                    give16(ca, c.units, 1, 1, false);
                else
                    ca.processText(c.utf8, 1, 1);
                if (round == 0 && !units)
                    counts.push_back(ca.tokensInDocument());
            }
        ca.endUpdate();
        return std::make_tuple(
            ca.tokensGiven(), ca.results().leftovers(), ca.results().counters().leftoverTokens, counts);
    };
    const auto expected = read(1, false);
    EXPECT_GT(std::get<0>(expected), 50u * 20);
    for (int threads : { 1, 3 })
        EXPECT_EQ(read(threads, true),
            std::make_tuple(
                std::get<0>(expected), std::get<1>(expected), std::get<2>(expected), std::vector<uint32_t>()))
            << threads;
    // Each document's count, read after it, on three threads.
    WorkerPool::instance().setThreadCount(3);
    ContentAnalysis ca;
    ca.beginUpdate();
    for (size_t k = 0; k < std::size(cases); ++k) {
        give16(ca, cases[k].units, 1, 1, false);
        EXPECT_EQ(ca.tokensInDocument(), std::get<3>(expected)[k]) << k;
    }
    ca.endUpdate();
    WorkerPool::instance().setThreadCount(0);
}

// The memory a document given in pieces needs is that of a piece and the document's store, not of
// the whole text and the arrays made for it.
TEST(Threads, AHugeDocumentGivenInPiecesNeedsLessMemoryThanItsText)
{
    std::mt19937 rng(5);
    std::vector<std::string> vocabulary(5000);
    for (std::string& w : vocabulary)
        for (int k = 0, n = 6 + static_cast<int>(rng() % 6); k < n; ++k)
            w += static_cast<char>('a' + rng() % 26);
    std::string text;
    const size_t size = size_t(32) << 20;
    text.reserve(size + 200);
    while (text.size() < size)
        for (int w = 0; w < 12; ++w)
            text += vocabulary[rng() % vocabulary.size()] + (w == 11 ? ".\n" : " ");
    if (!resetPeakMemory())
        GTEST_SKIP() << "the peak memory of the process cannot be reset here";
    const double before = memoryOf("VmRSS:");
    for (int threads : { 1, 4 }) {
        WorkerPool::instance().setThreadCount(threads);
        ContentAnalysis ca;
        ca.beginUpdate();
        const size_t piece = size_t(1) << 20;
        for (size_t at = 0; at < text.size(); at += piece)
            ca.processText(std::string_view(text).substr(at, piece), 1, 1, at + piece < text.size());
        ca.endUpdate();
        EXPECT_EQ(ca.results().counters().tokens, ca.tokensInDocument());
        EXPECT_GT(ca.tokensInDocument(), size / 10);
    }
    const double added = memoryOf("VmHWM:") - before;
    EXPECT_LT(added, 0.8 * static_cast<double>(size)) << added / 1e6 << " MB for " << size / 1e6 << " MB of text";
    WorkerPool::instance().setThreadCount(0);
}

// What a child process running one measurement writes on its standard error: "memory added: <bytes>".
class ReportedMemory : public ::testing::MatcherInterface<const std::string&>
{
public:
    explicit ReportedMemory(double& out)
        : m_out(out)
    {
    }
    bool MatchAndExplain(const std::string& err, ::testing::MatchResultListener* listener) const override
    {
        const size_t at = err.find("memory added: ");
        if (at == std::string::npos) {
            *listener << "no figure in: " << err;
            return false;
        }
        m_out = std::atof(err.c_str() + at + 14);
        return true;
    }
    void DescribeTo(std::ostream* os) const override { *os << "reports the memory added"; }

private:
    double& m_out;
};

// The peak memory one run over 32 MB of ordinary documents adds with this many threads, in bytes.
double memoryAddedByOneRun(int threads)
{
    std::mt19937 rng(11);
    std::vector<std::string> vocabulary(30000);
    for (std::string& w : vocabulary)
        for (int k = 0, n = 3 + static_cast<int>(rng() % 12); k < n; ++k)
            w += static_cast<char>('a' + rng() % 26);
    // Word ranks follow a Zipf-like law, as in real text; documents of 8 to 200 KB.
    std::vector<std::string> docs;
    size_t size = 0;
    while (size < (size_t(32) << 20)) {
        std::string d;
        const size_t length = 8000 + rng() % 192000;
        while (d.size() < length) {
            const double u = std::generate_canonical<double, 32>(rng);
            const auto rank = static_cast<size_t>(std::pow(double(vocabulary.size()), u)) - 1;
            d += vocabulary[std::min(rank, vocabulary.size() - 1)];
            d += rng() % 14 == 0 ? ".\n" : " ";
        }
        size += d.size();
        docs.push_back(std::move(d));
    }
    resetPeakMemory();
    const double before = memoryOf("VmRSS:");
    WorkerPool::instance().setThreadCount(threads);
    {
        ContentAnalysis ca;
        ca.beginUpdate();
        for (size_t i = 0; i < docs.size(); ++i)
            ca.processText(docs[i], static_cast<uint32_t>(i + 1), 1);
        ca.endUpdate();
        if (ca.results().counters().tokens <= size / 10)
            return -1;
    }
    return memoryOf("VmHWM:") - before;
}

// Eight threads reading ordinary documents hold little more than one thread does: the threads share
// one table of forms and one allocator arena, and give back the arrays of a long document. With a
// form cache and an arena a thread, and the arrays of each thread's longest document kept, every
// thread added some 8 MB at 50 MB of text. Each thread count is measured in a process of its own
// (this test run again alone), so that neither what earlier tests left allocated nor the other
// measurement's freed memory, which the allocator hands out again without the process growing,
// changes the figure.
// What a further thread must hold here (batches of 512 KB, documents of up to 200 KB, about 9.6
// bytes a word, 30,000 words): the text of the batch it reads and of one waiting for it (2 x about
// 600 KB), the arrays of its longest document (26 bytes a token x 21,000 tokens: 0.55 MB), what its
// batch gives the merge (about 60 bytes for each of some 12,000 forms met in a batch: 0.72 MB, and
// the token stream, 0.14 MB), and its numbers of the forms by table slot and of the types (4 bytes x
// 65,536 slots and 8 bytes x 30,000 types: 0.5 MB): about 3.1 MB. The threads also share the batches
// that wait for a thread to take them, so that none waits for the caller to fill its next one: two
// at eight threads, each with its text and, once read, its result (2 x 1.6 MB over 7 threads: about
// 0.45 MB a thread). Batches read ahead of one a thread is still reading wait for their merge, up to
// two a thread, so that the other threads go on reading meanwhile: when the system put a thread to
// sleep in the middle of its batch (as a loaded machine does), up to that many results are held at
// once (some 1.6 MB each).
// On eight threads the peak also depends on how the threads happened to run (how many batches were
// read and waiting for their merge at that moment): on a loaded machine one run's figure differs from
// the next by up to 0.45 MB a thread (3.1 to 3.6 MB over fourteen runs of one build, and still above
// 3.5 MB now and then with the smaller of two runs taken, under two test programs at once). Eight
// threads are measured twice and the smaller figure taken, and the bound is 6 MB: above what a
// thread must hold plus that spread and the results read ahead on a loaded machine (5.2 to 5.3 MB a
// thread in two runs of three under a load of 30 on eight cores), and below the 8 MB a thread this
// test was written for, so that a thread keeping memory of its own again fails every time and the
// machine's load does not.
TEST(Threads, EightThreadsNeedLittleMoreMemoryThanOne)
{
    if (!resetPeakMemory())
        GTEST_SKIP() << "the peak memory of the process cannot be reset here";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    double added[3] = { -1, -1, -1 };
    for (const int run : { 0, 1, 2 }) {
        const int threads = run == 0 ? 1 : 8;
        SCOPED_TRACE(threads);
        EXPECT_EXIT(
            {
                const double bytes = memoryAddedByOneRun(threads);
                std::fprintf(stderr, "memory added: %.0f\n", bytes);
                std::fflush(stderr);
                std::_Exit(bytes >= 0 ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), ::testing::MakeMatcher(new ReportedMemory(added[run])));
    }
    ASSERT_GT(added[0], 0);
    ASSERT_GT(added[1], 0);
    ASSERT_GT(added[2], 0);
    added[1] = std::min(added[1], added[2]);
    const double perThread = (added[1] - added[0]) / 7;
    EXPECT_LT(perThread, 6e6) << added[0] / 1e6 << " MB on one thread, " << added[1] / 1e6 << " MB on eight";
}

} // namespace
