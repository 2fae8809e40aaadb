// Older documents through Debian's converters: the .doc and .ppt LibreOffice made of the pandoc text
// (tests/fixtures/import/make_old_documents.sh) give that text back through wvHtml and catppt; a path
// with a blank and quotes reaches the converter as one argument; a converter that hangs is stopped at
// the time limit; the files of one list that need LibreOffice share one run of it.
#include "import/OldDocumentFormats.h"
#include "ImportSettings.h"
#include "common/userio/Progress.h"
#include "engine/run/ProgramSession.h"
#include "import/DocumentConversion.h"
#include "import/DocumentListImport.h"

#include "TestSupport.h"
#include "TestText.h"
#include "common/environment/ProgramState.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

// The text of the pandoc fixture, less the emoji: wvHtml writes characters beyond the basic plane as
// broken bytes.
QStringList sourceWords(bool withEmoji)
{
    QStringList w = words(QString::fromUtf8(vxtest::readFile(vxtest::fixture(QStringLiteral("import/source.txt")))));
    if (!withEmoji)
        w.removeAll(QStringLiteral("😀"));
    return w;
}

QStringList convertedWords(const QString& fixtureName, const QString& copyName)
{
    QTemporaryDir dir;
    // A blank and both quote characters in the path.
    const QString copy = dir.filePath(copyName);
    if (!QFile::copy(vxtest::fixture(QStringLiteral("import/") + fixtureName), copy))
        return { QStringLiteral("fixture not copied") };
    QTextDocument doc;
    vx::ProgramSession session;
    if (!ConvertDocumentFile(doc, copy, false, vxtest::importSettings(session), {}))
        return {};
    QStringList got = words(doc.toPlainText());
    // pandoc puts the title in front of the text.
    while (!got.isEmpty() && got.first() == QLatin1String("Sample"))
        got.removeFirst();
    return got;
}

TEST(OldDocumentFormats, WordFileThroughWvHtml)
{
    if (QStandardPaths::findExecutable(QStringLiteral("wvHtml")).isEmpty())
        GTEST_SKIP() << "wvHtml (wv) is not installed";
    EXPECT_EQ(convertedWords(QStringLiteral("sample.doc"), QStringLiteral("it's a \"copy\" of sample.doc")),
        sourceWords(false));
}

// PowerPoint files LibreOffice writes keep their texts in the shapes, which catppt does not read:
// LibreOffice itself reads them when it is installed.
TEST(OldDocumentFormats, PowerPointFileThroughLibreOffice)
{
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    // LibreOffice starts slowly on a busy machine.
    SetOldFormatTimeLimit(600000);
    EXPECT_EQ(convertedWords(QStringLiteral("sample.ppt"), QStringLiteral("it's a \"copy\" of sample.ppt")),
        sourceWords(true));
    SetOldFormatTimeLimit(120000);
}

// The speaker notes come with the slides, each slide's notes after its text; the notes pages' slide
// numbers add nothing.
TEST(OldDocumentFormats, PowerPointNotesThroughLibreOffice)
{
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    SetOldFormatTimeLimit(600000);
    EXPECT_EQ(convertedWords(QStringLiteral("notes.ppt"), QStringLiteral("notes.ppt")).join(QLatin1Char(' ')),
        QStringLiteral("First slide Slide one text Speaker note one Second slide Slide two text Speaker note two "
                       "with 42"));
    SetOldFormatTimeLimit(120000);
}

// Several PowerPoint files in one run of LibreOffice, two of them of one name in different folders: each
// gets its own text back; a damaged one fails alone.
TEST(OldDocumentFormats, PowerPointFilesShareOneLibreOfficeRun)
{
    vx::ProgramSession session;
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    SetOldFormatTimeLimit(600000);
    QTemporaryDir dir;
    const QStringList names { "one/slides.ppt", "two/slides.ppt", "damaged.ppt", "three.PPT" };
    QStringList files;
    for (const QString& name : names) {
        files << dir.filePath(name);
        QDir().mkpath(QFileInfo(files.last()).absolutePath());
        if (name == QLatin1String("damaged.ppt"))
            vxtest::writeFile(files.last(), QByteArray("\xd0\xcf\x11\xe0 not a presentation"));
        else
            ASSERT_TRUE(QFile::copy(vxtest::fixture(QStringLiteral("import/sample.ppt")), files.last()));
    }
    {
        OldDocumentBatch together(files);
        for (const QString& file : files) {
            QTextDocument doc;
            const bool ok
                = ConvertDocumentFile(doc, file, false, vxtest::importSettings(session), {}, nullptr, &together);
            if (file.endsWith(QLatin1String("damaged.ppt"))) {
                EXPECT_FALSE(ok);
                continue;
            }
            EXPECT_TRUE(ok) << file.toStdString();
            QStringList got = words(doc.toPlainText());
            while (!got.isEmpty() && got.first() == QLatin1String("Sample"))
                got.removeFirst();
            EXPECT_EQ(got, sourceWords(true)) << file.toStdString();
        }
    }
    SetOldFormatTimeLimit(120000);
}

// What each converter gives back, read as its kind: wvHtml's broken bytes for characters beyond the
// basic plane become nothing, catppt's page breaks end lines, LibreOffice's files are read as the
// package they are; a kind without a first converter, or LibreOffice asked for a kind it never makes,
// reads nothing.
TEST(OldDocumentFormats, ConverterOutputReadAsItsKind)
{
    const QByteArray docx = vxtest::readFile(vxtest::fixture(QStringLiteral("import/sample.docx")));
    const QByteArray pptx = vxtest::readFile(vxtest::fixture(QStringLiteral("import/sample.pptx")));
    struct Case {
        const char* extension;
        bool libreOffice;
        QByteArray output;
        bool read;
        QString text; // empty: the fixture's words
    };
    const Case cases[] = {
        { "doc", false, QByteArray("<html><body><p>Gro\xc3\x9f \xed\xa0\x80Wort</p></body></html>"), true,
            QStringLiteral("Gro\u00df Wort") },
        { "PPT", false, QByteArray("Title\fSecond slide\f"), true, QStringLiteral("Title\nSecond slide") },
        { "wpd", false, QByteArray("<html><body><p>a &amp; b</p></body></html>"), true, QStringLiteral("a & b") },
        { "WRI", false, QByteArray("plain text"), false, QString() },
        { "DOC", true, docx, true, QString() },
        { "wri", true, docx, true, QString() },
        { "ppt", true, pptx, true, QString() },
        { "WPD", true, docx, false, QString() },
        { "TXT", false, QByteArray("plain text"), false, QString() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.extension) + (c.libreOffice ? " from LibreOffice" : ""));
        QTextDocument doc;
        doc.setPlainText(QStringLiteral("left from before"));
        EXPECT_EQ(ReadOldFormatOutput(QString::fromLatin1(c.extension), c.libreOffice, c.output, doc), c.read);
        if (!c.read) {
            EXPECT_FALSE(doc.toPlainText().contains(QLatin1String("before")));
            continue;
        }
        if (c.text.isEmpty()) {
            QStringList got = words(doc.toPlainText());
            while (!got.isEmpty() && got.first() == QLatin1String("Sample"))
                got.removeFirst();
            EXPECT_EQ(got, sourceWords(true));
        } else {
            EXPECT_EQ(doc.toPlainText().trimmed(), c.text);
        }
    }
}

class StandInConverter : public ::testing::Test
{
protected:
    // The test's own program objects, as main makes them.
    vx::ProgramSession session;
    void SetUp() override
    {
        path_ = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(dir_.path()) + ':' + path_);
    }
    void TearDown() override
    {
        qputenv("PATH", path_);
        SetOldFormatTimeLimit(120000);
    }
    void writeTool(const QString& name, const QByteArray& body)
    {
        const QString tool = dir_.filePath(name);
        vxtest::writeFile(tool, "#!/bin/sh\n" + body + "\n");
        QFile::setPermissions(tool, QFile::permissions(tool) | QFileDevice::ExeOwner);
    }
    QTemporaryDir dir_;
    QByteArray path_;
};

// A document list with PowerPoint files catppt cannot read: LibreOffice runs once for all of them, each
// file takes its own result (two of one name in different folders do not meet), one LibreOffice makes
// nothing of fails alone and is tried again with a run of its own; one catppt reads never reaches it.
// A run that outlives its limit keeps what it finished.
TEST_F(StandInConverter, FilesNeedingLibreOfficeShareOneRun)
{
    const QString log = dir_.filePath(QStringLiteral("soffice.log"));
    writeTool(QStringLiteral("catppt"), "case \"$3\" in *readable*) echo 'Read by catppt' ;; esac");
    // Converts each presentation (named by the program) into the outdir, except the damaged ones; the
    // first line of the log counts the files of each run. "slow" files make it hang.
    writeTool(QStringLiteral("soffice"),
        "out=; n=0\n"
        "for a; do case \"$a\" in --outdir) next=out ;; *) [ \"$next\" = out ] && out=$a; next= ;; esac; done\n"
        "mkdir -p \"$out\"\n"
        "for a; do case \"$a\" in *.ppt) n=$((n+1)); t=$(readlink -f \"$a\");\n"
        "  case \"$t\" in *slow*) echo \"$n\" >> '"
            + log.toUtf8()
            + "'; sleep 30 ;; *damaged*) ;;\n"
              "  *) cp '"
            + vxtest::fixture(QStringLiteral("import/sample.pptx")).toUtf8()
            + "' \"$out/$(basename \"$a\" .ppt).pptx\" ;; esac ;;\n"
              "esac; done\n"
              "echo \"$n\" >> '"
            + log.toUtf8() + "'");
    auto makeFiles = [&](const QStringList& names) {
        QStringList files;
        for (const QString& name : names) {
            files << dir_.filePath(name);
            QDir().mkpath(QFileInfo(files.last()).absolutePath());
            vxtest::writeFile(files.last(), "PPT");
        }
        return files;
    };
    const QStringList files
        = makeFiles({ "readable.ppt", "a/slides.ppt", "b damaged/slides.ppt", "c.ppt", "notes.txt" });
    vxtest::writeFile(files.last(), "Plain notes");
    DocumentListResult result;
    QString error;
    ASSERT_TRUE(WriteDocumentListTable(
        files, {}, dir_.filePath(QStringLiteral("MRWProj")),
        [&](const QString& f, OldDocumentBatch& batch) {
            return ReadDocumentAsRtf(f, vxtest::importSettings(session), {}, &batch);
        },
        nullptr, nullptr, result, &error))
        << error.toStdString();
    EXPECT_EQ(result.cases, 4);
    EXPECT_EQ(result.failed, QStringList { files.at(2) });
    EXPECT_EQ(vxtest::readFile(log), QByteArray("3\n1\n")); // one run for three files, then the retry alone

    // Outside a batch each file has a run of its own.
    QFile::remove(log);
    QTextDocument doc;
    EXPECT_TRUE(ConvertDocumentFile(doc, files.at(1), false, vxtest::importSettings(session), {}));
    EXPECT_EQ(vxtest::readFile(log), QByteArray("1\n"));

    // The second file hangs the run: the first keeps its result, the rest fail, within the limit. The
    // limit (4.5 s for the three files) leaves the stand-in room to convert the first file on a busy
    // machine; the bound lies between it and the 30 s the hung file would hold the run without it.
    QFile::remove(log);
    SetOldFormatTimeLimit(3000);
    const QStringList hung = makeFiles({ "x.ppt", "y slow.ppt", "z.ppt" });
    QElapsedTimer timer;
    timer.start();
    {
        OldDocumentBatch together(hung);
        EXPECT_TRUE(
            ConvertDocumentFile(doc, hung.at(0), false, vxtest::importSettings(session), {}, nullptr, &together));
        EXPECT_FALSE(
            ConvertDocumentFile(doc, hung.at(2), false, vxtest::importSettings(session), {}, nullptr, &together));
    }
    EXPECT_LT(timer.elapsed(), 20000);
    EXPECT_EQ(vxtest::readFile(log), QByteArray("2\n")); // stopped at the second file

    // Stop during a long run ends it long before its limit.
    SetOldFormatTimeLimit(600000);
    session.progress().StopRequested = false;
    QTimer::singleShot(300, [this] { session.progress().StopRequested = true; });
    timer.restart();
    {
        OldDocumentBatch together(hung, &session.progress().StopRequested);
        EXPECT_FALSE(
            ConvertDocumentFile(doc, hung.at(1), false, vxtest::importSettings(session), {}, nullptr, &together));
    }
    EXPECT_LT(timer.elapsed(), 10000);
    session.progress().StopRequested = false;
}

// A converter that ends while the stop check serves the windows' events (a busy event loop makes that
// likely) is over: its result is read at once, not taken for a hung run and given up at the limit. A run
// whose end is missed lasts the whole limit, so each run must end well inside it; the limit is far above
// what a run takes on a busy machine (the two converters are shell scripts, each started in a few
// milliseconds when a core is free and in seconds when every core is taken many times over).
TEST_F(StandInConverter, AConverterEndingWhileTheWindowsAreServedIsNotTakenForHung)
{
    writeTool(QStringLiteral("catppt"), "exit 0");
    // The stand-in for LibreOffice first waits the delay it is given, 0 to 95 ms over the runs: the wait
    // for it alternates 50 ms of waiting on the converter with a stop check that serves the events, and
    // the runs end in every part of that cycle, some of them inside the stop check.
    const auto writeSoffice = [this](int delayMs) {
        writeTool(QStringLiteral("soffice"),
            "sleep 0." + QByteArray::number(delayMs).rightJustified(3, '0')
                + "\n"
                  "for a; do case \"$a\" in --outdir) next=out ;; *) [ \"$next\" = out ] && out=$a; next= ;; esac; "
                  "done\n"
                  "mkdir -p \"$out\"\n"
                  "for a; do case \"$a\" in *.ppt) cp '"
                + vxtest::fixture(QStringLiteral("import/sample.pptx")).toUtf8()
                + "' \"$out/$(basename \"$a\" .ppt).pptx\" ;; esac; done");
    };
    const QString file = dir_.filePath(QStringLiteral("slides.ppt"));
    vxtest::writeFile(file, "PPT");
    constexpr int kLimitMs = 20000;
    SetOldFormatTimeLimit(kLimitMs);
    QTimer busy;
    busy.setInterval(0);
    QObject::connect(&busy, &QTimer::timeout, [] { QThread::usleep(2000); });
    busy.start();
    for (int i = 0; i < 20; ++i) {
        writeSoffice(5 * i);
        OldDocumentBatch together({ file }); // a batch checks for Stop while it waits
        QTextDocument doc;
        QElapsedTimer timer;
        timer.start();
        EXPECT_TRUE(ConvertDocumentFile(doc, file, false, vxtest::importSettings(session), {}, nullptr, &together))
            << "run " << i;
        // At the first run given up at the limit, the rest would only repeat it.
        ASSERT_LT(timer.elapsed(), kLimitMs / 2) << "run " << i;
    }
}

// The settings profile LibreOffice is started with says it was last set up by a version no older than
// any installed: a profile that looks new after an upgrade makes LibreOffice run its graphics
// self-tests first, ten times the processor time of the conversion. xmllint reads the settings file
// as LibreOffice's settings reader would, and LibreOffice compares the version as major * 10 + minor.
TEST_F(StandInConverter, LibreOfficeFindsItsProfileSetUp)
{
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty())
        GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
    const QString seen = dir_.filePath(QStringLiteral("seen.xcu"));
    // Copies the profile's settings file aside, then converts as LibreOffice would.
    writeTool(QStringLiteral("soffice"),
        "out=; profile=\n"
        "for a; do case \"$a\" in -env:UserInstallation=file://*) profile=${a#-env:UserInstallation=file://} ;;\n"
        "  --outdir) next=out ;; *) [ \"$next\" = out ] && out=$a; next= ;; esac; done\n"
        "cp \"$profile/user/registrymodifications.xcu\" '"
            + seen.toUtf8()
            + "' || exit 1\nmkdir -p \"$out\"\n"
              "for a; do case \"$a\" in *.ppt) cp '"
            + vxtest::fixture(QStringLiteral("import/sample.pptx")).toUtf8()
            + "' \"$out/$(basename \"$a\" .ppt).pptx\" ;; esac; done");
    const QString ppt = dir_.filePath(QStringLiteral("slides.ppt"));
    vxtest::writeFile(ppt, "PPT");
    QTextDocument doc;
    ASSERT_TRUE(ConvertDocumentFile(doc, ppt, false, vxtest::importSettings(session), {}));
    ASSERT_TRUE(QFileInfo::exists(seen)) << "LibreOffice was started with no settings in its profile";
    QProcess lint;
    lint.start(xmllint,
        { QStringLiteral("--xpath"),
            QStringLiteral("string(//item[@*[local-name()='path']='/org.openoffice.Setup/Product']"
                           "/prop[@*[local-name()='name']='ooSetupLastVersion']/value)"),
            seen });
    ASSERT_TRUE(lint.waitForFinished(30000));
    ASSERT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
    const QStringList version = QString::fromUtf8(lint.readAllStandardOutput()).trimmed().split(QLatin1Char('.'));
    ASSERT_EQ(version.size(), 2) << version.join(QLatin1Char('.')).toStdString();
    // Far beyond any LibreOffice to come (7.4 is 74).
    EXPECT_GE(version[0].toInt() * 10 + version[1].toInt(), 9000);
}

TEST_F(StandInConverter, ArgumentsAndTimeLimit)
{
    const QString wpd = dir_.filePath(QStringLiteral("my \"old\" letter's.wpd"));
    vxtest::writeFile(wpd, "WPC");
    // The converter gets the path as one argument and answers HTML on its output.
    writeTool(QStringLiteral("wpd2html"),
        "[ \"$#\" = 1 ] && [ \"$1\" = '" + wpd.toUtf8().replace("'", "'\\''")
            + "' ] || exit 1\nprintf '<html><body><p>Word Perfect caf\\303\\251</p></body></html>'");
    QTextDocument doc;
    ASSERT_TRUE(ConvertDocumentFile(doc, wpd, false, vxtest::importSettings(session), {}));
    EXPECT_EQ(doc.toPlainText().trimmed(), QStringLiteral("Word Perfect café"));

    // A failing converter gives nothing; one that hangs is stopped at the limit.
    writeTool(QStringLiteral("wpd2html"), "exit 3");
    EXPECT_FALSE(ConvertDocumentFile(doc, wpd, false, vxtest::importSettings(session), {}));
    writeTool(QStringLiteral("wpd2html"), "sleep 30");
    SetOldFormatTimeLimit(500);
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(ConvertDocumentFile(doc, wpd, false, vxtest::importSettings(session), {}));
    EXPECT_LT(timer.elapsed(), 5000);

    // An RTF file named ".doc" is read as RTF, without the converter.
    writeTool(QStringLiteral("wvHtml"), "exit 1");
    const QString rtf = dir_.filePath(QStringLiteral("letter.doc"));
    vxtest::writeFile(rtf, "{\\rtf1\\ansi Dear friend\\par}");
    ASSERT_TRUE(ConvertDocumentFile(doc, rtf, false, vxtest::importSettings(session), {}));
    EXPECT_EQ(doc.toPlainText().trimmed(), QStringLiteral("Dear friend"));
}

} // namespace
