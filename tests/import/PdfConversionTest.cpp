// The PDF helper and its conversion protocol: the helper's plain text agrees with pdftotext; the
// conversion shows "(3 of 5 pages)" behind the file's progress line, takes the document only from the
// helper it started (another peer's reply is ignored), and falls back to the plain text when the helper
// dies or outlives the time limit; paths with a blank and quotes reach the helper as they are.
#include "import/PdfConversion.h"
#include "ImportSettings.h"
#include "common/environment/ProgramState.h"
#include "common/files/FileUtils.h"
#include "common/messenger/AppMessenger.h"
#include "common/userio/ScriptedDialogs.h"
#include "engine/run/ProgramSession.h"
#include "import/DocumentConversion.h"
#include "import/PdfToolProtocol.h"

#include "TestSupport.h"
#include "TestText.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

// A PDF of five pages, each with two lines of its own.
void writeFivePages(const QString& path)
{
    QPdfWriter writer(path);
    writer.setResolution(72);
    QPainter painter(&writer);
    QFont font = painter.font();
    font.setPointSize(14);
    painter.setFont(font);
    for (int page = 1; page <= 5; ++page) {
        if (page > 1)
            writer.newPage();
        painter.drawText(60, 80, QStringLiteral("Page %1 begins with café and naïve").arg(page));
        painter.drawText(60, 120, QStringLiteral("second line of page %1").arg(page));
    }
}

QString pdftotextWords(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), { pdf, QStringLiteral("-") });
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A test's program folder and work folder, with the conversion settings of a document import.
class PdfConversion : public ::testing::Test
{
protected:
    // The test's own program objects, as main makes them.
    vx::ProgramSession session;
    void SetUp() override
    {
        helper_ = vxtest::binaryPath(QStringLiteral("src/app/")) + QLatin1String(PdfToTextToolName);
        ASSERT_TRUE(QFileInfo(helper_).isExecutable()) << helper_.toStdString();
        session.program().ProgramFolder = QFileInfo(helper_).absolutePath() + QLatin1Char('/');
        session.program().WorkFolder = dir_.filePath(QStringLiteral("work/"));
        session.program().WorkFolderUsable = true;
        QDir().mkpath(session.program().WorkFolder);
        DocumentConversionSettings& conversion = session.documentConversion();
        conversion = DocumentConversionSettings();
        conversion.fastPdf = false;
        conversion.batchActive = true;
        setUserDialogs(&dialogs_);
        // A blank and both quote characters in the path.
        pdf_ = dir_.filePath(QStringLiteral("it's a \"quoted\" file.pdf"));
        writeFivePages(pdf_);
    }
    void TearDown() override
    {
        setUserDialogs(nullptr);
        SetPdfConversionTimeLimit(120000);
        session.documentConversion() = DocumentConversionSettings();
        session.program().ProgramFolder.clear();
        session.program().WorkFolder.clear();
        session.program().WorkFolderUsable = false;
    }
    // A stand-in helper: a script that does `conversion` when asked to convert and runs the real helper
    // for the plain text.
    void useScriptedHelper(const QByteArray& conversion)
    {
        const QString folder = dir_.filePath(QStringLiteral("prog/"));
        const QString script = folder + QLatin1String(PdfToTextToolName);
        vxtest::writeFile(script,
            "#!/bin/sh\nif [ \"$1\" = /PDF2WORD ]; then\n" + conversion + "\nfi\nexec '" + helper_.toUtf8()
                + "' \"$@\"\n");
        QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner);
        session.program().ProgramFolder = folder;
    }
    QStringList progressTexts() const
    {
        QStringList texts;
        for (const auto& call : dialogs_.progressCalls())
            texts << call.text;
        return texts;
    }

    // The conversion's progress, shown where the import shows it: in the installed dialogs, which record it.
    const ConversionProgress shown_
        = [](const QString& text, double percent) { userDialogs().progress(text, false, percent); };
    // The progress line of the document, as the import shows it.
    const QString progressText_ = QStringLiteral("1 of 1 - Extracting \"five.pdf\"");
    QTemporaryDir dir_;
    QString helper_;
    QString pdf_;
    ScriptedDialogs dialogs_;
};

TEST_F(PdfConversion, PlainTextAgreesWithPdftotext)
{
    const QString text = ConvertPdfToText(pdf_, session.program().ProgramFolder, session.program().WorkFolder);
    ASSERT_FALSE(text.startsWith(QLatin1String("ERROR!"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Page 3 begins with café and naïve")));
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    EXPECT_EQ(words(text), words(pdftotextWords(pdf_)));

    // A damaged file gives the failure text, never an older file's text.
    const QString bad = dir_.filePath(QStringLiteral("bad.pdf"));
    vxtest::writeFile(bad, "%PDF-1.4 nothing more");
    EXPECT_EQ(ConvertPdfToText(bad, session.program().ProgramFolder, session.program().WorkFolder),
        QStringLiteral("ERROR! Cannot import bad.pdf"));
}

// A damaged PDF was listed among the failed files without a reason: the helper's own message now comes
// with it, after the file's name.
TEST_F(PdfConversion, DamagedPdfSaysWhy)
{
    const QString bad = dir_.filePath(QStringLiteral("bad.pdf"));
    vxtest::writeFile(bad, "%PDF-1.4 nothing more");
    QString why;
    EXPECT_EQ(
        ConvertPdfToText(bad, session.program().ProgramFolder, session.program().WorkFolder, kPdfToTextTimeoutMs, &why),
        QStringLiteral("ERROR! Cannot import bad.pdf"));
    EXPECT_EQ(why, QStringLiteral("bad.pdf is no PDF file that can be read."));
    QTextDocument document;
    why.clear();
    EXPECT_FALSE(
        ConvertDocumentFile(document, bad, false, vxtest::importSettings(session, progressText_), shown_, &why));
    EXPECT_EQ(why, bad + QStringLiteral(": bad.pdf is no PDF file that can be read."));
}

TEST_F(PdfConversion, ShowsPagesAndGivesTheDocument)
{
    QTextDocument document;
    ASSERT_TRUE(ConvertDocumentFile(document, pdf_, false, vxtest::importSettings(session, progressText_), shown_));
    const QString base = progressText_;
    const QStringList shown = progressTexts();
    EXPECT_TRUE(shown.contains(base + QStringLiteral("  (3 of 5 pages)"))) << shown.join('\n').toStdString();
    for (const auto& call : dialogs_.progressCalls()) {
        if (call.text.endsWith(QLatin1String("(3 of 5 pages)"))) {
            EXPECT_DOUBLE_EQ(call.percent, 60.0);
            EXPECT_FALSE(call.withStop);
        }
    }
    // Rich text of every page, in order, as pdftotext reads the file.
    const QString text = document.toPlainText();
    for (int page = 1; page <= 5; ++page)
        EXPECT_TRUE(text.contains(QStringLiteral("Page %1 begins with café and naïve").arg(page))) << page;
    EXPECT_LT(text.indexOf(QLatin1String("Page 2")), text.indexOf(QLatin1String("Page 4")));
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        EXPECT_EQ(words(text), words(pdftotextWords(pdf_)));
}

// The PDF LibreOffice made of the pandoc text (tests/fixtures/import/make_old_documents.sh): both
// readings give what pdftotext reads.
TEST_F(PdfConversion, LibreOfficePdfAsPdftotextReadsIt)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QString pdf = vxtest::fixture(QStringLiteral("import/sample.pdf"));
    const QStringList theirs = words(pdftotextWords(pdf));
    ASSERT_TRUE(theirs.contains(QStringLiteral("naïve")));
    EXPECT_EQ(words(ConvertPdfToText(pdf, session.program().ProgramFolder, session.program().WorkFolder)), theirs);
    QTextDocument document;
    ASSERT_TRUE(ConvertDocumentFile(document, pdf, false, vxtest::importSettings(session, progressText_), shown_));
    EXPECT_EQ(words(document.toPlainText()), theirs);
}

// Replies and page counts sent by anything but the started helper change nothing.
class RogueDialogs : public ScriptedDialogs
{
public:
    void progress(const QString& text, bool withStop, double percent) override
    {
        ScriptedDialogs::progress(text, withStop, percent);
        if (!sent && text.endsWith(QLatin1String("(1 of 5 pages)"))) {
            sent = true;
            const int target = PdfConversionMessengerHandle();
            rogue.sendCopyDataText(target, kPdfToolUpdateRecord,
                QStringLiteral("x\x1F"
                               "9\x1F"
                               "9"));
            rogue.sendCopyDataText(target, kPdfToolDocumentRecord, QStringLiteral("{\\rtf1 rogue reply}"));
            rogue.sendCopyDataText(target, kPdfToolErrorRecord, QStringLiteral("rogue error"));
        }
    }
    AppMessenger rogue;
    bool sent = false;
};

TEST_F(PdfConversion, AnotherPeersReplyIsIgnored)
{
    RogueDialogs rogue;
    rogue.rogue.setId(kPdfToolMessengerId);
    rogue.rogue.setListen(true);
    rogue.rogue.setHeartbeatOn(false);
    rogue.rogue.Start();
    setUserDialogs(&rogue);
    QTextDocument document;
    ASSERT_TRUE(ConvertDocumentFile(document, pdf_, false, vxtest::importSettings(session, progressText_), shown_));
    EXPECT_TRUE(rogue.sent);
    EXPECT_FALSE(document.toPlainText().contains(QLatin1String("rogue")));
    EXPECT_TRUE(document.toPlainText().contains(QLatin1String("Page 5 begins")));
    for (const auto& call : rogue.progressCalls())
        EXPECT_FALSE(call.text.contains(QLatin1String("of 9 pages"))) << call.text.toStdString();
}

TEST_F(PdfConversion, FallsBackToThePlainText)
{
    struct Case {
        const char* name;
        QByteArray conversion; // what the stand-in helper does when asked to convert
        int limitMs;
    };
    const Case cases[] = {
        { "killed", "kill -9 $$", 120000 },
        { "ends without a reply", "exit 0", 120000 },
        { "never answers", "exec sleep 60", 1500 },
    };
    for (const Case& c : cases) {
        useScriptedHelper(c.conversion);
        SetPdfConversionTimeLimit(c.limitMs);
        QTextDocument document;
        QElapsedTimer timer;
        timer.start();
        ASSERT_TRUE(ConvertDocumentFile(document, pdf_, false, vxtest::importSettings(session, progressText_), shown_))
            << c.name;
        // A helper whose end is missed holds the conversion for its limit (two minutes), one that never
        // answers for the minute it sleeps; the bound lies well below both and far above the seconds
        // the helper and the plain-text reader take to start when every core is taken many times over.
        EXPECT_LT(timer.elapsed(), 30000) << c.name;
        EXPECT_TRUE(document.toPlainText().contains(QStringLiteral("Page 4 begins with café and naïve"))) << c.name;
    }

    // A damaged PDF: the helper reports the error, and the plain text has nothing either.
    session.program().ProgramFolder = QFileInfo(helper_).absolutePath() + QLatin1Char('/');
    const QString bad = dir_.filePath(QStringLiteral("bad.pdf"));
    vxtest::writeFile(bad, "%PDF-1.4 nothing more");
    QTextDocument document;
    EXPECT_FALSE(ConvertDocumentFile(document, bad, false, vxtest::importSettings(session, progressText_), shown_));
}

} // namespace
