// SPSS data files: the file pspp wrote (tests/fixtures/import/make_spss.sh) imports with the values,
// value labels, variable labels and missing values pspp itself reads from it; damaged files are refused
// with a message and leave nothing behind.
#include "import/SpssImport.h"
#include "data/table/VfpTable.h"
#include "import/DelimitedText.h"
#include "import/ImportTable.h"

#include "TestSupport.h"
#include "TestText.h"

#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

// The cases as pspp-convert writes them to CSV (with value labels in place of values when asked).
QList<QStringList> psppCases(const QString& sav, bool labels)
{
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("out.csv"));
    QProcess p;
    QStringList args;
    if (labels)
        args << QStringLiteral("--labels");
    p.start(QStringLiteral("pspp-convert"), args << sav << csv);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return ParseDelimitedText(QString::fromUtf8(vxtest::readFile(csv)), QLatin1Char(','));
}

TEST(SpssImport, AgreesWithPspp)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pspp-convert")).isEmpty())
        GTEST_SKIP() << "pspp is not installed";
    const QString sav = vxtest::fixture(QStringLiteral("import/survey.sav"));
    const QList<QStringList> expected = psppCases(sav, false);
    const QList<QStringList> expectedLabels = psppCases(sav, true);
    ASSERT_EQ(expected.size(), 4);
    ASSERT_EQ(expectedLabels.size(), 4);
    EXPECT_EQ(expected.first(), QStringList({ "Income", "Score", "café", "Essay", "When", "household_size_of_home" }));

    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("MRWProj"));
    QString error;
    ASSERT_TRUE(ImportSpssFile(sav, base, &error)) << error;
    VfpTable table;
    table.open(base + ".dbf", VfpTable::OpenMode::ReadOnly);
    QStringList fields;
    QString types;
    for (int i = 0; i < table.fieldCount(); ++i) {
        fields << table.field(i).name;
        types += QLatin1Char(table.field(i).type);
    }
    EXPECT_EQ(fields, QStringList({ "R3C_N0", "INCOME", "SCORE", "CAF_", "ESSAY", "WHEN", "HOUSEHOLD_" }));
    // Whole numbers, decimals, a text, a 280-byte text as a document, a date, whole numbers.
    EXPECT_EQ(types.mid(1, 1), QStringLiteral("I"));
    EXPECT_EQ(types.mid(2, 1), QStringLiteral("B"));
    EXPECT_EQ(types.mid(3, 1), QStringLiteral("C"));
    EXPECT_NE(types.mid(4, 1), QStringLiteral("C"));
    EXPECT_EQ(types.mid(5, 1), QStringLiteral("D"));
    EXPECT_EQ(types.mid(6, 1), QStringLiteral("I"));

    ASSERT_EQ(table.recordCount(), expected.size() - 1);
    int n = 1;
    for (table.first(); !table.eof(); table.next(), ++n) {
        const QStringList want = expected.at(n);
        for (int c = 0; c < want.size(); ++c) {
            const QVariant v = table.value(c + 1);
            QString got;
            if (v.isNull() || !v.isValid())
                got = QString();
            else if (v.typeId() == QMetaType::QDate)
                got = v.toDate().toString(QStringLiteral("MM/dd/yyyy")); // pspp's ADATE-like CSV dates
            else if (v.typeId() == QMetaType::QByteArray)
                got = QString::fromUtf8(v.toByteArray());
            else if (v.typeId() == QMetaType::Double)
                got = QString::number(v.toDouble(), 'g', 15);
            else
                got = v.toString().trimmed();
            // pspp writes a system-missing number as one blank.
            QString w = want.at(c).trimmed();
            bool isNumber = false;
            const double x = w.toDouble(&isNumber);
            if (isNumber)
                w = QString::number(x, 'g', 15);
            EXPECT_EQ(got, w) << "case " << n << " field " << fields.at(c + 1).toStdString();
        }
    }
    table.close();

    // The labels pspp puts in place of each income value are the ones the ".VLB" gives that value.
    const QStringList vlb = readLines(base + ".VLB");
    ASSERT_GE(vlb.size(), 5);
    EXPECT_EQ(vlb.first(), QStringLiteral("INCOME\t4"));
    QHash<QString, QString> labelOf;
    for (int i = 1; i <= 4; ++i) {
        const QString line = vlb.at(i);
        const qsizetype eq = line.indexOf(QStringLiteral(" = '"));
        labelOf.insert(line.left(eq), line.mid(eq + 4).chopped(1));
    }
    for (int r = 1; r < expected.size(); ++r)
        EXPECT_EQ(labelOf.value(expected.at(r).at(0)), expectedLabels.at(r).at(0)) << "case " << r;

    // Variable labels (or the source name where the field name differs) and the user-missing code.
    QHash<QString, QStringList> str;
    for (const QString& line : readLines(base + ".STR")) {
        if (line.isEmpty())
            continue;
        const QStringList cols = line.split(QLatin1Char('\t'));
        EXPECT_EQ(cols.size(), 18) << line.toStdString();
        EXPECT_EQ(cols.value(10), QStringLiteral("-1")) << line.toStdString();
        str.insert(cols.at(0), cols);
    }
    EXPECT_EQ(str.value("INCOME").value(13), QStringLiteral("Yearly income"));
    EXPECT_EQ(str.value("INCOME").value(5), QStringLiteral("9"));
    EXPECT_EQ(str.value("HOUSEHOLD_").value(13), QStringLiteral("Persons"));
    EXPECT_EQ(str.value("CAF_").value(13), QStringLiteral("café"));
    EXPECT_EQ(str.value("SCORE").value(13), QString());
    EXPECT_EQ(str.value("SCORE").value(4), QStringLiteral("2"));
}

// Labels of string values and user-missing ranges, in a file pspp writes for the test; pspp says which
// values are missing (it blanks them in its export) and which label each case's value has.
TEST(SpssImport, StringValueLabelsAndMissingRangesAgreeWithPspp)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pspp")).isEmpty())
        GTEST_SKIP() << "pspp is not installed";
    QTemporaryDir dir;
    const QString sav = dir.filePath(QStringLiteral("labels.sav"));
    const QString flags = dir.filePath(QStringLiteral("flags.csv"));
    const QString syntax = dir.filePath(QStringLiteral("make.sps"));
    vxtest::writeFile(syntax, QStringLiteral(R"SPS(SET LOCALE='UTF-8'.
DATA LIST LIST (",") /sex (A2) grade (F2.0) code (A4) score (F5.1) low (F3.0).
BEGIN DATA
M,1,abc,1.5,-2
F,8,x,2.0,5
é,9,zzz,7.5,0
F,7,abc,9.0,1
END DATA.
VALUE LABELS sex 'M' 'Male' 'F' 'Female' 'é' 'Zoë' /grade 1 'one' 8 'eight' /code 'abc' 'Alpha b'.
MISSING VALUES grade (7 THRU 9) /code ('zzz') /score (7 THRU 9) /low (LO THRU 0).
SAVE OUTFILE='%1'.
SAVE TRANSLATE /OUTFILE='%2' /TYPE=CSV /FIELDNAMES /MISSING=RECODE /KEEP=grade code.
)SPS")
                                  .arg(sav, flags)
                                  .toUtf8());
    QProcess p;
    p.setWorkingDirectory(dir.path());
    // pspp writes its CSV in the locale's conventions (";" between fields where the comma is decimal).
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("pspp"), { syntax });
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << QString::fromUtf8(p.readAllStandardOutput());
    const QList<QStringList> recoded = ParseDelimitedText(QString::fromUtf8(vxtest::readFile(flags)), QLatin1Char(','));
    const QList<QStringList> values = psppCases(sav, false);
    const QList<QStringList> labels = psppCases(sav, true);
    ASSERT_EQ(recoded.size(), 5);
    ASSERT_EQ(values.size(), 5);

    const QString base = dir.filePath(QStringLiteral("MRWProj"));
    QString error;
    ASSERT_TRUE(ImportSpssFile(sav, base, &error)) << error;
    // The ".VLB" blocks by variable: value -> label.
    QHash<QString, QHash<QString, QString>> vlb;
    QString current;
    for (const QString& line : readLines(base + ".VLB")) {
        if (line.contains(QLatin1Char('\t'))) {
            current = line.section(QLatin1Char('\t'), 0, 0);
            continue;
        }
        const qsizetype eq = line.indexOf(QStringLiteral(" = '"));
        if (eq > 0)
            vlb[current].insert(line.left(eq), line.mid(eq + 4).chopped(1));
    }
    EXPECT_EQ(vlb.value("SEX").size(), 3);
    EXPECT_EQ(vlb.value("CODE").value("abc"), QStringLiteral("Alpha b"));
    // Each labelled value shows the label pspp shows in its place.
    for (int r = 1; r < values.size(); ++r)
        for (const auto& [column, field] : { std::pair { 0, "SEX" }, std::pair { 1, "GRADE" }, std::pair { 2, "CODE" } }) {
            const QString value = values.at(r).at(column).trimmed();
            const QString label = labels.at(r).at(column).trimmed();
            if (label != value) {
                EXPECT_EQ(vlb.value(field).value(value), label) << "case " << r << " " << field;
            } else {
                EXPECT_FALSE(vlb.value(field).contains(value)) << "case " << r << " " << field;
            }
        }

    QHash<QString, QStringList> missing;
    for (const QString& line : readLines(base + ".STR")) {
        const QStringList cols = line.split(QLatin1Char('\t'));
        if (cols.size() >= 10)
            missing.insert(cols.at(0), QStringList { cols.at(5), cols.at(7), cols.at(9) });
    }
    // The range 7 to 9 of a whole-number variable is its three values; the string's missing value is kept.
    EXPECT_EQ(missing.value("GRADE"), (QStringList { "7", "8", "9" }));
    EXPECT_EQ(missing.value("CODE"), (QStringList { "zzz", "", "" }));
    // A range of decimals or an open one has no place in the three values.
    EXPECT_EQ(missing.value("SCORE"), (QStringList { "", "", "" }));
    EXPECT_EQ(missing.value("LOW"), (QStringList { "", "", "" }));
    // Each case's value is missing for us exactly when pspp says so.
    for (int r = 1; r < values.size(); ++r)
        for (const auto& [column, recodedColumn, field] :
            { std::tuple { 1, 0, "GRADE" }, std::tuple { 2, 1, "CODE" } }) {
            const QString value = values.at(r).at(column).trimmed();
            const bool psppMissing = recoded.at(r).at(recodedColumn).trimmed().isEmpty() && !value.isEmpty();
            EXPECT_EQ(missing.value(field).contains(value), psppMissing) << "case " << r << " " << field;
        }
}

TEST(SpssImport, DamagedFilesAreRefused)
{
    const QByteArray good = vxtest::readFile(vxtest::fixture(QStringLiteral("import/survey.sav")));
    ASSERT_FALSE(good.isEmpty());
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("MRWProj"));
    const QList<QPair<const char*, QByteArray>> cases { { "empty", QByteArray() }, { "text", "not a data file" },
        { "header only", good.left(100) }, { "cut in the dictionary", good.left(good.size() / 3) },
        { "Stata bytes", vxtest::readFile(vxtest::fixture(QStringLiteral("import/survey.dta"))) } };
    for (const auto& [name, bytes] : cases) {
        const QString path = dir.filePath(QStringLiteral("bad.sav"));
        vxtest::writeFile(path, bytes);
        QString error;
        EXPECT_FALSE(ImportSpssFile(path, base, &error)) << name;
        EXPECT_TRUE(error.contains(QStringLiteral("bad.sav"))) << name << ": " << error.toStdString();
        EXPECT_FALSE(QFile::exists(base + ".dbf")) << name;
    }
    QString error;
    EXPECT_FALSE(ImportSpssFile(dir.filePath(QStringLiteral("missing.sav")), base, &error));
    EXPECT_FALSE(error.isEmpty());

    // The reader alone, from memory, as the fuzzer drives it.
    QByteArray bytes = good;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    SpssData data;
    ASSERT_TRUE(ReadSpssData(buffer, data, &error)) << error.toStdString();
    EXPECT_EQ(data.variables.size(), 6);
    EXPECT_EQ(data.cases.size(), 3);
    EXPECT_TRUE(IsSpssDateFormat(QStringLiteral("DATETIME20")));
    EXPECT_TRUE(IsSpssDateFormat(QStringLiteral("ADATE10")));
    EXPECT_FALSE(IsSpssDateFormat(QStringLiteral("DOLLAR8.2")));
    EXPECT_FALSE(IsSpssDateFormat(QStringLiteral("TIME8")));
    EXPECT_EQ(SpssFormatDecimals(QStringLiteral("F8.2")), 2);
    EXPECT_EQ(SpssFormatDecimals(QStringLiteral("A300")), 0);
}

} // namespace
