// The free-form date reader against Python's datetime: every text of the table is read in its order and
// locale, and Python computes the expected day number (days since 1899-12-30, the time as the fraction)
// from the date and time written beside it.
#include "TestSupport.h"

#include "data/variables/DateParser.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>

using namespace vx;

namespace
{

struct DateCase {
    const char* locale;
    const char* text;
    DateOrder order;
    const char* expected; // ISO date and time for Python, "" when no date may be found
};

// The scale numbers of ISO date-times computed by Python's datetime.
QList<double> pythonScale(const QStringList& iso)
{
    const auto r = vxtest::runPython(QStringLiteral(R"PY(
import datetime, json, sys
base = datetime.datetime(1899, 12, 30)
out = []
for s in sys.argv[1:]:
    d = datetime.datetime.fromisoformat(s)
    out.append((d - base) / datetime.timedelta(days=1))
print(json.dumps(out))
)PY"),
        iso);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    QList<double> values;
    for (const auto& v : QJsonDocument::fromJson(r.out.toUtf8()).array())
        values << v.toDouble();
    return values;
}

} // namespace

TEST(DateParser, ReadsTheTextsAsPythonsDatetimeDates)
{
    const DateCase cases[] = {
        { "en_US", "March 5, 2008", DateOrder::MDY, "2008-03-05T00:00" },
        { "en_US", "March 5, 2008", DateOrder::DMY, "" }, // codes 2 7 4: no pattern
        { "en_US", "5/3/2008", DateOrder::MDY, "2008-05-03T00:00" },
        { "en_US", "5/3/2008", DateOrder::DMY, "2008-03-05T00:00" },
        { "en_US", "2008-03-05", DateOrder::YMD, "2008-03-05T00:00" },
        { "en_US", "08-03-05", DateOrder::YMD, "2008-03-05T00:00" },
        { "en_US", "1/1/30", DateOrder::MDY, "2030-01-01T00:00" },
        { "en_US", "1/1/31", DateOrder::MDY, "1931-01-01T00:00" },
        { "en_US", "31/02/2008", DateOrder::DMY, "" },
        { "en_US", "March 5, 2008 10:30 PM", DateOrder::MDY, "2008-03-05T22:30" },
        { "en_US", "3/5/2008 12:15 AM", DateOrder::MDY, "2008-03-05T00:15" },
        { "en_US", "5/3/08 10:30 PM", DateOrder::MDY, "2008-05-03T22:30" }, // the time's numbers are no date parts
        { "en_US", "10:30 PM, 5/3/08", DateOrder::DMY, "2008-03-05T22:30" },
        { "en_US", "3/5/2008 13:05:09", DateOrder::MDY, "2008-03-05T13:05:09" },
        { "en_US", "3/5/2008 25:00", DateOrder::MDY, "" }, // the time cannot be built
        { "en_US", "10:30", DateOrder::MDY, "1899-12-30T10:30" },
        { "en_US", "9:15 PM", DateOrder::MDY, "1899-12-30T21:15" },
        { "en_US", "5", DateOrder::MDY, "1899-12-30T05:00" },
        { "en_US", "00:00", DateOrder::MDY, "" },
        { "en_US", "2008-03-05T10:30", DateOrder::YMD, "" }, // 05T10 is neither day nor month
        { "en_US", "the 21st of June, 1999", DateOrder::DMY, "1999-06-21T00:00" },
        { "en_US", "Tuesday, first of May 2001", DateOrder::DMY, "2001-05-01T00:00" },
        { "en_US", "n/a", DateOrder::MDY, "" },
        { "fr_FR", "12 janvier 2010", DateOrder::DMY, "2010-01-12T00:00" },
        { "fr_FR", "1er mai 1999", DateOrder::DMY, "1999-05-01T00:00" },
        { "fr_FR", "le 3 février 2011", DateOrder::DMY, "2011-02-03T00:00" },
        { "fr_FR", "15 AOÛT 1998", DateOrder::DMY, "1998-08-15T00:00" },
        { "fr_FR", "jour 7 déc. 2004", DateOrder::DMY, "2004-12-07T00:00" },
        { "es_ES", "15 de marzo de 2008", DateOrder::DMY, "2008-03-15T00:00" }, // filler words passed over
        // The locale's own names: German months are in no built-in list.
        { "de_DE", "3. März 2012", DateOrder::DMY, "2012-03-03T00:00" },
        { "de_DE", "17 Dezember 1988", DateOrder::DMY, "1988-12-17T00:00" },
        { "en_US", "17 Dezember 1988", DateOrder::DMY, "" },
    };
    QStringList iso;
    for (const DateCase& c : cases)
        if (*c.expected)
            iso << QLatin1String(c.expected);
    const QList<double> expected = pythonScale(iso);
    ASSERT_EQ(expected.size(), iso.size());
    const QLocale before;
    int k = 0;
    for (const DateCase& c : cases) {
        QLocale::setDefault(QLocale(QLatin1String(c.locale)));
        double value = -1;
        const bool found = ExtractDate(QString::fromUtf8(c.text), c.order, &value);
        if (!*c.expected) {
            EXPECT_FALSE(found) << c.text << " gave " << value;
            continue;
        }
        ASSERT_TRUE(found) << c.text;
        EXPECT_NEAR(value, expected.at(k), 1e-8) << c.text;
        // Back from the scale to the same date and time.
        EXPECT_EQ(ScaleToDateTime(value).toString(Qt::ISODate).left(16), QString::fromLatin1(c.expected).left(16))
            << c.text;
        ++k;
    }
    QLocale::setDefault(before);
}

TEST(DateParser, ScaleBeforeDayZeroKeepsTheTimeAsAPositiveFraction)
{
    // -1.25 is 29 December 1899, 06:00 (the whole part is the day, the fraction the time).
    const QDateTime t = ScaleToDateTime(-1.25);
    EXPECT_EQ(t, QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    EXPECT_DOUBLE_EQ(DateTimeToScale(t), -1.25);
    EXPECT_DOUBLE_EQ(DateToScale(QDate(2009, 7, 6)), 40000.0);
}
