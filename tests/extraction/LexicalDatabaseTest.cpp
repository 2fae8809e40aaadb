// The lexical database: a small written file read back (keys shared by spellings, sets met twice given
// once, damaged files refused), and the database written from Debian's wordnet-base checked against
// python3-nltk reading the same files: glosses by part of speech, synonyms, antonyms and the base forms
// under which inflected words find entries.
#include "extraction/lexicon/LexicalDatabase.h"
#include "SmallLexicon.h"
#include "extraction/lexicon/WordNetImport.h"

#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

using namespace vx;
using vxtest::smallLexicon;

namespace
{

const QString kWordNet = QStringLiteral("/usr/share/wordnet");

TEST(LexicalDatabase, SmallFileReadsBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Lexd.LX3");
    smallLexicon().write(path);

    LexicalDatabase db;
    db.setFileName(path);
    db.lookupWord("houses");
    ASSERT_EQ(db.lookup().selected.size(), 1);
    const Synset& s = *db.lookup().selected[0];
    EXPECT_EQ(s.position, 0); // a set at position 0 belongs to the first section
    EXPECT_EQ(s.section, kNoun);
    EXPECT_EQ(s.keyWord, "house");
    EXPECT_EQ(s.category, "noun.artifact");
    EXPECT_EQ(s.furtherLines, QStringList { "they built a house" });
    EXPECT_EQ(s.kind, kPlural);
    EXPECT_EQ(db.synonyms(), (QStringList { "homes", "John*" })); // a name has no plural
    // Hypernyms are not inflected like the query; derived forms would be.
    EXPECT_EQ(db.relatedWordsOfType(2), QStringList { "building" });

    // Spellings that differ only in case and accents share a key: the exact one first, the section
    // "Other" first among them.
    db.lookupWord("Cafe");
    ASSERT_EQ(db.lookup().selected.size(), 2);
    EXPECT_EQ(db.lookup().selected[0]->section, kOtherSection);
    EXPECT_EQ(db.lookup().selected[1]->keyWord, QString("café"));
    EXPECT_EQ(db.synonyms(), QStringList { "coffee shop" });
    EXPECT_EQ(FlagsToText(db.lookup().synonyms[0].flags), "B");

    // Two index words of one set give it once; antonyms by word, related words by set.
    db.lookupWord("quick");
    ASSERT_EQ(db.lookup().selected.size(), 1);
    EXPECT_EQ(db.relatedWordsOfType(kAntonymPointer), QStringList {}); // the antonym belongs to "fast"
    db.lookupWord("fast");
    EXPECT_EQ(db.relatedWordsOfType(kAntonymPointer), QStringList { "slow" });
    EXPECT_EQ(db.relatedWordsOfType(6), (QStringList { "home", "house", "John" }));
    EXPECT_EQ(db.relatedWords({ 6, kSynonymRequest }), (QStringList { "home", "house", "John", "quick" }));
    EXPECT_EQ(db.relatedWordsOfType(kSynonymRequest), QStringList { "quick" });

    db.lookupWord("nothing");
    EXPECT_TRUE(db.lookup().found.isEmpty());
    EXPECT_THROW(db.sectionOfPointer(0xFFFFFF), LexiconError);
}

TEST(LexicalDatabase, DamagedFilesAreRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Lexd.LX3");
    smallLexicon().write(path);
    const QByteArray good = vxtest::readFile(path);

    LexicalDatabase missing;
    missing.setFileName(dir.filePath("none.LX3"));
    EXPECT_THROW(missing.lookupWord("house"), LexiconError);

    // Cut or overwritten files either refuse to load or answer without reading outside their data.
    for (qsizetype cut : { qsizetype(0), qsizetype(10), good.size() / 2, good.size() - 1 }) {
        vxtest::writeFile(path, good.left(cut));
        LexicalDatabase db;
        db.setFileName(path);
        EXPECT_THROW(db.lookupWord("house"), LexiconError) << cut;
    }
    for (qsizetype at = 0; at < good.size() - 44; at += 3) {
        QByteArray bad = good;
        bad[at] = char(~bad[at]);
        vxtest::writeFile(path, bad);
        LexicalDatabase db;
        db.setFileName(path);
        try {
            for (const char* w : { "house", "fast", "café", "John's" }) {
                db.lookupWord(w);
                db.relatedWords({ 0, 2, 6, kSynonymRequest });
            }
        } catch (const LexiconError&) {
        }
    }
    // A record whose key word is missing is an error of its own.
    Synset s;
    s.setText("alpha;beta:gloss");
    EXPECT_THROW(s.selectKeyWord("gamma"), LexiconKeyWordError);
    s.setText("alpha;beta:");
    EXPECT_EQ(s.gloss, "alpha, beta"); // an empty gloss shows the words
}

// The database written from wordnet-base, once per build folder for the tests below (each runs in a
// process of its own): made again when a file of wordnet-base or this test program changes.
class WordNetLexicon : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        QByteArray key = vxtest::fileStamp(QCoreApplication::applicationFilePath());
        for (const QFileInfo& f : QDir(kWordNet).entryInfoList(QDir::Files, QDir::Name))
            key += vxtest::fileStamp(f.filePath());
        path_ = vxtest::madeOncePerBuild(
            QStringLiteral("Lexd.LX3"), key, [](const QString& path) { readWordNet(kWordNet).write(path); });
    }
    // nltk's answers (tests/data/extraction/wordnet_check.py) for every word the tests below ask about:
    // glosses, synonyms and antonyms of kWords, morphy's base forms of kInflected and the sample's words.
    // Reading WordNet takes nltk seconds of processor time, so one run answers all the tests, once per
    // build folder: made again when wordnet-base, the check or the words change.
    static QJsonObject nltk()
    {
        const QByteArray script = vxtest::readFile(vxtest::sourcePath("tests/data/extraction/wordnet_check.py"));
        const QString words = kWords.join(u',');
        const QString inflected = (kInflected + sampleInflected()).join(u',');
        QByteArray key = script + '\n' + words.toUtf8() + '\n' + inflected.toUtf8() + '\n';
        for (const QFileInfo& f : QDir(kWordNet).entryInfoList(QDir::Files, QDir::Name))
            key += vxtest::fileStamp(f.filePath());
        const QString path
            = vxtest::madeOncePerBuild(QStringLiteral("nltk-wordnet.json"), key, [&](const QString& made) {
                  const vxtest::ProcessResult r
                      = vxtest::runPython(QString::fromUtf8(script), { kWordNet, words, inflected });
                  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
                  ASSERT_TRUE(QJsonDocument::fromJson(r.out.toUtf8()).isObject()) << r.out.toStdString();
                  vxtest::writeFile(made, r.out.toUtf8());
              });
        return QJsonDocument::fromJson(vxtest::readFile(path)).object();
    }
    // The 400 most frequent inflected words of the sample project's addresses (written by
    // tests/fixtures/extraction/make_sample_inflected.py).
    static QStringList sampleInflected()
    {
        return QString::fromUtf8(vxtest::readFile(vxtest::sourcePath("tests/fixtures/extraction/sample_inflected.txt")))
            .split(u'\n', Qt::SkipEmptyParts);
    }
    // "abandoned" and "barely" have examples with an attribution after the quotes ("...\"- Liam O'Flaherty").
    static inline const QStringList kWords { "fast", "John", "house", "good", "light", "hot", "increase", "bank",
        "beautiful", "abandoned", "barely" };
    static inline const QStringList kInflected { "houses", "ran", "stopped", "happier", "children", "walked", "baked",
        "studies", "flies", "running", "better", "biggest", "geese", "mice", "wolves", "went", "given", "taking",
        "faster", "largest", "boxes", "churches", "making", "cities", "talks", "hoping", "hopping", "leaves", "axes",
        "saw", "lying", "dying", "travelled", "quizzes", "women", "bought", "thought", "feet", "larger", "dogs" };
    static QStringList lower(QStringList l)
    {
        for (QString& s : l)
            s = s.toLower();
        l.sort();
        l.removeDuplicates();
        return l;
    }
    static QStringList strings(const QJsonValue& v)
    {
        QStringList out;
        for (const QJsonValue& x : v.toArray())
            out << x.toString();
        return out;
    }
    static inline QString path_;
};

TEST_F(WordNetLexicon, GlossesSynonymsAndAntonymsEqualNltk)
{
    const QStringList& words = kWords;
    const QJsonObject expected = nltk()["words"].toObject();
    LexicalDatabase db;
    db.setFileName(path_);
    db.setMorphing(false);
    for (const QString& w : words) {
        const QJsonObject e = expected[w].toObject();
        db.lookupWord(w);
        QMap<int, QStringList> glosses;
        for (const auto& s : db.lookup().selected)
            glosses[s->section] << s->gloss;
        const QJsonObject eg = e["glosses"].toObject();
        EXPECT_EQ(glosses.size(), eg.size()) << w.toStdString();
        for (auto it = eg.begin(); it != eg.end(); ++it) {
            QStringList want = strings(it.value());
            QStringList got = glosses.value(it.key().toInt());
            // Spellings in other case ("John", "john"; "Light") are listed after the exact one by the
            // database; words of one spelling keep WordNet's order of senses.
            if (QStringList { "fast", "good", "hot", "bank" }.contains(w))
                EXPECT_EQ(got, want) << w.toStdString() << " section " << it.key().toStdString();
            want.sort();
            got.sort();
            EXPECT_EQ(got, want) << w.toStdString() << " section " << it.key().toStdString();
        }
        EXPECT_EQ(lower(db.synonyms()), strings(e["synonyms"])) << w.toStdString();
        EXPECT_EQ(lower(db.relatedWordsOfType(kAntonymPointer)), strings(e["antonyms"])) << w.toStdString();
    }
}

TEST_F(WordNetLexicon, InflectedWordsReachTheBaseFormsMorphyFinds)
{
    // Differences the database's own rules cause: a verb that doubles its consonant is not also tried
    // without the doubling (hoping: HOP doubles, so only hope); a set met through two base forms is given
    // once (the verb "ax" is the set of "axe"); plurals in -men reach -man only through the exceptions,
    // and WordNet lists no "women".
    const QMap<QString, QStringList> onlyNltk { { "hoping", { "1 hop" } }, { "axes", { "1 ax" } },
        { "women", { "0 woman" } } };
    const QStringList& inflected = kInflected;
    const QJsonObject expected = nltk()["morphy"].toObject();
    LexicalDatabase db;
    db.setFileName(path_);
    for (const QString& w : inflected) {
        db.lookupWord(w);
        std::set<QString> bases;
        for (const auto& s : db.lookup().found)
            if (NormalizeIndexWord(s->keyWord) != NormalizeIndexWord(w))
                bases.insert(QString::number(s->section) + u' ' + s->keyWord.toLower());
        QStringList want = strings(expected[w]);
        for (const QString& d : onlyNltk.value(w))
            want.removeAll(d);
        EXPECT_EQ(QStringList(bases.begin(), bases.end()), want) << w.toStdString();
    }
}

// The 400 most frequent inflected words of the sample project's addresses (written by
// tests/fixtures/extraction/make_sample_inflected.py): the base forms under which the database finds
// entries are those morphy finds, except where the database's own rules differ, each listed here.
TEST_F(WordNetLexicon, SampleProjectsInflectedWordsReachTheBaseFormsMorphyFinds)
{
    const QStringList inflected = sampleInflected();
    ASSERT_EQ(inflected.size(), 400);
    const QJsonObject expected = nltk()["morphy"].toObject();
    // word -> base forms only morphy reaches ("-"), or only the database ("+"). The database's rules:
    // a verb that doubles its last consonant is not tried without the doubling (hoped: HOP doubles);
    // a verb candidate that is a base of the verb exception list stays only when its exception line
    // holds the word or its form of that kind is the word (BE, WORK: wrought, PROGRAM); one ending is
    // taken off, where this morphy goes on (proceedings, proceeding, proceed; savings, saving, save);
    // "less" is no plural in "-es" of "le"; WordNet's exception list holds no "women".
    const QMap<QString, QStringList> differences {
        { "being", { "-1 be" } },
        { "hoped", { "-1 hop" } },
        { "less", { "-0 le" } },
        { "proceedings", { "-0 proceeding", "-1 proceed" } },
        { "programs", { "-1 program" } },
        { "rates", { "-1 rat" } },
        { "savings", { "-1 save" } },
        { "wages", { "-1 wag" } },
        { "women", { "-0 woman" } },
        { "worked", { "-1 work" } },
    };
    LexicalDatabase db;
    db.setFileName(path_);
    QMap<QString, QStringList> found;
    for (const QString& w : inflected) {
        db.lookupWord(w);
        std::set<QString> bases;
        for (const auto& s : db.lookup().found)
            if (NormalizeIndexWord(s->keyWord) != NormalizeIndexWord(w))
                bases.insert(QString::number(s->section) + u' ' + s->keyWord.toLower());
        const QStringList want = strings(expected[w]);
        QStringList diff;
        for (const QString& b : want)
            if (!bases.count(b))
                diff << u'-' + b;
        for (const QString& b : bases)
            if (!want.contains(b))
                diff << u'+' + b;
        if (!diff.isEmpty())
            found[w] = diff;
    }
    QStringList seen;
    for (auto it = found.begin(); it != found.end(); ++it)
        seen << QStringLiteral("{ \"%1\", { \"%2\" } },").arg(it.key(), it.value().join(QStringLiteral("\", \"")));
    EXPECT_EQ(found, differences) << seen.join(u'\n').toStdString();
}

TEST_F(WordNetLexicon, LookupsOfThePossessiveAndThePlural)
{
    LexicalDatabase db;
    db.setFileName(path_);
    db.lookupWord("John's");
    ASSERT_FALSE(db.lookup().selected.isEmpty());
    EXPECT_EQ(db.lookup().selected[0]->keyWord, "John");

    db.lookupWord("houses");
    const auto& sets = db.lookup().selected;
    const auto firm = std::find_if(
        sets.begin(), sets.end(), [](const auto& s) { return s->section == kNoun && s->wordList().contains("firms"); });
    ASSERT_NE(firm, sets.end());
    EXPECT_EQ((*firm)->keyWord, "house");
    EXPECT_EQ((*firm)->kind, kPlural);
    EXPECT_TRUE(db.synonyms().contains("families"));

    // The morpher's lists come from WordNet's exception files.
    const WordMorpher& m = db.morpher();
    EXPECT_EQ(m.InflectWord("child", kPlural), "children");
    EXPECT_EQ(m.InflectWord("give", kPast), "gave");
    EXPECT_EQ(m.InflectWord("stop", kPresentParticiple), "stopping");
    EXPECT_EQ(m.InflectWord("happy", kComparative), "happier");
    EXPECT_EQ(m.InflectWord("beautiful", kComparative), "more beautiful");
    EXPECT_TRUE(m.IsDoublingVerb("travel"));
}

} // namespace
