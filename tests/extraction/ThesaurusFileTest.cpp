// The "English.Ths" reader: the file the build writes from WordNet, checked against WordNet read by
// Python, and small hand-made files for the record rules (targets, the 90-reference cut, case, damage).
#include "extraction/ThesaurusFile.h"

#include "TestSupport.h"

#include <QBuffer>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <map>

using namespace vx;

namespace
{

QString thesaurusPath()
{
    return vxtest::binaryPath(QStringLiteral("src/app/English.Ths"));
}

// A small thesaurus: words (in sorted order, stored unpacked) with the indexes of their synonyms.
// A reference index of -1 points past the end of the file.
struct Word {
    QByteArray packed;
    std::vector<int> refs;
};

QByteArray makeFile(const std::vector<Word>& words)
{
    QByteArray out("test\x1a\x09\xfe", 7);
    const qsizetype indexAt = out.size();
    out += QByteArray(1352, '\0');
    while (out.size() % 6)
        out += '\0';
    std::vector<qsizetype> pos;
    qsizetype p = out.size();
    for (const Word& w : words) {
        pos.push_back(p);
        p += 6 * ((3 + w.packed.size() + 2 * qsizetype(w.refs.size())) / 6 + 1);
    }
    for (size_t i = 0; i < words.size(); ++i) {
        const Word& w = words[i];
        QByteArray rec;
        rec += char(w.packed.size());
        rec += w.packed;
        rec += char(w.refs.size());
        rec += '\0';
        for (int r : w.refs) {
            const quint16 n = quint16(r < 0 ? 60000 : pos[size_t(r)] / 6);
            rec += char(n & 0xff);
            rec += char(n >> 8);
        }
        while (rec.size() % 6 || rec.size() == 3 + w.packed.size() + 2 * qsizetype(w.refs.size()))
            rec += '\0';
        out += rec;
    }
    // Every index entry starts at the first record: the walk finds any word from there.
    const quint16 first = quint16(pos[0] / 6);
    for (int i = 0; i < 676; ++i) {
        out[indexAt + 2 * i] = char(first & 0xff);
        out[indexAt + 2 * i + 1] = char(first >> 8);
    }
    return out;
}

ThsReader openBytes(const QByteArray& bytes, bool* ok = nullptr)
{
    ThsReader r;
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    const bool opened = r.open(std::move(buffer));
    if (ok)
        *ok = opened;
    return r;
}

} // namespace

TEST(ThesaurusFileTest, GeneratedFileGivesWordNetSynonyms)
{
    ASSERT_TRUE(QFileInfo::exists(thesaurusPath())) << "the build writes " << thesaurusPath().toStdString();
    ThsReader reader;
    ASSERT_TRUE(reader.open(thesaurusPath()));
    const QStringList fast = reader.getSynonyms(QStringLiteral("fast"));
    ASSERT_FALSE(fast.isEmpty());
    EXPECT_LE(fast.size(), ThsReader::kMaxSynonyms);
    for (const QString& s : fast) {
        EXPECT_EQ(s, s.toLower());
        EXPECT_FALSE(s.startsWith(u'['));
    }
    const QStringList capital = reader.getSynonyms(QStringLiteral("Fast"));
    ASSERT_EQ(capital.size(), fast.size());
    for (int i = 0; i < fast.size(); ++i)
        EXPECT_EQ(capital[i].toLower(), fast[i]);
    for (const QString& s : capital)
        EXPECT_TRUE(s[0].isUpper()) << s.toStdString();
    EXPECT_TRUE(reader.getSynonyms(QStringLiteral("FAST")).isEmpty()); // capitals only: never equal
    EXPECT_TRUE(reader.getSynonyms(QStringLiteral("xqzzyv")).isEmpty());
    EXPECT_TRUE(reader.getSynonyms(QStringLiteral("4fast")).isEmpty());
    EXPECT_TRUE(reader.getSynonyms(QString()).isEmpty());

    // Independent check: every synonym is another word of a WordNet synset holding "fast".
    const vxtest::ProcessResult py = vxtest::runPython(QStringLiteral(R"(
import os
words = set()
for pos in ('noun', 'verb', 'adj', 'adv'):
    for line in open('/usr/share/wordnet/data.' + pos, encoding='latin-1'):
        if line.startswith('  '):
            continue
        f = line.split()
        ws = [f[4 + 2 * k].split('(')[0].lower().replace('_', ' ') for k in range(int(f[3], 16))]
        if 'fast' in ws:
            words.update(w for w in ws if w != 'fast')
print('\n'.join(sorted(words)))
)"));
    ASSERT_EQ(py.exitCode, 0) << py.err.toStdString();
    const QStringList wordnet = py.out.split(u'\n', Qt::SkipEmptyParts);
    for (const QString& s : fast)
        EXPECT_TRUE(wordnet.contains(s)) << s.toStdString();
    EXPECT_TRUE(fast.contains(QStringLiteral("firm")) || fast.contains(QStringLiteral("quick")));
}

TEST(ThesaurusFileTest, RecordRules)
{
    // 0 FAST -> QUICK, [TO X] (a target never listed), Quick again, SPEEDY; 1 QUICK; 2 SPEEDY;
    // 3 SWIFT (no references: found only as a target); 4 WIDE -> 100 references to QUICK/SPEEDY
    // alternately; 5 "[TO X" packed with the group byte 143.
    std::vector<Word> words;
    words.push_back({ "FAST", { 1, 5, 1, 2 } });
    words.push_back({ "QUICK", { 0 } });
    words.push_back({ "SPEEDY", { 0 } });
    words.push_back({ "SWIFT", {} });
    std::vector<int> many;
    for (int i = 0; i < 100; ++i)
        many.push_back(i % 2 ? 2 : 1);
    many[95] = 3; // beyond the first 90: never read
    words.push_back({ "WIDE", many });
    words.push_back({ QByteArray("\x8fX", 2), { 0 } });
    // Sorted by unpacked word: "[TO X" sorts after the letters.
    bool ok = false;
    ThsReader r = openBytes(makeFile(words), &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(r.getSynonyms(QStringLiteral("fast")), (QStringList { "quick", "speedy" }));
    EXPECT_EQ(r.getSynonyms(QStringLiteral("Fast")), (QStringList { "Quick", "Speedy" }));
    EXPECT_EQ(r.getSynonyms(QStringLiteral("fAST")), (QStringList { "qUICk", "sPEEdy" }));
    EXPECT_TRUE(r.getSynonyms(QStringLiteral("swift")).isEmpty());
    EXPECT_EQ(r.getSynonyms(QStringLiteral("wide")), (QStringList { "quick", "speedy" }));
    EXPECT_TRUE(r.getSynonyms(QStringLiteral("fastest")).isEmpty());
    EXPECT_TRUE(r.getSynonyms(QStringLiteral("abcdefghijklmnopqrstuvwxyz")).isEmpty());

    EXPECT_EQ(ThsReader::unpackWord(QByteArray("\x80\x81", 2)), QStringLiteral("ATIOTION"));
    EXPECT_EQ(ThsReader::matchCase(QStringLiteral("Ab"), QStringLiteral("XYZ")), QStringLiteral("Xyz"));
}

TEST(ThesaurusFileTest, DamagedFilesGiveNothing)
{
    std::vector<Word> words { { "FAST", { 1, -1 } }, { "QUICK", { 0 } } };
    bool ok = false;
    ThsReader r = openBytes(makeFile(words), &ok);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(r.getSynonyms(QStringLiteral("fast")).isEmpty()); // a reference past the end
    EXPECT_EQ(r.getSynonyms(QStringLiteral("quick")), QStringList { "fast" });

    const QByteArray good = makeFile(words);
    const std::map<std::string, QByteArray> bad {
        { "no banner end", QByteArray("no end of banner") },
        { "wrong signature", QByteArray("x\x1a\x09\xfd", 4) + QByteArray(1352, '\0') },
        { "index cut", good.left(200) },
    };
    for (const auto& [name, bytes] : bad) {
        ThsReader b = openBytes(bytes, &ok);
        EXPECT_FALSE(ok) << name;
        EXPECT_TRUE(b.getSynonyms(QStringLiteral("fast")).isEmpty()) << name;
    }
    // A record cut by the end of the file.
    ThsReader cut = openBytes(good.left(good.size() - 10), &ok);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(cut.getSynonyms(QStringLiteral("quick")).isEmpty());
    ThsReader missing;
    EXPECT_FALSE(missing.open(QStringLiteral("/nonexistent/English.Ths")));
    EXPECT_TRUE(missing.getSynonyms(QStringLiteral("fast")).isEmpty());
}
