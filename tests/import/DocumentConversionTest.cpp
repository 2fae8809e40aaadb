// Document files as rich text: the fixtures pandoc made from one text give that text back; text files in
// their encodings; pictures, unknown kinds and damaged archives give nothing.
#include "import/DocumentConversion.h"

#include "TestSupport.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace vx;

inline std::ostream& operator<<(std::ostream& os, const QString& text)
{
    return os << text.toStdString();
}

namespace
{

// The words of a text, whatever its line breaks and blanks.
QStringList words(const QString& text)
{
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

TEST(DocumentConversion, PandocDocumentsGiveTheirText)
{
    const QString expected = QString::fromUtf8(vxtest::readFile(vxtest::fixture(QStringLiteral("import/source.txt"))));
    ASSERT_FALSE(expected.isEmpty());
    for (const char* ext : { "docx", "odt", "epub", "html", "pptx" }) {
        QTextDocument doc;
        const QString file = vxtest::fixture(QStringLiteral("import/sample.") + QLatin1String(ext));
        ASSERT_TRUE(ConvertDocumentFile(doc, file, false)) << file;
        QStringList got = words(doc.toPlainText());
        // pandoc puts the title in front of the text in some formats (twice in some).
        while (!got.isEmpty() && got.first() == QLatin1String("Sample"))
            got.removeFirst();
        EXPECT_EQ(got, words(expected)) << ext;
    }
}

// A presentation gives each slide's text followed by its speaker notes; a notes shape holding only the
// slide number adds nothing, while a number inside a note stays.
TEST(DocumentConversion, PresentationWithSpeakerNotes)
{
    QTextDocument doc;
    ASSERT_TRUE(ConvertDocumentFile(doc, vxtest::fixture(QStringLiteral("import/notes.pptx")), false));
    EXPECT_EQ(doc.toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts),
        QStringList({ "First slide", "Slide one text", "Speaker note one", "Second slide", "Slide two text",
            "Speaker note two with 42" }));
}

// Web pages saved whole are MIME messages: the HTML part, its transfer encoding undone and its charset
// applied, is read as HTML; the pictures beside it stay out; a page without an HTML part gives nothing.
TEST(DocumentConversion, WebPagesSavedWhole)
{
    const QByteArray related
        = "MIME-Version: 1.0\r\n"
          "Content-Type: multipart/related; type=\"text/html\"; boundary=\"XX\"\r\n\r\n"
          "--XX\r\nContent-Type: text/html; charset=\"windows-1252\"\r\n"
          "Content-Transfer-Encoding: quoted-printable\r\nContent-Location: file:///page.htm\r\n\r\n"
          "<html><head><title>T</title></head><body><p>Caf=E9 =80 10</p>=\r\n"
          "<img src=3D\"cid:pic\"><p>second</p></body></html>\r\n"
          "--XX\r\nContent-Type: image/png\r\nContent-Transfer-Encoding: base64\r\n"
          "Content-ID: <pic>\r\n\r\niVBORw0KGgo=\r\n--XX--\r\n";
    const QByteArray single = "MIME-Version: 1.0\r\nContent-Type: text/html; charset=iso-8859-2\r\n"
                              "Content-Transfer-Encoding: base64\r\n\r\n"
        + QByteArray("<p>\xB3\xF3" "d\xBC</p>").toBase64() + "\r\n";
    const QByteArray plainOnly = "MIME-Version: 1.0\r\nContent-Type: text/plain\r\n\r\nonly text\r\n";
    const struct {
        const char* name;
        QByteArray bytes;
        bool ok;
        QString text;
    } cases[] = {
        { "page.mht", related, true, QStringLiteral("Café € 10 second") },
        { "PAGE.MHTML", single, true, QStringLiteral("łódź") },
        { "plain.mht", plainOnly, false, QString() },
        { "broken.mhtml", QByteArray("no message"), false, QString() },
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        const QString path = dir.filePath(QLatin1String(c.name));
        vxtest::writeFile(path, c.bytes);
        QTextDocument doc;
        EXPECT_EQ(ConvertDocumentFile(doc, path, true), c.ok) << c.name;
        EXPECT_EQ(words(doc.toPlainText()).join(QLatin1Char(' ')), c.text) << c.name;
    }
}

TEST(DocumentConversion, TextFilesInTheirEncodings)
{
    QTemporaryDir dir;
    const QString text = QStringLiteral("Zoë 中文 😀\r\nline two");
    QByteArray le("\xFF\xFE", 2);
    for (QChar c : text)
        le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    const QList<QPair<QString, QByteArray>> files { { "utf8.txt", text.toUtf8() },
        { "bom.txt", "\xEF\xBB\xBF" + text.toUtf8() }, { "utf16.txt", le } };
    for (const auto& [name, bytes] : files) {
        const QString path = dir.filePath(name);
        vxtest::writeFile(path, bytes);
        QTextDocument doc;
        ASSERT_TRUE(ConvertDocumentFile(doc, path, false)) << name;
        EXPECT_EQ(doc.toPlainText(), QStringLiteral("Zoë 中文 😀\nline two")) << name;
    }
    const QString cp1252 = dir.filePath(QStringLiteral("old.txt"));
    vxtest::writeFile(cp1252, "caf\xE9 \x80 10");
    QTextDocument doc;
    ASSERT_TRUE(ConvertDocumentFile(doc, cp1252, false));
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("café € 10"));

    // The extension decides, never a folder's name; pictures and damaged archives give nothing.
    const QString folder = dir.filePath(QStringLiteral("X.PDF"));
    const QString inFolder = folder + QStringLiteral("/notes.txt");
    vxtest::writeFile(inFolder, "plain");
    EXPECT_TRUE(ConvertDocumentFile(doc, inFolder, false));
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("plain"));
    for (const char* name : { "pic.png", "broken.docx", "broken.epub", "empty.txt", "x.unknown" }) {
        const QString path = dir.filePath(QLatin1String(name));
        vxtest::writeFile(path, QByteArray(name).startsWith("empty") ? QByteArray() : QByteArray("not this kind"));
        EXPECT_FALSE(ConvertDocumentFile(doc, path, false)) << name;
    }
    EXPECT_TRUE(IsPictureFile(QStringLiteral("/a/b.JPEG")));
    EXPECT_FALSE(IsPictureFile(QStringLiteral("/a.png/b.txt")));
}

TEST(DocumentConversion, RtfInsideADocFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("letter.doc"));
    vxtest::writeFile(path, "{\\rtf1\\ansi Dear caf\\'e9 \\u20013? friend\\par}");
    EXPECT_TRUE(IsRtfDocFile(path));
    QTextDocument doc;
    ASSERT_TRUE(ConvertDocumentFile(doc, path, false));
    EXPECT_EQ(doc.toPlainText().trimmed(), QStringLiteral("Dear café 中 friend"));
}

} // namespace
