// The exported functions of a shared library, checked against binutils' nm on a library built for
// the tests and on the system's zlib, and damaged or foreign files giving no names.
#include "engine/preprocess/ElfSymbols.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

// The defined dynamic functions nm lists (T, W, i), without version suffixes.
QSet<QString> nmFunctions(const QString& library, bool* ran)
{
    QProcess nm;
    nm.start(QStringLiteral("nm"), { QStringLiteral("-D"), QStringLiteral("--defined-only"), library });
    *ran = nm.waitForFinished(60000) && nm.exitStatus() == QProcess::NormalExit && nm.exitCode() == 0;
    QSet<QString> names;
    static const QRegularExpression line(QStringLiteral("^\\S*\\s+([TWi])\\s+([^@\\s]+)"));
    for (const QString& l : QString::fromUtf8(nm.readAllStandardOutput()).split(u'\n')) {
        const auto m = line.match(l);
        if (m.hasMatch())
            names.insert(m.captured(2));
    }
    return names;
}

QSet<QString> asSet(const QStringList& list)
{
    return QSet<QString>(list.begin(), list.end());
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(ElfSymbols, RoutineFunctionsAreNmsVXFunctions)
{
    if (QStandardPaths::findExecutable(QStringLiteral("nm")).isEmpty())
        GTEST_SKIP() << "nm (binutils) is not installed";
    const QString lib = QStringLiteral(VX_TEST_ROUTINE_LIB);
    bool ran = false;
    QSet<QString> expected;
    for (const QString& n : nmFunctions(lib, &ran))
        if (n.startsWith(QLatin1String("VX")))
            expected.insert(n);
    ASSERT_TRUE(ran);
    const QStringList ours = RoutineFunctions(lib);
    EXPECT_EQ(asSet(ours), expected);
    EXPECT_EQ(ours.size(), expected.size()); // each once
    // The library's weak function is listed; its data object, hidden and non-"VX" functions are not.
    EXPECT_TRUE(ours.contains(QStringLiteral("VXWeak")));
    EXPECT_FALSE(ours.contains(QStringLiteral("VXData")));
    EXPECT_FALSE(ours.contains(QStringLiteral("VXHidden")));
    EXPECT_TRUE(LibraryExportedFunctions(lib).contains(QStringLiteral("OtherFunction")));
}

TEST(ElfSymbols, ASystemLibraryGivesNmsFunctions)
{
    if (QStandardPaths::findExecutable(QStringLiteral("nm")).isEmpty())
        GTEST_SKIP() << "nm (binutils) is not installed";
    QString lib;
    for (const char* candidate : { "/lib/x86_64-linux-gnu/libz.so.1", "/usr/lib/x86_64-linux-gnu/libz.so.1",
             "/lib/aarch64-linux-gnu/libz.so.1", "/usr/lib/aarch64-linux-gnu/libz.so.1" })
        if (QFileInfo::exists(QLatin1String(candidate))) {
            lib = QLatin1String(candidate);
            break;
        }
    if (lib.isEmpty())
        GTEST_SKIP() << "no system zlib to compare with";
    bool ran = false;
    const QSet<QString> expected = nmFunctions(lib, &ran);
    ASSERT_TRUE(ran);
    ASSERT_GT(expected.size(), 50);
    EXPECT_EQ(asSet(LibraryExportedFunctions(lib)), expected);
}

TEST(ElfSymbols, FilesThatAreNoSharedObjectGiveNoNames)
{
    QTemporaryDir dir;
    const QByteArray library = readFile(QStringLiteral(VX_TEST_ROUTINE_LIB));
    ASSERT_GT(library.size(), 64);
    QByteArray executable = library;
    executable[16] = 2; // e_type ET_EXEC (little-endian)
    executable[17] = 0;
    QByteArray noSections = library;
    for (int i = 40; i < 48; ++i) // e_shoff of a 64-bit header
        noSections[i] = 0;
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        { "empty", QByteArray() },
        { "text", QByteArrayLiteral("VXUpper VXThree\nnot a library\n") },
        { "magic only", QByteArrayLiteral("\x7f" "ELF") },
        { "header only", library.left(64) },
        { "not a shared object", executable },
        { "no section table", noSections },
    };
    for (const auto& c : cases)
        EXPECT_TRUE(ElfExportedFunctions(c.bytes).isEmpty()) << c.what;
    // A library cut short loses the names past the cut, never reads beyond it.
    const QSet<QString> all = asSet(ElfExportedFunctions(library));
    for (qsizetype cut : { library.size() / 4, library.size() / 2, library.size() - 1 })
        EXPECT_TRUE(asSet(ElfExportedFunctions(library.left(cut))).subtract(all).isEmpty()) << cut;
    EXPECT_TRUE(RoutineFunctions(dir.filePath(QStringLiteral("missing.so"))).isEmpty());
}
