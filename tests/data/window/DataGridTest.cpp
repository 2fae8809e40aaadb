// The case grid over the data module: what its cells show, how its columns are laid out, how edits
// are stored (read back by dbfread), how a header sorts (against Python's sort of dbfread's rows) and
// where the filter shade goes.
#include "../CaseTableEnv.h"
#include "TestSupport.h"

#include "common/environment/ProjectState.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectTable.h"
#include "data/window/ColumnLayout.h"
#include "data/window/DataGridModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace vx;

namespace
{

// Tests find columns by name through this fixture, because grid positions differ from table
// positions: one field of the table gets no column.
class DataGrid : public CaseTableEnv
{
protected:
    // columnOf gives -1 for a name without a column, so a misspelt name asks data() for a cell
    // that does not exist instead of failing here.
    QString cell(DataGridModel& m, int row, const QString& name)
    {
        return m.data(m.index(row, m.columnOf(name)), Qt::DisplayRole).toString();
    }
};

} // namespace

TEST_F(DataGrid, CellsShowLabelsAndDocumentMarkersWithoutTheCaseIdentifier)
{
    {
        // The edit goes straight to the table before the model is built, so reload() already reads
        // the posted values. goTo counts records from 1, so record 1 is grid row 0.
        VfpTable& t = projectTable(session.data());
        t.goTo(1);
        t.edit();
        // Null in one document field and an empty string in the other: both ways of holding no
        // document must show the same small-letter marker.
        t.setValue(QStringLiteral("DOC"), QVariant());
        t.setValue(QStringLiteral("NOTE"), QString());
        t.post();
    }
    DataGridModel m(session.data(), session.project());
    m.reload();
    // The case identifier is a field of the table but not a column, which is why the next check
    // takes one off the field count.
    EXPECT_EQ(m.columnOf(QStringLiteral("R3C_N0")), -1);
    EXPECT_EQ(m.columnCount(), session.data().fields().DataFieldCount() - 1);
    ASSERT_EQ(m.rowCount(), kRows);
    // The sex labels repeat every three rows (row 4 gives 4 % 3 = 1, "Female") and AGE2 equals the
    // row number, so a grid shifted by one record fails at once.
    for (int i = 0; i < kRows; ++i) {
        static const char* const sex[] = { "Male", "Female", "Other" };
        EXPECT_EQ(cell(m, i, QStringLiteral("SEX")), QLatin1String(sex[i % 3])) << i;
        EXPECT_EQ(cell(m, i, QStringLiteral("AGE2")), QString::number(i));
        EXPECT_EQ(cell(m, i, QStringLiteral("DOC")), i == 0 ? QStringLiteral("[document]") : QStringLiteral("[DOCUMENT]"));
        EXPECT_EQ(cell(m, i, QStringLiteral("NOTE")), i == 0 ? QStringLiteral("[document]") : QStringLiteral("[DOCUMENT]"));
    }
    // Reading far rows leaves the data module on its case.
    session.data().DataGoTo(5);
    (void)cell(m, 39, QStringLiteral("NAME"));
    // Row 39 belongs to another record than 5, so painting that cell must put the module's
    // position back; otherwise scrolling would change the current case.
    EXPECT_EQ(session.data().DataRecNo(), 5);
}

// The text measure is handed in as a function, so the expected widths follow from character counts
// and not from the fonts installed.
TEST_F(DataGrid, ColumnWidthsFollowNameTypeAndLabelsAndUserWidthsSurviveARelayout)
{
    // Names measure 5 pixels a character, labels 7.
    ColumnLayout layout([](const QString& text, bool title) { return int(text.size()) * (title ? 5 : 7); });
    // The 120 letters alone measure 120 * 7 = 840 pixels, well past the 500 expected for this
    // column below.
    labels(QStringLiteral("REGIONCODE")) << QStringLiteral("7 = '%1'").arg(QString(120, QLatin1Char('x')));
    // The widths run from a floor of 60 to a cap of 500: LONGTEXT at six pixels a byte would need
    // 250 * 6 = 1500 and is cut to 500, while NAME with 40 * 6 = 240 lies between the two and
    // stays as computed.
    struct Case {
        const char* name;
        int type;
        int size;
        int width;
    } cases[] = {
        { "AGE", 3, 4, 60 }, // 15 + 10 < 60
        { "ABCDEFGHIJKLMN", 3, 4, 80 }, // 70 + 10
        { "NAME", 1, 40, 240 }, // six pixels a byte
        { "BORN", 9, 8, 80 },
        { "STAMP", 11, 8, 120 },
        { "SEX", 3, 4, 60 }, // labels narrower than 50 pixels
        { "REGIONCODE", 3, 4, 500 }, // a very long label
        { "LONGTEXT", 1, 250, 500 },
        { "DOC", 15, 10, 80 }, // the marker "[DOCUMENT]" whole
    };
    for (const Case& c : cases)
        EXPECT_EQ(layout.fixColumn(session.data().variables(), QLatin1String(c.name), c.type, c.size).width, c.width)
            << c.name;
    // The editor is chosen by the labels and not by the type alone: SEX is stored as an integer
    // but offers its labels as a list.
    EXPECT_EQ(layout.fixColumn(session.data().variables(), QStringLiteral("SEX"), 3, 4).editor, CellEditor::LabelList);
    EXPECT_EQ(layout.fixColumn(session.data().variables(), QStringLiteral("DOC"), 15, 10).alignment, Qt::AlignCenter);

    // A remembered width is kept under the column name and goes before the computed one, so the
    // next fixColumn gives 133 instead of 60.
    layout.remember(QStringLiteral("AGE"), 133); // the user dragged the column
    EXPECT_EQ(layout.fixColumn(session.data().variables(), QStringLiteral("AGE"), 3, 4).width, 133);
    // reset() forgets the remembered widths, so the computed 60 comes back.
    layout.reset();
    EXPECT_EQ(layout.fixColumn(session.data().variables(), QStringLiteral("AGE"), 3, 4).width, 60);
}

// Edits go in through the model and are read back from the closed file by a separate reader, so
// the test covers what was stored and not only what the model shows.
TEST_F(DataGrid, EditsStoreCodesAndNullsRefuseWhatTheColumnCannotHoldAndDbfreadReadsThem)
{
    if (!vxtest::pythonHasModule(QStringLiteral("dbfread")))
        GTEST_SKIP() << "python3-dbfread is not installed";
    DataGridModel m(session.data(), session.project());
    m.reload();
    m.setEditingAllowed(true);
    const int sex = m.columnOf(QStringLiteral("SEX"));
    const int age = m.columnOf(QStringLiteral("AGE"));
    const int score = m.columnOf(QStringLiteral("SCORE"));
    const int name = m.columnOf(QStringLiteral("NAME"));
    // For a labelled column the edit role speaks in labels, both when read and when set; the code
    // behind the label is checked in the file further down.
    EXPECT_EQ(m.data(m.index(0, sex), Qt::EditRole).toString(), QStringLiteral("Male"));
    EXPECT_TRUE(m.setData(m.index(0, sex), QStringLiteral("Female"), Qt::EditRole));
    EXPECT_TRUE(m.setData(m.index(1, age), QString(), Qt::EditRole));
    EXPECT_TRUE(m.setData(m.index(2, score), QStringLiteral("7.25"), Qt::EditRole));
    EXPECT_TRUE(m.setData(m.index(3, name), QStringLiteral("Zoë"), Qt::EditRole));
    // Refused: text in a number column, a fraction in an integer column, an impossible date.
    const int shownBefore = int(dialogs.shown().size());
    // Rows 5, 6 and 7 get no accepted edit in this test, so their first values can be compared in
    // the file to show that a refusal wrote nothing.
    EXPECT_FALSE(m.setData(m.index(7, age), QStringLiteral("abc"), Qt::EditRole));
    EXPECT_FALSE(m.setData(m.index(5, age), QStringLiteral("3.5"), Qt::EditRole));
    EXPECT_FALSE(m.setData(m.index(6, m.columnOf(QStringLiteral("BORN"))), QStringLiteral("31.02.2001x"), Qt::EditRole));
    // One message for each refusal, counted from the number shown before, so earlier messages do
    // not matter.
    EXPECT_EQ(dialogs.shown().size(), shownBefore + 3);
    EXPECT_TRUE(dialogs.shown().last().text.contains(QStringLiteral("BORN")));
    // Document cells are not edited in the grid.
    EXPECT_FALSE(m.flags(m.index(0, m.columnOf(QStringLiteral("DOC")))) & Qt::ItemIsEditable);
    EXPECT_EQ(m.data(m.index(0, sex), Qt::DisplayRole).toString(), QStringLiteral("Female"));

    // The table is closed before the Python process reads it, so the posted edits are in the file
    // and the module no longer holds it.
    session.data().CloseTable();
    const QJsonArray rows = dbfreadRows(tablePath);
    ASSERT_EQ(rows.size(), kRows);
    // "Female" went in as text and comes out as its code, 2.
    EXPECT_EQ(rows[0].toObject()[QStringLiteral("SEX")].toInt(), 2);
    EXPECT_TRUE(rows[1].toObject()[QStringLiteral("AGE")].isNull()) << "cleared is null, not 0";
    EXPECT_DOUBLE_EQ(rows[2].toObject()[QStringLiteral("SCORE")].toDouble(), 7.25);
    EXPECT_EQ(rows[3].toObject()[QStringLiteral("NAME")].toString().trimmed(), QStringLiteral("Zoë"));
    EXPECT_EQ(rows[7].toObject()[QStringLiteral("AGE")].toInt(), ageOf(7));
    EXPECT_EQ(rows[5].toObject()[QStringLiteral("AGE")].toInt(), ageOf(5));
    // Row 6 was born 6 * 400 = 2400 days after 1950-01-01, which is 1956-07-28; the refused text
    // must leave that date alone.
    EXPECT_EQ(rows[6].toObject()[QStringLiteral("BORN")].toString(), QDate(1950, 1, 1).addDays(6 * 400).toString(Qt::ISODate));
}

TEST_F(DataGrid, HeaderSortsAscendingThenDescendingAsPythonSortsAndDocumentsDoNotSort)
{
    if (!vxtest::pythonHasModule(QStringLiteral("dbfread")))
        GTEST_SKIP() << "python3-dbfread is not installed";
    DataGridModel m(session.data(), session.project());
    m.reload();
    const int score = m.columnOf(QStringLiteral("SCORE"));
    // Turns the displayed text back into numbers row by row. The model is captured by reference,
    // so each call gives the order of that moment.
    auto shown = [&] {
        QList<double> v;
        for (int r = 0; r < m.rowCount(); ++r)
            v << m.data(m.index(r, score), Qt::DisplayRole).toString().toDouble();
        return v;
    };
    // The file is closed for the outside reader and opened again afterwards; the model was filled
    // before that, hence the second reload().
    session.data().CloseTable();
    QList<double> expected;
    for (const auto& row : dbfreadRows(tablePath))
        expected << row.toObject()[QStringLiteral("SCORE")].toDouble();
    session.data().OpenDataFile(tablePath);
    m.reload();
    // dbfread supplies the values and this sort the ascending order they are expected in.
    std::sort(expected.begin(), expected.end());

    // The refused sorts come before the first real one, so an empty SortVariable proves that they
    // left no trace in the project.
    EXPECT_FALSE(m.sortByColumn(m.columnOf(QStringLiteral("DOC"))));
    EXPECT_FALSE(m.sortByColumn(m.columnOf(QStringLiteral("NOTE"))));
    EXPECT_TRUE(session.project().SortVariable.isEmpty());
    ASSERT_TRUE(m.sortByColumn(score));
    EXPECT_EQ(shown(), expected);
    // A second sort on the same column turns the direction round. Only values are compared, so
    // equal scores may stand in either order.
    ASSERT_TRUE(m.sortByColumn(score));
    std::reverse(expected.begin(), expected.end());
    EXPECT_EQ(shown(), expected);
    EXPECT_FALSE(session.project().SortAscending);
}

TEST_F(DataGrid, FilterShadesDataCellsOnlyAndRowsFollowIt)
{
    DataGridModel m(session.data(), session.project());
    m.reload();
    // White before the filter is the baseline: it shows that the shade comes from the filter.
    EXPECT_EQ(m.data(m.index(0, 0), Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    ASSERT_TRUE(ApplyCaseFilter(session.data(), session.project(), QStringLiteral("SEX = 2")));
    m.reload();
    // SEX runs 1, 2, 3 over the rows, so each full group of three holds one match and a remainder
    // of two adds another: 10 rows give 3, 11 rows give 3 + 1 = 4.
    EXPECT_EQ(m.rowCount(), kRows / 3 + (kRows % 3 > 1 ? 1 : 0));
    const QColor shade(255, 250, 220); // the light yellow of a filtered grid
    for (int c = 0; c < m.columnCount(); ++c)
        EXPECT_EQ(m.data(m.index(0, c), Qt::BackgroundRole).value<QColor>(), shade);
    EXPECT_EQ(m.headerData(0, Qt::Horizontal, Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    // Under a filter, row and record numbers part: the first match is record 2, shown in row 0.
    EXPECT_EQ(m.recordOfRow(0), 2);
    EXPECT_EQ(m.data(m.index(0, m.columnOf(QStringLiteral("SEX"))), Qt::DisplayRole).toString(), QStringLiteral("Female"));
}
