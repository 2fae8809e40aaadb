// Older documents through Debian's converters: the .doc and .ppt LibreOffice made of the pandoc text
// (tests/fixtures/import/make_old_documents.sh) give that text back through wvHtml and catppt; a path
// with a blank and quotes reaches the converter as one argument; a converter that hangs is stopped at
// the time limit.
#include "import/OldDocumentFormats.h"
#include "import/DocumentConversion.h"

#include "TestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

QStringList words(const QString& text)
{
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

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
    if (!ConvertDocumentFile(doc, copy, false))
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

class StandInConverter : public ::testing::Test
{
protected:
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

TEST_F(StandInConverter, ArgumentsAndTimeLimit)
{
    const QString wpd = dir_.filePath(QStringLiteral("my \"old\" letter's.wpd"));
    vxtest::writeFile(wpd, "WPC");
    // The converter gets the path as one argument and answers HTML on its output.
    writeTool(QStringLiteral("wpd2html"),
        "[ \"$#\" = 1 ] && [ \"$1\" = '" + wpd.toUtf8().replace("'", "'\\''")
            + "' ] || exit 1\nprintf '<html><body><p>Word Perfect caf\\303\\251</p></body></html>'");
    QTextDocument doc;
    ASSERT_TRUE(ConvertDocumentFile(doc, wpd, false));
    EXPECT_EQ(doc.toPlainText().trimmed(), QStringLiteral("Word Perfect café"));

    // A failing converter gives nothing; one that hangs is stopped at the limit.
    writeTool(QStringLiteral("wpd2html"), "exit 3");
    EXPECT_FALSE(ConvertDocumentFile(doc, wpd, false));
    writeTool(QStringLiteral("wpd2html"), "sleep 30");
    SetOldFormatTimeLimit(500);
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(ConvertDocumentFile(doc, wpd, false));
    EXPECT_LT(timer.elapsed(), 5000);

    // An RTF file named ".doc" is read as RTF, without the converter.
    writeTool(QStringLiteral("wvHtml"), "exit 1");
    const QString rtf = dir_.filePath(QStringLiteral("letter.doc"));
    vxtest::writeFile(rtf, "{\\rtf1\\ansi Dear friend\\par}");
    ASSERT_TRUE(ConvertDocumentFile(doc, rtf, false));
    EXPECT_EQ(doc.toPlainText().trimmed(), QStringLiteral("Dear friend"));
}

} // namespace
