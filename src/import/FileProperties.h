// The properties of a picture or document file: its author, title, comments, subject, camera make and
// model, tags, longitude and rating. Pictures are read with exiv2 (Exif, IPTC and XMP); Word and
// OpenDocument files from their own property parts; PDF files from their document information through
// pdfinfo (poppler-utils), run with an argument vector under a time limit.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

namespace vx
{

class FileProperties
{
public:
    // The names the properties are asked by, in this order.
    static const QStringList& names();

    // Reads the properties of the file (any earlier ones are forgotten); the number of properties found,
    // 0 when the file has none or cannot be read.
    int read(const QString& fileName);
    // The same from the file's bytes with its extension (without the dot, any letter case); PDF bytes
    // are read from a temporary copy.
    int readData(const QByteArray& data, const QString& extension);

    // The value of one property ("Author", "Camera Model"...; letter case does not matter); empty when
    // the file has none. Several tags are joined by "; "; the longitude is in decimal degrees, west
    // negative; the rating is the number of stars.
    QString value(const QString& name) const;

private:
    void readPicture(const QByteArray& data);
    void readOfficeDocument(const QByteArray& data, bool openDocument);
    void readPdf(const QString& fileName);
    void set(const QString& name, const QString& value);

    QHash<QString, QString> values_; // by upper-cased name
};

} // namespace vx
