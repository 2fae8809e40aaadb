// Value labels, missing values and display texts over the variable list and the current case.
#include "../CaseTableEnv.h"

#include "common/files/FileUtils.h"
#include "common/strings/StringUtils.h"
#include "data/labels/RequiredValues.h"
#include "data/labels/ValueLabels.h"
#include "data/project/ProjectTable.h"
#include "data/table/TableError.h"

#include <QFile>

using namespace vx;

namespace
{

// Runs the label, missing value and display text functions over the session's variable list, then
// the required-value checks over its current record. A test first edits the list in place (labels,
// a link, missing codes, decimals) and then calls functions that take that same list, so an
// expected result rests on the edits made above it. The later tests also move the data module
// between records, because the case checks read whichever record is current. The last test turns
// from the list to a label file stored beside a table.
class ValueLabels : public CaseTableEnv
{
protected:
    // The position is used directly as a subscript into VariableList and as a link target, so the
    // name has to be one the list holds.
    int index(const char* name) { return FindVariableIndex(session.data().variables(), QString::fromLatin1(name)); }
};

} // namespace

TEST_F(ValueLabels, LabelsOfValues)
{
    labels("SCORE") = { "2.5 = 'Half'", "7 = 'Don't know'", "8 = 'Won''t say'" };
    // A link is stored as the position of another variable, not as its name. AGE2 has no labels of
    // its own and can only get them through SEX.
    session.data().variables().VariableList[index("AGE2")].linkTo = index("SEX");
    const struct {
        QString value, name;
        bool quoted;
        QString expected;
    } cases[] = {
        { "2", "SEX", false, "Female" },
        { "2", "SEX", true, "\"Female\"" },
        { "2.0", "SEX", false, "Female" },
        { "4", "SEX", false, "4" },
        { "-214748364", "SEX", false, "Missing" },
        { "-1.66E308", "SCORE", false, "Missing" },
        { "2,5", "SCORE", false, "Half" },
        { "abc", "SEX", false, "abc" },
        { "", "SEX", false, "" },
        { "2", "NOSUCH", false, "2" },
        { "2", "AGE2", false, "2" }, // links are not followed here
        // Labels are taken between the outer quotes as stored: an inner quote as typed, and a doubled one
        // (written by older versions) as it stands.
        { "7", "SCORE", false, "Don't know" },
        { "8", "SCORE", false, "Won''t say" },
    };
    // Values are matched as numbers, so "2.0" finds the label of 2 and "2,5" that of 2.5. A value
    // without a label, or of an unknown variable, comes back as typed rather than empty.
    for (const auto& c : cases)
        EXPECT_EQ(GetValueLabel(session.data().variables(), c.value, c.name, c.quoted), c.expected)
            << c.value.toStdString();

    // The lookup by number differs from the one by text: it goes through the link, and it gives an
    // empty text when no label fits, as for AGE below.
    EXPECT_EQ(GetValueLabelForNumber(session.data().variables(), index("AGE2"), 3), "Other") << "the link is followed";
    EXPECT_EQ(GetValueLabelForNumber(session.data().variables(), index("MARRIED"), 1), "True");
    EXPECT_EQ(GetValueLabelForNumber(session.data().variables(), index("MARRIED"), 0), "False");
    EXPECT_EQ(GetValueLabelForNumber(session.data().variables(), index("AGE"), 3), "");
    // Dates are day serials: 2 is 1 January 1900, which puts day 0 at 30 December 1899. The
    // expected text is built with the current locale, so the check does not depend on the
    // machine's date format.
    EXPECT_EQ(GetValueLabelForNumber(session.data().variables(), index("BORN"), 2),
        QLocale().toString(QDate(1900, 1, 1), QLocale::ShortFormat));

    // HasValueLabels counts labels reached through a link, HasOwnValueLabels only those stored
    // with the variable. They also part on an unknown name: the first throws, the second answers
    // false.
    EXPECT_TRUE(HasValueLabels(session.data().variables(), "AGE2"));
    EXPECT_FALSE(HasOwnValueLabels(session.data().variables(), "AGE2"));
    EXPECT_FALSE(HasValueLabels(session.data().variables(), "AGE"));
    EXPECT_FALSE(HasOwnValueLabels(session.data().variables(), "NOSUCH"));
    EXPECT_THROW(HasValueLabels(session.data().variables(), "NOSUCH"), VariableNotFound);

    // An unknown variable leaves the caller's list as it was, while a known one replaces the
    // content. The last argument chooses between label texts alone and "code, tab, label".
    QStringList list { "kept?" };
    GetValueLabelList(session.data().variables(), "NOSUCH", list, true);
    EXPECT_EQ(list, QStringList { "kept?" });
    GetValueLabelList(session.data().variables(), "SEX", list, false);
    EXPECT_EQ(list.first(), "1\tMale");
    GetValueLabelList(session.data().variables(), "SEX", list, true);
    EXPECT_EQ(list, QStringList({ "Male", "Female", "Other", "*Hidden" }));
}

TEST_F(ValueLabels, ValuesOfLabelsAndNewCodes)
{
    // A found code is converted to a number and written out again, so "2.50" returns as "2.5". The
    // code "x" cannot be converted and throws when its own label is asked for; looking up Half
    // beside it still works.
    labels("SCORE") = { "2.50 = 'Half'", "x = 'Broken'" };
    EXPECT_EQ(GetValueForLabel(session.data().variables(), "Female", "SEX"), "2");
    EXPECT_EQ(GetValueForLabel(session.data().variables(), "female", "SEX"), "female") << "labels match exactly";
    // The word Missing maps to a different code for each of these variables, the reverse of the
    // label lookup in the test above.
    EXPECT_EQ(GetValueForLabel(session.data().variables(), "Missing", "SEX"), "-214748364");
    EXPECT_EQ(GetValueForLabel(session.data().variables(), "Missing", "SCORE"), "-1.66E308");
    EXPECT_EQ(GetValueForLabel(session.data().variables(), "Half", "SCORE"), "2.5");
    EXPECT_THROW(GetValueForLabel(session.data().variables(), "Broken", "SCORE"), ConvertError);

    // A new label takes the lowest free code: with 1, 2 and 4 in use, "c" fills the gap at 3 and
    // is stored trimmed. "b" exists already and gives its code 2 back. By then 1 to 4 are taken,
    // so "e" gets 5.
    labels("AGE") = { "1 = 'a'", "2 = 'b'", "4 = 'd'" };
    EXPECT_EQ(GetOrAddValueLabel(session.data().variables(), index("AGE"), " c "), "3");
    EXPECT_EQ(labels("AGE").last(), "3 = 'c'");
    EXPECT_EQ(GetOrAddValueLabel(session.data().variables(), index("AGE"), "b"), "2");
    EXPECT_EQ(GetOrAddValueLabel(session.data().variables(), index("AGE"), "e"), "5");
    QStringList sixty;
    // One arg() call replaces both %1 marks, giving entries such as 7 = 'L7'.
    for (int i = 1; i <= 60; ++i)
        sixty << QStringLiteral("%1 = 'L%1'").arg(i);
    labels("AGE2") = sixty;
    EXPECT_EQ(GetOrAddValueLabel(session.data().variables(), index("AGE2"), "new"), "61");

    EXPECT_EQ(FloatToText(2.5), "2.5");
    EXPECT_EQ(FloatToText(SystemMissing), "-1.66E308");
    EXPECT_EQ(FloatToText(0.00001), "1E-5");
    EXPECT_EQ(FloatToText(3), "3");
}

// ValueToDisplayText stays though only tests call it: the labels module's entry point for a value's display text.
TEST_F(ValueLabels, MissingValuesAndDisplayTexts)
{
    VariableInfo& age = session.data().variables().VariableList[index("AGE")];
    // missing2 is not set between the two, so the check for 99 shows that a gap does not end the
    // search.
    age.missing1 = "9";
    age.missing3 = "99";
    EXPECT_TRUE(IsMissingValue(session.data().variables(), index("AGE"), 9));
    EXPECT_FALSE(IsMissingValue(session.data().variables(), index("AGE"), 9.5));
    EXPECT_TRUE(IsMissingValue(session.data().variables(), index("AGE"), 99));
    EXPECT_TRUE(IsMissingValue(session.data().variables(), index("AGE"), SystemMissing));
    EXPECT_TRUE(IsMissingValue(session.data().variables(), index("AGE"), IntegerMissing));
    // IsMissingCode compares texts, so "99.0" is not the code "99", and an empty text counts as
    // missing. IsMissingValue above compares numbers.
    EXPECT_TRUE(IsMissingCode(session.data().variables(), "AGE", ""));
    EXPECT_TRUE(IsMissingCode(session.data().variables(), "AGE", "99"));
    EXPECT_FALSE(IsMissingCode(session.data().variables(), "AGE", "99.0"));
    // A missing code that is no number makes the check throw, even for a value that matches none
    // of the codes. It is cleared again because AGE is used further down.
    age.missing2 = "x";
    EXPECT_THROW(IsMissingValue(session.data().variables(), index("AGE"), 5), ConvertError);
    age.missing2.clear();

    session.data().variables().VariableList[index("SCORE")].decimals = 2;
    const struct {
        QString field, value, expected;
    } cases[] = {
        { "SCORE", "", "" },
        { "SCORE", "2.5", "2.50" },
        { "SCORE", "-9999", "" },
        { "SCORE", "-1.66E308", "" },
        { "SEX", "1", "Male" },
        { "SEX", "-214748364", "" },
        { "AGE", "7", "7" },
        { "NAME", "Smith", "Smith" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValueToDisplayText(session.data(), c.field, c.value), c.expected)
            << c.field.toStdString() << c.value.toStdString();

    // Cases with missing values among the independent variables.
    session.project().IndependentVariables = { "SEX", "AGE" };
    DataModule& dm = session.data();
    // Records are numbered from 1, the fixture's rows from 0, hence record 5 for row 4.
    dm.DataGoTo(1);
    EXPECT_TRUE(CaseHasAllValues(session.data(), session.project().IndependentVariables));
    dm.DataGoTo(5); // AGE is null in row 4
    EXPECT_FALSE(CaseHasAllValues(session.data(), session.project().IndependentVariables));
    dm.DataGoTo(1);
    // Declaring record 1's own AGE as a missing code makes the same record fail that passed a few
    // lines earlier.
    age.missing1 = dm.GetStringByName("AGE");
    EXPECT_FALSE(CaseHasAllValues(session.data(), session.project().IndependentVariables));
}

// The form for many cases: fields and missing values looked up once, the values read on the way.
TEST_F(ValueLabels, RequiredValuesAreReadOnceAndGivenBack)
{
    DataModule& dm = session.data();
    const QStringList names { "SEX", "NAME", "AGE" };
    const RequiredValues required(session.data(), names);
    int passed = 0, failed = 0;
    for (dm.DataFirst(); !dm.DataEof(); dm.DataNext()) {
        QStringList byName;
        bool all = true;
        // This reference rule looks for blank texts only. It agrees with caseHasAll as long as no
        // record holds a missing code in these fields.
        for (const QString& n : names) {
            byName << dm.GetStringByName(n);
            all = all && !byName.last().trimmed().isEmpty();
        }
        // A record that fails must leave the caller's list alone, so the stale entry survives; one
        // that passes replaces it with the texts in the order of the names. values() gives those
        // texts in both situations.
        QStringList values { "stale" };
        EXPECT_EQ(required.caseHasAll(&values), all) << dm.DataRecNo();
        EXPECT_EQ(values, all ? byName : QStringList { "stale" }) << dm.DataRecNo();
        EXPECT_EQ(required.values(), byName);
        ++(all ? passed : failed);
    }
    // Both outcomes must have occurred, otherwise the loop would have proved only half of the
    // rule.
    EXPECT_GT(passed, 0);
    EXPECT_GT(failed, 0);

    // A missing value in another form of the same number matches; it is read when the test is made.
    dm.DataGoTo(1);
    ASSERT_TRUE(required.caseHasAll());
    // If SEX is "2", the code becomes " 2.0 " with blanks around it. The object made earlier still
    // passes because it keeps the codes it read at construction; a new one fails.
    session.data().variables().VariableList[index("SEX")].missing2 = " " + dm.GetStringByName("SEX").trimmed() + ".0 ";
    EXPECT_TRUE(required.caseHasAll());
    EXPECT_FALSE(RequiredValues(session.data(), names).caseHasAll());

    // Numeric cells holding the system's missing codes have no value, whatever the variable's own
    // missing values; a text cell with the same characters is a value.
    const struct {
        // The neighbour -214748363 is one away from the integer missing code and stays a value. So
        // does -9999 in SCORE, although its display text is blank in the test above.
        const char* field;
        QString text;
        bool hasValue;
    } stored[] = {
        { "AGE", QString::number(IntegerMissing), false },
        { "SCORE", "-1.66E308", false },
        { "AGE", "-214748363", true },
        { "SCORE", "-9999", true },
        { "NAME", QString::number(IntegerMissing), true },
    };
    for (const auto& c : stored) {
        dm.DataGoTo(2);
        // The old text is written back after each case, so that every case starts from the
        // unchanged record.
        const QString before = dm.GetStringByName(c.field);
        dm.DataEdit();
        dm.SetStringByName(c.field, c.text);
        dm.DataPost();
        EXPECT_EQ(RequiredValues(session.data(), { QString::fromLatin1(c.field) }).caseHasAll(), c.hasValue)
            << c.field << " " << c.text.toStdString();
        dm.DataEdit();
        dm.SetStringByName(c.field, before);
        dm.DataPost();
    }

    // A name the data module does not know: no case has its value, which cannot be read.
    const RequiredValues unknown(session.data(), { "NOSUCH" });
    EXPECT_FALSE(unknown.caseHasAll());
    EXPECT_THROW(unknown.values(), TableError);
}

// FindValueForLabel stays though only tests call it: the labels module's entry point for another table's labels.
TEST_F(ValueLabels, ValueForLabelInAnotherTablesFile)
{
    QFile f(SideFilePath(tablePath, ".VLB"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Each variable has a heading with its name and number of labels, followed by that many code
    // lines. Female stands under both SEX and AGE with different codes, so a search that ran past
    // its own variable would return the wrong one.
    f.write("NAME\t1\r\n1 = 'Not numeric'\r\nSEX\t2\r\n1 = 'Male'\r\n2 = 'Female'\r\nAGE\t1\r\n3 = 'Female'\r\n\r\n");
    // Closing writes out the buffered text before the table's lookup reads the file.
    f.close();
    VfpTable& t = projectTable(session.data());
    EXPECT_EQ(FindValueForLabel(t, "SEX", "Female", "?"), "2");
    EXPECT_EQ(FindValueForLabel(t, "SEX", "Other", "?"), "?") << "the search stops at the next variable";
    EXPECT_EQ(FindValueForLabel(t, "NAME", "Not numeric", "?"), "?") << "only numeric fields";
    EXPECT_EQ(FindValueForLabel(t, "AGE", "Female", "?"), "3");
}
