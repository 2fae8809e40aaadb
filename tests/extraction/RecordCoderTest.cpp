// The lexical database's record coding: arithmetic streams of every model round-trip and have the stored
// length the reader expects, and the token table expands what it compressed.
#include "extraction/lexicon/RecordCoder.h"

#include <gtest/gtest.h>

#include <random>

using namespace vx;

namespace
{

// The counts of every model row descend strictly to 0, so each symbol can be coded.
TEST(RecordCoder, ModelsGiveEverySymbolACount)
{
    for (const FrequencyModel* m : { &pointerTypeModel(), &wordNumberModel(), &countModel(), &characterModel() }) {
        for (int r = 0; r < m->rows; ++r) {
            const uint16_t* q = m->row(r);
            EXPECT_EQ(q[m->symbols], 0);
            for (int s = 0; s < m->symbols; ++s)
                EXPECT_GT(q[s], q[s + 1]) << "model of " << m->symbols << " symbols, row " << r << ", symbol " << s;
        }
    }
}

// Random symbol streams of every model: decoded as coded, and the reader's coded length is the stored
// length floor((doublings + 2) / 8) + 1, whose last byte is 0 when the bits end on a byte boundary.
// (The encoder's doublings() is there for this check of the length rule.)
TEST(RecordCoder, RandomStreamsRoundTripWithTheirStoredLength)
{
    std::mt19937 rng(38);
    struct Case {
        const FrequencyModel* model;
        int firstContext;
        int end;
    };
    const Case cases[] = { { &pointerTypeModel(), 12, 12 }, { &wordNumberModel(), 0, -1 }, { &countModel(), 0, 0 },
        { &characterModel(), 0, 0 } };
    int boundaryStreams = 0;
    for (const Case& c : cases) {
        for (int round = 0; round < 400; ++round) {
            const int n = std::uniform_int_distribution<int>(0, round % 50 == 0 ? 400 : 30)(rng);
            QByteArray input(1, char(c.firstContext));
            while (input.size() <= n) {
                const int s = std::uniform_int_distribution<int>(0, c.model->symbols - 1)(rng);
                if (s != c.end)
                    input.append(char(s));
            }
            ArithEncoder enc;
            for (qsizetype i = 1; i < input.size(); ++i)
                enc.encode(*c.model, c.model->rows > 1 ? uchar(input[i - 1]) : 0, uchar(input[i]));
            if (c.end >= 0)
                enc.encode(*c.model, c.model->rows > 1 ? uchar(input.back()) : 0, c.end);
            const qint64 doublings = enc.doublings();
            const QByteArray coded = enc.finish();
            ASSERT_EQ(coded.size(), (doublings + 2) / 8 + 1);
            if ((doublings + 2) % 8 == 0) {
                ++boundaryStreams;
                EXPECT_EQ(coded.back(), '\0');
            }
            qsizetype used = -1;
            const QByteArray decoded = decodeStream(coded.constData(), coded.size(), *c.model, c.firstContext,
                c.end, c.end, c.end >= 0 ? 1 << 20 : n);
            EXPECT_EQ(decoded, input.mid(1)) << "model of " << c.model->symbols << " symbols, round " << round;
            decodeStream(coded.constData(), coded.size(), *c.model, c.firstContext, c.end, c.end,
                c.end >= 0 ? 1 << 20 : n, &used);
            EXPECT_EQ(used, coded.size());
        }
    }
    EXPECT_GT(boundaryStreams, 0);
}

TEST(RecordCoder, PointerBlocksAndCountBlocksRoundTrip)
{
    std::mt19937 rng(7);
    for (int round = 0; round < 300; ++round) {
        PointerBlock block;
        const int n = round == 0 ? 0 : std::uniform_int_distribution<int>(0, 60)(rng);
        for (int i = 0; i < n; ++i) {
            block.types << std::uniform_int_distribution<int>(0, 11)(rng);
            block.wordNumbers << std::uniform_int_distribution<int>(0, 27)(rng)
                              << std::uniform_int_distribution<int>(0, 27)(rng);
        }
        // A record continues after the block: the reader finds it by the coded length.
        const QByteArray coded = encodePointerBlock(block);
        const QByteArray record = coded + QByteArray("\x01\x02\x03 rest", 8);
        qsizetype used = 0;
        const PointerBlock back = decodePointerBlock(record.constData(), record.size(), 1365, &used);
        EXPECT_EQ(back.types, block.types);
        EXPECT_EQ(back.wordNumbers, block.wordNumbers);
        EXPECT_EQ(used, coded.size());

        QList<int> counts;
        const int m = std::uniform_int_distribution<int>(1, 40)(rng);
        for (int i = 0; i < m; ++i)
            counts << (i % 5 == 0 ? std::uniform_int_distribution<int>(1, 128)(rng) : 1);
        const QByteArray c = encodeCounts(counts);
        EXPECT_EQ(decodeCounts(c.constData(), c.size(), 1000, &used), counts);
        EXPECT_EQ(used, c.size());
    }
    EXPECT_THROW(encodeCounts({ 0 }), std::invalid_argument); // 0 ends the block
}

TEST(RecordCoder, WordKeys)
{
    // A word whose normalized form is empty still has a key: the end symbol alone.
    const QByteArray end = encodeKeyText(QByteArray());
    EXPECT_EQ(WordKey(QStringLiteral("'-'")), uint16_t(uchar(end[0]) + 256 * (end.size() > 1 ? uchar(end[1]) : 0)));
    // Spellings that differ only in case, accents or punctuation share one key.
    EXPECT_EQ(WordKey(QStringLiteral("café")), WordKey(QStringLiteral("CAFE")));
    EXPECT_EQ(WordKey(QStringLiteral("rock 'n' roll")), WordKey(QStringLiteral("ROCKNROLL")));
    EXPECT_NE(WordKey(QStringLiteral("house")), WordKey(QStringLiteral("zebra")));
}

TEST(RecordCoder, TokenTable)
{
    TokenTable t;
    EXPECT_EQ(t.compress("a/b"), QByteArray("a/b")); // an empty table leaves texts alone
    EXPECT_EQ(t.expand(QByteArray("a/b\0zz", 6)), QByteArray("a/b"));
    t.add(0x01, " of the ");
    t.add(0xF5, "ing");
    t.add(0xF6, "tion");
    // "/" before a code byte yields the byte itself, not its expansion.
    EXPECT_EQ(t.expand(QByteArray("x/\xF5y\xF5", 5)), QByteArray("x\xF5ying"));

    QByteArray saved;
    t.save(saved);
    TokenTable loaded;
    ASSERT_EQ(loaded.load(saved.constData(), saved.size()), saved.size());
    EXPECT_EQ(loaded.codes(), t.codes());
    TokenTable damaged;
    EXPECT_EQ(damaged.load(saved.constData(), saved.size() - 1), -1);
    EXPECT_TRUE(damaged.isEmpty());

    std::mt19937 rng(3);
    const char alphabet[] = "ab /ingto \xF5\x01\xF6hef";
    for (int round = 0; round < 500; ++round) {
        QByteArray text;
        const int n = std::uniform_int_distribution<int>(0, 40)(rng);
        for (int i = 0; i < n; ++i)
            text.append(alphabet[std::uniform_int_distribution<int>(0, sizeof alphabet - 2)(rng)]);
        text += " of the rationing";
        const QByteArray coded = loaded.compress(text);
        EXPECT_EQ(loaded.expand(coded), text);
        EXPECT_LE(coded.size(), 2 * text.size());
    }
    EXPECT_LT(loaded.compress(" of the rationing").size(), 8);
}

} // namespace
