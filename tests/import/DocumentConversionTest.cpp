// Document files as rich text: the fixtures pandoc made from one text give that text back; text files in
// their encodings; pictures, unknown kinds and damaged archives give nothing.
#include "import/DocumentConversion.h"
#include "ImportSettings.h"
#include "engine/run/ProgramSession.h"

#include "TestSupport.h"
#include "TestText.h"
#include "common/environment/ProgramState.h"

#include <QFileInfo>
#include <QFont>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

TEST(DocumentConversion, PandocDocumentsGiveTheirText)
{
    vx::ProgramSession session;
    const QString expected = QString::fromUtf8(vxtest::readFile(vxtest::fixture(QStringLiteral("import/source.txt"))));
    ASSERT_FALSE(expected.isEmpty());
    for (const char* ext : { "docx", "odt", "epub", "html", "pptx" }) {
        QTextDocument doc;
        const QString file = vxtest::fixture(QStringLiteral("import/sample.") + QLatin1String(ext));
        ASSERT_TRUE(ConvertDocumentFile(doc, file, false, vxtest::importSettings(session), {})) << file;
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
    vx::ProgramSession session;
    QTextDocument doc;
    ASSERT_TRUE(ConvertDocumentFile(
        doc, vxtest::fixture(QStringLiteral("import/notes.pptx")), false, vxtest::importSettings(session), {}));
    EXPECT_EQ(doc.toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts),
        QStringList({ "First slide", "Slide one text", "Speaker note one", "Second slide", "Slide two text",
            "Speaker note two with 42" }));
}

// Web pages saved whole are MIME messages: the HTML part, its transfer encoding undone and its charset
// applied, is read as HTML; the pictures beside it stay out; a page without an HTML part gives nothing.
TEST(DocumentConversion, WebPagesSavedWhole)
{
    vx::ProgramSession session;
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
        + QByteArray("<p>\xB3\xF3"
                     "d\xBC</p>")
              .toBase64()
        + "\r\n";
    const QByteArray plainOnly = "MIME-Version: 1.0\r\nContent-Type: text/plain\r\n\r\nonly text\r\n";
    // 20,000 multiparts, each inside the one before, around the page: the MIME library stops at its
    // deepest level, and the reason says so.
    QByteArray nested = "MIME-Version: 1.0\r\n";
    for (int i = 0; i < 20000; ++i)
        nested += "Content-Type: multipart/related; boundary=\"b" + QByteArray::number(i) + "\"\r\n\r\n--b"
            + QByteArray::number(i) + "\r\n";
    nested += "Content-Type: text/html\r\n\r\n<p>deep</p>\r\n";
    for (int i = 20000 - 1; i >= 0; --i)
        nested += "--b" + QByteArray::number(i) + "--\r\n";
    const struct {
        const char* name;
        QByteArray bytes;
        bool ok;
        QString text;
        const char* why; // the reason given after the file's name
    } cases[] = {
        { "page.mht", related, true, QStringLiteral("Café € 10 second"), "" },
        { "PAGE.MHTML", single, true, QStringLiteral("łódź"), "" },
        { "plain.mht", plainOnly, false, QString(), "it holds no HTML part" },
        { "broken.mhtml", QByteArray("no message"), false, QString(), "it is no MIME message that can be read" },
        { "nested.mht", nested, false, QString(), "its MIME parts are nested deeper than 1024 levels" },
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        const QString path = dir.filePath(QLatin1String(c.name));
        vxtest::writeFile(path, c.bytes);
        QTextDocument doc;
        QString why;
        EXPECT_EQ(ConvertDocumentFile(doc, path, true, vxtest::importSettings(session), {}, &why), c.ok) << c.name;
        EXPECT_EQ(words(doc.toPlainText()).join(QLatin1Char(' ')), c.text) << c.name;
        if (*c.why) {
            EXPECT_TRUE(why.startsWith(path + QStringLiteral(": ") + QLatin1String(c.why))) << c.name << ": " << why;
        } else {
            EXPECT_TRUE(why.isEmpty()) << c.name << ": " << why;
        }
    }
}

TEST(DocumentConversion, TextFilesInTheirEncodings)
{
    vx::ProgramSession session;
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
        ASSERT_TRUE(ConvertDocumentFile(doc, path, false, vxtest::importSettings(session), {})) << name;
        EXPECT_EQ(doc.toPlainText(), QStringLiteral("Zoë 中文 😀\nline two")) << name;
    }
    const QString cp1252 = dir.filePath(QStringLiteral("old.txt"));
    vxtest::writeFile(cp1252, "caf\xE9 \x80 10");
    QTextDocument doc;
    ASSERT_TRUE(ConvertDocumentFile(doc, cp1252, false, vxtest::importSettings(session), {}));
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("café € 10"));

    // The extension decides, never a folder's name; pictures and damaged archives give nothing.
    const QString folder = dir.filePath(QStringLiteral("X.PDF"));
    const QString inFolder = folder + QStringLiteral("/notes.txt");
    vxtest::writeFile(inFolder, "plain");
    EXPECT_TRUE(ConvertDocumentFile(doc, inFolder, false, vxtest::importSettings(session), {}));
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("plain"));
    for (const char* name : { "pic.png", "broken.docx", "broken.epub", "empty.txt", "x.unknown" }) {
        const QString path = dir.filePath(QLatin1String(name));
        vxtest::writeFile(path, QByteArray(name).startsWith("empty") ? QByteArray() : QByteArray("not this kind"));
        EXPECT_FALSE(ConvertDocumentFile(doc, path, false, vxtest::importSettings(session), {})) << name;
    }
    EXPECT_TRUE(IsPictureFile(QStringLiteral("/a/b.JPEG")));
    EXPECT_FALSE(IsPictureFile(QStringLiteral("/a.png/b.txt")));
}

TEST(DocumentConversion, RtfInsideADocFile)
{
    vx::ProgramSession session;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("letter.doc"));
    vxtest::writeFile(path, "{\\rtf1\\ansi Dear caf\\'e9 \\u20013? friend\\par}");
    EXPECT_TRUE(IsRtfDocFile(path));
    QTextDocument doc;
    ASSERT_TRUE(ConvertDocumentFile(doc, path, false, vxtest::importSettings(session), {}));
    EXPECT_EQ(doc.toPlainText().trimmed(), QStringLiteral("Dear café 中 friend"));
}

} // namespace

namespace
{

TEST(DocumentConversion, NestingPastTheDeepestLevelIsFlattened)
{
    struct Case {
        const char* name;
        QString html;
        int deepest;
        QString bounded;
    };
    const Case cases[] = {
        { "nested elements", "<div><div><b>a</b></div></div>", 1, "<div> a </div>" },
        { "end tags of the kept elements stay; a block's tag left out leaves a blank",
            "<div>x<div>y</div>z</div><div>w</div>", 1, "<div>x y z</div><div>w</div>" },
        { "a quoted \">\" in an attribute", "<div title=\"a>b\"><div class='c>'>x</div></div>", 1,
            "<div title=\"a>b\"> x </div>" },
        { "empty elements and self-closed tags hold nothing", "<div><br><img src=x><hr/><div>y</div></div>", 1,
            "<div><br><img src=x><hr/> y </div>" },
        { "paragraphs, items and cells close the open one of their kind", "<p>a<p>b<ul><li>c<li>d</ul>", 3,
            "<p>a<p>b<ul><li>c<li>d</ul>" },
        { "at the deepest level a cell is left out with its table", "<div><table><tr><td>a</td></tr></table></div>", 1,
            "<div> a </div>" },
        { "comments, scripts and styles are not markup", "<div><!-- <div> --><script>if (a<b) s='<div>'</script></div>",
            2, "<div><!-- <div> --><script>if (a<b) s='<div>'</script></div>" },
        { "a lone \"<\" and a declaration", "<!DOCTYPE html><div>1 < 2 <div>3</div></div>", 1,
            "<!DOCTYPE html><div>1 < 2 3 </div>" },
        { "upper-case tags, inline ones left out without a blank", "<DIV><Div>a<B>b</b></dIV></div>", 1,
            "<DIV> ab </div>" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoundHtmlNesting(c.html, c.deepest), c.bounded) << c.name;

    // A document as writers make it is left as it is.
    const QString sample = QString::fromUtf8(vxtest::readFile(vxtest::fixture(QStringLiteral("import/sample.html"))));
    ASSERT_FALSE(sample.isEmpty());
    EXPECT_EQ(BoundHtmlNesting(sample), sample);
}

QString repeated(const char* piece, int times)
{
    return QString::fromLatin1(piece).repeated(times);
}

TEST(DocumentConversion, DeeplyNestedHtmlAndBooksConvertInTime)
{
    vx::ProgramSession session;
    // Hundreds of thousands of nested elements never finished within minutes: past the deepest level the
    // tags are left out and the text stays. Each conversion here takes a few seconds of processor time at
    // most (this thread's: a busy machine that keeps the thread waiting for a core does not count).
    struct Case {
        const char* name;
        QString html;
    };
    const Case cases[] = {
        { "200,000 nested divisions", repeated("<div>", 200000) + "deep" + repeated("</div>", 200000) },
        { "1,000,000 divisions never closed", repeated("<div>", 1000000) + "deep" },
        { "20,000 nested tables", repeated("<table><tr><td>", 20000) + "deep" + repeated("</td></tr></table>", 20000) },
        { "100,000 nested quotes in spans", repeated("<blockquote><span>", 100000) + "deep" },
    };
    for (const Case& c : cases) {
        QTextDocument doc;
        vxtest::ProcessorClock clock;
        clock.start();
        ASSERT_TRUE(ConvertDocumentData(("<p>before</p>" + c.html + "<p>after</p>").toUtf8(), "html", doc)) << c.name;
        EXPECT_LT(clock.elapsed(), 30000) << c.name;
        EXPECT_EQ(words(doc.toPlainText()), QStringList({ "before", "deep", "after" })) << c.name;
    }
    // The same page saved whole (2.2 MB of HTML in a MIME message) ran past five minutes.
    {
        const QByteArray page = "MIME-Version: 1.0\r\nContent-Type: text/html; charset=utf-8\r\n\r\n<p>before</p>"
            + cases[0].html.toUtf8() + "<p>after</p>\r\n";
        QTextDocument doc;
        vxtest::ProcessorClock clock;
        clock.start();
        ASSERT_TRUE(ConvertDocumentData(page, "mht", doc));
        EXPECT_LT(clock.elapsed(), 30000);
        EXPECT_EQ(words(doc.toPlainText()), QStringList({ "before", "deep", "after" }));
    }

    // A book whose chapter nests 1,000,000 divisions (25 KB packed).
    QTemporaryDir dir;
    const QString book = dir.filePath(QStringLiteral("deep.epub"));
    const auto r = vxtest::runPython(QStringLiteral(R"PY(
import sys, zipfile
z = zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED)
z.writestr('mimetype', 'application/epub+zip')
z.writestr('META-INF/container.xml', '<container><rootfiles><rootfile full-path="OEBPS/book.opf"/></rootfiles></container>')
z.writestr('OEBPS/book.opf', '<package><manifest><item id="c1" href="c1.xhtml"/><item id="c2" href="c2.xhtml"/>'
           '</manifest><spine><itemref idref="c1"/><itemref idref="c2"/></spine></package>')
z.writestr('OEBPS/c1.xhtml', '<html><body>' + '<div>' * 1000000 + 'chapter one' + '</div>' * 1000000 + '</body></html>')
z.writestr('OEBPS/c2.xhtml', '<html><body><p>chapter two</p></body></html>')
z.close()
)PY"),
        { book });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QTextDocument doc;
    vxtest::ProcessorClock clock;
    clock.start();
    ASSERT_TRUE(ConvertDocumentFile(doc, book, false, vxtest::importSettings(session), {}));
    EXPECT_LT(clock.elapsed(), 30000);
    EXPECT_EQ(words(doc.toPlainText()), QStringList({ "chapter", "one", "chapter", "two" }));
}

TEST(DocumentConversion, ArchiveMembersTogetherHaveALimit)
{
    // Three slides of 600 KB each: read under the usual limits, refused with the limit's setting under a
    // limit of 1 MB for all members together (the limit of one member is not passed).
    QTemporaryDir dir;
    const QString deck = dir.filePath(QStringLiteral("large.pptx"));
    const auto r = vxtest::runPython(QStringLiteral(R"PY(
import sys, zipfile
z = zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED)
for i in range(1, 4):
    words = ' '.join('w%d' % k for k in range(100000))[:600000]
    z.writestr('ppt/slides/slide%d.xml' % i, '<p:sld xmlns:p="p" xmlns:a="a"><a:p><a:t>slide%d %s</a:t></a:p></p:sld>' % (i, words))
z.close()
)PY"),
        { deck });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QByteArray bytes = vxtest::readFile(deck);
    QTextDocument doc;
    ASSERT_TRUE(ConvertDocumentData(bytes, "pptx", doc));
    EXPECT_TRUE(doc.toPlainText().startsWith(QStringLiteral("slide1 w0 w1"))) << doc.toPlainText().left(40);
    ReadLimits small;
    small.archiveBytes = qint64(1) << 20;
    QString why;
    EXPECT_FALSE(ConvertDocumentData(bytes, "pptx", doc, small, &why));
    EXPECT_EQ(why, QStringLiteral("its parts hold more than the 1 MB of the setting \"Largest archive content\""));
}

// Every conversion lays the document out whole, at many times its size (100 MB of empty RTF paragraphs
// took gigabytes and minutes): a file or text beyond "Largest edited document" is refused unread, smaller
// ones of the same kinds convert. The refusal's time is this thread's processor time, which a busy
// machine does not stretch.
TEST(DocumentConversion, DocumentsLargerThanTheEditorTakesAreRefused)
{
    ReadLimits small;
    small.editorBytes = qint64(1) << 20;
    QByteArray pars = "{\\rtf1\\ansi ";
    while (pars.size() < (qsizetype(3) << 19))
        pars += "\\par \\par \\par \\par ";
    pars += "end}";
    const QByteArray lines(qsizetype(3) << 19, '\n');
    QTemporaryDir dir;
    const QString docx = dir.filePath(QStringLiteral("long.docx"));
    const auto r = vxtest::runPython(QStringLiteral(R"PY(
import sys, zipfile
z = zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED)
z.writestr('word/document.xml', '<w:document xmlns:w="w"><w:body>' + '<w:p><w:r><w:t>word word word</w:t></w:r></w:p>' * 120000 + '</w:body></w:document>')
z.close()
)PY"),
        { docx });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QByteArray packed = vxtest::readFile(docx);
    ASSERT_LT(packed.size(), small.editorBytes);
    struct Case {
        const char* extension;
        QByteArray data;
        const char* why;
    };
    const Case cases[] {
        { "rtf", pars, "it has 2 MB, more than the 1 MB of the setting \"Largest edited document\"" },
        { "txt", lines, "it has 2 MB, more than the 1 MB of the setting \"Largest edited document\"" },
        { "docx", packed, "its text has 2 MB, more than the 1 MB of the setting \"Largest edited document\"" },
    };
    for (const Case& c : cases) {
        QTextDocument doc;
        QString why;
        vxtest::ProcessorClock took;
        took.start();
        EXPECT_FALSE(ConvertDocumentData(c.data, QString::fromLatin1(c.extension), doc, small, &why)) << c.extension;
        EXPECT_EQ(why, QString::fromUtf8(c.why)) << c.extension;
        EXPECT_LT(took.elapsed(), 5000) << c.extension;
        EXPECT_TRUE(doc.isEmpty()) << c.extension;
        // Under the usual limits the same files convert (lines alone give an empty document).
        if (c.data == lines)
            continue;
        why.clear();
        EXPECT_TRUE(ConvertDocumentData(c.data, QString::fromLatin1(c.extension), doc, ReadLimits(), &why))
            << c.extension << " " << why.toStdString();
    }
}

} // namespace

namespace
{

// "Remove formatting" leaves the plain text in Arial 10 whatever the reader made; without it the pictures
// alone go when they are to be removed.
TEST(DocumentConversion, RemovingFormattingOrPictures)
{
    vx::ProgramSession session;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.rtf"));
    vxtest::writeFile(path, "{\\rtf1\\ansi{\\fonttbl{\\f0 Courier New;}}\\f0\\fs40 \\b Bold\\b0  words\\par}");
    struct Case {
        bool removeFormatting;
        bool removePictures;
        bool boldKept;
    };
    for (const Case& c : { Case { true, false, false }, Case { false, true, true }, Case { false, false, true } }) {
        SCOPED_TRACE(testing::Message() << c.removeFormatting << c.removePictures);
        DocumentConversionSettings settings = vxtest::importSettings(session);
        settings.removeFormatting = c.removeFormatting;
        QTextDocument doc;
        ASSERT_TRUE(ConvertDocumentFile(doc, path, c.removePictures, settings, {}));
        EXPECT_EQ(words(doc.toPlainText()), (QStringList { QStringLiteral("Bold"), QStringLiteral("words") }));
        bool bold = false;
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                bold = bold || it.fragment().charFormat().fontWeight() >= QFont::Bold;
        EXPECT_EQ(bold, c.boldKept);
        if (c.removeFormatting) {
            EXPECT_EQ(doc.defaultFont().family(), QStringLiteral("Arial"));
            EXPECT_EQ(doc.defaultFont().pointSize(), 10);
        }
    }
}

} // namespace

// An office document whose XML part is damaged (a bare "&", or cut short) is refused with the part and the
// fault; it gave the paragraphs before the fault as the whole document. The same documents whole give
// every paragraph.
TEST(DocumentConversion, DamagedOfficePartsAreRefused)
{
    QTemporaryDir dir;
    const auto r = vxtest::runPython(QStringLiteral(R"PY(
import sys, zipfile, os
out = sys.argv[1]
docx = '<w:document xmlns:w="w"><w:body><w:p><w:r><w:t>Paragraph one.</w:t></w:r></w:p>' \
       '<w:p><w:r><w:t>Paragraph BARE two.</w:t></w:r></w:p><w:p><w:r><w:t>Paragraph three.</w:t></w:r></w:p></w:body></w:document>'
odt = '<office:document-content xmlns:office="o" xmlns:text="t"><office:body><office:text>' \
      '<text:p>Paragraph one.</text:p><text:p>Paragraph BARE two.</text:p><text:p>Paragraph three.</text:p>' \
      '</office:text></office:body></office:document-content>'
pptx = '<p:sld xmlns:p="p" xmlns:a="a"><p:cSld><p:spTree><p:sp><p:txBody><a:p><a:r><a:t>Paragraph one.</a:t></a:r></a:p>' \
       '<a:p><a:r><a:t>Paragraph BARE two.</a:t></a:r></a:p><a:p><a:r><a:t>Paragraph three.</a:t></a:r></a:p>' \
       '</p:txBody></p:sp></p:spTree></p:cSld></p:sld>'
for kind, part, xml in (('docx', 'word/document.xml', docx), ('odt', 'content.xml', odt), ('pptx', 'ppt/slides/slide1.xml', pptx)):
    for how, text in (('whole', xml.replace('BARE', 'and')), ('amp', xml.replace('BARE', '&')),
                      ('cut', xml[:xml.index('Paragraph three')])):
        with zipfile.ZipFile(os.path.join(out, how + '.' + kind), 'w', zipfile.ZIP_DEFLATED) as z:
            z.writestr(part, text)
)PY"),
        { dir.path() });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    struct Case {
        const char* extension;
        const char* part;
    } cases[] = { { "docx", "word/document.xml" }, { "odt", "content.xml" }, { "pptx", "ppt/slides/slide1.xml" } };
    for (const Case& c : cases) {
        const QString ext = QString::fromLatin1(c.extension);
        QTextDocument doc;
        QString why;
        ASSERT_TRUE(ConvertDocumentData(vxtest::readFile(dir.filePath(QStringLiteral("whole.") + ext)), ext, doc,
            ReadLimits(), &why))
            << c.extension << ": " << why.toStdString();
        EXPECT_EQ(doc.toPlainText().split(u'\n', Qt::SkipEmptyParts),
            QStringList({ "Paragraph one.", "Paragraph and two.", "Paragraph three." }))
            << c.extension;
        for (const char* how : { "amp", "cut" }) {
            QTextDocument damaged;
            why.clear();
            EXPECT_FALSE(ConvertDocumentData(vxtest::readFile(dir.filePath(QLatin1String(how) + u'.' + ext)), ext,
                damaged, ReadLimits(), &why))
                << c.extension << " " << how;
            EXPECT_TRUE(why.startsWith(QStringLiteral("its part %1 is damaged: ").arg(QLatin1String(c.part))))
                << c.extension << " " << how << ": " << why.toStdString();
        }
    }
}
