// The data module: detaching controls, the fast close keeping the filter, variable creation answers,
// the image test, the date format, and the Stata mode through a stand-in record source.
#include "ProjectTestEnv.h"

#include "data/project/TableStructure.h"
#include "data/variables/VariableInfo.h"

using namespace vx;

namespace
{

class CountingListener : public DataControlsListener
{
public:
    void controlsAttached(bool attached) override { events << attached; }
    QList<bool> events;
};

// A Stata file in memory: one variable of each kind, two records.
class FakeStata : public StataDataSource
{
public:
    bool openFile(const QString&) override { return true; }
    void first() override { rec = 1; }
    void next() override { ++rec; }
    void prior() override { --rec; }
    void setRecNo(qint64 r) override { rec = r; }
    bool eof() const override { return rec > 2; }
    bool bof() const override { return rec < 1; }
    qint64 recNo() const override { return rec; }
    qint64 observationCount() const override { return 2; }
    int variableCount() const override { return 9; }
    void edit() override { editing = true; }
    void post(bool append) override { posted = !append; }
    QString getString(int i) override { return QStringLiteral("v%1r%2").arg(i).arg(rec); }
    QString getStringByName(const QString& n) override { return n; }
    qint64 getInteger(int i) override { return i * 10 + rec; }
    double getFloat(int i) override { return i + 0.5; }
    double getFloatByName(const QString&) override { return 1.5; }
    void setString(int, const QString& t) override { last = t; }
    void setStringByName(const QString&, const QString& t) override { last = t; }
    void setInteger(int, qint64 v) override { last = QString::number(v); }
    void setIntegerByName(const QString&, qint64 v) override { last = QString::number(v); }
    void setFloat(int, double v) override { last = QString::number(v); }
    void setFloatByName(const QString&, double v) override { last = QString::number(v); }
    int findVariable(const QString& n) const override { return names().indexOf(n); }
    QStringList variableNames() const override { return names(); }
    QString variableName(int i) const override { return names().value(i); }
    int variableKind(int i) const override { return i; }
    QStringList valueLabelEntries(int i) const override
    {
        return i == 3 ? QStringList(QStringLiteral("1 = 'Yes'")) : QStringList();
    }
    void setFilterText(const QString& e) override { filter = e; }
    bool applyFilter() override { return filter != QLatin1String("bad"); }
    bool filterOn() const override { return false; }
    void clearFilterOn() override { }
    bool addVariables(const QString&, bool, const QString&, const QStringList&) override { return true; }

    static QStringList names()
    {
        return { QStringLiteral("S"), QStringLiteral("L"), QStringLiteral("BY"), QStringLiteral("LO"),
            QStringLiteral("IN"), QStringLiteral("FL"), QStringLiteral("DA"), QStringLiteral("DT"),
            QStringLiteral("DO") };
    }
    qint64 rec = 1;
    bool editing = false;
    bool posted = false;
    QString filter;
    QString last;
};

FakeStata* g_fake = nullptr;

} // namespace

TEST(DataModule, DetachAndReattachControls)
{
    DataModule& dm = DM2();
    CountingListener l;
    dm.setControlsListener(&l);
    dm.DisableDataControls();
    dm.DisableDataControls();
    EXPECT_TRUE(dm.controlsDisabled());
    dm.EnableDataControls();
    EXPECT_FALSE(dm.controlsDisabled()) << "two disables, one enable: attached";
    for (int i = 0; i < 3; ++i)
        dm.disableControlsDirect();
    dm.EnableDataControls();
    EXPECT_FALSE(dm.controlsDisabled()) << "one enable undoes any number of direct detaches";
    EXPECT_EQ(l.events, QList<bool>({ false, true, false, true }));
    dm.setControlsListener(nullptr);
}

TEST(DataModule, TableDateFormatFromTheSystemFormat)
{
    const struct {
        const char* format;
        char separator;
        const char* expected;
        char chosen;
    } cases[] = {
        { "dd.MM.yyyy", '.', "DD.MM.YYYY", '.' },
        { "M/d/yy", '/', "MM/DD/YYYY", '/' },
        { "yyyy-MM-dd", '-', "YYYY-MM-DD", '-' },
        { "d/M/yyyy", '/', "DD/MM/YYYY", '/' },
        // A full stop is not accepted for month-day-year: the format's other separator, else "/".
        { "MM.dd.yyyy", '.', "MM/DD/YYYY", '/' },
        { "yyyy. MM. dd.", '.', "YYYY/MM/DD", '/' },
    };
    for (const auto& c : cases) {
        QChar chosen;
        EXPECT_EQ(DeriveTableDateFormat(QLatin1String(c.format), QLatin1Char(c.separator), &chosen),
            QLatin1String(c.expected))
            << c.format;
        EXPECT_EQ(chosen, QLatin1Char(c.chosen)) << c.format;
    }
}

using DataModuleOnTable = ProjectTestEnv;

TEST_F(DataModuleOnTable, CreateVariableFilterAndImages)
{
    const QString table = dir.filePath(QStringLiteral("t.dbf"));
    VfpTable::create(table, QStringLiteral("R3C_N0,C,12;AGE,INTEGER,4,NULL;PIC,BINARY,10,NULL;DOC,BINARY,10,NULL"));
    {
        VfpTable t;
        t.open(table);
        for (int i = 0; i < 3; ++i) {
            t.append();
            t.setValue(1, 20 + i);
            t.setValue(2, QByteArray("IMG=picture"));
            t.setValue(3, QByteArray("{\\rtf1 text}"));
            t.post();
        }
    }
    ASSERT_TRUE(OpenTheFile(table));
    DataModule& dm = DM2();
    EXPECT_EQ(dm.GetFieldTypeByName(QStringLiteral("NOPE")), 0);
    EXPECT_EQ(dm.GetFieldIndex(QStringLiteral("NOPE")), -1);
    EXPECT_EQ(dm.GetFieldType(1), 3);
    EXPECT_EQ(dm.GetFieldAlignment(QStringLiteral("AGE")), kAlignRight);

    EXPECT_EQ(dm.CreateVariable(QStringLiteral("AGE"), QStringLiteral("AGE"), QStringLiteral("INTEGER,4,NULL")), 2);
    EXPECT_EQ(dm.CreateVariable(QString(), QStringLiteral("9x"), QStringLiteral("INTEGER,4,NULL")), 1);
    EXPECT_EQ(dialogs.shown().last().text, QStringLiteral("Invalid variable name"));
    dialogs.answer(mrNo);
    EXPECT_EQ(dm.CreateVariable(QString(), QStringLiteral("AGE"), QStringLiteral("CHAR,3")), -1);
    EXPECT_EQ(dialogs.shown().last().text, QStringLiteral("Do you want to overwrite AGE"));
    EXPECT_EQ(dm.GetFieldType(1), 3) << "nothing changed";
    dialogs.answer(mrYes);
    EXPECT_EQ(dm.CreateVariable(QString(), QStringLiteral("AGE"), QStringLiteral("CHAR,3")), 0);
    EXPECT_EQ(dm.GetFieldTypeByName(QStringLiteral("AGE")), 1) << "replaced by the new definition";
    EXPECT_EQ(dm.DataFieldCount(), 4);

    // The fast close keeps the filter for the next open; a bad filter switches itself off.
    dm.SetFilterText(QStringLiteral("RECNO() > 1"));
    bool on = true;
    dm.SetFiltered(on);
    EXPECT_TRUE(on);
    EXPECT_EQ(dm.FilteredRecordCount(), 2);
    dm.CloseTable();
    dm.OpenDataFile(DataFileName);
    EXPECT_TRUE(dm.IsFiltered());
    EXPECT_EQ(dm.FilteredRecordCount(), 2);
    dm.SetFilterText(QStringLiteral("AGE +* 1"));
    EXPECT_EQ(dialogs.shown().last().text, QStringLiteral("AGE +* 1"));
    on = false;
    dm.SetFiltered(on);
    dm.SetFilterText(QString());

    // Binary columns: decided by the "IMG=" mark once, then by the remembered kind.
    dm.DataFirst();
    EXPECT_TRUE(IsImageVariable(dm.Table1(), QStringLiteral("PIC")));
    EXPECT_EQ(FindVariableInfo(QStringLiteral("PIC"))->decimals, 10);
    EXPECT_FALSE(IsImageVariable(dm.Table1(), QStringLiteral("DOC")));
    EXPECT_EQ(FindVariableInfo(QStringLiteral("DOC"))->decimals, 1);
    EXPECT_FALSE(IsImageVariable(dm.Table1(), QStringLiteral("AGE")));
    EXPECT_EQ(GetFieldDefinition(QStringLiteral("PIC")), QStringLiteral("IMAGE,10"));
    EXPECT_EQ(GetFieldDefinition(QStringLiteral("DOC")), QStringLiteral("BINARY,10,NULL"));

    // Moving on or closing posts a pending edit, and the change marks see it.
    ProjectModified = false;
    dm.DataFirst();
    dm.DataEdit();
    dm.SetStringByName(QStringLiteral("AGE"), QStringLiteral("7"));
    dm.DataNext();
    EXPECT_TRUE(ProjectModified);
    dm.DataGoTo(1);
    EXPECT_EQ(dm.GetStringByName(QStringLiteral("AGE")).trimmed(), QStringLiteral("7"));
    ProjectModified = false;
    dm.DataEdit();
    dm.SetStringByName(QStringLiteral("AGE"), QStringLiteral("8"));
    dm.CloseTable();
    EXPECT_TRUE(ProjectModified);
    dm.OpenDataFile(DataFileName);
    dm.DataGoTo(1);
    EXPECT_EQ(dm.GetStringByName(QStringLiteral("AGE")).trimmed(), QStringLiteral("8"));
}

TEST(DataModuleStata, FacadeDispatchesToTheRecordSource)
{
    setStataDataFactory([] {
        auto f = std::make_unique<FakeStata>();
        g_fake = f.get();
        return f;
    });
    DataMode = 2;
    DataModule& dm = DM2();
    dm.OpenDataFile(QStringLiteral("whatever.dta"));
    ASSERT_NE(g_fake, nullptr);
    EXPECT_FALSE(StataDataChanged);
    const int byIndex[] = { 1, 16, 3, 3, 3, 6, 9, 11, 6 };
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(dm.GetFieldType(i), byIndex[i]) << i;
        EXPECT_EQ(dm.GetFieldTypeByName(FakeStata::names().at(i)), i == 7 ? 9 : byIndex[i]) << i;
    }
    EXPECT_EQ(dm.GetFieldTypeByName(QStringLiteral("NOPE")), 0);
    EXPECT_EQ(dm.GetFieldAlignment(QStringLiteral("S")), kAlignCenter);
    dm.SetFieldAlignment(QStringLiteral("S"), kAlignLeft);
    EXPECT_EQ(dm.GetFieldAlignment(QStringLiteral("S")), kAlignCenter);

    dm.DataFirst();
    dm.DataMoveBy(0);
    dm.DataMoveBy(-3);
    EXPECT_EQ(dm.DataRecNo(), 1) << "no move for 0 or less";
    dm.DataMoveBy(1);
    EXPECT_EQ(dm.DataRecNo(), 2);
    EXPECT_EQ(dm.GetString(0), QStringLiteral("v0r2"));
    EXPECT_EQ(dm.GetInteger(3), 32);
    EXPECT_EQ(dm.DataRecordCount(), 2);
    dm.DataEdit();
    dm.SetString(0, QStringLiteral("new"));
    EXPECT_TRUE(StataDataChanged);
    dm.ClearValue(0);
    dm.DataCancel();
    EXPECT_EQ(g_fake->last, QStringLiteral("new")) << "clear and cancel do nothing";
    dm.DataPost();
    EXPECT_TRUE(g_fake->posted);

    dm.SetFilterText(QStringLiteral("bad"));
    bool on = true;
    dm.SetFiltered(on);
    EXPECT_FALSE(on);

    QStringList names;
    dm.GetFieldNames(names);
    LoadVariableInfo(QStringLiteral("whatever.dta"), names);
    EXPECT_EQ(VariableList.at(3).valueLabels, QStringList(QStringLiteral("1 = 'Yes'")));
    EXPECT_EQ(VariableList.at(7).fieldType, 9);
    VariableList.clear();
    DataMode = 1;
    StataDataChanged = false;
}
