// Recode: labelled sources, nominal recodes numbered in the order of the values left and the new ones,
// the refusal of a word into an overwritten float, "<missing>" recoded, value recodes into a new variable
// under a filter, and the dialog's buttons; read back by dbfread and from the side files.
#include "data/transform/Recode.h"
#include "../CaseTableEnv.h"
#include "ProgramProject.h"
#include "data/labels/ValueLabels.h"
#include "data/project/ProjectTable.h"
#include "data/ui/transform/RecodeDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

class RecodeTest : public CaseTableEnv
{
protected:
    // LEVEL holds 1, 2, 3 (and 4 when four) in turn.
    void addLevel(int levels)
    {
        ASSERT_EQ(session.data().CreateVariable(
                      session.project(), QString(), QStringLiteral("LEVEL"), QStringLiteral("Integer,4,NULL")),
            0);
        vx::VfpTable& t = vx::projectTable(session.data());
        const int f = t.fieldIndex(QStringLiteral("LEVEL"));
        for (t.first(); !t.eof(); t.next()) {
            t.edit();
            t.setValue(f, int((t.recNo() - 1) % levels) + 1);
            t.post();
        }
    }
    void select(vx::RecodeDialog& d, const QStringList& values)
    {
        d.VList->clearSelection();
        for (int i = 0; i < d.VList->count(); ++i)
            d.VList->item(i)->setSelected(values.contains(d.VList->item(i)->text()));
    }
    void rule(vx::RecodeDialog& d, const QStringList& values, const QString& as)
    {
        select(d, values);
        d.VList2->setEditText(as);
        ASSERT_TRUE(d.RecodeBtn->isEnabled());
        EXPECT_FALSE(d.OKBtn->isEnabled()); // a pending selection and text not added yet
        d.RecodeBtnClick();
    }
    QList<QJsonValue> column(const QString& name)
    {
        QList<QJsonValue> out;
        for (const QJsonValue& r : dbfreadRows(tablePath))
            out << r.toObject()[name];
        return out;
    }
};

TEST_F(RecodeTest, NominalCategoriesWithAndWithoutALeftValue)
{
    if (!vxtest::pythonHasModule(QStringLiteral("dbfread")))
        GTEST_SKIP() << "python3-dbfread is needed";
    for (const int levels : { 3, 4 }) {
        if (levels == 4) {
            session.data().CloseTable();
            session.data().RestructureTable(QString(), QStringLiteral("LEVEL;GROUPED"), QString());
            session.data().OpenDataFile(tablePath);
            vx::LoadMainTableVariableInfo(session.data(), session.project());
        }
        addLevel(levels);
        vx::RecodeDialog d(vxtest::programProject(session));
        d.prepare(QStringLiteral("LEVEL"));
        QStringList offered;
        for (int i = 0; i < d.VList->count(); ++i)
            offered << d.VList->item(i)->text();
        EXPECT_EQ(offered.last(), QStringLiteral("<missing>"));
        rule(d, { "1", "2" }, QStringLiteral("Low"));
        rule(d, { "3" }, QStringLiteral("High"));
        EXPECT_EQ(d.RList->count(), 3); // one rule a value
        d.NewVarName->setText(QStringLiteral("GROUPED"));
        d.isNew->setChecked(true);
        d.CheckButtons();
        ASSERT_TRUE(d.OKBtn->isEnabled());
        ASSERT_TRUE(d.OKBtnClick()) << dialogs.shownTexts().join(QLatin1Char('|')).toStdString();
        vx::LoadMainTableVariableInfo(session.data(), session.project());
        const QStringList expected = levels == 3 ? QStringList { "1 = 'Low'", "2 = 'High'" }
                                                 : QStringList { "1 = '4'", "2 = 'Low'", "3 = 'High'" };
        EXPECT_EQ(vx::FindVariableInfo(session.data().variables(), QStringLiteral("GROUPED"))->valueLabels, expected)
            << levels;
        const QList<QJsonValue> grouped = column(QStringLiteral("GROUPED"));
        for (int i = 0; i < kRows; ++i) {
            const int level = i % levels + 1;
            const int code = levels == 3 ? (level <= 2 ? 1 : 2) : (level == 4 ? 1 : level <= 2 ? 2 : 3);
            EXPECT_EQ(grouped[i].toInt(), code) << levels << " case " << i;
        }
    }
}

TEST_F(RecodeTest, LabelledSourcesFloatsAndMissing)
{
    if (!vxtest::pythonHasModule(QStringLiteral("dbfread")))
        GTEST_SKIP() << "python3-dbfread is needed";
    vx::RecodeDialog d(vxtest::programProject(session));
    d.prepare(QStringLiteral("SEX"));
    QStringList offered;
    for (int i = 0; i < d.VList->count(); ++i)
        offered << d.VList->item(i)->text();
    EXPECT_EQ(offered, (QStringList { "Male", "Female", "Other", "<missing>" })); // "*Hidden" is not offered
    // Delete on a rule puts its value back.
    rule(d, { "Other" }, QStringLiteral("Female"));
    d.RList->setCurrentRow(0);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(d.RList, &del);
    EXPECT_EQ(d.RList->count(), 0);
    EXPECT_EQ(d.VList->findItems(QStringLiteral("Other"), Qt::MatchExactly).size(), 1);

    // A word into a floating-point variable being overwritten is refused.
    d.prepare(QStringLiteral("SCORE"));
    rule(d, { d.VList->item(0)->text() }, QStringLiteral("Lowest"));
    EXPECT_FALSE(d.OKBtnClick());
    EXPECT_EQ(
        dialogs.shownTexts().last(), QStringLiteral("Cannot transform a floating point variable into a nominal one!"));

    // "<missing>" as 0 on an integer variable: the empty ages become 0.
    d.prepare(QStringLiteral("AGE"));
    rule(d, { "<missing>" }, QStringLiteral("0"));
    ASSERT_TRUE(d.OKBtnClick()) << dialogs.shownTexts().join(QLatin1Char('|')).toStdString();
    const QList<QJsonValue> ages = column(QStringLiteral("AGE"));
    for (int i = 0; i < kRows; ++i)
        EXPECT_EQ(ages[i].toInt(), ageIsNull(i) ? 0 : ageOf(i)) << i;
}

// The new value is what the user types, also where it begins an existing one: typed "Fem" stays "Fem"
// (the box completed it to "Female", took that value out of the existing ones and kept it as a new one).
TEST_F(RecodeTest, TheTypedValueIsNotCompleted)
{
    vx::RecodeDialog d(vxtest::programProject(session));
    d.show();
    d.prepare(QStringLiteral("SEX"));
    select(d, { "Other" });
    d.activateWindow();
    QApplication::setActiveWindow(&d);
    d.VList2->setFocus();
    QApplication::processEvents();
    for (const QChar c : QStringLiteral("Fem")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(d.VList2->lineEdit(), &press);
    }
    EXPECT_EQ(d.VList2->currentText(), QStringLiteral("Fem"));
    d.RecodeBtnClick();
    ASSERT_EQ(d.RList->count(), 1);
    EXPECT_TRUE(d.RList->item(0)->text().endsWith(QStringLiteral("Fem"))) << d.RList->item(0)->text().toStdString();
    EXPECT_EQ(d.VList->findItems(QStringLiteral("Female"), Qt::MatchExactly).size(), 1) << "Female stays offered";
}

TEST_F(RecodeTest, ValueRecodeIntoANewVariableUnderAFilter)
{
    if (!vxtest::pythonHasModule(QStringLiteral("dbfread")))
        GTEST_SKIP() << "python3-dbfread is needed";
    ASSERT_TRUE(vx::ApplyCaseFilter(session.data(), session.project(), QStringLiteral("AGE2 >= 10")));
    vx::RecodeDialog d(vxtest::programProject(session));
    d.prepare(QStringLiteral("AGE2"));
    rule(d, { "12", "13" }, QStringLiteral("99"));
    d.NewVarName->setText(QStringLiteral("AGE3"));
    d.isNew->setChecked(true);
    ASSERT_TRUE(d.OKBtnClick()) << dialogs.shownTexts().join(QLatin1Char('|')).toStdString();
    vx::RemoveCaseFilter(session.data(), session.project());
    const QList<QJsonValue> out = column(QStringLiteral("AGE3"));
    for (int i = 0; i < kRows; ++i) {
        if (i < 10)
            EXPECT_TRUE(out[i].isNull()) << i;
        else
            EXPECT_EQ(out[i].toInt(), i == 12 || i == 13 ? 99 : i) << i;
    }
    // The new variable's name loses its leading digits as it is typed.
    d.NewVarName->clear();
    for (const QChar c : QStringLiteral("2ab")) {
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(d.NewVarName, &key);
    }
    EXPECT_EQ(d.NewVarName->text(), QStringLiteral("AB"));
    EXPECT_TRUE(d.isNew->isChecked());
}

// A category holding a quote is stored as typed: the label reader takes the text between the outer quotes
// as it stands, so a doubled quote would show doubled wherever the label is shown.
TEST_F(RecodeTest, ACategoryWithAQuoteReadsBackAsTyped)
{
    addLevel(3);
    vx::RecodeDialog d(vxtest::programProject(session));
    d.prepare(QStringLiteral("LEVEL"));
    rule(d, { "1", "2" }, QStringLiteral("Don't know"));
    rule(d, { "3" }, QStringLiteral("Yes"));
    d.NewVarName->setText(QStringLiteral("ANSWER"));
    d.isNew->setChecked(true);
    d.CheckButtons();
    ASSERT_TRUE(d.OKBtnClick()) << dialogs.shownTexts().join(QLatin1Char('|')).toStdString();
    vx::LoadMainTableVariableInfo(session.data(), session.project());
    EXPECT_EQ(vx::FindVariableInfo(session.data().variables(), QStringLiteral("ANSWER"))->valueLabels,
        (QStringList { "1 = 'Don't know'", "2 = 'Yes'" }));
    EXPECT_EQ(vx::GetValueLabel(session.data().variables(), QStringLiteral("1"), QStringLiteral("ANSWER"), false),
        QStringLiteral("Don't know"));
}
