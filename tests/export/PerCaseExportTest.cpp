// Per-case results of a run: the values against numpy over the same frequencies, the occurrence forms
// and the ".labels" file.
#include "TestSupport.h"

#include "engine/scripts/ScriptExchange.h"
#include "export/PerCaseExport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

// Three cases (asked for out of order), five items; case 2 has no words.
class FakeRun : public ScriptRunData
{
public:
    QStringList itemList { "ECONOMY", "TAX", "HEALTH", "JOBS", "CRIME" };
    QMap<int, std::vector<double>> freq { { 1, { 4, 2, 0, 0.5, 0 } }, { 2, { 0, 0, 0, 0, 0 } }, { 3, { 1, 3, 1, 1, 3 } } };
    QMap<int, double> words { { 1, 100 }, { 2, 0 }, { 3, 50 } };
    // The tables are expected in the order 1, 2, 3, so this order shows that the rows are sorted
    // by case number.
    QList<int> cases() override { return { 3, 1, 2 }; }
    QStringList items() override { return itemList; }
    // An item's count goes up for each case where its frequency is above 0. The item list must be
    // at least as long as each frequency row, because the row position indexes the counts; the
    // last test only lengthens the list.
    std::vector<double> itemCaseCounts() override
    {
        std::vector<double> n(size_t(itemList.size()), 0);
        for (const auto& f : freq)
            for (size_t i = 0; i < f.size(); ++i)
                n[i] += f[i] > 0 ? 1 : 0;
        return n;
    }
    int processedCaseCount() override { return 3; }
    bool goToCase(int c) override
    {
        current = c;
        return true;
    }
    double caseWordCount(int c) override { return words.value(c); }
    void itemFrequencies(int c, std::vector<double>& out) override { out = freq.value(c); }
    // Builds the case number into the value, as in AGE1 for case 1, so a value read before
    // goToCase, or after moving to the wrong case, shows up in the table.
    QString variableValue(const QString& v) override { return v + QString::number(current); }
    QString documentText(const QString&) override { return QString(); }
    QString tokens(int, QChar) override { return QString(); }
    int current = 0;
};

// Gives one column as texts, a row for each case, formatted by the column's own description. Entry
// 2 is therefore case 3.
QStringList cellTexts(const PerCaseTable& t, int column)
{
    QStringList out;
    for (const TableRow& r : t.rows)
        out << cellText(r.value(column), t.columns[column], true);
    return out;
}

} // namespace

// Builds the table for each measure, writes it as tab-separated text and lets numpy work out the
// same figures from the raw frequencies, so the arithmetic is checked by a second implementation.
TEST(PerCaseExport, FrequenciesRatesAndTfIdfEqualNumpy)
{
    QTemporaryDir dir;
    FakeRun run;
    QJsonArray matrix, words;
    // Filled in case order, to match the rows of the written file.
    for (int c : { 1, 2, 3 }) {
        QJsonArray row;
        for (double f : run.freq[c])
            row << f;
        matrix << row;
        words << run.words[c];
    }
    // The measure goes to the script as its enum number: 0 is the frequency, 2 the rate, anything
    // else TF*IDF. Renumbering the enum means changing the script.
    for (PerCaseMeasure m : { PerCaseMeasure::Frequency, PerCaseMeasure::Rate, PerCaseMeasure::TfIdf }) {
        PerCaseSettings s;
        s.measure = m;
        s.saveTotal = true;
        s.addVariables = { QStringLiteral("AGE") };
        const PerCaseTable t = BuildPerCaseTable(run, s);
        const QString path = dir.filePath(QStringLiteral("m%1.tab").arg(int(m)));
        QString error;
        TableWriteOptions o;
        // The script compares to within 1e-12, which values rounded for display would not meet.
        o.fullPrecision = true;
        ASSERT_TRUE(writeTable(TableFormat::TabText, path, t.columns, t.rows, &error, o)) << error.toStdString();
        // The rate is per 10,000 words: ECONOMY in case 1 is 4 / 100 * 10000 = 400, and a case
        // without words gives 0. Both divisions swap a zero divisor for another number first, then
        // set the result to 0.
        const auto r = vxtest::runPython(QStringLiteral(R"PY(
import sys, json, numpy as np, pandas as pd
F = np.array(json.loads(sys.argv[2])); W = np.array(json.loads(sys.argv[3])); m = int(sys.argv[4])
N = F.shape[0]; cases = (F > 0).sum(axis=0)
if m == 0: want = F
elif m == 2: want = np.where(W[:, None] > 0, F / np.where(W > 0, W, 1)[:, None] * 10000, 0)
else: want = F * np.log10(N / np.where(cases > 0, cases, N)) * (cases > 0)
df = pd.read_csv(sys.argv[1], sep='\t')
got = df[['VAR1', 'VAR2', 'VAR3', 'VAR4', 'VAR5']].to_numpy(dtype=float)
print(list(df.columns), list(df['CASENO']), list(df['TOTWORDS']), list(df['AGE']), bool(np.allclose(got, want, rtol=1e-12, atol=1e-12)))
)PY"),
            { path, QString::fromUtf8(QJsonDocument(matrix).toJson(QJsonDocument::Compact)),
                QString::fromUtf8(QJsonDocument(words).toJson(QJsonDocument::Compact)), QString::number(int(m)) });
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.out.trimmed(), QStringLiteral("['CASENO', 'AGE', 'VAR1', 'VAR2', 'VAR3', 'VAR4', 'VAR5', 'TOTWORDS'] [1, 2, 3] "
                                                  "[100, 0, 50] ['AGE1', 'AGE2', 'AGE3'] True"))
            << int(m);
    }
}

// Works through the occurrence forms with one settings object, changed step by step, so each part
// inherits what the parts before it set.
TEST(PerCaseExport, OccurrenceForms)
{
    FakeRun run;
    PerCaseSettings s;
    s.measure = PerCaseMeasure::Occurrence;
    s.useWord = true;
    // An item occurs when its frequency reaches the threshold, so 0.5 counts at 0.5 but not at
    // 0.9999. A threshold of 0 still needs a frequency above 0, which keeps case 2 at 0.
    struct Case {
        double threshold;
        const char* jobs; // the JOBS column (0.5 in case 1) over cases 1, 2, 3
    } thresholds[] = { { 0.9999, "0|0|1" }, { 0.5, "1|0|1" }, { 0, "1|0|1" } };
    for (const Case& c : thresholds) {
        s.threshold = c.threshold;
        const PerCaseTable t = BuildPerCaseTable(run, s);
        // Column 0 is the case number, so items start at column 1: JOBS is column 4 and HEALTH
        // column 3.
        EXPECT_EQ(t.columns[4].name, QStringLiteral("JOBS"));
        EXPECT_EQ(t.columns[4].label, QStringLiteral("Occurrence of JOBS"));
        EXPECT_EQ(cellTexts(t, 4).join(QLatin1Char('|')), QLatin1String(c.jobs)) << c.threshold;
        EXPECT_EQ(cellTexts(t, 3).join(QLatin1Char('|')), QStringLiteral("0|0|1")) << "0 never occurs";
    }

    // Case 3 holds all five items: the first three in list order, or by frequency then text.
    s.form = OccurrenceForm::Polynomial;
    s.prefix = QStringLiteral("CODE");
    PerCaseTable t = BuildPerCaseTable(run, s);
    // The case number and three positions.
    ASSERT_EQ(t.columns.size(), 4);
    EXPECT_EQ(t.columns[1].name, QStringLiteral("CODE1"));
    EXPECT_EQ(t.columns[1].valueLabels.value(4).second, QStringLiteral("CRIME"));
    EXPECT_EQ(cellTexts(t, 1), (QStringList { "1", "", "1" }));
    // The threshold is still 0 from the loop, yet JOBS at 0.5 takes no place in case 1: the third
    // position is expected to stay empty.
    EXPECT_EQ(cellTexts(t, 3), (QStringList { "", "", "3" }));
    s.orderByFreq = true;
    t = BuildPerCaseTable(run, s);
    EXPECT_EQ((QStringList { cellTexts(t, 1)[2], cellTexts(t, 2)[2], cellTexts(t, 3)[2] }), (QStringList { "5", "2", "1" }))
        << "CRIME and TAX (3) by text, then ECONOMY (1) before HEALTH and JOBS";
    // Holds the item's text where the polynomial form holds its number. The order by frequency is
    // still on and gives case 1 ECONOMY (4), then TAX (2).
    s.form = OccurrenceForm::String;
    t = BuildPerCaseTable(run, s);
    EXPECT_EQ(cellTexts(t, 1)[0], QStringLiteral("ECONOMY"));
    EXPECT_EQ(cellTexts(t, 2)[0], QStringLiteral("TAX"));

    s.form = OccurrenceForm::Compound;
    s.includeFreq = true;
    t = BuildPerCaseTable(run, s);
    ASSERT_EQ(t.columns.size(), 2);
    EXPECT_EQ(cellTexts(t, 1), (QStringList { "ECONOMY (4); TAX (2)", "", "CRIME (3); TAX (3); ECONOMY (1)" }));
    // For Stata the space before the bracket goes. The limit of one row returns case 1, although
    // the run names case 3 first, so the sorting comes before the limit.
    s.forStata = true;
    EXPECT_EQ(cellTexts(BuildPerCaseTable(run, s, 1), 1), QStringList { "ECONOMY(4); TAX(2)" }) << "the preview's first case";
}

// The name comes from the data file's path with its extension replaced. Items are numbered from 1,
// as the codes are, and the text is UTF-8 with no byte order mark and with CR LF line ends.
TEST(PerCaseExport, TheLabelsFileListsTheItems)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("codes.tab"));
    QString error;
    ASSERT_TRUE(WritePerCaseLabels(data, { "ECONOMY", "TAX ü" }, &error)) << error.toStdString();
    EXPECT_EQ(vxtest::readFile(dir.filePath(QStringLiteral("codes.labels"))), QByteArray("1 = ECONOMY\r\n2 = TAX \xC3\xBC\r\n"));
}

// Exports the same settings to three file types and checks the name really written, the note about
// the labels file and the refusal of a table that does not fit.
TEST(PerCaseExport, ANewDataFileInEachTypeWithTheLabelsBesideIt)
{
    if (!vxtest::pythonHasModule(QStringLiteral("pandas")))
        GTEST_SKIP() << "python3-pandas is not installed";
    QTemporaryDir dir;
    FakeRun run;
    PerCaseSettings s;
    s.measure = PerCaseMeasure::Occurrence;
    s.form = OccurrenceForm::Polynomial;
    s.prefix = QStringLiteral("CODE");
    s.saveTotal = true;
    QString error, written;
    QStringList notes;
    // Stata 14: the codes carry the items as value labels; the ".labels" file is written beside it.
    ASSERT_TRUE(ExportPerCaseFile(run, s, dir.filePath(QStringLiteral("codes.xlsx")), 13, &error, &notes, &written)) << error.toStdString();
    // The type decides the extension: the .xlsx asked for becomes .dta, and the caller learns the
    // real path from the last argument.
    EXPECT_EQ(written, dir.filePath(QStringLiteral("codes.dta")));
    EXPECT_EQ(notes, QStringList { QStringLiteral("Labels stored in %1").arg(dir.filePath(QStringLiteral("codes.labels"))) });
    // With convert_categoricals pandas replaces each code by its value label, so reading ECONOMY
    // instead of 1 proves that the labels are in the file. Empty positions read as nan.
    const auto r = vxtest::runPython(QStringLiteral(R"PY(
import sys, pandas as pd
df = pd.read_stata(sys.argv[1], convert_categoricals=True)
print(list(df.columns), [str(v) for v in df['CODE1']], [str(v) for v in df['CODE3']], list(df['TOTWORDS']))
)PY"),
        { written });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("['CASENO', 'CODE1', 'CODE2', 'CODE3', 'TOTWORDS'] ['ECONOMY', 'nan', 'ECONOMY'] "
                                              "['nan', 'nan', 'HEALTH'] [100, 0, 50]"));
    // A spreadsheet gets no ".labels"; a table too wide for .xls is refused before anything is written.
    notes.clear();
    ASSERT_TRUE(ExportPerCaseFile(run, s, dir.filePath(QStringLiteral("codes")), 8, &error, &notes, &written)) << error.toStdString();
    EXPECT_TRUE(notes.isEmpty());
    EXPECT_TRUE(written.endsWith(QStringLiteral("codes.ods")));
    // Brings the list to 305 items, more than the 256 columns of an .xls sheet.
    for (int i = 0; i < 300; ++i)
        run.itemList << QStringLiteral("W%1").arg(i);
    EXPECT_FALSE(ExportPerCaseFile(run, s, dir.filePath(QStringLiteral("wide.xls")), 6, &error));
    EXPECT_EQ(error, QStringLiteral("Table too big for the selected file format!"));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("wide.xls"))));
}
