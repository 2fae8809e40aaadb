// The properties of picture and document files.
#include "import/FileProperties.h"

#include "common/strings/XmlElementText.h"

#include "import/ArchiveParts.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QXmlStreamReader>

#include <exiv2/exiv2.hpp>

#include <cmath>
#include <exception>
#include <mutex>

namespace vx
{

namespace
{
    // Gathers the descriptive properties of a picture, office document or PDF into one map keyed
    // by upper-cased name. Control runs from read, which loads the bytes, to readData, which picks
    // a reader by the extension; a PDF on disk goes straight to readPdf by its path. The readers
    // share values_ and store through set, which keeps the first non-empty text given for a name,
    // so the order in which sources are tried is their order of preference. Both read and readData
    // clear the map first, so the values belong to the last file read.
    constexpr qint64 kLongestFile = qint64(256) << 20;
    constexpr qint64 kLongestPropertiesPart = qint64(16) << 20;
    constexpr int kPdfInfoLimitMs = 30000;

    const QString kAuthor = QStringLiteral("Author");
    const QString kTitle = QStringLiteral("Title");
    const QString kComments = QStringLiteral("Comments");
    const QString kSubjectName = QStringLiteral("Subject");
    const QString kMake = QStringLiteral("Camera Make");
    const QString kModel = QStringLiteral("Camera Model");
    const QString kTags = QStringLiteral("Tags");
    const QString kLongitude = QStringLiteral("Longitude");
    const QString kRating = QStringLiteral("Rating");

    // Texts a picture keeps end in NULs and blanks.
    QString cleaned(QString text)
    {
        // trimmed alone would stop at a NUL, so blanks and NULs are taken off together: "Canon",
        // NUL, blank, NUL loses its last three characters here. Leading blanks go with trimmed
        // below.
        while (!text.isEmpty() && (text.back().isNull() || text.back().isSpace()))
            text.chop(1);
        return text.trimmed();
    }

    QString fromStd(const std::string& s)
    {
        // The length is passed along, so a NUL inside the text does not cut it short.
        return cleaned(QString::fromUtf8(s.data(), qsizetype(s.size())));
    }

    // The Windows properties of a picture (XPTitle, XPAuthor...) are UTF-16 texts kept as bytes.
    QString windowsText(const Exiv2::Value& value)
    {
        const long size = value.size();
        // Empty values and those over 1 MiB are refused before a buffer is allocated for them.
        if (size <= 0 || size > (1 << 20))
            return QString();
        QByteArray bytes(size, '\0');
        value.copy(reinterpret_cast<Exiv2::byte*>(bytes.data()), Exiv2::littleEndian);
        // Two bytes make one UTF-16 unit, so the count is halved and an odd last byte is left out:
        // 11 bytes give 5 units. cleaned then removes the closing NUL.
        return cleaned(QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2));
    }

    // The XP keys must be asked for with windows set: exiv2 turns byte values into a list of
    // numbers such as "72 0 105 0", not into their text. A missing key gives an empty text, which
    // set ignores.
    QString exifText(const Exiv2::ExifData& exif, const char* key, bool windows = false)
    {
        const auto it = exif.findKey(Exiv2::ExifKey(key));
        if (it == exif.end())
            return QString();
        if (windows)
            return windowsText(it->value());
        // comment() gives the text without the character set prefix that toString would put in
        // front of it.
        if (const auto* comment = dynamic_cast<const Exiv2::CommentValue*>(&it->value()))
            return fromStd(comment->comment());
        return fromStd(it->toString());
    }

    // A text of the XMP packet: the default language of a language alternative, the entries of an
    // array joined by "; ".
    QString xmpText(const Exiv2::XmpData& xmp, const char* key)
    {
        const auto it = xmp.findKey(Exiv2::XmpKey(key));
        if (it == xmp.end())
            return QString();
        if (const auto* alt = dynamic_cast<const Exiv2::LangAltValue*>(&it->value())) {
            const auto found = alt->value_.find("x-default");
            if (found != alt->value_.end())
                return fromStd(found->second);
            // Without a default language the first entry in the map's order is taken; the check
            // for an empty map keeps begin() from being dereferenced when there is none.
            return alt->value_.empty() ? QString() : fromStd(alt->value_.begin()->second);
        }
        QStringList parts;
        for (long i = 0; i < it->count(); ++i)
            parts << fromStd(it->toString(i));
        // Blank entries go before the join, so that no separators stand next to each other.
        parts.removeAll(QString());
        return parts.isEmpty() ? fromStd(it->toString()) : parts.join(QStringLiteral("; "));
    }

    // An IPTC key may occur several times, once for each value, so the whole list is walked where
    // a lookup with findKey would stop at the first.
    QStringList iptcTexts(const Exiv2::IptcData& iptc, const char* key)
    {
        QStringList out;
        const Exiv2::IptcKey wanted(key);
        for (const auto& d : iptc)
            if (d.key() == wanted.key())
                out << fromStd(d.toString());
        out.removeAll(QString());
        return out;
    }

    // Decimal degrees of the three rationals (degrees, minutes, seconds), west negative.
    QString longitude(const Exiv2::ExifData& exif)
    {
        const auto it = exif.findKey(Exiv2::ExifKey("Exif.GPSInfo.GPSLongitude"));
        if (it == exif.end() || it->count() < 1)
            return QString();
        double degrees = 0;
        double scale = 1;
        for (long i = 0; i < std::min(it->count(), 3L); ++i) {
            const Exiv2::Rational r = it->toRational(i);
            // A zero denominator drops the whole longitude rather than giving one from the parts
            // summed so far.
            if (r.second == 0)
                return QString();
            // The scale goes 1, 60, 3600: the parts 73/1, 58/1 and 30/1 give 73 + 58/60 + 30/3600
            // = 73.975, which the reference W turns into "-73.975000".
            degrees += double(r.first) / double(r.second) / scale;
            scale *= 60;
        }
        if (!std::isfinite(degrees))
            return QString();
        if (exifText(exif, "Exif.GPSInfo.GPSLongitudeRef").startsWith(QLatin1Char('W'), Qt::CaseInsensitive))
            degrees = -degrees;
        return QString::number(degrees, 'f', 6);
    }

    void initialiseXmp()
    {
        // The XMP toolkit is set up once for the process before any thread reads a picture.
        static std::once_flag once;
        std::call_once(once, [] { Exiv2::XmpParser::initialize(); });
    }

    // Both separators count and blank pieces are dropped: "sea; sun,,sand" gives sea, sun and
    // sand.
    QStringList split(const QString& list)
    {
        QStringList out;
        for (const QString& part : list.split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts))
            if (!part.trimmed().isEmpty())
                out << part.trimmed();
        return out;
    }
} // namespace

const QStringList& FileProperties::names()
{
    static const QStringList n { kAuthor, kTitle, kComments, kSubjectName, kMake, kModel, kTags, kLongitude, kRating };
    return n;
}

// Empty text is not stored, so the size of the map is the number of properties found. A name that
// already has a text keeps it: after "Ann" from one source, "Bob" from a later one is ignored.
void FileProperties::set(const QString& name, const QString& value)
{
    const QString key = name.toUpper();
    if (!value.isEmpty() && values_.value(key).isEmpty())
        values_.insert(key, value);
}

QString FileProperties::value(const QString& name) const
{
    // Brought to the form of the keys set makes, with outer blanks dropped as well: " camera model
    // " finds "CAMERA MODEL".
    return values_.value(name.trimmed().toUpper());
}

int FileProperties::read(const QString& fileName)
{
    values_.clear();
    const QString ext = QFileInfo(fileName).suffix().toUpper();
    // A PDF is handed on by path and not loaded here, so kLongestFile does not apply to it.
    if (ext == QLatin1String("PDF")) {
        readPdf(fileName);
        return int(values_.size());
    }
    QFile f(fileName);
    // The size is checked before readAll, so a file over 256 MiB is not brought into memory.
    if (!f.open(QIODevice::ReadOnly) || f.size() > kLongestFile)
        return 0;
    return readData(f.readAll(), ext);
}

int FileProperties::readData(const QByteArray& data, const QString& extension)
{
    values_.clear();
    const QString ext = extension.toUpper();
    if (ext == QLatin1String("DOCX") || ext == QLatin1String("XLSX") || ext == QLatin1String("PPTX")) {
        readOfficeDocument(data, false);
    } else if (ext == QLatin1String("ODT") || ext == QLatin1String("ODS") || ext == QLatin1String("ODP")) {
        readOfficeDocument(data, true);
    } else if (ext == QLatin1String("PDF")) {
        QTemporaryFile copy;
        // pdfinfo is another process that opens the copy by name, so the bytes must be flushed
        // first. The copy is removed when it goes out of scope, after readPdf has returned; a
        // short write skips the reading.
        if (copy.open() && copy.write(data) == data.size() && copy.flush())
            readPdf(copy.fileName());
    } else {
        // Any other extension, or none, is tried as a picture; exiv2 tells the format from the
        // bytes.
        readPicture(data);
    }
    return int(values_.size());
}

// The order of the set calls is the order of preference: for the author the Exif artist, then the
// Windows author, the XMP creator and last the IPTC bylines. Moving a call changes which text wins
// when sources differ.
void FileProperties::readPicture(const QByteArray& data)
{
    if (data.isEmpty())
        return;
    initialiseXmp();
    try {
        auto image
            = Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte*>(data.constData()), long(data.size()));
        if (!image.get())
            return;
        // Fills the three containers fetched below; they are references into image and must not
        // outlive it.
        image->readMetadata();
        const Exiv2::ExifData& exif = image->exifData();
        const Exiv2::XmpData& xmp = image->xmpData();
        const Exiv2::IptcData& iptc = image->iptcData();
        set(kAuthor, exifText(exif, "Exif.Image.Artist"));
        set(kAuthor, exifText(exif, "Exif.Image.XPAuthor", true));
        set(kAuthor, xmpText(xmp, "Xmp.dc.creator"));
        set(kAuthor, iptcTexts(iptc, "Iptc.Application2.Byline").join(QStringLiteral("; ")));
        set(kTitle, exifText(exif, "Exif.Image.XPTitle", true));
        set(kTitle, xmpText(xmp, "Xmp.dc.title"));
        set(kTitle, exifText(exif, "Exif.Image.ImageDescription"));
        set(kTitle, iptcTexts(iptc, "Iptc.Application2.ObjectName").value(0));
        set(kComments, exifText(exif, "Exif.Image.XPComment", true));
        set(kComments, exifText(exif, "Exif.Photo.UserComment"));
        set(kComments, xmpText(xmp, "Xmp.dc.description"));
        set(kComments, iptcTexts(iptc, "Iptc.Application2.Caption").value(0));
        set(kSubjectName, exifText(exif, "Exif.Image.XPSubject", true));
        set(kMake, exifText(exif, "Exif.Image.Make"));
        set(kModel, exifText(exif, "Exif.Image.Model"));
        // The tags of all three kinds of metadata, each once.
        QStringList tags = split(exifText(exif, "Exif.Image.XPKeywords", true));
        // IPTC keywords arrive one by one and are not split: "Paris, France" stays one tag there,
        // but makes two when it comes from the Windows keywords.
        tags << split(xmpText(xmp, "Xmp.dc.subject")) << iptcTexts(iptc, "Iptc.Application2.Keywords");
        // Letter case counts here, so "Sea" and "sea" both stay.
        tags.removeDuplicates();
        set(kTags, tags.join(QStringLiteral("; ")));
        set(kLongitude, longitude(exif));
        set(kRating, exifText(exif, "Exif.Image.Rating"));
        set(kRating, xmpText(xmp, "Xmp.xmp.Rating"));
    } catch (const std::exception&) {
        // A picture exiv2 cannot read has no properties: what was read before the failure is kept and
        // the caller sees the count.
    }
}

void FileProperties::readOfficeDocument(const QByteArray& data, bool openDocument)
{
    const QString part = openDocument ? QStringLiteral("meta.xml") : QStringLiteral("docProps/core.xml");
    QHash<QString, QByteArray> parts;
    // Asks for the one part that holds the properties, bounded to 16 MiB. When it is absent,
    // parts.value gives empty bytes, the XML reader ends at once and nothing is set.
    ReadArchiveParts(
        data, [&](const QString& n) { return n == part; }, kLongestPropertiesPart, kLongestPropertiesPart, parts,
        nullptr);
    QXmlStreamReader r(parts.value(part));
    // Collected over the whole part and set once after the loop: keywords may come in several
    // meta:keyword elements, and set would keep just the first.
    QStringList tags;
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement)
            continue;
        // Names are compared with their prefixes as written in the part; the namespaces behind
        // them are not looked at.
        const QString q = r.qualifiedName().toString();
        const bool known = q == QLatin1String("dc:creator") || q == QLatin1String("meta:initial-creator")
            || q == QLatin1String("dc:title") || q == QLatin1String("dc:subject")
            || q == QLatin1String("dc:description") || q == QLatin1String("cp:keywords")
            || q == QLatin1String("meta:keyword");
        // Passed over before ReadElementText, so the root and other enclosing elements are not
        // taken as texts and the loop goes on to their children.
        if (!known)
            continue;
        const QString text = ReadElementText(r).trimmed();
        if (q == QLatin1String("meta:initial-creator") || (q == QLatin1String("dc:creator") && !openDocument))
            set(kAuthor, text);
        else if (q == QLatin1String("dc:title"))
            set(kTitle, text);
        else if (q == QLatin1String("dc:subject"))
            set(kSubjectName, text);
        else if (q == QLatin1String("dc:description"))
            set(kComments, text);
        else if (q == QLatin1String("cp:keywords") || q == QLatin1String("meta:keyword"))
            tags << split(text);
        else if (q == QLatin1String("dc:creator"))
            set(kAuthor, text); // OpenDocument: the last editor, when no first author is named
    }
    tags.removeAll(QString());
    tags.removeDuplicates();
    set(kTags, tags.join(QStringLiteral("; ")));
}

void FileProperties::readPdf(const QString& fileName)
{
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    // Without pdfinfo on the search path a PDF simply has no properties.
    if (pdfinfo.isEmpty() || !QFileInfo(fileName).isFile())
        return;
    QProcess p;
    p.setStandardErrorFile(QProcess::nullDevice());
    // An absolute path never reads as an option.
    p.start(pdfinfo, { QStringLiteral("-enc"), QStringLiteral("UTF-8"), QFileInfo(fileName).absoluteFilePath() });
    if (!p.waitForStarted(10000))
        return;
    if (!p.waitForFinished(kPdfInfoLimitMs)) {
        p.kill();
        // Waits for the killed process to end before p is destroyed.
        p.waitForFinished(5000);
        return;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return;
    // Looks at no more than the first 1 MiB of output, decoded as the UTF-8 asked for with -enc.
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput().left(1 << 20)).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        // The first colon ends the key, so later ones stay in the text: "Title: Part 1: Intro"
        // gives the title "Part 1: Intro". Lines with no colon, or with nothing before it, are
        // skipped.
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon <= 0)
            continue;
        const QString key = line.left(colon);
        const QString text = line.mid(colon + 1).trimmed();
        if (key == QLatin1String("Author"))
            set(kAuthor, text);
        else if (key == QLatin1String("Title"))
            set(kTitle, text);
        else if (key == QLatin1String("Subject"))
            set(kSubjectName, text);
        else if (key == QLatin1String("Keywords"))
            set(kTags, split(text).join(QStringLiteral("; ")));
    }
}

} // namespace vx
