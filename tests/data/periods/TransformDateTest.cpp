// "Date tranformation": a date variable rewritten with years (no labels), and week days written into a
// new variable with the day names as labels, read back by dbfread and from the side files.
#include "../CaseTableEnv.h"
#include "ProgramProject.h"
#include "data/periods/DatePeriods.h"
#include "data/table/DbfLayout.h"
#include "data/ui/periods/TransformDateDialog.h"

#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// Drives the transform dialog twice over the case table and then reads the result back through the
// variable information and dbfread. The order counts: week days go into the new BORNDAY while BORN
// still holds dates, and only then is BORN overwritten with years.
class TransformDateTest : public CaseTableEnv
{
};

TEST_F(TransformDateTest, BothDestinationsWithLabels)
{
    if (!vxtest::pythonHasModule(QStringLiteral("dbfread")))
        GTEST_SKIP() << "python3-dbfread is needed";
    vx::TransformDateDialog d(vxtest::programProject(session));
    d.prepare(QStringLiteral("BORN"));
    // OK stays disabled until a kind, a name and the new-variable destination have been given.
    EXPECT_FALSE(d.OKBtn->isEnabled());
    EXPECT_FALSE(d.button(8)->isEnabled()); // hours: a date-time source only
    d.button(1)->setChecked(true);
    d.NewVarName->setText(QStringLiteral("BORNDAY"));
    d.isNew->setChecked(true);
    EXPECT_TRUE(d.OKBtn->isEnabled());
    ASSERT_TRUE(d.OKBtnClick()) << dialogs.shownTexts().join(QLatin1Char('|')).toStdString();

    d.isOverwrite->setChecked(true);
    d.button(5)->setChecked(true);
    // The reply is set beforehand because OKBtnClick asks its question while it runs. No makes it
    // return false, and the same choice can then be confirmed with Yes.
    dialogs.answer(vx::mrNo);
    EXPECT_FALSE(d.OKBtnClick());
    EXPECT_EQ(dialogs.shownTexts().last(), QStringLiteral("Are you sure you want to replace BORN?"));
    dialogs.answer(vx::mrYes);
    ASSERT_TRUE(d.OKBtnClick());
    EXPECT_EQ(session.data().fields().GetFieldTypeByName(QStringLiteral("BORN")), int(vx::FieldKind::Integer));

    vx::LoadMainTableVariableInfo(session.data(), session.project());
    EXPECT_TRUE(vx::FindVariableInfo(session.data().variables(), QStringLiteral("BORN"))->valueLabels.isEmpty());
    const QStringList dayLabels
        = vx::FindVariableInfo(session.data().variables(), QStringLiteral("BORNDAY"))->valueLabels;
    const QJsonArray rows = dbfreadRows(tablePath);
    QStringList expectedLabels;
    static const char* const names[] = { "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday" };
    QSet<int> days;
    for (int i = 0; i < kRows; ++i) {
        // Repeats the fixture's rule for BORN. As 400 is 57 weeks and one day, each row moves one
        // week day on from Sunday, 1 January 1950.
        const QDate born = QDate(1950, 1, 1).addDays(qint64(i) * 400);
        const QJsonObject row = rows[i].toObject();
        EXPECT_EQ(row[QStringLiteral("BORN")].toInt(), born.year()) << i;
        EXPECT_EQ(row[QStringLiteral("BORNDAY")].toInt(), born.dayOfWeek()) << i;
        days.insert(born.dayOfWeek());
    }
    // Labels are expected only for week days that occur, in the order of their codes.
    for (int day = 1; day <= 7; ++day)
        if (days.contains(day))
            expectedLabels << QStringLiteral("%1 = '%2'").arg(day).arg(QLatin1String(names[day - 1]));
    EXPECT_EQ(dayLabels, expectedLabels);
}
