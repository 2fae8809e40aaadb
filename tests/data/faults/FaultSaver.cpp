// The child saver of the fault tests: runs one of the program's writers on files in a test folder, so that
// the test can make its disk fail (a preloaded library), kill it at random moments, or run two of it at
// once, and then check what is on disk. Every generation of content tells its number and its size, so a
// check finds a cut or mixed file.
//
//   vx_fault_saver <writer> setup <dir>          the files as generation 0
//   vx_fault_saver <writer> save <dir> <gen>     one save of generation gen, then "on disk <gen>"; exit 0,
//                                                1 with the message, 2 when the files on disk are damaged
//   vx_fault_saver <writer> loop <dir>           checks what is on disk ("on disk <gen>", exit 2 when it is
//                                                damaged), then saves generations 1, 2, ... until killed
//   vx_fault_saver <writer> check <dir>          prints the generation on disk; exit 2 when it is damaged
//   vx_fault_saver project hold <package>        opens the project, then obeys "save" and "quit" on stdin
//   vx_fault_saver project try <package> <ms>    tries to open the project for ms milliseconds
//
// The writer's files lie in <dir>/out (the folder the faults are aimed at); sources it copies from lie
// in <dir>/src.
#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/files/AtomicFile.h"
#include "common/files/FileUtils.h"
#include "common/settings/IniFile.h"
#include "common/settings/Settings.h"
#include "common/strings/StringUtils.h"
#include "common/userio/ScriptedDialogs.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectFiles.h"
#include "data/project/ProjectPackage.h"
#include "data/stata/StataFile.h"
#include "data/table/TableError.h"
#include "data/table/VfpTable.h"
#include "data/table/VfpTableFiles.h"
#include "data/variables/VariableInfo.h"
#include "data/writers/TableWriter.h"
#include "engine/run/ProgramSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>
#include <QThread>

#include <cstdio>
#include <functional>
#include <iostream>
#include <map>
#include <string>

using namespace vx;

namespace
{

// These counts are shared by a save and its check, so they must match between the run that set a
// folder up and the run that checks it: change one, and files from an earlier setup read as
// damaged.
constexpr int kKeys = 300;
constexpr int kLines = 2000;
constexpr int kRecords = 400;
constexpr int kVariables = 60;

// Must be set before a writer's setup, save or check runs. The path helpers below read it at call
// time, so building the writers' map does not fix the paths.
QString g_dir;

QString out(const QString& name)
{
    return g_dir + QStringLiteral("/out/") + name;
}
// An empty name gives the folder itself with its trailing slash; the Stata functions pass that as
// the folder argument of StataFile.
QString src(const QString& name)
{
    return g_dir + QStringLiteral("/src/") + name;
}

// Generation content: "<gen>:<index>:" and padding, so that every line, key or record names its
// generation and a cut shows.
QString item(int gen, int i)
{
    // The padding runs from 40 to 52 characters with the index, so neighbouring items differ in
    // length: item(3, 14) is "g3:14:" and 41 times x. With a four-digit index an item has 59
    // characters plus the digits of the generation, which fits the 80 wide text fields used below.
    return QStringLiteral("g%1:%2:").arg(gen).arg(i) + QString(40 + i % 13, QLatin1Char('x'));
}

// Deterministic content: the same generation and size give the same bytes, so a check can rebuild
// what it expects instead of keeping a copy.
QByteArray blob(int gen, int size)
{
    QByteArray b;
    b.reserve(size);
    const QByteArray head = "generation " + QByteArray::number(gen) + " size " + QByteArray::number(size) + "\n";
    b += head;
    // A filler byte depends on its own offset and on the generation, so shifted or mixed blocks
    // show up. In generation 1 the byte at offset 30 is (30 * 7 + 1) % 26 = 3, a 'd'.
    while (b.size() < size)
        b += char('a' + (b.size() * 7 + gen) % 26);
    // Matters only for a size smaller than the header line, which is then cut to the size asked
    // for.
    b.resize(size);
    return b;
}

// The generation of a blob, -1 when it is cut or damaged.
int blobGeneration(const QByteArray& b)
{
    // The header needs at most 38 characters with two ten-digit numbers, so the first 64 bytes are
    // enough to match and a large file is not converted to text.
    static const QRegularExpression re(QStringLiteral("^generation (\\d+) size (\\d+)\n"));
    const auto m = re.match(QString::fromLatin1(b.left(64)));
    if (!m.hasMatch())
        return -1;
    const int gen = m.captured(1).toInt();
    // The header only says what to expect; the verdict comes from rebuilding the whole blob and
    // comparing. A file cut at the end keeps a good header but differs in length, and so gives -1.
    return b == blob(gen, m.captured(2).toInt()) ? gen : -1;
}

// A file that can't be opened reads as an empty array, which blobGeneration reports as -1. A
// caller that has to tell it from an empty file passes ok.
QByteArray readAll(const QString& path, bool* ok = nullptr)
{
    QFile f(path);
    const bool opened = f.open(QIODevice::ReadOnly);
    if (ok)
        *ok = opened;
    return opened ? f.readAll() : QByteArray();
}

// The generation all values share; -1 when they differ or one is cut.
int sameGeneration(const QStringList& values, int expectedCount)
{
    // A lost or extra entry is damage even when the remaining values are whole.
    if (values.size() != expectedCount)
        return -1;
    // -2 stands for "no value seen yet" and keeps the first value from being compared with a
    // predecessor; -1 is kept for damage.
    int gen = -2;
    for (int i = 0; i < values.size(); ++i) {
        const QString& v = values.at(i);
        // "g7:12:xxx" gives "g7", then "7", then 7. Text that doesn't parse gives 0 and is then
        // compared with the item of generation 0, so garbage fails in the comparison below and
        // needs no parse check of its own.
        const int g = v.section(QLatin1Char(':'), 0, 0).mid(1).toInt();
        if (v != item(g, i) || (gen != -2 && g != gen))
            return -1;
        gen = g;
    }
    return gen;
}

// One entry of the writers' table. main calls setup once on fresh folders; save and check may run
// in later processes, so they have to find their state on disk or in g_dir, not in memory.
struct Writer {
    std::function<void()> setup;
    std::function<void(int gen)> save; // throws std::exception on a reported failure
    // Returns the generation found, or a negative number for damage, which main turns into exit
    // code 2.
    std::function<int()> check;
};

// Does not return: callers rely on the exception to skip the rest of their work. main catches it
// as std::exception and prints the message.
void fail(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

// ---- settings files

void saveIni(const QString& path, int gen)
{
    // All keys are set first and then written with one save() call, so one generation is one save
    // of the file. Fifty keys share a section: key 149 goes to "Section 2". checkIni must use the
    // same division.
    IniFile ini(path);
    for (int i = 0; i < kKeys; ++i)
        ini.writeString(QStringLiteral("Section %1").arg(i / 50), QStringLiteral("Key %1").arg(i), item(gen, i));
    ini.save();
}

// A missing key reads as the empty default, which no item equals, so a file that lost its tail
// gives -1 like one with a changed value.
int checkIni(const QString& path)
{
    if (!QFileInfo::exists(path))
        return -1;
    const IniFile ini(path);
    QStringList values;
    for (int i = 0; i < kKeys; ++i)
        values << ini.readString(QStringLiteral("Section %1").arg(i / 50), QStringLiteral("Key %1").arg(i), QString());
    return sameGeneration(values, kKeys);
}

// ---- the variable list's side files

void saveVariables(Session& session, int gen)
{
    session.project().DataFileName = out(QStringLiteral("MRWProj.dbf"));
    // The list belongs to the session, which lives through all rounds of a loop; without clearing
    // it, a second save would write 120 variables.
    session.data().variables().VariableList.clear();
    for (int i = 0; i < kVariables; ++i) {
        VariableInfo v;
        v.name = QStringLiteral("V%1").arg(i);
        v.shortDescription = item(gen, i);
        // The label wraps the item as 1 = '...'; checkVariables strips exactly this wrapping, so
        // both must change together.
        v.valueLabels << QStringLiteral("1 = '%1'").arg(item(gen, i));
        session.data().variables().VariableList << v;
    }
    SaveVariableStructure(session.data().variables(), session.project());
    SaveValueLabelsFile(session.data().variables(), session.project());
}

int checkVariables(Session& session)
{
    session.project().DataFileName = out(QStringLiteral("MRWProj.dbf"));
    QStringList names;
    for (int i = 0; i < kVariables; ++i)
        names << QStringLiteral("V%1").arg(i);
    try {
        // An exception while loading counts as damage here, so the process ends with code 2 and
        // not with the general failure code 1.
        LoadVariableInfo(session.data(), session.project().DataFileName, names);
    } catch (const std::exception&) {
        return -1;
    }
    QStringList descriptions, labels;
    for (const VariableInfo& v : session.data().variables().VariableList) {
        descriptions << v.shortDescription;
        // value(0) gives an empty string when a variable came back without labels, so the
        // comparison fails instead of an index running out of range.
        const QString l = v.valueLabels.value(0);
        // Drops the five characters before the item and the closing quote: a label of 51
        // characters leaves the 45 of the item.
        labels << l.mid(5, l.size() - 6);
    }
    // Each list must have one generation throughout, but the two are not compared with each other.
    // The descriptions decide the number reported.
    const int a = sameGeneration(descriptions, kVariables);
    const int b = sameGeneration(labels, kVariables);
    // The two files are saved one after the other: each must be whole; the second may lag behind after
    // failures.
    return a < 0 || b < 0 ? -1 : a;
}

// ---- packages

QList<PackageMember> makeMembers(int gen, const QString& folder)
{
    QList<PackageMember> members;
    QDir().mkpath(folder);
    // The sizes also move with the generation, by gen % 97: generation 100 makes 300003, 4003 and
    // 120003 bytes. Content of a neighbouring generation therefore differs in length as well.
    const int sizes[] = { 300000, 4000, 120000 };
    const char* names[] = { "MRWProj.DBF", "MRWProj.WPJ", "MRWProj.FPT" };
    for (int i = 0; i < 3; ++i) {
        const QString path = folder + QLatin1Char('/') + QLatin1String(names[i]);
        // The file object ends with each turn of the loop, which flushes and closes the source
        // before WritePackage reads it.
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(blob(gen, sizes[i] + gen % 97)) < 0)
            fail(QStringLiteral("cannot make the source ") + path);
        members.append({ QLatin1String(names[i]), path });
    }
    return members;
}

// Unpacks the package into a folder beside out and requires one generation across its members.
// With mayBeAbsent, a missing package counts as 0, a good result; otherwise it is damage.
int checkPackage(const QString& package, bool mayBeAbsent)
{
    if (!QFileInfo::exists(package))
        return mayBeAbsent ? 0 : -1;
    const QString folder = g_dir + QStringLiteral("/check-") + QFileInfo(package).fileName();
    // Files left by an earlier check would be counted as members of this package, so the folder
    // has to be empty first.
    QDir(folder).removeRecursively();
    QString detail;
    UnpackLimits limits;
    limits.checkFreeSpace = false;
    if (UnpackPackage(package, folder, &detail, limits) != UnpackResult::Done)
        return -1;
    // A package that unpacks to no files leaves this at -2, which is negative and so also reads as
    // damage.
    int gen = -2;
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        const int g = blobGeneration(readAll(folder + QLatin1Char('/') + name));
        if (g < 0 || (gen != -2 && g != gen))
            return -1;
        gen = g;
    }
    // Reached only for a good package. After a mismatch the unpacked files stay until the next
    // check of the same package clears them.
    QDir(folder).removeRecursively();
    return gen;
}

void savePackage(int gen)
{
    QString error;
    if (!WritePackage(out(QStringLiteral("p.qpj")), makeMembers(gen, src(QString::number(gen))), true, true,
            QStringLiteral(".bak"), &error))
        fail(error);
    // Runs only after a successful write, because fail throws; a failed save leaves its sources in
    // src.
    QDir(src(QString::number(gen))).removeRecursively();
}

// The backup has to be whole or absent, but its generation is not compared with that of the
// package, whose generation is the one returned.
int checkPackageWithBackup()
{
    const int gen = checkPackage(out(QStringLiteral("p.qpj")), false);
    const int bak = checkPackage(out(QStringLiteral("p.qpj.bak")), true);
    return bak < 0 ? -1 : gen;
}

void saveUnpacked(int gen)
{
    // The package to unpack is itself a source, so it is built in src under the generation's
    // number and reused when it is already there. Only the unpacking below works in out.
    const QString package = src(QStringLiteral("p%1.qpj").arg(gen));
    QString error;
    if (!QFileInfo::exists(package)
        && !WritePackage(package, makeMembers(gen, src(QString::number(gen))), true, false, QString(), &error))
        fail(QStringLiteral("cannot make the package to unpack: ") + error);
    QString detail;
    UnpackLimits limits;
    limits.checkFreeSpace = false;
    limits.checkFreeSpace = qEnvironmentVariableIsSet("VX_FAULT_FREE");
    // The work folder is not emptied here beforehand, so members of this generation meet those of
    // the one before.
    const UnpackResult r = UnpackPackage(package, out(QStringLiteral("work")), &detail, limits);
    // Indexed with the numeric value of the result, so order and length must follow the
    // enumeration UnpackResult.
    static const char* const names[]
        = { "Done", "Unreadable", "UnsafeMember", "WriteFailed", "MemberTooLarge", "NoSpace" };
    if (r != UnpackResult::Done)
        fail(QStringLiteral("unpack failed (%1): %2").arg(QLatin1String(names[int(r)]), detail));
}

int checkUnpacked()
{
    // Members are unpacked one by one: each must be whole; after failures some may lag behind.
    int newest = 0;
    // Members may differ in generation, so the highest is reported. A folder without files gives
    // 0.
    for (const QString& name : QDir(out(QStringLiteral("work"))).entryList(QDir::Files)) {
        const int g = blobGeneration(readAll(out(QStringLiteral("work/") + name)));
        if (g < 0)
            return -1;
        newest = std::max(newest, g);
    }
    return newest;
}

// ---- the table engine: restructure journal and index

void makeTable()
{
    const QString dbf = out(QStringLiteral("t.dbf"));
    // The generation of this table is told by the name of its third field, G0, not by a value in
    // it; the records are filled without setting that field.
    VfpTableFiles::create(dbf, QStringLiteral("NAME,C,80;DOC,M;G0,I"));
    VfpTable t;
    t.open(dbf);
    for (int i = 0; i < kRecords; ++i) {
        t.append();
        t.setValue(QStringLiteral("NAME"), item(0, i));
        // Twenty repeats make a memo text of 900 characters for the first record. checkTable must
        // repeat the item the same number of times.
        t.setValue(QStringLiteral("DOC"), item(0, i).repeated(20));
        t.post();
    }
    t.close();
}

// Every restructure swaps the generation column G<n-1> for G<gen>; names and documents must survive.
void restructure(int gen)
{
    const QString dbf = out(QStringLiteral("t.dbf"));
    // An earlier saver may have been killed in the middle of a restructure, so recovery comes
    // before the table is opened and its fields are read.
    VfpTableFiles::recover(dbf);
    QString old;
    {
        // The inner block ends the life of this reading table before restructure below rewrites
        // the same file.
        VfpTable t;
        t.open(dbf, VfpTable::OpenMode::ReadOnly);
        // NAME and DOC don't begin with G, so this finds the generation column whatever its
        // number. It can't be assumed to be gen - 1: a new loop starts again at 1 on a table that
        // may hold G7.
        for (const QString& n : t.fieldNames())
            if (n.startsWith(QLatin1Char('G')))
                old = n;
    }
    VfpTableFiles::restructure(dbf, QStringLiteral("G%1,I").arg(gen), old, QString(), TableDateFormat());
}

// Serves both the restructure and the index writer. Without an index file the generation comes
// from the field name; with one it comes from the tags, because saveIndex leaves the fields as
// they are.
int checkTable()
{
    const QString dbf = out(QStringLiteral("t.dbf"));
    try {
        // As in restructure, recovery must come before opening, or a state that recovery can still
        // repair would be judged as damage.
        VfpTableFiles::recover(dbf);
        VfpTable t;
        t.open(dbf, VfpTable::OpenMode::ReadOnly);
        int gen = -1;
        for (const QString& n : t.fieldNames())
            if (n.startsWith(QLatin1Char('G')))
                gen = n.mid(1).toInt();
        if (t.recordCount() != kRecords)
            return -1;
        int i = 0;
        // The expected texts are those of generation 0 in any round, since only makeTable fills
        // the records. The counter also ties each text to its position.
        for (t.first(); !t.eof(); t.next(), ++i)
            if (t.text(QStringLiteral("NAME")) != item(0, i)
                || t.text(QStringLiteral("DOC")) != item(0, i).repeated(20))
                return -1;
        // The index, when there is one, reads back and orders every record.
        if (QFileInfo::exists(out(QStringLiteral("t.idx")))) {
            t.index().open(out(QStringLiteral("t.idx")));
            if (t.index().tags().isEmpty())
                return -1;
            // The walk below then follows the index and not the record order, so an index that
            // lacks entries gives a count other than 400.
            t.index().setOrder(t.index().tags().first());
            int n = 0;
            for (t.first(); !t.eof(); t.next())
                ++n;
            if (n != kRecords)
                return -1;
            // Every save adds its tag; the newest counts.
            gen = -1;
            // Tags are named T and the generation, so T12 gives 12. The maximum is taken because
            // the file can hold tags of several saves.
            for (const QString& tag : t.index().tags())
                gen = std::max(gen, tag.mid(1).toInt());
        }
        return gen;
    } catch (const TableError&) {
        // Only table errors count as damage here. Another exception goes on to main, which exits
        // with 1.
        return -1;
    }
}

void saveIndex(int gen)
{
    const QString dbf = out(QStringLiteral("t.dbf"));
    VfpTable t;
    t.open(dbf);
    // The tag name carries the generation to checkTable, while the indexed field stays NAME. The
    // last argument is true for odd generations, so successive saves alternate between both
    // values.
    t.index().create(
        out(QStringLiteral("t.idx")), QStringLiteral("T%1").arg(gen), QStringLiteral("NAME"), gen % 2 == 1);
    t.close();
}

// ---- Stata edits

constexpr int kStataRecords = 300;

void makeStata()
{
    StataFile s(src(QString()));
    if (!s.CreateFile(out(QStringLiteral("d.dta")), kStata14))
        fail(s.ErrorString());
    // The order of these declarations sets the field numbers used from here on: 0 is gen, 1 is
    // idx, 2 is name. saveStataTable keeps the same order, because checkStata reads its file by
    // number too.
    s.Declarations().AddVariable(QStringLiteral("gen"), QString(), kStataLong);
    s.Declarations().AddVariable(QStringLiteral("idx"), QString(), kStataLong);
    s.Declarations().AddVariableWithSize(QStringLiteral("name"), QString(), 80, kStataFixedString);
    // The header comes after the declarations and before the first record, and the trailer after
    // the last.
    s.WriteHeader(0);
    for (int i = 0; i < kStataRecords; ++i) {
        s.Append();
        s.SetInteger(0, 0);
        s.SetInteger(1, i);
        s.SetString(2, item(0, i));
        s.Post(true);
    }
    if (!s.WriteTrailer(true))
        fail(s.ErrorString());
}

void saveStata(int gen)
{
    StataFile s(src(QString()));
    if (!s.OpenFile(out(QStringLiteral("d.dta"))))
        fail(QStringLiteral("cannot open d.dta: ") + s.ErrorString());
    for (s.First(); !s.Eof(); s.Next()) {
        s.Edit();
        s.SetInteger(0, gen);
        // RecNo counts from 1 and items from 0, hence the subtraction. The idx field is left
        // alone, so it still tells the record's original place.
        s.SetString(2, item(gen, int(s.RecNo() - 1)));
        if (!s.Post(false))
            fail(s.ErrorString());
    }
    // The edited records are posted one by one, but the save of a generation is finished only
    // here; a failure at this point is reported like one of a single record.
    if (!s.SaveChanges())
        fail(s.ErrorString());
}

// Takes the name and the record count because it checks two files: the edited d.dta with 300
// records and the exported t.dta with 3000.
int checkStata(const QString& name, int records)
{
    StataFile s(src(QString()));
    // Messages about an unreadable file are swallowed; the return value alone carries the verdict.
    s.setMessageHandler([](const QString&) {});
    if (!s.OpenFile(out(name)) || s.ObsCount() != records)
        return -1;
    int gen = -2;
    for (s.First(); !s.Eof(); s.Next()) {
        const int g = s.GetInteger(0, true);
        const int i = int(s.RecNo() - 1);
        // Three things must agree in each record: its generation with the record before, idx with
        // its position, and the name with the item built from both. A lost, swapped or half-edited
        // record breaks at least one.
        if ((gen != -2 && g != gen) || s.GetInteger(1, true) != i || s.GetString(2, false) != item(g, i))
            return -1;
        gen = g;
    }
    return gen;
}

// A Stata file written whole through the table writers, as the exports and the save-table command do;
// large enough that its records reach the disk before the end.
constexpr int kStataTableRecords = 3000;

void saveStataTable(int gen)
{
    // Column order and the width of 80 match the file makeStata creates, so checkStata can read
    // either one.
    const QList<TableColumn> columns { { QStringLiteral("gen"), QString(), CellKind::Integer },
        { QStringLiteral("idx"), QString(), CellKind::Integer }, { QStringLiteral("name"), QString(), CellKind::Text, 80 } };
    QList<TableRow> rows;
    for (int i = 0; i < kStataTableRecords; ++i)
        rows << TableRow { qint64(gen), qint64(i), item(gen, i) };
    QString error;
    if (!writeTable(TableFormat::Stata14, out(QStringLiteral("t.dta")), columns, rows, &error))
        fail(error);
}

// An xBase table with its memo file written through the table writers (Export data, save-table).
constexpr int kDbfTableRecords = 10;

void saveDbfTable(int gen)
{
    // GEN holds the generation as a value here, unlike in t.dbf, where the field's name tells it.
    // DOC is the long text that brings the memo file into play.
    const QList<TableColumn> columns { { QStringLiteral("GEN"), QString(), CellKind::Integer },
        { QStringLiteral("NAME"), QString(), CellKind::Text, 80 }, { QStringLiteral("DOC"), QString(), CellKind::LongText } };
    QList<TableRow> rows;
    for (int i = 0; i < kDbfTableRecords; ++i)
        rows << TableRow { qint64(gen), item(gen, i), item(gen, i).repeated(20) };
    QString error;
    if (!writeTable(TableFormat::Dbf, out(QStringLiteral("x.dbf")), columns, rows, &error))
        fail(error);
}

int checkDbfTable()
{
    // A missing table or memo file that makes the open or a read throw is damage, the same as
    // wrong content.
    try {
        VfpTable t;
        t.open(out(QStringLiteral("x.dbf")), VfpTable::OpenMode::ReadOnly);
        if (t.recordCount() != kDbfTableRecords)
            return -1;
        int gen = -2, i = 0;
        for (t.first(); !t.eof(); t.next(), ++i) {
            // The record's own generation is used to build the expected texts, so GEN, NAME and
            // the memo must all come from one save.
            const int g = t.text(QStringLiteral("GEN")).toInt();
            if ((gen != -2 && g != gen) || t.text(QStringLiteral("NAME")) != item(g, i)
                || t.text(QStringLiteral("DOC")) != item(g, i).repeated(20))
                return -1;
            gen = g;
        }
        return gen;
    } catch (const std::exception&) {
        return -1;
    }
}

// ---- the whole project save

void useFolders(Session& session)
{
    // The process number keeps two savers on one project from sharing a work folder. This must run
    // before a project is opened, because it sets the folder and settings paths in the session;
    // both lie outside out.
    session.program().WorkFolder
        = g_dir + QStringLiteral("/work-") + QString::number(QCoreApplication::applicationPid()) + QLatin1Char('/');
    QDir().mkpath(session.program().WorkFolder);
    session.program().ProgramSettingsFile = g_dir + QStringLiteral("/verbarix.ini");
    session.program().MakerSettingsFile = g_dir + QStringLiteral("/quennick.ini");
}

void makeProject(Session& session, const QString& package)
{
    // The project is first built as loose files in src; SaveNewDatafile then makes the package
    // from that folder.
    const QString folder = src(QStringLiteral("project"));
    QDir().mkpath(folder);
    VfpTableFiles::create(folder + QStringLiteral("/MRWProj.DBF"), QStringLiteral("R3C_N0,C,12;NAME,C,80;DOC,M"));
    VfpTable t;
    t.open(folder + QStringLiteral("/MRWProj.DBF"));
    for (int i = 0; i < kRecords; ++i) {
        t.append();
        t.setValue(QStringLiteral("R3C_N0"), MakeRandomId());
        t.setValue(QStringLiteral("NAME"), item(0, i));
        t.setValue(QStringLiteral("DOC"), item(0, i).repeated(30));
        t.post();
    }
    // The table must be closed before the folder is packed, so that its last records are in the
    // files.
    t.close();
    QStringList wpj = { QStringLiteral("[OPTIONS]"), QStringLiteral("Description=Case #{CASENUM}") };
    SaveUnicodeStrings(wpj, folder + QStringLiteral("/MRWProj.WPJ"), QString());
    if (!SaveNewDatafile(session.project(), folder, package, session.data().reporter()))
        fail(QStringLiteral("cannot make the project"));
}

// Rewrites NAME in every record and leaves DOC as makeProject wrote it. checkProject depends on
// this: it expects the names in one generation and the documents in generation 0.
void editProject(Session& session, int gen)
{
    DataModule& dm = session.data();
    int i = 0;
    for (dm.DataFirst(); !dm.DataEof(); dm.DataNext(), ++i) {
        dm.DataEdit();
        dm.SetStringByName(QStringLiteral("NAME"), item(gen, i));
        dm.DataPost();
    }
}

void saveProject(Session& session, int gen)
{
    useFolders(session);
    const QString package = out(QStringLiteral("p.qpj"));
    if (!OpenTheFile(session.projectContext(), package))
        fail(QStringLiteral("cannot open the project"));
    editProject(session, gen);
    // A failed save is reported through the returned outcome, so it is turned into an exception
    // here for main to handle like the other writers' failures.
    const SaveOutcome saved = SaveOpenProject(session.projectContext(), session.project().ProjectFileName);
    if (!saved.saved())
        fail(QStringLiteral("the save failed: ") + saved.message);
    CloseThefile(session.projectContext());
    // Comes after closing, since the open project works in this folder. The next round of a loop
    // creates it again through useFolders.
    QDir(session.program().WorkFolder).removeRecursively();
}

// Reads the package by unpacking it, without opening it as a project, so the check needs no work
// folder and does not go through the open or save code.
int checkProject(Session& session)
{
    const QString package = out(QStringLiteral("p.qpj"));
    const QString folder = g_dir + QStringLiteral("/check-project");
    QDir(folder).removeRecursively();
    UnpackLimits limits;
    limits.checkFreeSpace = false;
    if (UnpackPackage(package, folder, nullptr, limits) != UnpackResult::Done)
        return -1;
    try {
        VfpTable t;
        // The search ignores case, so the check doesn't depend on how the package spells the
        // member's name.
        t.open(FindFileNoCase(folder, QStringLiteral("MRWProj.DBF")), VfpTable::OpenMode::ReadOnly);
        QStringList names;
        for (t.first(); !t.eof(); t.next()) {
            names << t.text(QStringLiteral("NAME"));
            // The name was just appended, so size minus one is the index of the current record.
            if (t.text(QStringLiteral("DOC")) != item(0, int(names.size() - 1)).repeated(30))
                return -1;
        }
        QDir(folder).removeRecursively();
        return sameGeneration(names, kRecords);
    } catch (const TableError&) {
        return -1;
    }
}

// Building the map runs nothing. Several entries keep a reference to the session, so the map must
// not outlive it.
std::map<std::string, Writer> writers(Session& session)
{
    std::map<std::string, Writer> w;
    w["ini"] = { [] { saveIni(out("settings.ini"), 0); }, [](int g) { saveIni(out("settings.ini"), g); },
        [] { return checkIni(out("settings.ini")); } };
    w["layered"] = { [] {
                        saveIni(out("verbarix.ini"), 0);
                        saveIni(out("project.wpj"), 0);
                    },
        [](int g) {
            // Uses its own state objects, not the session's, so each save begins with a fresh
            // Settings on the two files in out.
            ProgramState program;
            ProjectState project;
            program.ProgramSettingsFile = out("verbarix.ini");
            project.ProjectOptionsFile = out("project.wpj");
            Settings settings(program, project);
            for (int i = 0; i < 3; ++i)
                settings.writeString(QStringLiteral("Section 0"), QStringLiteral("Key %1").arg(i), item(g, i), false);
        },
        [] {
            // Three keys written one by one into two files: every file stays readable with all its keys;
            // the generation is that of the first key of the program settings.
            int gen = -1;
            for (const char* name : { "verbarix.ini", "project.wpj" }) {
                const IniFile ini(out(QLatin1String(name)));
                for (int i = 0; i < kKeys; ++i) {
                    const QString v = ini.readString(
                        QStringLiteral("Section %1").arg(i / 50), QStringLiteral("Key %1").arg(i), QString());
                    // Each value is judged by its own generation, because a save touches only Key
                    // 0 to Key 2. After generation 5 these may read g5 while Key 3 onwards still
                    // read g0, and that is whole.
                    const int g = v.section(QLatin1Char(':'), 0, 0).mid(1).toInt();
                    if (v != item(g, i))
                        return -1;
                    // Set once, by the first key of the first file; later values don't change it.
                    if (gen < 0)
                        gen = g;
                }
            }
            return gen;
        } };
    w["strings"] = { [] {
                        QStringList lines;
                        for (int i = 0; i < kLines; ++i)
                            lines << item(0, i);
                        SaveUnicodeStrings(lines, out("model.txt"), QStringLiteral("UTF8"));
                    },
        [](int g) {
            QStringList lines;
            for (int i = 0; i < kLines; ++i)
                lines << item(g, i);
            SaveUnicodeStrings(lines, out("model.txt"), QStringLiteral("UTF8"));
        },
        [] {
            QStringList lines;
            try {
                LoadUnicodeStrings(lines, out("model.txt"));
            } catch (const std::exception&) {
                return -1;
            }
            // The line count must be exactly 2000, so a file cut cleanly at a line end is found
            // too.
            return sameGeneration(lines, kLines);
        } };
    w["variables"] = { [&session] { saveVariables(session, 0); }, [&session](int g) { saveVariables(session, g); },
        [&session] { return checkVariables(session); } };
    w["copy"] = { [] {
                     QFile f(out("copy.bin"));
                     f.open(QIODevice::WriteOnly);
                     f.write(blob(0, 700000));
                 },
        [](int g) {
            const QString from = src(QStringLiteral("copy%1.bin").arg(g));
            QFile f(from);
            if (!f.open(QIODevice::WriteOnly) || f.write(blob(g, 700000 + g)) < 0)
                fail(QStringLiteral("cannot make the source"));
            // Closing flushes the source; CopyFileOver would otherwise read a file whose last
            // bytes are still in this object's buffer.
            f.close();
            QString error;
            if (!CopyFileOver(from, out("copy.bin"), &error))
                fail(error);
            QFile::remove(from);
        },
        [] { return blobGeneration(readAll(out("copy.bin"))); } };
    w["package"] = { [] { savePackage(0); }, savePackage, checkPackageWithBackup };
    w["unpack"] = { [] { saveUnpacked(0); }, saveUnpacked, checkUnpacked };
    w["restructure"] = { makeTable, restructure, checkTable };
    // The setup also makes tag T0, so checkTable finds an index from the start and reports 0 from
    // its tags.
    w["index"] = { [] {
                      makeTable();
                      saveIndex(0);
                  },
        saveIndex, checkTable };
    w["stata"] = { makeStata, saveStata, [] { return checkStata(QStringLiteral("d.dta"), kStataRecords); } };
    w["dbf-table"] = { [] { saveDbfTable(0); }, saveDbfTable, checkDbfTable };
    w["stata-table"] = { [] { saveStataTable(0); }, saveStataTable, [] { return checkStata(QStringLiteral("t.dta"), kStataTableRecords); } };
    // makeProject needs the session's folders in place; the later saves set them up themselves.
    w["project"] = { [&session] {
                        useFolders(session);
                        makeProject(session, out("p.qpj"));
                    },
        [&session](int g) { saveProject(session, g); }, [&session] { return checkProject(session); } };
    return w;
}

// std::endl flushes, so a line already said reaches the test even when the process is killed right
// after. Handing back the code lets callers print and return in one statement.
int say(const QString& text, int code)
{
    std::cout << text.toStdString() << std::endl;
    return code;
}

// Two programs on one project: this one holds it open and saves on demand.
int hold(Session& session, const QString& package, ScriptedDialogs& dialogs)
{
    useFolders(session);
    if (!OpenTheFile(session.projectContext(), package))
        return say(QStringLiteral("refused ") + dialogs.shownTexts().join(QLatin1Char('|')), 1);
    say(QStringLiteral("open"), 0);
    std::string line;
    // Counted up before use, so the first "save" writes generation 101, far from the 0 of the
    // setup.
    int gen = 100;
    // The end of the input closes the project in the same way as "quit"; other lines are ignored.
    while (std::getline(std::cin, line)) {
        if (line == "save") {
            editProject(session, ++gen);
            const SaveOutcome saved = SaveOpenProject(session.projectContext(), session.project().ProjectFileName);
            // A failed save is only reported. The project stays open for the next command, and the
            // number of the failed generation is not used again.
            say(saved.saved() ? QStringLiteral("saved %1").arg(gen) : QStringLiteral("failed ") + saved.message, 0);
        } else if (line == "quit") {
            break;
        }
    }
    // Cleared before closing, so that CloseThefile sees an unmodified project even when the last
    // save failed.
    session.project().ProjectModified = false;
    CloseThefile(session.projectContext());
    QDir(session.program().WorkFolder).removeRecursively();
    return say(QStringLiteral("closed"), 0);
}

int tryOpen(Session& session, const QString& package, int ms, ScriptedDialogs& dialogs)
{
    useFolders(session);
    QElapsedTimer timer;
    timer.start();
    int attempts = 0;
    // The test comes at the end, so there is at least one attempt, also when the time is 0 or
    // missing on the command line.
    do {
        ++attempts;
        if (OpenTheFile(session.projectContext(), package)) {
            session.project().ProjectModified = false;
            CloseThefile(session.projectContext());
            QDir(session.program().WorkFolder).removeRecursively();
            return say(QStringLiteral("opened after %1 attempts").arg(attempts), 0);
        }
        QThread::msleep(2);
    } while (timer.elapsed() < ms);
    QDir(session.program().WorkFolder).removeRecursively();
    // Attempts may each have shown a text, so only the first is printed, beside their number.
    return say(QStringLiteral("refused %1 times: ").arg(attempts) + dialogs.shownTexts().value(0), 1);
}

} // namespace

int main(int argc, char** argv)
{
    // No window is shown: a plain application starts fastest (the tests start hundreds of these).
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4)
        return say(QStringLiteral("usage: vx_fault_saver <writer> setup|save|loop|check|hold|try <dir> [gen]"), 64);
    // Declared before the session, and so destroyed after it: the session's code finds these
    // scripted dialogs installed during its whole life.
    ScriptedDialogs dialogs;
    ScopedUserDialogs scoped(dialogs);
    // The program's objects, as main makes them.
    ProgramSession session;
    const std::string name = args.at(1).toStdString();
    const QString command = args.at(2);
    // These two commands are handled before the writer is looked up, so they work on a package
    // path and not on a test folder; g_dir becomes the folder holding the package.
    if (command == QLatin1String("hold") || command == QLatin1String("try")) {
        g_dir = QFileInfo(args.at(3)).absolutePath();
        return command == QLatin1String("hold") ? hold(session, args.at(3), dialogs)
                                                : tryOpen(session, args.at(3), args.value(4).toInt(), dialogs);
    }
    g_dir = args.at(3);
    const auto all = writers(session);
    const auto it = all.find(name);
    if (it == all.end())
        return say(QStringLiteral("no writer ") + args.at(1), 64);
    const Writer& w = it->second;
    try {
        if (command == QLatin1String("setup")) {
            // Both folders must exist before the setup, because the writers open files in them
            // without creating them.
            QDir().mkpath(g_dir + QStringLiteral("/out"));
            QDir().mkpath(g_dir + QStringLiteral("/src"));
            w.setup();
            return say(QStringLiteral("ready"), 0);
        }
        if (command == QLatin1String("save")) {
            // The save, then what is on disk (the faults aim at <dir>/out only; the check writes nowhere
            // there).
            int code = 0;
            try {
                w.save(args.value(4).toInt());
                // A writer whose failure was only shown to the user (a project save) counts as failed.
                if (!dialogs.shown().isEmpty())
                    code = say(QStringLiteral("failed: ") + dialogs.shownTexts().join(QLatin1Char('|')), 1);
                else
                    say(QStringLiteral("saved"), 0);
            } catch (const std::exception& e) {
                code = say(QStringLiteral("failed: ") + QString::fromUtf8(e.what()) + QLatin1Char('|')
                        + dialogs.shownTexts().join(QLatin1Char('|')),
                    1);
            }
            // Runs after a failed save too, since the point is what a failure leaves behind.
            const int gen = w.check();
            say(QStringLiteral("on disk %1").arg(gen), 0);
            // Damage outranks the result of the save: a reported failure with whole files exits
            // with 1, and damaged files exit with 2 even when the save claimed success.
            return gen < 0 ? 2 : code;
        }
        if (command == QLatin1String("loop")) {
            // What the saver before this one (killed) left is checked first.
            const int found = w.check();
            say(QStringLiteral("on disk %1").arg(found), 0);
            if (found < 0)
                return 2;
            // Has no end of its own: it stops when the process is killed, or when a save throws
            // and the handler below returns 1. Numbering starts at 1 whatever generation was
            // found.
            for (int gen = 1;; ++gen) {
                w.save(gen);
                say(QStringLiteral("saved %1").arg(gen), 0);
            }
        }
        if (command == QLatin1String("check")) {
            const int gen = w.check();
            return say(QString::number(gen), gen < 0 ? 2 : 0);
        }
    } catch (const std::exception& e) {
        return say(QStringLiteral("failed: ") + QString::fromUtf8(e.what()), 1);
    }
    return say(QStringLiteral("unknown command ") + command, 64);
}
