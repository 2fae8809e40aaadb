// Norm files and frequency lists: written and read back with their settings line, the settings check,
// and the comparison statistics checked against scipy.
#include "TestSupport.h"

#include "common/strings/StringUtils.h"
#include "engine/lists/FastStringList.h"
#include "engine/options/TextProcessingOptions.h"
#include "mainwindow/WordNorms.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vx;

namespace
{

// Slot 1 holds the frequency. A failed ASSERT leaves this helper and not the test that called it.
void addEntry(FastStringList& list, const QString& word, double frequency)
{
    const int i = list.AddOrUpdate(word, 1, frequency);
    ASSERT_GE(i, 0);
}

TextProcessingOptions normOptions()
{
    TextProcessingOptions o;
    o.CategorizationActive = true;
    o.ExclusionActive = false;
    o.IncludeLevel = 3;
    o.WordCharacters = QStringLiteral("-'");
    o.EmbeddedCharacters = QStringLiteral(".");
    return o;
}

} // namespace

TEST(WordNorms, FilesKeepTheirSettingsLineAndOrder)
{
    QTemporaryDir dir;
    FastStringList list;
    list.setSorted(false);
    addEntry(list, "ZEBRA", 2.5); // a half goes to the even neighbour
    addEntry(list, "apple", 3.5);
    addEntry(list, "Émile", 7);
    const TextProcessingOptions o = normOptions();
    // The total goes into the line without its decimals: 12345.4 is read back as 12345.
    const QString settings = o.GetSettingString(12345.4, "/models/a.wmodel", "3");
    struct Case {
        const char* file;
        bool sorted;
        QStringList entries;
    };
    // The sorted file ignores case, which puts apple before ZEBRA, and has Émile after both. The
    // frequencies are rounded to the even neighbour on the way: 2.5 to 2, 3.5 to 4.
    const Case cases[] = {
        { "n.wnorm", true, { "apple\t4", "ZEBRA\t2", "Émile\t7" } },
        { "f.wfreq", false, { "ZEBRA\t2", "apple\t4", "Émile\t7" } },
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(c.file);
        WriteNormFile(NormFileLines(list, settings, c.sorted), path);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.read(3) == QByteArray("\xEF\xBB\xBF")) << "UTF-8 with a byte-order mark";
        QStringList lines;
        LoadUnicodeStrings(lines, path);
        EXPECT_EQ(lines.mid(1), c.entries) << c.file;
        // The same flag tells the reader which kind of file it gets: true for norms, false for a
        // frequency list.
        const ReferenceFile ref = ReadReferenceFile(path, c.sorted);
        ASSERT_EQ(ref.settings.size(), 15);
        EXPECT_EQ(ref.settings, settings.split('\t'));
        EXPECT_EQ(ref.total, 12345.0);
        EXPECT_FALSE(ref.totalMissing);
        EXPECT_EQ(ref.count("apple"), 4);
        // Read back with the same settings, nothing differs.
        const SettingsCheck check = CompareReferenceSettings(ref, o, { "/models/a.wmodel" });
        EXPECT_TRUE(check.differences.isEmpty()) << check.differences.join('\n').toStdString();
        EXPECT_TRUE(check.levelMatches);
    }
}

TEST(WordNorms, SettingsDifferencesAreNamed)
{
    const TextProcessingOptions saved = normOptions();
    ReferenceFile ref = ParseReferenceLines({ saved.GetSettingString(1000, "/m/a.wmodel", "1") }, true);
    TextProcessingOptions now = normOptions();
    // Three options and the model path differ, which makes the four differences expected below.
    now.IncludeLevel = 2;
    now.CaseSensitive = true;
    now.WordCharacters = QString();
    const SettingsCheck check = CompareReferenceSettings(ref, now, { "/m/b.wmodel" });
    EXPECT_FALSE(check.levelMatches);
    // The texts quote what the norms were saved with, level 3 and case ignored, and not the
    // present level 2 with case respected. The dictionary line gives both paths, the saved one
    // first.
    EXPECT_EQ(check.differences,
        (QStringList { "Dictionary used for those norms: /m/a.wmodel /m/b.wmodel", "   Level of analysis different (Level=3)",
            "Case sensitive: False", "Valid characters used in norm files: -'" }));
    const QString warning = SettingsWarning(check, ref);
    EXPECT_TRUE(warning.startsWith("*** WARNING - DICTIONARY SETTINGS DIFFERS ***\n\n"));
    EXPECT_FALSE(warning.contains("10,000,000"));
    // Without a readable total the fallback is used and named.
    QStringList fields = saved.GetSettingString(1000, "/m/a.wmodel", "1").split('\t');
    // Field 9, counted from 0, holds the reference total; n/a cannot be read as a number.
    fields[9] = "n/a";
    ref = ParseReferenceLines({ fields.join('\t'), "WORD\t5" }, true);
    EXPECT_TRUE(ref.totalMissing);
    EXPECT_EQ(ref.total, kFallbackReferenceTotal);
    // Settings and model are those of the norms here, so the warning's mention of the fallback
    // does not depend on any other difference.
    EXPECT_TRUE(SettingsWarning(CompareReferenceSettings(ref, saved, { "/m/a.wmodel" }), ref).contains("10,000,000"));
}

TEST(WordNorms, StatisticsEqualScipy)
{
    if (!vxtest::pythonHasModule(QStringLiteral("scipy")))
        GTEST_SKIP() << "python3-scipy is not installed";
    struct Case {
        double f, c, total, n;
    };
    // f observed, c reference count out of total, n words of the current run.
    const Case cases[] = { { 30, 20, 10000, 10000 }, { 7, 120, 500000, 20000 }, { 0, 3, 1000, 5000 },
        { 1500, 1, 10000000, 80000 }, { 45, 45, 90000, 90000 }, { 12, 40, 2000, 1000 } };
    QString input;
    QList<ComparisonCells> ours;
    for (const Case& c : cases) {
        input += QStringLiteral("%1 %2 %3 %4\n").arg(c.f).arg(c.c).arg(c.total, 0, 'f', 0).arg(c.n);
        // One line of input and one result for each case, in the same order, so that they can be
        // compared by index.
        ours << CompareToReference(c.f, c.c, c.total, c.n, false);
    }
    // p is the word's share in the reference and e the frequency expected in n words. For the
    // first case p is 20/10000 = 0.002 and e is 20, so 30 deviates by 50.0%. z moves the observed
    // value half a unit towards e: (30 - 0.5 - 20) / sqrt(19.96) = 2.13. In the fifth case f
    // equals e, and z is set to 0, as the half unit would otherwise give a negative value.
    const QString script = QStringLiteral(R"(
import sys, math
from scipy.stats import norm
for line in sys.argv[1].splitlines():
    f, c, total, n = map(float, line.split())
    p = c / total
    e = p * n
    if abs(f - e) < 0.00001: z = 0.0
    elif f >= e: z = (f - 0.5 - e) / math.sqrt(n * p * (1 - p))
    else: z = (f + 0.5 - e) / math.sqrt(n * p * (1 - p))
    print('%.1f|%.1f%%|%.2f|%.3f' % (e, (f - e) / e * 100, z, 2 * norm.sf(abs(z))))
)");
    const vxtest::ProcessResult r = vxtest::runPython(script, { input });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    // Must hold before the loop, which indexes both lists by the same i.
    ASSERT_EQ(lines.size(), ours.size());
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList py = lines[i].split('|');
        const ComparisonCells& c = ours[i];
        EXPECT_EQ((QStringList { c.expected, c.deviation, c.z, c.p }), py) << i;
    }
}

TEST(WordNorms, NormComparisonOfRows)
{
    // The reference: words of a run of 1,000 words, one entry unreadable.
    const ReferenceFile ref = ParseReferenceLines(
        { "\t\t\t\t2\tFFFFFTFFFFFFTT\t30\t30\t\x01\t1000\t7\t\t1\t-1\tF", "FRUIT\t30", "APPLE\t20", "PEAR\t10",
            "ODD\tmany", "\t99" },
        true);
    // FRUIT, APPLE and PEAR are kept. ODD is dropped and counted because many is no number, while
    // the line without a word is passed over without being counted.
    EXPECT_EQ(ref.entries.size(), 3);
    EXPECT_EQ(ref.droppedEntries, 1);
    const QHash<QString, QStringList> items { { "FRUIT", { "APPLE", "PEAR" } } };
    // The same texts: the expected frequency equals the observed one.
    const QList<GridRow> same { { "FRUIT", 60 }, { "APPLE", 40 } };
    for (const ComparisonCells& c : ApplyNorms(same, ref, true, items, 2000))
        EXPECT_EQ(c.deviation, "0.0%");
    // 45 observed against 30 expected is 15 too many, or 50.0%. NONE has no entry in the reference
    // at all.
    const QList<ComparisonCells> cells
        = ApplyNorms({ { "FRUIT", 45 }, { "ODD", 3 }, { "NONE", 3 } }, ref, true, items, 1000);
    EXPECT_EQ(cells[0].expected, "30.0");
    EXPECT_EQ(cells[0].deviation, "50.0%");
    EXPECT_EQ(cells[1], ComparisonCells {}) << "an unreadable count gives no statistics, not a negative one";
    EXPECT_EQ(cells[2], ComparisonCells {});
    // A deviation that rounds to zero from below shows no sign.
    EXPECT_EQ(CompareToReference(1920.97, 1921, 1000000, 1000000, false).deviation, "0.0%");
    // Another level: the category comes from its items' counts (20 + 10).
    const QList<ComparisonCells> rebuilt = ApplyNorms({ { "FRUIT", 45 } }, ref, false, items, 1000);
    EXPECT_EQ(rebuilt[0].expected, "30.0");
}

TEST(WordNorms, FrequencyComparisonMapsReferenceWords)
{
    // Forms are case folded as in an analysis that ignores case.
    const ReferenceFile ref = ParseReferenceLines(
        { "\t\t\t\t1\tFFFFFTFFFFFFTT\t30\t30\t\x01\t10000\t7\t\t1\t-1\tF", "walked\t6", "walks\t4", "the\t500",
            "banana\t7", "cherry\t3", "kiwi\tx" },
        false);
    ReferenceMapping mapping;
    // Forms are folded to capitals after the lemmatizer has run: it tests for the small letters of
    // walk, while the exclusion and category functions compare with THE and BANANA.
    mapping.wordCase = WordCase::Folded;
    mapping.lemmatize = [](const QString& w) { return w.startsWith("walk") ? QStringLiteral("walk") : w; };
    mapping.excluded = [](const QString& form) { return form == "THE"; };
    mapping.dictionaryCategory
        = [](const QString& form) { return form == "BANANA" || form == "CHERRY" ? QStringLiteral("FRUIT") : QString(); };
    const QStringList rows { "WALK", "THE", "FRUIT", "KIWI", "LOST" };
    const QHash<QString, double> counts = AggregateReference(ref, rows, { "FRUIT" }, mapping);
    // walked and walks share one form, 6 + 4; banana and cherry go to their category, 7 + 3.
    EXPECT_EQ(counts.value("WALK"), 10);
    EXPECT_EQ(counts.value("THE"), 0) << "excluded forms count nowhere";
    EXPECT_EQ(counts.value("FRUIT"), 10);
    EXPECT_EQ(counts.value("KIWI"), 0) << "an unreadable count is 0 in a frequency list";
    const QList<GridRow> grid { { "WALK", 20 }, { "LOST", 2 } };
    const QList<ComparisonCells> empty = ApplyFrequencies(grid, counts, ref.total, 10000, false);
    EXPECT_EQ(empty[0].expected, "10.0");
    EXPECT_EQ(empty[1], ComparisonCells {}) << "Leave cells empty";
    const QList<ComparisonCells> lowest = ApplyFrequencies(grid, counts, ref.total, 10000, true);
    // LOST is not in the reference. The expected 1.0 is one occurrence, not the smallest count
    // read from the list, cherry's 3, and 2 observed against it is 100.0% more.
    EXPECT_EQ(lowest[1].expected, "1.0") << "Set expected frequency to lowest frequency";
    EXPECT_EQ(lowest[1].deviation, "100.0%");
}
