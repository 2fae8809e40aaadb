// Writing Stata files (113, 117, 118) checked by pandas, the declaration rules, editing in place
// and rewriting an opened file.
#include "StataTestUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace vx;
using namespace vxtest;

namespace
{

// Gives a day number counted from 1899-12-30 with the time as a fraction of a day, the form the
// date setters are given here. Noon on 1959-12-31 is 21915.5, since 1960-01-01 is 21916.
double serial(int y, int m, int d, int hh = 0, int mm = 0, int ss = 0)
{
    return double(QDate(1899, 12, 30).daysTo(QDate(y, m, d))) + (hh * 3600 + mm * 60 + ss) / 86400.0;
}

// A StataFile together with the messages it reports, in the order they came. The handler captures
// this, so a Writer has to stay where it was built and must not be copied or moved.
struct Writer {
    explicit Writer(const QString& temp)
        : s(temp)
    {
        // A fixed locale keeps the machine's own settings away from number texts such as "1.25".
        s.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        s.setMessageHandler([this](const QString& m) { messages << m; });
    }
    StataFile s;
    QStringList messages;
};

// 22 characters repeated 20 times make 440: too long for the 244 of a release 113 string, so the
// cut shows there, while the later releases keep the whole text.
const QString kLongText = QString("A long document text. ").repeated(20);

// Writes the sample file: a full record, a record left missing, and a record of edge values.
void writeSample(Writer& w, const QString& path, int group)
{
    // The calls follow the order a new file needs: create, declare, write the header, then append,
    // set and post each record, and last write the trailer. The ASSERTs return from this helper
    // only, so the caller must still check what was written.
    StataFile& s = w.s;
    ASSERT_TRUE(s.CreateFile(path, group));
    s.Declarations().AddVariable("id", "Identifier", kStataByte);
    s.Declarations().AddVariable("count", "", kStataInt);
    s.Declarations().AddVariable("big", "", kStataLong);
    // For a float the size argument is the number of decimals; for the fixed string below it is
    // the width in bytes.
    s.Declarations().AddVariableWithSize("ratio", "", 3, kStataFloat);
    s.Declarations().AddVariable("score", "", kStataDouble);
    s.Declarations().AddVariableWithSize("name", QString::fromUtf8("Name of the case"), 20, kStataFixedString);
    s.Declarations().AddVariable("born", "", kStataDate);
    s.Declarations().AddVariable("stamp", "", kStataDateTime);
    s.Declarations().AddVariable("answer", "", kStataLong);
    s.Declarations().AddVariable("doc", "", kStataLongString);
    s.Declarations().SetValueLabel("yesno", 1, "yes");
    s.Declarations().SetValueLabel("yesno", 2, QString::fromUtf8("nö"));
    // The set is filled before it is attached because attaching derives the variable's display
    // format from the labels present at that moment.
    s.Declarations().AttachValueLabels("answer", "yesno");
    s.WriteHeader(0);

    s.Append();
    s.SetIntegerByName("id", 1);
    // The setters convert to the variable's own type: the text "250" becomes an int, and 40000.4
    // is stored in a long as 40000.
    s.SetStringByName("count", "250");
    s.SetFloatByName("big", 40000.4);
    s.SetFloatByName("ratio", 0.5);
    s.SetStringByName("score", "1.25");
    s.SetStringByName("name", "alpha");
    // SetDateByName stays though only tests call it: one of the writer's by-name setters, kept as a set.
    s.SetDateByName("born", serial(2024, 3, 5));
    // The time of day survives only where date-times exist; release 113 turns the variable into a
    // date and keeps just the day.
    s.SetDateByName("stamp", serial(2024, 3, 5, 9, 7, 30));
    s.SetIntegerByName("answer", 1);
    s.SetStringByName("doc", kLongText);
    EXPECT_TRUE(s.Post(true));

    s.Append(); // every value missing, and the program's own missing values stored as missing
    // Only three fields are set. The others show that Append starts a record with missing numbers
    // and empty texts, not with values left from the record before.
    s.SetFloatByName("score", StataFile::MissingNumber);
    s.SetIntegerByName("big", StataFile::MissingInteger);
    s.SetDateByName("born", StataFile::MissingNumber);
    EXPECT_TRUE(s.Post(true));

    s.Append();
    s.SetIntegerByName("id", -5);
    s.SetIntegerByName("count", -300);
    // The smallest value a Stata long can hold.
    s.SetIntegerByName("big", -2147483647);
    s.SetFloatByName("ratio", -2.5);
    s.SetFloatByName("score", 1e300);
    s.SetStringByName("name", QString::fromUtf8("bété"));
    // Half a day before the epoch shows the rounding direction: the date must go down to day -1,
    // not be cut to day 0, while the date-time keeps -43200000 ms.
    s.SetDateByName("born", serial(1959, 12, 31, 12));
    s.SetDateByName("stamp", serial(1959, 12, 31, 12));
    s.SetIntegerByName("answer", 2);
    // Only release 118 stores UTF-8, so the older ones get a text that fits their 8-bit encoding.
    s.SetStringByName("doc", group == kStata14 ? QString::fromUtf8("日本語 text") : QString::fromUtf8("über"));
    EXPECT_TRUE(s.Post(true));
    ASSERT_TRUE(s.WriteTrailer(true)) << s.ErrorString().toStdString();
    s.Close();
}

} // namespace

// Runs the sample through each release, compares pandas' rows with values worked out by hand, and
// then uses the pandas result to check our own reader. An error shared by our writer and reader
// would therefore still show.
TEST(StataWrite, WrittenFilesReadBackByPandas)
{
    if (!havePandas())
        GTEST_SKIP() << "python3-pandas is not installed";
    QTemporaryDir dir;
    // A default QJsonValue is null, which is how pandasRead reports a missing number or date.
    const QJsonValue null;
    for (int group : { kStata8, kStata13, kStata14 }) {
        const QString path = dir.filePath(QStringLiteral("out%1.dta").arg(group));
        Writer w(dir.path());
        writeSample(w, path, group);
        // The messages come while variables are declared, so their order is that of the
        // declarations: stamp before doc.
        if (group == kStata8)
            EXPECT_EQ(w.messages,
                QStringList({ "DateTime format is not supported in STATA 8 to 12. DateTime format is converted to "
                              "Date format.",
                    "Long strings are not supported in STATA 8 to 12. Long strings are converted to short strings." }));
        else
            EXPECT_TRUE(w.messages.isEmpty());

        const QJsonObject p = pandasRead(path);
        EXPECT_EQ(p.value("version").toInt(), group == kStata8 ? 113 : group == kStata13 ? 117 : 118);
        const QJsonArray rows = p.value("rows").toArray();
        // Fatal, because the three rows are taken by index next.
        ASSERT_EQ(rows.size(), 3) << group;
        const QJsonArray r1 = rows[0].toArray(), r2 = rows[1].toArray(), r3 = rows[2].toArray();
        const double day = 86400000.0;
        // 09:07:30 is 32850 seconds, so 32850000 ms are added to day 23440, except in release 113,
        // where the variable holds only the day.
        const double stamp1 = group == kStata8 ? 23440 * day : 23440 * day + (9 * 3600 + 7 * 60 + 30) * 1000.0;
        // Noon on the day before the epoch is -43200000 ms; as a date it is day -1, that is
        // -86400000 ms.
        const double stamp3 = group == kStata8 ? -day : -43200000.0;
        const QJsonArray want1 = { 1.0, 250.0, 40000.0, 0.5, 1.25, "alpha", QJsonObject { { "ms", 23440 * day } },
            QJsonObject { { "ms", stamp1 } }, 1.0, group == kStata8 ? kLongText.left(244) : kLongText };
        // A missing text has no null form: it comes back as an empty string.
        const QJsonArray want2 = { null, null, null, null, null, "", null, null, null, "" };
        const QJsonArray want3 = { -5.0, -300.0, -2147483647.0, -2.5, 1e300, QString::fromUtf8("bété"),
            QJsonObject { { "ms", -day } }, QJsonObject { { "ms", stamp3 } }, 2.0,
            group == kStata14 ? QString::fromUtf8("日本語 text") : QString::fromUtf8("über") };
        EXPECT_EQ(json(r1), json(want1)) << group;
        EXPECT_EQ(json(r2), json(want2)) << group;
        EXPECT_EQ(json(r3), json(want3)) << group;
        EXPECT_EQ(p.value("labels").toObject(),
            QJsonObject({ { "yesno", QJsonObject { { "1", "yes" }, { "2", QString::fromUtf8("nö") } } } }));
        EXPECT_EQ(p.value("var_labels").toObject().value("name").toString(), "Name of the case");

        // Our reader sees what pandas sees.
        StataFile back;
        ASSERT_TRUE(back.OpenFile(path));
        expectSameAsPandas(back, p, QStringLiteral("written %1").arg(group));
        // Needed because the comparison above has walked the file to its end.
        back.SetRecNo(1);
        // Passing true asks for the label of the stored 1 instead of the number.
        EXPECT_EQ(back.GetString(back.FindVariable("answer"), true), "yes");
        // Variable 8 is answer. Its longest label has three characters, yet the width is 8, the
        // least that attaching gives in these tests.
        EXPECT_EQ(back.Layout().vars[8].format, "%-8.0g");
    }
}

// A file without records goes straight from header to trailer. The writer is still open when
// pandas reads, so WriteTrailer alone must have put the complete file on disk.
TEST(StataWrite, EmptyFileHasAValidTrailer)
{
    if (!havePandas())
        GTEST_SKIP() << "python3-pandas is not installed";
    QTemporaryDir dir;
    for (int group : { kStata8, kStata13, kStata14 }) {
        const QString path = dir.filePath(QStringLiteral("empty%1.dta").arg(group));
        Writer w(dir.path());
        ASSERT_TRUE(w.s.CreateFile(path, group));
        w.s.Declarations().AddVariable("x", "", kStataDouble);
        w.s.WriteHeader(0);
        ASSERT_TRUE(w.s.WriteTrailer(true));
        const QJsonObject p = pandasRead(path);
        EXPECT_EQ(p.value("rows").toArray().size(), 0);
        EXPECT_EQ(p.value("columns").toArray(), QJsonArray({ "x" }));
    }
}

TEST(StataWrite, Declarations)
{
    // Pairs of a proposed name and the valid one made from it. Outer blanks go, a percent sign is
    // spelled out, a leading digit gets an underscore, and a run of unusable characters becomes
    // one underscore: the two letters "öß" give "gr_e". The result is cut to 32 characters and may
    // be empty.
    const struct {
        QString in, out;
    } names[] = {
        { "%rate", "PCTrate" },
        { "1st", "_1st" },
        { "a b", "a_b" },
        { " a--b ", "a_b" },
        { "___x", "__x" },
        { "   ", "" },
        { QString("v").repeated(40), QString("v").repeated(32) },
        { QString::fromUtf8("größe"), "gr_e" },
    };
    for (const auto& c : names) {
        // MakeValidName changes its argument in place, so it works on a copy of the constant table
        // entry.
        QString n = c.in;
        StataDeclarations::MakeValidName(n);
        EXPECT_EQ(n, c.out) << c.in.toStdString();
    }

    QTemporaryDir dir;
    Writer w(dir.path());
    StataFile& s = w.s;
    ASSERT_TRUE(s.CreateFile(dir.filePath("d.dta"), kStata8));
    s.Declarations().AddVariableWithSize("wide", "", 300, kStataFixedString);
    s.Declarations().AddVariable("doc", "", kStataLongString);
    s.Declarations().AddVariableWithSize("d", "", 3, kStataDouble);
    // Only the first message is compared, because turning the long string into a short one reports
    // a message of its own.
    EXPECT_EQ(w.messages.value(0), "Size reduced to 244 characters");
    EXPECT_EQ(s.Layout().vars[0].width, 244u);
    EXPECT_EQ(s.Layout().vars[1].kind, kStataFixedString);
    EXPECT_EQ(s.Layout().vars[1].format, "%-244s");
    EXPECT_EQ(s.Layout().vars[2].format, "%10.3f");
    // Offsets add up the widths before the variable: 244 for wide and 244 for the converted doc
    // give 488.
    EXPECT_EQ(s.Layout().vars[2].offset, 488u);

    // Release 117 has the higher limit of 2045 characters, and here the message list must hold
    // nothing else.
    StataFile t;
    QStringList msgs;
    t.setMessageHandler([&](const QString& m) { msgs << m; });
    ASSERT_TRUE(t.CreateFile(dir.filePath("e.dta"), kStata13));
    t.Declarations().AddVariableWithSize("huge", "", 3000, kStataFixedString);
    EXPECT_EQ(msgs, QStringList({ "Size reduced to 2045 characters" }));
    EXPECT_EQ(t.Layout().vars[0].width, 2045u);
    t.Declarations().AddVariable("a b", "", kStataByte);
    t.Declarations().AddVariable("x", "", kStataByte);
    // Writing the name directly skips the check made by AddVariable. The invalid "a-b" stays until
    // MakeUniqueNames cleans it to "a_b", finds that taken, and numbers it "a_b2".
    t.Declarations().Variables().back().name = "a-b";
    t.Declarations().AddVariable("", "", kStataByte);
    t.Declarations().AddVariable("", "", kStataByte);
    t.Declarations().Variables().back().name = QString("n").repeated(40);
    // Also names the empty fourth variable after its position, counted from 1, and shortens the
    // fifth to 32 characters. As the fifth has no label, its full 40-character name is kept as
    // one.
    t.Declarations().MakeUniqueNames();
    QStringList names2;
    t.GetVariableNames(names2);
    EXPECT_EQ(names2, QStringList({ "huge", "a_b", "a_b2", "Var4", QString("n").repeated(32) }));
    EXPECT_EQ(t.Layout().vars[4].label, QString("n").repeated(40));

    // Value-label sets: an empty label removes the pair; the display format follows the longest label.
    t.Declarations().SetValueLabel("s", 1, "one");
    t.Declarations().SetValueLabel("s", 2, "two");
    t.Declarations().SetValueLabel("s", 3, "");
    // Value 3 came with an empty label and was never stored, so two pairs remain.
    EXPECT_EQ(t.Layout().labelSets.at("s").size(), 2);
    t.Declarations().SetValueLabel("s", 2, "");
    // Fatal, since the first pair is read by index next.
    ASSERT_EQ(t.Layout().labelSets.at("s").size(), 1);
    EXPECT_EQ(t.Layout().labelSets.at("s")[0].value, 1);
    t.Declarations().AttachValueLabels("a_b", "s");
    EXPECT_EQ(t.Layout().vars[1].format, "%-8.0g");
    t.Declarations().SetValueLabel("s", 9, QString("x").repeated(55));
    // Attached again so that the format is worked out anew with the longer label. The width stops
    // at 40 although the label has 55 characters, as it stopped at 8 for the three-letter ones.
    t.Declarations().AttachValueLabels("a_b", "s");
    EXPECT_EQ(t.Layout().vars[1].format, "%-40.0g");
    EXPECT_EQ(t.Layout().vars[1].labelSet, "s");
}

TEST(StataWrite, SettersByKind)
{
    QTemporaryDir dir;
    Writer w(dir.path());
    StataFile& s = w.s;
    ASSERT_TRUE(s.CreateFile(dir.filePath("s.dta"), kStata14));
    s.Declarations().AddVariable("i", "", kStataInt);
    s.Declarations().AddVariable("b", "", kStataByte);
    s.Declarations().AddVariable("t", "", kStataDateTime);
    s.Declarations().AddVariable("d", "", kStataDate);
    s.Declarations().AddVariableWithSize("s", "", 4, kStataFixedString);
    s.WriteHeader(0);
    // No record has been started with Append or Edit yet, so both setters must refuse and report
    // it. The two messages differ only in the final full stop.
    s.SetInteger(0, 1);
    s.SetString(0, "1");
    EXPECT_EQ(w.messages, QStringList({ "Not in edit mode", "Not in edit mode." }));
    s.Append();
    // The cases run in order on one open record, and some rely on the value left by the case
    // before: the text "x" must leave the 4 set just earlier, and a plain number must leave the
    // date at -1.
    const struct {
        std::function<void()> set;
        int index;
        // Raw reading shows the stored code. Halves go to the even neighbour, 2.5 to 2 and 3.5 to
        // 4. The plain missing value is 32741 in an int and 101 in a byte, each one above the
        // largest valid number.
        double want; // as GetFloat(raw) reads it back
    } cases[] = {
        { [&] { s.SetFloat(0, 2.5); }, 0, 2 }, { [&] { s.SetFloat(0, 3.5); }, 0, 4 },
        { [&] { s.SetString(0, "x"); }, 0, 4 }, // not a number: unchanged
        { [&] { s.SetInteger(0, 40000); }, 0, 32741 }, // beyond an int: missing, not wrapped
        { [&] { s.SetInteger(1, 300); }, 1, 101 }, { [&] { s.SetInteger(1, -5); }, 1, -5 },
        { [&] { s.SetDate(2, serial(1959, 12, 31, 12)); }, 2, -43200000 },
        { [&] { s.SetDate(3, serial(1959, 12, 31, 12)); }, 3, -1 },
        { [&] { s.SetFloat(3, 5); }, 3, -1 }, // dates take only dates
    };
    for (const auto& c : cases) {
        c.set();
        EXPECT_EQ(s.GetFloat(c.index, true), c.want) << c.index;
    }
    s.SetString(4, QString::fromUtf8("ééé")); // 6 bytes of UTF-8 cut at a character: 2 characters
    EXPECT_EQ(s.GetString(4, false), QString::fromUtf8("éé"));
    // A number set into a text variable becomes its digits, cut to the width of 4.
    s.SetInteger(4, 12345);
    EXPECT_EQ(s.GetString(4, false), "1234");
}

// The inner blocks matter: temporary files are expected to be gone only once the objects that own
// them have been destroyed.
TEST(StataWrite, EachObjectHasItsOwnTemporaryFiles)
{
    QTemporaryDir work;
    QTemporaryDir out;
    {
        // Two writers in one work folder, their long strings interleaved.
        StataFile a(work.path()), b(work.path());
        ASSERT_TRUE(a.CreateFile(out.filePath("a.dta"), kStata13));
        ASSERT_TRUE(b.CreateFile(out.filePath("b.dta"), kStata14));
        for (StataFile* s : { &a, &b }) {
            s->Declarations().AddVariable("doc", "", kStataLongString);
            s->WriteHeader(0);
        }
        // Taking turns record by record would mix the texts of a and b if both kept their long
        // strings in the same temporary file.
        for (int r = 1; r <= 3; ++r) {
            for (StataFile* s : { &a, &b }) {
                s->Append();
                s->SetString(0, QStringLiteral("%1 %2").arg(s == &a ? "a" : "b").arg(r));
                s->Post(true);
            }
        }
        ASSERT_TRUE(b.WriteTrailer(true));
        b.Close(); // closing one leaves the other's file alone
        ASSERT_TRUE(a.WriteTrailer(true));
    }
    // Each file must hold its own three texts in order, such as "a 1,a 2,a 3".
    for (const char* name : { "a", "b" }) {
        StataFile s;
        ASSERT_TRUE(s.OpenFile(out.filePath(QStringLiteral("%1.dta").arg(name))));
        QStringList texts;
        for (s.First(); !s.Eof(); s.Next())
            texts << s.GetString(0, false);
        EXPECT_EQ(texts.join(","), QStringLiteral("%1 1,%1 2,%1 3").arg(name));
    }
    // Hidden files are listed too, so a leftover with a leading dot would also be found.
    EXPECT_TRUE(QDir(work.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    // An output that cannot be created is reported.
    StataFile c(work.path());
    QStringList msgs;
    c.setMessageHandler([&](const QString& m) { msgs << m; });
    EXPECT_FALSE(c.CreateFile(out.filePath("no/such/folder/c.dta"), kStata13));
    EXPECT_EQ(msgs, QStringList({ "Cannot create stata file." }));
    // An output never finished leaves nothing behind.
    {
        StataFile d(work.path());
        ASSERT_TRUE(d.CreateFile(out.filePath("d.dta"), kStata13));
        d.Declarations().AddVariable("x", "", kStataByte);
        // The block ends without WriteTrailer, so the destructor has to remove the output already
        // begun.
        d.WriteHeader(0);
    }
    EXPECT_FALSE(QFile::exists(out.filePath("d.dta")));
}

TEST(StataWrite, EditInPlaceKeepsSharedLongStrings)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("edit.dta");
    QFile::copy(fixture("data/stata/pandas_118.dta"), path);
    // QFile::copy takes over the permissions of its source, so a read-only fixture would give a
    // copy that cannot be saved.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    StataFile s(dir.path());
    ASSERT_TRUE(s.OpenFile(path));
    const int doc = s.FindVariable("doc"), id = s.FindVariable("id");
    s.SetRecNo(1);
    // Record 4 refers to this same stored text, so it is remembered before record 1 gets a new
    // one.
    const QString original = s.GetString(doc, false);
    s.Edit();
    s.SetString(doc, QString::fromUtf8("new text ✓"));
    s.SetInteger(id, 42);
    EXPECT_TRUE(s.Post(false));
    s.SetRecNo(2);
    s.Edit();
    s.SetString(doc, "");
    EXPECT_TRUE(s.Post(false));

    // Run before and after the save, so that pending edits and the rewritten file must give the
    // same answers. It leaves the file at record 4.
    auto check = [&](const char* when) {
        s.SetRecNo(1);
        EXPECT_EQ(s.GetString(doc, false), QString::fromUtf8("new text ✓")) << when;
        EXPECT_EQ(s.GetInteger(id, false), 42) << when;
        s.SetRecNo(2);
        EXPECT_EQ(s.GetString(doc, false), "") << when;
        s.SetRecNo(4); // referred to record 1's text, which must not change with record 1
        EXPECT_EQ(s.GetString(doc, false), original) << when;
    };
    check("before saving");
    // Appending in place would overwrite what follows the records: refused.
    s.Append();
    EXPECT_FALSE(s.Post(false));

    // Labels are changed without posting a record; SaveChanges has to write the declarations as
    // well.
    s.Declarations().Variables()[size_t(id)].label = "Changed label";
    s.Declarations().SetValueLabel("answer", 3, "maybe");
    // Set to a known record so that the save can be seen to return to it.
    s.SetRecNo(3);
    ASSERT_TRUE(s.SaveChanges()) << s.ErrorString().toStdString();
    EXPECT_EQ(s.RecNo(), 3);
    EXPECT_EQ(s.Layout().dataLabel, "Fixture data");
    // Still the five original records: the refused append added nothing.
    EXPECT_EQ(s.ObsCount(), 5);
    check("after saving");
    // Only this last comparison depends on pandas; the checks above run without it.
    if (havePandas()) {
        const QJsonObject p = pandasRead(path);
        expectSameAsPandas(s, p, "saved");
        EXPECT_EQ(p.value("var_labels").toObject().value("id").toString(), "Changed label");
    }
}

// Editing one cell of a file stored high byte first rewrites it low byte first. The release must
// stay the same, and so must each value that was not edited.
TEST(StataWrite, SaveChangesTurnsHighByteFirstFilesAround)
{
    if (!havePandas())
        GTEST_SKIP() << "python3-pandas is not installed";
    QTemporaryDir dir;
    for (const char* name : { "pandas_114_msf.dta", "pandas_117_msf.dta", "pandas_118_msf.dta" }) {
        const QString path = dir.filePath(name);
        QFile::copy(fixture(QStringLiteral("data/stata/") + name), path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        // Read before the edit, since the save replaces the file at this path.
        const QJsonObject before = pandasRead(path);
        StataFile s(dir.path());
        ASSERT_TRUE(s.OpenFile(path));
        const int release = s.Layout().release;
        s.SetRecNo(2);
        s.Edit();
        s.SetInteger(s.FindVariable("count"), -301);
        ASSERT_TRUE(s.Post(false));
        ASSERT_TRUE(s.SaveChanges()) << s.ErrorString().toStdString();
        // Asked of the object that saved, so its layout must already describe the new file.
        EXPECT_FALSE(s.Layout().bigEndian);
        EXPECT_EQ(s.Layout().release, release);
        QJsonObject after = pandasRead(path);
        expectSameAsPandas(s, after, name);
        // Only the edited value differs from what pandas read before.
        QJsonArray rows = before.value("rows").toArray();
        // JSON arrays are values: the changed row is a copy and has to be put back into rows.
        // Index 1 is record 2 here, and column 1 is count.
        QJsonArray row = rows[1].toArray();
        row[1] = -301.0;
        rows[1] = row;
        EXPECT_EQ(after.value("rows").toArray(), rows) << name;
    }
}

TEST(StataWrite, SaveChangesReportsFailureAndKeepsTheFile)
{
    // The temporary folder is kept apart from the folder of the data file, so removing the latter
    // takes away only the place for the output.
    QTemporaryDir dir;
    const QString sub = dir.filePath("sub");
    QDir().mkpath(sub);
    const QString path = sub + "/f.dta";
    QFile::copy(fixture("data/stata/pandas_117.dta"), path);
    StataFile s(dir.path());
    ASSERT_TRUE(s.OpenFile(path));
    QDir(sub).removeRecursively(); // the new file cannot be written beside the old one
    EXPECT_FALSE(s.SaveChanges());
    EXPECT_FALSE(s.ErrorString().isEmpty());
    s.SetRecNo(2);
    // On POSIX systems a file already open can still be read after its folder entry is removed.
    EXPECT_EQ(s.GetString(s.FindVariable("doc"), false), "short"); // still open and readable
}

// Posted records wait beside the opened file; only SaveChanges writes them, into a whole new file.
TEST(StataWrite, PostedRecordsReachTheFileOnlyWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("edit.dta");
    QFile::copy(fixture("data/stata/pandas_117.dta"), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    // The raw bytes, to prove later that posting alone writes nothing into the file.
    const QByteArray original = readFile(path);
    StataFile s(dir.path());
    ASSERT_TRUE(s.OpenFile(path));
    // Looked up once and used for the second reader too, since saving keeps the order of the
    // variables.
    const int name = s.FindVariable("name"), count = s.FindVariable("count");
    for (qint64 r = 1; r <= s.ObsCount(); ++r) {
        s.SetRecNo(r);
        s.Edit();
        s.SetString(name, QStringLiteral("e%1").arg(r));
        s.SetInteger(count, int(1000 + r));
        ASSERT_TRUE(s.Post(false));
    }
    // Edited twice: the later one counts, stored once.
    s.SetRecNo(2);
    s.Edit();
    s.SetInteger(count, 7);
    ASSERT_TRUE(s.Post(false));
    // Counts records, not posts: record 2 was posted twice, yet the number equals that of the
    // records.
    EXPECT_EQ(s.UnsavedRecordCount(), s.ObsCount());
    EXPECT_EQ(readFile(path), original) << "the file on disk is untouched until the save";
    // Takes the file as a parameter so that the same check serves the editing object and a fresh
    // one. Record 2 carries the later edit, 7, in place of 1002.
    auto expectEdited = [&](StataFile& t, const char* when) {
        for (t.First(); !t.Eof(); t.Next()) {
            EXPECT_EQ(t.GetString(name, false), QStringLiteral("e%1").arg(t.RecNo())) << when;
            EXPECT_EQ(t.GetInteger(count, false), t.RecNo() == 2 ? 7 : 1000 + t.RecNo()) << when;
        }
    };
    expectEdited(s, "read back before the save");
    // Record 1 holds 1001, which is not greater, and record 2 holds 7, so exactly two records
    // fail. The values on disk would not give this count.
    s.Filter().setText("count > 1001");
    ASSERT_TRUE(s.ApplyFilter());
    EXPECT_EQ(s.Filter().passingCount(), s.ObsCount() - 2) << "the filter sees the edited records";
    s.Filter().setOff();

    ASSERT_TRUE(s.SaveChanges()) << s.ErrorString().toStdString();
    EXPECT_EQ(s.UnsavedRecordCount(), 0);
    // A new object knows nothing of the pending edits, so what it reads must come from the saved
    // file.
    StataFile fresh(dir.path());
    ASSERT_TRUE(fresh.OpenFile(path));
    expectEdited(fresh, "read by another reader after the save");
    // The final dot in the pattern leaves out edit.dta itself and finds only files named after it
    // with something added.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("edit.dta.")).isEmpty());
}

// Stata's missing values .a to .z: set as texts, or copied as the raw values the getters read, they
// keep their codes in every release and storage type, as pandas reports them.
TEST(StataWrite, ExtendedMissingCodesKeepTheirLetter)
{
    if (!havePandas())
        GTEST_SKIP() << "python3-pandas is not installed";
    QTemporaryDir dir;
    // Runs parallel to names: index k picks the storage type here and the variable name there. The
    // first three are whole-number types, which the copy below relies on.
    const int kinds[] = { kStataByte, kStataInt, kStataLong, kStataFloat, kStataDouble };
    const char* names[] = { "b", "i", "l", "f", "d" };
    const QStringList codes = { ".", ".a", ".b", ".m", ".z" };
    for (int group : { kStata8, kStata13, kStata14 }) {
        const QString first = dir.filePath(QStringLiteral("set%1.dta").arg(group));
        const QString copy = dir.filePath(QStringLiteral("copy%1.dta").arg(group));
        {
            Writer w(dir.path());
            ASSERT_TRUE(w.s.CreateFile(first, group));
            for (int k = 0; k < 5; ++k)
                w.s.Declarations().AddVariable(names[k], "", kinds[k]);
            w.s.WriteHeader(0);
            // One record for each code, with the same code in all five variables.
            for (const QString& code : codes) {
                w.s.Append();
                for (int k = 0; k < 5; ++k)
                    w.s.SetString(k, code);
                ASSERT_TRUE(w.s.Post(true));
            }
            ASSERT_TRUE(w.s.WriteTrailer(true)) << w.s.ErrorString().toStdString();
        }
        // A copy made through the numeric setters from the raw values read.
        {
            // No labels or texts are needed here: the copy declares the same five variables and
            // moves only numbers.
            StataFile in;
            ASSERT_TRUE(in.OpenFile(first));
            Writer w(dir.path());
            ASSERT_TRUE(w.s.CreateFile(copy, group));
            for (int k = 0; k < 5; ++k)
                w.s.Declarations().AddVariable(names[k], "", kinds[k]);
            w.s.WriteHeader(0);
            for (in.First(); !in.Eof(); in.Next()) {
                w.s.Append();
                for (int k = 0; k < 5; ++k) {
                    // Raw reading brings the stored code with its letter, where ordinary reading
                    // would give the program's single missing value. Whole-number types go through
                    // the integer calls and the other two through the float calls.
                    if (k < 3)
                        w.s.SetInteger(k, in.GetInteger(k, true));
                    else
                        w.s.SetFloat(k, in.GetFloat(k, true));
                }
                ASSERT_TRUE(w.s.Post(true));
            }
            ASSERT_TRUE(w.s.WriteTrailer(true)) << w.s.ErrorString().toStdString();
        }
        for (const QString& path : { first, copy }) {
            // pandasRead turns missing cells into null and would lose the letter. With
            // convert_missing pandas returns objects whose text is the code, such as ".a".
            const ProcessResult r = runPython(QStringLiteral(R"PY(
import sys, json
import pandas as pd
df = pd.read_stata(sys.argv[1], convert_missing=True)
print(json.dumps([[str(v) for v in row] for row in df.itertuples(index=False)]))
)PY"),
                { path });
            ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
            QJsonArray want;
            for (const QString& code : codes)
                want.append(QJsonArray { code, code, code, code, code });
            EXPECT_EQ(QJsonDocument::fromJson(r.out.toUtf8()).array(), want) << path.toStdString();
        }
    }
}

// Releases 113 and 117 hold 8-bit texts that other readers take for Windows-1252: a text beyond it is
// refused in the name of its variable, and no file is written; release 118 keeps every character.
TEST(StataWrite, TextOutsideWindows1252IsRefusedBeforeRelease118)
{
    if (!havePandas())
        GTEST_SKIP() << "python3-pandas is not installed";
    QTemporaryDir dir;
    const QString cjk = QString::fromUtf8("日本語");
    // Each case puts the same text in a different place: a cell, a variable label or a value
    // label. The hooks are split because declarations must precede the header, while cells need an
    // open record.
    const struct {
        const char* what;
        std::function<void(StataFile&)> declare; // before the header
        std::function<void(StataFile&)> fill; // one record
        QString owner;
    } cases[] = {
        { "cell", [](StataFile&) {}, [&](StataFile& s) { s.SetStringByName("name", cjk); }, "variable name" },
        { "variable label", [&](StataFile& s) { s.Declarations().AddVariable("x", cjk, kStataByte); },
            [](StataFile&) {}, "variable x" },
        { "value label", [&](StataFile& s) { s.Declarations().SetValueLabel("set", 1, cjk); }, [](StataFile&) {},
            "the value labels set" },
    };
    for (const auto& c : cases) {
        for (int group : { kStata8, kStata13, kStata14 }) {
            const QString path = dir.filePath(QStringLiteral("t%1.dta").arg(group));
            // The cases share file names, so a file left by an earlier case must not be taken for
            // the output of this one.
            QFile::remove(path);
            Writer w(dir.path());
            ASSERT_TRUE(w.s.CreateFile(path, group));
            w.s.Declarations().AddVariableWithSize("name", "", 20, kStataFixedString);
            c.declare(w.s);
            w.s.WriteHeader(0);
            w.s.Append();
            // These accents exist in Windows-1252, so a refusal can only come from the text the
            // case adds.
            w.s.SetStringByName("name", QString::fromUtf8("bété"));
            c.fill(w.s);
            // The result is left unchecked because the outcome is judged by the trailer, which all
            // three cases reach.
            w.s.Post(true);
            const bool written = w.s.WriteTrailer(true);
            const std::string ctx = std::string(c.what) + " " + std::to_string(group);
            if (group == kStata14) {
                EXPECT_TRUE(written) << ctx;
                EXPECT_TRUE(w.messages.isEmpty()) << ctx;
                const QJsonObject p = pandasRead(path);
                // QJsonDocument writes such characters as plain UTF-8, so one search of the whole
                // dump finds the text wherever the case put it.
                EXPECT_TRUE(QJsonDocument(p).toJson().contains(cjk.toUtf8())) << ctx;
                continue;
            }
            EXPECT_FALSE(written) << ctx;
            // The header and a record were already handed over, so a refusal has to take the
            // output away as well.
            EXPECT_FALSE(QFileInfo::exists(path)) << ctx;
            // One message per refused file; fatal because it is read by index next.
            ASSERT_EQ(w.messages.size(), 1) << ctx;
            EXPECT_TRUE(w.messages[0].startsWith("The text of " + c.owner + " holds characters")) << ctx;
            EXPECT_TRUE(w.messages[0].contains("release 118")) << ctx;
        }
    }
    // Editing a release 117 file in place: the cell is refused and keeps its text.
    const QString path = dir.filePath("edit.dta");
    QFile::copy(fixture("data/stata/pandas_117.dta"), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    Writer w(dir.path());
    ASSERT_TRUE(w.s.OpenFile(path));
    w.s.SetRecNo(1);
    w.s.Edit();
    // Here the setter itself refuses: the message is there and the old text still reads back
    // without any Post.
    w.s.SetStringByName("name", cjk);
    EXPECT_EQ(w.s.GetString(w.s.FindVariable("name"), false), "alpha");
    ASSERT_EQ(w.messages.size(), 1);
    EXPECT_TRUE(w.messages[0].startsWith("The text of variable name holds characters"));
}
