// The properties of picture and document files: a JPEG whose Exif, Windows and GPS tags Pillow wrote,
// Word and OpenDocument files pandoc wrote from one metadata block, and a PDF whose document information
// pdfinfo reads; files without properties and damaged ones give none.
#include "import/FileProperties.h"

#include "TestSupport.h"
#include "TestText.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

using Expected = QList<std::pair<const char*, QString>>;

void expectProperties(const FileProperties& p, const Expected& expected, const QString& file)
{
    for (const QString& name : FileProperties::names()) {
        QString want;
        for (const auto& [n, v] : expected)
            if (name == QLatin1String(n))
                want = v;
        EXPECT_EQ(p.value(name), want) << file << ": " << name;
    }
}

TEST(FileProperties, PictureTagsAsPillowWroteThem)
{
    if (!vxtest::pythonHasModule(QStringLiteral("PIL")))
        GTEST_SKIP() << "python3-pil is not installed";
    QTemporaryDir dir;
    const QString jpeg = dir.filePath(QStringLiteral("photo.jpg"));
    const QString bare = dir.filePath(QStringLiteral("bare.png"));
    const auto r = vxtest::runPython(QStringLiteral(R"PY(
import sys
from PIL import Image
def xp(text): return text.encode("utf-16-le") + b"\0\0"
im = Image.new("RGB", (8, 8), "red")
exif = Image.Exif()
exif[0x013B] = "Ann Artist"
exif[0x010E] = "Description as title"
exif[0x010F] = "Canon"
exif[0x0110] = "EOS 5D"
exif[0x9C9B] = xp("Harbour at dawn")
exif[0x9C9C] = xp("Taken from the pier, ünïcode")
exif[0x9C9F] = xp("Boats")
exif[0x9C9E] = xp("sea;boats;morning")
exif[0x4746] = 4
exif[0x8825] = {1: "N", 2: (40.0, 26.0, 46.0), 3: "W", 4: (122.0, 25.0, 12.5)}
im.save(sys.argv[1], exif=exif)
Image.new("RGB", (4, 4), "blue").save(sys.argv[2])
)PY"),
        { jpeg, bare });
    ASSERT_EQ(r.exitCode, 0) << r.err;

    FileProperties p;
    EXPECT_EQ(p.read(jpeg), 9);
    // The Windows title comes before the description; the west longitude is negative.
    expectProperties(p,
        { { "Author", "Ann Artist" }, { "Title", "Harbour at dawn" }, { "Comments", "Taken from the pier, ünïcode" },
            { "Subject", "Boats" }, { "Camera Make", "Canon" }, { "Camera Model", "EOS 5D" },
            { "Tags", "sea; boats; morning" }, { "Longitude", "-122.420139" }, { "Rating", "4" } },
        jpeg);
    EXPECT_EQ(p.value(QStringLiteral("camera make")), QStringLiteral("Canon"));

    // A picture without tags, a damaged one and a missing file have none, and forget the last file's.
    EXPECT_EQ(p.read(bare), 0);
    expectProperties(p, {}, bare);
    const QString broken = dir.filePath(QStringLiteral("broken.jpg"));
    vxtest::writeFile(broken, vxtest::readFile(jpeg).left(300));
    p.read(broken);
    EXPECT_TRUE(p.value(QStringLiteral("Rating")).isEmpty());
    EXPECT_EQ(p.read(dir.filePath(QStringLiteral("none.jpg"))), 0);
}

TEST(FileProperties, DocumentPropertiesAsPandocWroteThem)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pandoc")).isEmpty())
        GTEST_SKIP() << "pandoc is not installed";
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("m.md"));
    vxtest::writeFile(source,
        "---\ntitle: Bill of Rights\nauthor: James Madison\nsubject: Amendments\ndescription: First ten\n"
        "keywords: [liberty, speech]\n---\nText body.\n");
    for (const char* ext : { "docx", "odt" }) {
        const QString file = dir.filePath(QStringLiteral("m.") + QLatin1String(ext));
        QProcess pandoc;
        pandoc.start(QStringLiteral("pandoc"), { source, QStringLiteral("-o"), file });
        ASSERT_TRUE(pandoc.waitForFinished(120000));
        ASSERT_EQ(pandoc.exitCode(), 0) << pandoc.readAllStandardError().toStdString();
        FileProperties p;
        EXPECT_EQ(p.read(file), 5) << ext;
        expectProperties(p,
            { { "Author", "James Madison" }, { "Title", "Bill of Rights" }, { "Comments", "First ten" },
                { "Subject", "Amendments" }, { "Tags", "liberty; speech" } },
            file);
    }
    // The document's text is no property: a document without a property part has none.
    FileProperties p;
    EXPECT_EQ(
        p.readData(vxtest::readFile(vxtest::fixture(QStringLiteral("import/sample.epub"))), QStringLiteral("docx")), 0);
}

// A property part whose title nests a million elements (20 KB packed) ended the program: the reading of
// an element's text recursed once per level. The properties before it are read, the deep one is not.
TEST(FileProperties, DeeplyNestedPropertyPartsAreReadWithinBounds)
{
    const auto core = [](int depth) {
        return "<cp:coreProperties xmlns:cp=\"c\" xmlns:dc=\"d\"><dc:creator>Ann</dc:creator><dc:title>"
            + QByteArray("<x>").repeated(depth) + "Deep" + QByteArray("</x>").repeated(depth)
            + "</dc:title><dc:subject>After</dc:subject></cp:coreProperties>";
    };
    const struct {
        int depth;
        int found;
        Expected expected;
    } cases[] = {
        { 1000000, 1, { { "Author", QStringLiteral("Ann") } } },
        { 64, 3,
            { { "Author", QStringLiteral("Ann") }, { "Title", QStringLiteral("Deep") },
                { "Subject", QStringLiteral("After") } } },
    };
    for (const auto& c : cases) {
        const QByteArray docx = vxtest::zipOf({ { QStringLiteral("docProps/core.xml"), core(c.depth) } });
        ASSERT_FALSE(docx.isEmpty());
        FileProperties p;
        EXPECT_EQ(p.readData(docx, QStringLiteral("docx")), c.found) << c.depth;
        expectProperties(p, c.expected, QStringLiteral("depth %1").arg(c.depth));
    }
}

TEST(FileProperties, PdfDocumentInformation)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    // A small PDF whose information dictionary holds the properties (pdfinfo finds the objects without
    // a cross-reference table).
    const QByteArray pdf = "%PDF-1.4\n"
                           "1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                           "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
                           "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >> endobj\n"
                           "4 0 obj << /Title (State of the Union) /Author (Abraham Lincoln) /Subject (Annual message)"
                           " /Keywords (union, emancipation) >> endobj\n"
                           "trailer << /Root 1 0 R /Info 4 0 R >>\n%%EOF\n";
    QTemporaryDir dir;
    // A name that starts with "-" is a file, never an option.
    const QString file = dir.filePath(QStringLiteral("-1862.pdf"));
    vxtest::writeFile(file, pdf);
    FileProperties p;
    EXPECT_EQ(p.read(file), 4);
    expectProperties(p,
        { { "Author", "Abraham Lincoln" }, { "Title", "State of the Union" }, { "Subject", "Annual message" },
            { "Tags", "union; emancipation" } },
        file);
    EXPECT_EQ(p.readData(pdf, QStringLiteral("PDF")), 4);
    EXPECT_EQ(p.readData("not a pdf", QStringLiteral("pdf")), 0);
}

} // namespace
