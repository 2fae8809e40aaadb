// XPS documents: packages written by the script below (Debian has no XPS writer) give their running
// text without repeated title and page-number lines, in story order without the runs their structure
// marks as headers and footers; the same package read by libgxps' xpstopdf and pdftotext gives the same
// words plus the repeated lines.
#include "import/XpsReader.h"
#include "ImportSettings.h"
#include "engine/run/ProgramSession.h"
#include "import/DocumentConversion.h"

#include "TestSupport.h"
#include "TestText.h"
#include "common/environment/ProgramState.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

// Writes the packages: "report" (ten pages with a title line on top and "Page n of 10" at the bottom,
// and "Errata notice" on top of two of them), "short" (two pages, a title on both, "Draft copy" on one),
// "structured" (story fragments: a header, runs out of story order, a page without its fragment),
// "single" (a run a page on one baseline).
// Every line is a run and a one-blank run on its baseline, as common writers lay lines out.
const char* kWriter = R"PY(
import sys, zipfile
folder = sys.argv[1]
FONT = '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf'
def esc(t):
    t = t.replace('&', '&amp;').replace('"', '&quot;').replace('<', '&lt;')
    return '{}' + t if t.startswith('{') else t
def run(y, text, name=None, x=40):
    n = ' Name="%s"' % name if name else ''
    return ('<Glyphs%s Fill="#FF000000" FontUri="/Resources/font.ttf" FontRenderingEmSize="12" '
            'OriginX="%d" OriginY="%d" UnicodeString="%s"/>' % (n, x, y, esc(text)))
def line(y, text):
    return run(y, text) + run(y, ' ', x=400)
def page(body):
    return ('<FixedPage xmlns="http://schemas.microsoft.com/xps/2005/06" Width="816" Height="1056" '
            'xml:lang="en-US">' + body + '</FixedPage>')
def package(name, pages, fragments=None, canvas=False):
    z = zipfile.ZipFile(folder + '/' + name + '.xps', 'w', zipfile.ZIP_DEFLATED)
    z.writestr('[Content_Types].xml', '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
               '<Default Extension="fdseq" ContentType="application/vnd.ms-package.xps-fixeddocumentsequence+xml"/>'
               '<Default Extension="fdoc" ContentType="application/vnd.ms-package.xps-fixeddocument+xml"/>'
               '<Default Extension="fpage" ContentType="application/vnd.ms-package.xps-fixedpage+xml"/>'
               '<Default Extension="frag" ContentType="application/vnd.ms-package.xps-storyfragments+xml"/>'
               '<Default Extension="ttf" ContentType="application/vnd.ms-opentype"/>'
               '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
               '</Types>')
    z.writestr('_rels/.rels', '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
               '<Relationship Id="R0" Type="http://schemas.microsoft.com/xps/2005/06/fixedrepresentation" '
               'Target="/FixedDocSeq.fdseq"/></Relationships>')
    z.writestr('FixedDocSeq.fdseq', '<FixedDocumentSequence xmlns="http://schemas.microsoft.com/xps/2005/06">'
               '<DocumentReference Source="/Documents/1/FixedDoc.fdoc"/></FixedDocumentSequence>')
    refs = ''.join('<PageContent Source="Pages/%d.fpage"/>' % (i + 1) for i in range(len(pages)))
    z.writestr('Documents/1/FixedDoc.fdoc', '<FixedDocument xmlns="http://schemas.microsoft.com/xps/2005/06">'
               + refs + '</FixedDocument>')
    for i, body in enumerate(pages):
        if canvas:
            body = '<Canvas><Path Data="M 0,0 L 1,1"/><Canvas>' + body + '</Canvas></Canvas>'
        z.writestr('Documents/1/Pages/%d.fpage' % (i + 1), page(body))
    for i, frag in (fragments or {}).items():
        z.writestr('Documents/1/Structure/Fragments/%d.frag' % i,
                   '<StoryFragments xmlns="http://schemas.microsoft.com/xps/2005/06/documentstructure">'
                   + frag + '</StoryFragments>')
    z.write(FONT, 'Resources/font.ttf')
    z.close()

report = []
for p in range(10):
    lines = ['Annual Report 2026'] + (['Errata notice'] if p in (2, 6) else [])
    lines += ['Paragraph %s%s mentions caf\u00e9 and na\u00efve' % (chr(65 + p), chr(65 + l)) for l in range(10)]
    lines += ['Page %d of 10' % (p + 1)]
    report.append(''.join(line(60 + 20 * k, t) for k, t in enumerate(lines)))
package('report', report, canvas=True)

short = []
for p in range(2):
    lines = ['Memo'] + ['Point %s one' % chr(65 + p), 'Point %s two' % chr(65 + p)]
    if p == 0:
        lines.append('Draft copy')
    short.append(''.join(line(60 + 20 * k, t) for k, t in enumerate(lines)))
package('short', short)

def para(*names):
    return '<ParagraphStructure>' + ''.join('<NamedElement NameReference="%s"/>' % n for n in names) + '</ParagraphStructure>'
structured = [run(300, 'second paragraph', 'P2') + run(40, 'Running head', 'H1') + run(100, 'first half', 'P1a')
              + run(120, ' and the rest', 'P1b') + run(500, 'Unnamed note '),
              run(100, 'Page two text', 'Q1'),
              run(100, 'Page without fragment', 'Z1')]
fragments = {1: '<StoryFragment FragmentType="Header">' + para('H1') + '</StoryFragment>'
                '<StoryFragment FragmentType="Content">' + para('P1a', 'P1b') + para('P2') + '</StoryFragment>',
             2: '<StoryFragment FragmentType="Content">' + para('Q1') + '</StoryFragment>'}
package('structured', structured, fragments)

# One run a page, all on the same baseline, no blank runs: each page's text is a line of its own.
package('single', [run(100, 'Page one'), run(100, 'Page two'), run(100, 'Page three')])
)PY";

class XpsPackages : public ::testing::Test
{
protected:
    // The test's own program objects, as main makes them.
    vx::ProgramSession session;
    void SetUp() override
    {
        const auto r = vxtest::runPython(QString::fromLatin1(kWriter), { dir_.path() });
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    }
    QString text(const char* name) const
    {
        return LoadXpsDocument(vxtest::readFile(dir_.filePath(QLatin1String(name) + QStringLiteral(".xps"))));
    }
    QTemporaryDir dir_;
};

TEST_F(XpsPackages, RepeatedEdgeLinesGo)
{
    const QString report = text("report");
    ASSERT_FALSE(report.isEmpty());
    QStringList expected;
    for (int p = 0; p < 10; ++p) {
        if (p == 2 || p == 6)
            expected << QStringLiteral("Errata") << QStringLiteral("notice"); // on two pages of ten: stays
        for (int l = 0; l < 10; ++l)
            expected << words(
                QStringLiteral("Paragraph %1%2 mentions café and naïve").arg(QChar('A' + p)).arg(QChar('A' + l)));
    }
    EXPECT_EQ(words(report), expected);
    // Lines stay lines, and the blank lines the removed ones leave go with them.
    EXPECT_TRUE(report.startsWith(QStringLiteral("Paragraph AA mentions café and naïve")))
        << report.left(80).toStdString();
    EXPECT_FALSE(report.contains(QStringLiteral("\r\n\r\n")));

    // Two pages: the title on both goes; a line on one page only stays.
    EXPECT_EQ(words(text("short")),
        QStringList(
            { "Point", "A", "one", "Point", "A", "two", "Draft", "copy", "Point", "B", "one", "Point", "B", "two" }));
}

TEST_F(XpsPackages, PagesNeverGlueTheirWords)
{
    EXPECT_EQ(text("single"), QStringLiteral("Page one\r\nPage two\r\nPage three"));
}

TEST_F(XpsPackages, StoryOrderWithoutHeaders)
{
    const QString structured = text("structured");
    // Unnamed runs first, then the story in its order with its paragraph ends; the header never; the
    // page without its fragment not at all.
    EXPECT_EQ(
        structured, QStringLiteral("Unnamed note first half and the rest\r\nsecond paragraph\r\nPage two text\r\n"));

    // The page left out is named with why.
    QStringList leftOut;
    LoadXpsDocument(
        vxtest::readFile(dir_.filePath(QStringLiteral("structured.xps"))), qint64(1024) << 20, nullptr, &leftOut);
    const QString note = QStringLiteral("page 3 (Documents/1/Pages/3.fpage) is left out: its story fragment "
                                        "Documents/1/Structure/Fragments/3.frag cannot be read: it is missing from "
                                        "the package or empty");
    EXPECT_EQ(leftOut, QStringList { note });

    // Through the document conversion, by extension.
    QTextDocument doc;
    QString why;
    ASSERT_TRUE(ConvertDocumentFile(
        doc, dir_.filePath(QStringLiteral("structured.xps")), false, vxtest::importSettings(session), {}, &why));
    EXPECT_EQ(doc.toPlainText().trimmed(),
        QStringLiteral("Unnamed note first half and the rest\nsecond paragraph\nPage two text"));
    EXPECT_EQ(why, dir_.filePath(QStringLiteral("structured.xps")) + QStringLiteral(": ") + note);
}

TEST(XpsReader, PatternsAndRemovalRules)
{
    const QList<QPair<QString, QString>> patterns { { "Page 3 of 10", "Page{#}of{#}" }, { "12-34", "{#}" },
        { "1 2", "{#}" }, { "- 7 -", "{#}" }, { "Café 9a", "Café{#}a" }, { "   ", "" } };
    for (const auto& [line, pattern] : patterns)
        EXPECT_EQ(LinePattern(line), pattern) << line.toStdString();

    // Threshold: two pages below six, three from six on.
    QStringList lines { "Title", "", "body one", "Page 1", "", "body two" };
    RemoveRepeatedLines(lines, { { "Title", 2 }, { "Page{#}", 2 } }, 10);
    EXPECT_EQ(lines, QStringList({ "Title", "", "body one", "Page 1", "", "body two" }));
    RemoveRepeatedLines(lines, { { "Title", 2 }, { "Page{#}", 1 } }, 3);
    EXPECT_EQ(lines, QStringList({ "body one", "Page 1", "", "body two" }));

    EXPECT_TRUE(LoadXpsDocument("not a package").isEmpty());
    EXPECT_TRUE(LoadXpsDocument(QByteArray()).isEmpty());
}

// Pages nesting one element per level: a page deeper than any writer makes is left out and said so (the
// page and why, and through the conversion the file too), the others are read, and neither the reading
// nor the freeing of the page's tree needs a stack as deep as the page.
TEST(XpsReader, DeeplyNestedPages)
{
    vx::ProgramSession session;
    const char* writer = R"PY(
import sys, zipfile
out, element, depth = sys.argv[1], sys.argv[2], int(sys.argv[3])
NS = 'xmlns="http://schemas.microsoft.com/xps/2005/06"'
def glyphs(text, y):
    return '<Glyphs OriginX="0" OriginY="%d" FontRenderingEmSize="12" UnicodeString="%s"/>' % (y, text)
deep = '<%s>' % element * depth + glyphs('bottom ', 10) + '</%s>' % element * depth
z = zipfile.ZipFile(out, 'w', zipfile.ZIP_DEFLATED)
z.writestr('FixedDocSeq.fdseq', '<FixedDocumentSequence %s><DocumentReference Source="Doc.fdoc"/>'
           '</FixedDocumentSequence>' % NS)
z.writestr('Doc.fdoc', '<FixedDocument %s><PageContent Source="1.fpage"/><PageContent Source="2.fpage"/>'
           '</FixedDocument>' % NS)
z.writestr('1.fpage', '<FixedPage %s>%s</FixedPage>' % (NS, deep))
z.writestr('2.fpage', '<FixedPage %s>%s</FixedPage>' % (NS, glyphs('second', 20)))
z.close()
)PY";
    struct Case {
        const char* element;
        int depth;
        const char* text; // the document's words
        bool leftOut; // page 1 is left out as nested too deep
    };
    const Case cases[] = {
        { "Canvas", 900, "bottom second", false }, // deep, as no writer nests, but read: each canvas's runs
        { "Canvas", 1000000, "second", true },
        { "Path", 1000000, "second", true },
        { "Canvas", 5000, "second", true },
        { "Canvas", 1001, "second", true },
    };
    const QString tooDeep
        = QStringLiteral("page 1 (1.fpage) is left out: its elements are nested more than 1000 levels deep");
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.element) + " " + std::to_string(c.depth));
        const QString file = dir.filePath(QStringLiteral("deep.xps"));
        const auto r = vxtest::runPython(
            QString::fromLatin1(writer), { file, QLatin1String(c.element), QString::number(c.depth) });
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        QStringList leftOut;
        QString why;
        EXPECT_EQ(
            words(LoadXpsDocument(vxtest::readFile(file), qint64(1024) << 20, &why, &leftOut)).join(QLatin1Char(' ')),
            QLatin1String(c.text));
        EXPECT_TRUE(why.isEmpty()) << why.toStdString();
        EXPECT_EQ(leftOut, c.leftOut ? QStringList { tooDeep } : QStringList());

        // The conversion keeps the pages read and names the file and the page left out.
        QTextDocument doc;
        why.clear();
        ASSERT_TRUE(ConvertDocumentFile(doc, file, false, vxtest::importSettings(session), {}, &why));
        EXPECT_EQ(words(doc.toPlainText()).join(QLatin1Char(' ')), QLatin1String(c.text));
        EXPECT_EQ(why, c.leftOut ? file + QStringLiteral(": ") + tooDeep : QString());
    }
}

TEST_F(XpsPackages, AgreesWithXpstopdf)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xpstopdf")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "xpstopdf (libgxps-utils) or pdftotext (poppler-utils) is not installed";
    const QString xps = dir_.filePath(QStringLiteral("report.xps"));
    const QString pdf = dir_.filePath(QStringLiteral("report.pdf"));
    QProcess convert;
    convert.start(QStringLiteral("xpstopdf"), { xps, pdf });
    ASSERT_TRUE(convert.waitForFinished(60000));
    ASSERT_EQ(convert.exitCode(), 0) << convert.readAllStandardError().toStdString();
    QProcess read;
    read.start(QStringLiteral("pdftotext"), { pdf, QStringLiteral("-") });
    ASSERT_TRUE(read.waitForFinished(60000));
    QStringList theirs;
    for (const QString& line : QString::fromUtf8(read.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        static const QRegularExpression repeated(QStringLiteral("^(Annual Report 2026|Page \\d+ of 10)$"));
        if (!repeated.match(line.trimmed()).hasMatch())
            theirs << words(line);
    }
    EXPECT_EQ(words(text("report")), theirs);
}

} // namespace
