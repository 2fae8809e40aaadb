// Reading Stata files written by pandas (releases 114 to 118, both byte orders): every value as
// pandas reports it, value texts, navigation, and refusal of what is not a readable file.
#include "StataTestUtil.h"

#include <QFile>
#include <QFileInfo>

#include <unistd.h>

using namespace vx;
using namespace vxtest;

namespace
{

// A reader together with the texts its message handler received.
struct Opened {
    std::unique_ptr<StataFile> s;
    QStringList messages;
};

// Opens a fixture under the US locale that the expected date texts rely on. A failure is recorded
// with EXPECT, because ASSERT cannot be used in a function that returns a value; the caller
// therefore gets an object even then and must check IsOpen where it matters.
Opened open(const QString& name)
{
    Opened o;
    o.s = std::make_unique<StataFile>();
    o.s->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    QStringList* msgs = &o.messages;
    o.s->setMessageHandler([msgs](const QString& m) { msgs->append(m); });
    EXPECT_TRUE(o.s->OpenFile(fixture("data/stata/" + name)))
        << name.toStdString() << " " << o.s->ErrorString().toStdString();
    return o;
}

// Gives a test its own writable copy of a fixture, so that patching bytes or changing permissions
// never touches the shared file.
QString copyTo(const QTemporaryDir& dir, const QString& fixtureName, const QString& as)
{
    const QString path = dir.filePath(as);
    // QFile::copy does not overwrite, so an earlier file of that name has to go first.
    QFile::remove(path);
    QFile::copy(fixture("data/stata/" + fixtureName), path);
    // The copy takes over the permissions of its source, which may be read-only; the tests that
    // patch it need write access.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

} // namespace

TEST(StataRead, PandasFilesReadAsPandasReadsThem)
{
    if (!havePandas())
        GTEST_SKIP() << "python3-pandas is not installed";
    // Releases 114 and 115 share one group, 8, while 117 is group 13 and 118 is group 14. The msf
    // files hold the most significant byte first.
    const struct {
        const char* file;
        const char* pandasReads; // the file pandas reads for comparison
        int group;
        bool bigEndian;
    } cases[] = {
        { "pandas_114.dta", "pandas_114.dta", 8, false },
        { "pandas_115.dta", "pandas_115.dta", 8, false },
        { "pandas_114_msf.dta", "pandas_114_msf.dta", 8, true },
        { "pandas_117.dta", "pandas_117.dta", 13, false },
        { "pandas_117_msf.dta", "pandas_117_msf.dta", 13, true },
        { "pandas_118.dta", "pandas_118.dta", 14, false },
        { "pandas_118_msf.dta", "pandas_118_msf.dta", 14, true },
    };
    for (const auto& c : cases) {
        Opened o = open(c.file);
        // Layout is only worth comparing for an open file, and open() merely records a failure, so
        // the test stops here.
        ASSERT_TRUE(o.s->IsOpen());
        EXPECT_EQ(o.s->Layout().group, c.group) << c.file;
        EXPECT_EQ(o.s->Layout().bigEndian, c.bigEndian) << c.file;
        expectSameAsPandas(*o.s, pandasRead(fixture(QStringLiteral("data/stata/") + c.pandasReads)), c.file);
        EXPECT_TRUE(o.messages.isEmpty()) << c.file;
    }
}

TEST(StataRead, ValueTexts)
{
    // With labels on, a missing ratio reads "Missing" but a missing date stays empty, and a code
    // without a label, such as answer 3, falls back to its number. Stata counts days from 1
    // January 1960, so born in record 1 is day 0 and in record 2 day -1; stamp in record 3
    // likewise lies before the zero point. Text before release 118 is not UTF-8, so "bété" and
    // "日本語" take different decoding paths.
    const struct {
        const char* file;
        const char* var;
        int rec;
        bool labels;
        QString text;
    } cases[] = {
        { "pandas_114.dta", "id", 3, false, "-5" },
        { "pandas_114.dta", "id", 4, true, "100" },
        { "pandas_114.dta", "ratio", 1, false, "0.1" },
        { "pandas_114.dta", "ratio", 2, false, "" },
        { "pandas_114.dta", "ratio", 2, true, "Missing" },
        { "pandas_114.dta", "score", 2, false, "1e+300" },
        { "pandas_114.dta", "score", 5, false, "123456789.125" },
        { "pandas_114.dta", "big", 2, false, "-2147483647" },
        { "pandas_114.dta", "born", 1, false, "1/1/1960" },
        { "pandas_114.dta", "born", 2, false, "12/31/1959" },
        { "pandas_114.dta", "born", 3, true, "" },
        { "pandas_114.dta", "stamp", 1, false, "3/5/2024 09:07:30" },
        { "pandas_114.dta", "stamp", 3, false, "12/31/1959 12:00:00" },
        { "pandas_114.dta", "answer", 1, true, "yes" },
        { "pandas_114.dta", "answer", 2, true, "no" },
        { "pandas_114.dta", "answer", 4, true, "3" },
        { "pandas_114.dta", "answer", 1, false, "1" },
        { "pandas_114_msf.dta", "count", 2, false, "-300" },
        { "pandas_114_msf.dta", "name", 2, false, QString::fromUtf8("bété") },
        { "pandas_117.dta", "doc", 3, false, "" },
        { "pandas_117.dta", "doc", 5, false, "uber" },
        { "pandas_117_msf.dta", "score", 5, false, "123456789.125" },
        { "pandas_118.dta", "name", 4, false, QString::fromUtf8("日本語") },
        { "pandas_118.dta", "doc", 5, false, QString::fromUtf8("über 中文") },
        { "pandas_118_msf.dta", "name", 4, false, QString::fromUtf8("日本語") },
    };
    for (const auto& c : cases) {
        // Opened anew for each row, so no record position carries over from the row before.
        Opened o = open(c.file);
        o.s->SetRecNo(c.rec);
        EXPECT_EQ(o.s->GetString(o.s->FindVariable(c.var), c.labels), c.text) << c.file << " " << c.var << " " << c.rec;
    }
}

// The last argument of GetFloat chooses between the neutral MissingNumber (false) and the number
// as stored in the file (true).
TEST(StataRead, MissingValuesOfEveryGetter)
{
    Opened o = open("pandas_117.dta");
    StataFile& s = *o.s;
    const int born = s.FindVariable("born"), ratio = s.FindVariable("ratio"), id = s.FindVariable("id");
    s.SetRecNo(3); // born is missing
    EXPECT_EQ(s.GetFloat(born, false), StataFile::MissingNumber);
    EXPECT_EQ(s.GetInteger(born, false), StataFile::MissingInteger);
    // Stata marks a missing double with values from 2^1023 up, about 8.988e307, so 8.9e307 is a
    // bound just below them.
    EXPECT_GT(s.GetFloat(born, true), 8.9e307); // the stored code itself
    s.SetRecNo(2);
    // Day -1 is 31 December 1959: a negative number is an ordinary date and must not be taken for
    // a missing one.
    EXPECT_EQ(s.GetInteger(born, false), -1);
    EXPECT_EQ(s.GetFloat(ratio, false), StataFile::MissingNumber);
    EXPECT_EQ(s.GetInteger(ratio, false), StataFile::MissingInteger); // not an integer kind
    EXPECT_EQ(s.GetInteger(id, false), 2);
    // Out of range and strings give the neutral results.
    EXPECT_EQ(s.GetString(99, true), QString());
    // -1 is what FindVariable returns for an unknown name, so a failed lookup passed straight on
    // gives a missing value.
    EXPECT_EQ(s.GetFloat(-1, false), StataFile::MissingNumber);
    // A text variable that exists gives 0, unlike a variable that does not exist, which gives
    // MissingNumber.
    EXPECT_EQ(s.GetFloat(s.FindVariable("name"), true), 0.0);
    EXPECT_EQ(s.GetFloatByName("nope", false), StataFile::MissingNumber);
    EXPECT_EQ(s.GetStringByName("nope"), QString());
}

// A long string cell refers to an entry stored elsewhere in the file, and several cells may refer
// to the same entry. Unshared means that the cell refers to its own entry.
TEST(StataRead, SharedLongStrings)
{
    for (const char* file : { "pandas_117.dta", "pandas_118.dta" }) {
        Opened o = open(file);
        StataFile& s = *o.s;
        const int doc = s.FindVariable("doc");
        s.SetRecNo(1);
        const QString first = s.GetString(doc, false);
        // Record 1 counts as unshared although record 4 uses its text too, because the entry
        // belongs to record 1.
        EXPECT_TRUE(s.IsUnsharedValue(doc)) << file;
        s.SetRecNo(4); // pandas stores the repeated text once; record 4 refers to record 1's entry
        EXPECT_FALSE(s.IsUnsharedValue(doc)) << file;
        // Sharing is invisible to a reader of the text: both records give the same string.
        EXPECT_EQ(s.GetString(doc, false), first) << file;
        EXPECT_TRUE(first.startsWith("A long text A long text")) << file;
        // A variable that is not a long string has nothing to share, so the answer is true, and an
        // unknown name gets the same answer.
        EXPECT_TRUE(s.IsUnsharedValue(s.FindVariable("id")));
        // IsUnsharedValueByName stays though only tests call it: the by-name entry point beside IsUnsharedValue.
        EXPECT_TRUE(s.IsUnsharedValueByName("nope"));
    }
}

TEST(StataRead, Navigation)
{
    Opened o = open("pandas_114.dta");
    StataFile& s = *o.s;
    EXPECT_EQ(s.FindVariable("ID"), 0); // names are found without regard to case
    // Indexes count from 0, so 8 is the last of the nine variables.
    EXPECT_EQ(s.FindVariable("Answer"), 8);
    EXPECT_EQ(s.FindVariable("nope"), -1);
    QStringList names;
    s.GetVariableNames(names);
    EXPECT_EQ(names.join(","), "id,count,big,ratio,score,name,born,stamp,answer");
    s.First();
    EXPECT_EQ(s.RecNo(), 1);
    // Prior on record 1 raises Bof but leaves the position at 1, which is why the following Next
    // arrives at record 2 and not at 1.
    s.Prior();
    EXPECT_TRUE(s.Bof());
    s.Next();
    EXPECT_FALSE(s.Bof());
    EXPECT_EQ(s.RecNo(), 2);
    // Counts the calls of Next, including the one above. From record 2, three calls reach record
    // 5, and a fourth finds nothing further and raises Eof, so 1 + 4 = 5.
    int seen = 1;
    while (!s.Eof()) {
        s.Next();
        ++seen;
    }
    EXPECT_EQ(seen, 5);
    // Running off the end leaves the position on the last record, not one beyond it.
    EXPECT_EQ(s.RecNo(), 5);
    // Since the position is still 5, Prior goes to record 4, whose id is 100; it does not merely
    // cancel Eof.
    s.Prior();
    EXPECT_FALSE(s.Eof());
    EXPECT_EQ(s.GetString(0, false), "100");
    // One past the five records counts as the end.
    s.SetRecNo(6);
    EXPECT_TRUE(s.Eof());
    // A closed file behaves like an empty one: the counts are 0 and First goes straight to Eof, so
    // a loop over it does nothing.
    s.Close();
    EXPECT_EQ(s.VarCount(), 0);
    EXPECT_EQ(s.ObsCount(), 0);
    s.First();
    EXPECT_TRUE(s.Eof()); // no observations
}

// Three kinds of refusal and then files cut at many lengths. Each refusal must set ErrorString,
// but only a tagged file of the wrong release also sends a message.
TEST(StataRead, RefusesWhatItCannotRead)
{
    QTemporaryDir dir;
    // A tagged file of another release: the message, and not opened.
    const QString v119 = copyTo(dir, "pandas_118.dta", "v119.dta");
    {
        QFile f(v119);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray all = f.readAll();
        // The new number has as many digits as the old, so the file keeps its length and every
        // offset stored in it still fits; the release is the only thing wrong with it.
        all.replace("<release>118", "<release>119");
        // readAll left the position at the end, and writing there would append a second copy.
        f.seek(0);
        f.write(all);
    }
    const QString garbage = dir.filePath("garbage.dta");
    {
        QFile f(garbage);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("this is not a data file");
    }
    const struct {
        QString path;
        QStringList messages;
    } cases[] = {
        { v119, { "Invalid file or version." } },
        { garbage, {} },
        { dir.filePath("missing.dta"), {} },
    };
    for (const auto& c : cases) {
        StataFile s;
        QStringList msgs;
        s.setMessageHandler([&](const QString& m) { msgs << m; });
        EXPECT_FALSE(s.OpenFile(c.path));
        EXPECT_FALSE(s.ErrorString().isEmpty());
        EXPECT_EQ(msgs, c.messages) << c.path.toStdString();
        EXPECT_FALSE(s.IsOpen());
    }
    // Reading makes no file: the missing one is still missing.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("missing.dta")));
    // Every cut of a file is refused or read without harm, never read past its end.
    for (const char* name : { "pandas_114.dta", "pandas_118.dta" }) {
        QFile src(fixture(QStringLiteral("data/stata/") + name));
        ASSERT_TRUE(src.open(QIODevice::ReadOnly));
        const QByteArray all = src.readAll();
        const QString cut = dir.filePath("cut.dta");
        // Starts with an empty file and never reaches the full length. As 13 shares no factor with
        // 2, 4 or 8, the cuts fall at every position within fields of those sizes.
        for (qsizetype n = 0; n < all.size(); n += 13) {
            QFile f(cut);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(all.left(n));
            // Closed before the reader opens the path, so that buffered bytes have reached the
            // disk.
            f.close();
            StataFile s;
            s.setMessageHandler([](const QString&) {});
            // Either outcome is accepted here; what counts is that opening and reading come to an
            // end without a crash.
            if (s.OpenFile(cut)) {
                for (s.First(); !s.Eof(); s.Next()) {
                    // Every cell is read with labels on, so that damaged long strings and label
                    // sets are used as well.
                    for (int i = 0; i < s.VarCount(); ++i)
                        s.GetString(i, true);
                }
            }
        }
    }
}

// A file we may only read opens for reading and is left as it was; an edit of it is refused.
TEST(StataRead, ReadOnlyFileOpensForReading)
{
    QTemporaryDir dir;
    const QString path = copyTo(dir, "pandas_118.dta", "locked.dta");
    // Only read permission is left. copyTo made the file writable, so this has to come after it.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
    const QByteArray before = readFile(path);
    StataFile s(dir.path());
    s.setMessageHandler([](const QString&) {});
    ASSERT_TRUE(s.OpenFile(path)) << s.ErrorString().toStdString();
    EXPECT_EQ(s.ObsCount(), 5);
    if (::geteuid() != 0) { // root may write any file
        s.SetRecNo(1);
        // Refusal is looked for at Post, the step that would write the record; Edit and SetInteger
        // are not checked here.
        s.Edit();
        s.SetInteger(s.FindVariable("id"), 42);
        EXPECT_FALSE(s.Post(false));
        EXPECT_TRUE(s.ErrorString().contains("reading only")) << s.ErrorString().toStdString();
    }
    // Closed before the comparison, so that anything written on closing would show up as a
    // difference.
    s.Close();
    EXPECT_EQ(readFile(path), before);
}

// Counts a file claims are checked against the file before any record is touched: a count whose
// records would overflow the byte count, and a file of no variables claiming more cases than bytes.
TEST(StataRead, ObservationCountsAreBoundedByTheFile)
{
    QTemporaryDir dir;
    const QString empty = dir.filePath("novars.dta");
    {
        StataFile w(dir.path());
        ASSERT_TRUE(w.CreateFile(empty, kStata14));
        w.WriteHeader(0);
        ASSERT_TRUE(w.WriteTrailer(true));
    }
    // Despite its name this is a full copy with several variables, so its records have a width,
    // unlike those of the file above.
    const QString oneVar = copyTo(dir, "pandas_118.dta", "onevar.dta");
    // Writes a copy of a file with another observation count. The count of release 118 is 8 bytes
    // directly after the 3 characters of "<N>", and the source must contain that tag and be
    // little-endian: the lowest byte goes first, so 3 becomes a byte 3 followed by seven zeros.
    auto withCount = [&](const QString& from, quint64 n, const QString& as) {
        QByteArray all = readFile(from);
        const qsizetype at = all.indexOf("<N>") + 3;
        for (int i = 0; i < 8; ++i)
            all[at + i] = char((n >> (8 * i)) & 0xFF);
        const QString path = dir.filePath(as);
        EXPECT_TRUE(writeFile(path, all));
        return path;
    };
    // Records without variables take no bytes, so the data size cannot limit their number; 3
    // passes because it is below the file's length in bytes, and 2^62 is not. With variables, 2^63
    // - 1 times a width of two or more no longer fits in 64 signed bits, and 2^60 records would
    // run far past the end.
    const struct {
        QString path;
        bool opens;
        qint64 count;
    } cases[] = {
        { withCount(empty, 3, "three.dta"), true, 3 },
        { withCount(empty, quint64(1) << 62, "huge.dta"), false, 0 },
        { withCount(empty, (quint64(1) << 63) - 1, "max.dta"), false, 0 },
        { withCount(oneVar, (quint64(1) << 63) - 1, "overflow.dta"), false, 0 },
        { withCount(oneVar, quint64(1) << 60, "past.dta"), false, 0 },
    };
    for (const auto& c : cases) {
        StataFile s;
        s.setMessageHandler([](const QString&) {});
        EXPECT_EQ(s.OpenFile(c.path), c.opens) << c.path.toStdString();
        if (!c.opens) {
            EXPECT_FALSE(s.ErrorString().isEmpty());
            // A refused file has no count or records to compare.
            continue;
        }
        EXPECT_EQ(s.ObsCount(), c.count);
        qint64 seen = 0;
        // Navigation still steps through records that hold no data, so three are visited in
        // three.dta.
        for (s.First(); !s.Eof(); s.Next())
            ++seen;
        EXPECT_EQ(seen, c.count);
    }
}

// A release 113 to 115 file cut inside its value labels opens, and says that labels are missing.
TEST(StataRead, ValueLabelsCutShortAreReported)
{
    QTemporaryDir dir;
    // This release keeps its value labels at the very end of the file, so bytes taken off the end
    // damage the labels and leave the records whole.
    const QByteArray all = readFile(fixture("data/stata/pandas_114.dta"));
    // The uncut file is the control case: it must open without a message.
    const struct {
        qsizetype cut; // bytes taken off the end
        bool reported;
    } cases[] = { { 0, false }, { 1, true }, { 20, true } };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QStringLiteral("cut%1.dta").arg(c.cut));
        ASSERT_TRUE(writeFile(path, all.left(all.size() - c.cut)));
        StataFile s;
        QStringList msgs;
        s.setMessageHandler([&](const QString& m) { msgs << m; });
        // Lost labels do not make the file unreadable; it has to open in all three cases.
        ASSERT_TRUE(s.OpenFile(path)) << s.ErrorString().toStdString();
        if (c.reported) {
            // One message, however much is lost. The test stops here otherwise, as msgs[0] is used
            // next.
            ASSERT_EQ(msgs.size(), 1) << c.cut;
            EXPECT_TRUE(msgs[0].contains("ends inside its value labels")) << msgs[0].toStdString();
            // The message names the file without its directory.
            EXPECT_TRUE(msgs[0].startsWith(QFileInfo(path).fileName())) << msgs[0].toStdString();
        } else {
            EXPECT_TRUE(msgs.isEmpty());
        }
    }
}
