// The package writer read back by the package reader; the built "American.wth" against mythes-en-us read
// by a short Python reader; Hunspell dictionaries written out, every word accepted by Hunspell itself.
#include "extraction/lexicon/AffixExpander.h"
#include "extraction/lexicon/ThesaurusPackage.h"
#include "extraction/lexicon/ThesaurusPackageWriter.h"

#include "common/environment/ProgramState.h"
#include "data/window/SpellChecker.h"

#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

QStringList lines(const QString& crlfText)
{
    return crlfText.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

TEST(ThesaurusPackageWriter, WritesWhatTheReaderReads)
{
    QTemporaryDir dir;
    ThesaurusPackageWriter w;
    w.addLemma("run", { "run", "runs", "running", "ran" });
    w.addLemma("sprint", { "sprint", "sprints" });
    w.addLemma("été", { "été", "étés" });
    w.addSynonyms("run", { "sprint", "dash" });
    w.addSynonyms("sprint", { "run" });
    w.addSynonyms("été", { "saison" });
    // "run" shares "r" with "ran": the stem is one letter.
    EXPECT_TRUE(QString::fromUtf8(w.flexText()).contains("run\t1\r\n\tun\r\n\tuns\r\n\tunning\r\n\tan\r\n"));
    EXPECT_EQ(w.indexWords(), (QStringList { "DASH", "RUN", "SAISON", "SPRINT", "ÉTÉ" }));
    const QString path = dir.filePath("Small.wth");
    w.write(path);

    const QString data = dir.filePath("data");
    QDir().mkpath(data);
    {
        ThesaurusPackage p(path, data);
        EXPECT_TRUE(p.reports().isEmpty()) << p.reports().join('\n').toStdString();
        EXPECT_EQ(p.GetLemma("ran"), "RUN");
        EXPECT_EQ(p.GetForms("run"), "run\r\nRAN\r\nRUN\r\nRUNNING\r\nRUNS");
        EXPECT_EQ(p.GetSynonyms("Run"), "SPRINT\r\nDASH\r\n");
        EXPECT_EQ(p.GetSynonyms("dash"), ""); // only a synonym: an empty record
        EXPECT_EQ(lines(p.GetSynonymsAndForms("run")), (QStringList { "DASH", "SPRINT", "SPRINTS" }));
        EXPECT_EQ(p.GetLemma("ÉTÉS"), "ÉTÉ");
        EXPECT_EQ(p.GetSynonyms("été"), "SAISON\r\n");
    }
    EXPECT_TRUE(QDir(data).entryList(QDir::Files).isEmpty());

    // 16-bit word numbers: 65,535 index words are refused, nothing is written.
    ThesaurusPackageWriter big;
    QStringList many;
    for (int i = 0; i < 0xFFFF; ++i)
        many << QStringLiteral("w%1").arg(i);
    big.addSynonyms("x", many);
    EXPECT_THROW(big.write(dir.filePath("Big.wth")), PackageWriteError);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("Big.wth")));
}

TEST(AffixExpander, WritesOutStemsAsHunspellReadsThem)
{
    // A table of small dictionaries: single-letter and long flags, a needed affix, a crossed prefix.
    struct Case {
        QStringList aff, dic;
        QList<QStringList> expected;
    };
    const QList<Case> cases {
        { { "SET UTF-8", "PFX U Y 1", "PFX U 0 un .", "SFX S Y 2", "SFX S y ies [^aeiou]y", "SFX S 0 s [^y]",
              "SFX D N 1", "SFX D 0 ed [^e]" },
            { "3", "happy/U", "berry/S", "walk/USD" },
            { { "happy", "unhappy" }, { "berry", "berries" }, { "walk", "unwalk", "walks", "unwalks", "walked" } } },
        { { "FLAG long", "NEEDAFFIX ()", "SFX a0 Y 2", "SFX a0 er er/n'd' er po:infi", "SFX a0 er ons er" },
            { "1", "aimer/a0() po:v1" }, { { "aimer", "aimons" } } },
    };
    for (const Case& c : cases) {
        AffixExpander e;
        ASSERT_TRUE(e.parseAffixes(c.aff));
        const QList<StemForms> got = e.expandLines(c.dic);
        ASSERT_EQ(got.size(), c.expected.size());
        for (qsizetype i = 0; i < got.size(); ++i)
            EXPECT_EQ(got[i].forms, c.expected[i]) << got[i].stem.toStdString();
    }

    // The American dictionary written out: every word beginning with a few stems is a word for Hunspell.
    const QString dic = "/usr/share/hunspell/en_US.dic";
    if (!QFileInfo::exists(dic))
        GTEST_SKIP() << "hunspell-en-us is not installed";
    const ProgramState program;
    SpellChecker hunspell(program);
    ASSERT_TRUE(hunspell.addDictionary("/usr/share/hunspell/en_US.aff", dic));
    for (const QString stem : { "walk", "happ", "agree", "run" }) {
        const QStringList words = GetPrefixWords(dic, stem);
        ASSERT_FALSE(words.isEmpty()) << stem.toStdString();
        for (const QString& w : words) {
            EXPECT_TRUE(w.startsWith(stem.toUpper()));
            EXPECT_TRUE(hunspell.isCorrect(w.toLower()) || hunspell.isCorrect(w)) << w.toStdString();
        }
    }
    const QStringList walk = GetPrefixWords(dic, "walk");
    for (const char* w : { "WALK", "WALKED", "WALKING", "WALKS", "WALKER", "WALKERS" })
        EXPECT_TRUE(walk.contains(w)) << w;
}

// The package the build writes, against mythes-en-us read by Python: the synonyms the package keeps
// (single words of the American dictionary) and, with GetSynonymsAndForms, every form of each.
TEST(AmericanPackage, SynonymsAreThoseOfMythesWithTheirForms)
{
    const QString package = vxtest::binaryPath("src/app/Proof/American.wth");
    if (!QFileInfo::exists(package) || !QFileInfo::exists("/usr/share/mythes/th_en_US_v2.dat"))
        GTEST_SKIP() << "American.wth is written by the build (target verbarix_packages)";
    // "increase" is no stem of the American dictionary (in- + crease): the package leaves it out.
    const QStringList words { "fast", "house", "agreement", "run", "happy", "increase", "bank", "reduce" };
    const vxtest::ProcessResult r = vxtest::runPython(QStringLiteral(R"py(
import json, re, sys
stems = set()
with open("/usr/share/hunspell/en_US.dic", encoding="utf-8") as f:
    next(f)
    for line in f:
        stems.add(line.split("/")[0].split()[0] if line.strip() else "")
letters = re.compile(r"^[a-z]+$")
wanted = set(sys.argv[1].split(","))
out = {}
with open("/usr/share/mythes/th_en_US_v2.dat", encoding="utf-8") as f:
    next(f)
    for head in f:
        word, n = head.rstrip("\n").rsplit("|", 1)
        terms = []
        for _ in range(int(n)):
            terms += next(f).rstrip("\n").split("|")[1:]
        if word not in wanted:
            continue
        if word not in stems:  # the package keeps head words that are stems of the dictionary
            out[word] = []
            continue
        syns = []
        for t in terms:
            if t.endswith("(antonym)"):
                continue
            t = re.sub(r"\s*\([^()]*\)$", "", t)
            if t != word and letters.match(t) and t in stems and t.upper() not in syns:
                syns.append(t.upper())
        out[word] = syns
print(json.dumps(out))
)py"),
        { words.join(u',') });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject expected = QJsonDocument::fromJson(r.out.toUtf8()).object();
    QTemporaryDir dir;
    ThesaurusPackage p(package, dir.path());
    for (const QString& w : words) {
        QStringList want;
        for (const QJsonValue& v : expected[w].toArray())
            want << v.toString();
        EXPECT_EQ(want.isEmpty(), w == "increase") << w.toStdString();
        const QStringList got = lines(p.GetSynonyms(w));
        EXPECT_EQ(QSet<QString>(got.begin(), got.end()), QSet<QString>(want.begin(), want.end())) << w.toStdString();
        // With forms: the synonyms and every form of each, sorted, each once.
        QStringList withForms;
        for (const QString& s : want)
            withForms += lines(p.GetForms(s));
        withForms.sort(Qt::CaseInsensitive);
        withForms.removeDuplicates();
        EXPECT_EQ(lines(p.GetSynonymsAndForms(w)), withForms) << w.toStdString();
    }
    // Forms come from WordNet's exception lists as well as the rules.
    EXPECT_TRUE(lines(p.GetForms("run")).contains("RAN"));
    EXPECT_TRUE(lines(p.GetForms("house")).contains("HOUSES"));
    EXPECT_TRUE(lines(p.GetLemma("running")).contains("RUN")); // also a lemma of its own (the noun)
}

} // namespace
