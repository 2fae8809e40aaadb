// The OpenDocument spreadsheet writer (.ods): the sheet's XML is streamed into a file beside the target,
// then packed with its manifest into a zip (the "mimetype" member first and stored, as the format asks)
// that is renamed into place when libzip has closed it without error.
#include "data/writers/TableWriterFormats.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTime>

#include <zip.h>

#include <cmath>

namespace vx::tablewriters
{

namespace
{

    // The writer builds an .ods file in two stages. doBegin opens a temporary content file and
    // writes the styles and the bold header row, doWriteRow appends one table row per call, and
    // doFinish closes the XML, zips it and renames the zip to the target. Rows rely on the style
    // names that doBegin stores in m_styles, one per column, so doBegin must run first. The two
    // temporary paths are members that are emptied once their file is dealt with, which tells
    // doDiscard what is left to delete.
    const char kMime[] = "application/vnd.oasis.opendocument.spreadsheet";

    // Each member listed here must also be added to the zip in doFinish under the same path. The
    // media type of "/" has to match kMime.
    const char kManifest[]
        = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
          "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
          "manifest:version=\"1.2\">\n"
          " <manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" "
          "manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/>\n"
          " <manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>\n"
          " <manifest:file-entry manifest:full-path=\"styles.xml\" manifest:media-type=\"text/xml\"/>\n"
          "</manifest:manifest>\n";

    // An empty style document: the styles the cells use are automatic styles inside content.xml,
    // but the manifest names styles.xml, so the member has to exist.
    const char kStyles[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<office:document-styles xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                           "office:version=\"1.2\"/>\n";

    // Declared on the root element of content.xml. A prefix used in doBegin or doWriteRow must
    // appear here, else the XML is not well-formed for a namespace-aware reader.
    const char kNamespaces[] = "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                               "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
                               "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
                               "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
                               "xmlns:number=\"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\" "
                               "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
                               "office:version=\"1.2\"";

    // A text as XML character data: markup escaped, characters XML does not allow blanked.
    QByteArray xmlText(QString t)
    {
        // Each forbidden character is replaced by one blank, so the length stays the same. Tab,
        // line feed and carriage return are legal in XML and stay.
        for (QChar& ch : t)
            if ((ch.unicode() < 32 && ch != QLatin1Char('\t') && ch != QLatin1Char('\n') && ch != QLatin1Char('\r'))
                || ch.unicode() == 0xFFFE || ch.unicode() == 0xFFFF)
                ch = QLatin1Char(' ');
        // toHtmlEscaped also escapes the double quote, which the sheet name needs because it is
        // put inside an attribute.
        return t.toHtmlEscaped().toUtf8();
    }

    // Holds one table in the making. Methods report failure by returning fail(...) and leave their
    // temporary files where they are; doDiscard removes them.
    class OdsWriter : public TableWriter
    {
    public:
        using TableWriter::TableWriter;
        // Cleans up when the writer is dropped before a successful finish. After doFinish has
        // succeeded both paths are empty and the call does nothing.
        ~OdsWriter() override { doDiscard(); }

    protected:
        bool doBegin() override
        {
            if (m_columns.size() > tableLimits(TableFormat::Ods).columns)
                return fail(
                    QCoreApplication::translate("vx::OdsTableWriter", "Table too big for the selected file format!"));
            // Opened only after the column limit has been tested, so a table that is too wide
            // leaves no temporary file behind.
            m_contentPath = partialPath(m_path, QStringLiteral(".content.xml"));
            m_content.setFileName(m_contentPath);
            if (!m_content.open(QIODevice::WriteOnly))
                return fail(QCoreApplication::translate("vx::OdsTableWriter", "Cannot create %1: %2")
                                .arg(m_path, m_content.errorString()));
            // One cell style per number form a column needs (decimals, percentage), one for the header, dates.
            QByteArray styles
                = "<style:style style:name=\"hdr\" style:family=\"table-cell\"><style:text-properties "
                  "fo:font-weight=\"bold\"/></style:style>"
                  "<number:date-style style:name=\"Nd\"><number:year "
                  "number:style=\"long\"/><number:text>-</number:text><number:month "
                  "number:style=\"long\"/><number:text>-</number:text><number:day "
                  "number:style=\"long\"/></number:date-style>"
                  "<style:style style:name=\"cd\" style:family=\"table-cell\" style:data-style-name=\"Nd\"/>"
                  "<number:date-style style:name=\"Ndt\"><number:year "
                  "number:style=\"long\"/><number:text>-</number:text><number:month "
                  "number:style=\"long\"/><number:text>-</number:text><number:day number:style=\"long\"/><number:text> "
                  "</number:text><number:hours number:style=\"long\"/><number:text>:</number:text><number:minutes "
                  "number:style=\"long\"/><number:text>:</number:text><number:seconds "
                  "number:style=\"long\"/></number:date-style>"
                  "<style:style style:name=\"cdt\" style:family=\"table-cell\" style:data-style-name=\"Ndt\"/>"
                  "<number:time-style style:name=\"Nt\"><number:hours "
                  "number:style=\"long\"/><number:text>:</number:text><number:minutes "
                  "number:style=\"long\"/><number:text>:</number:text><number:seconds "
                  "number:style=\"long\"/></number:time-style>"
                  "<style:style style:name=\"ct\" style:family=\"table-cell\" style:data-style-name=\"Nt\"/>";
            // Number styles already written, by key, so that columns of the same form share one
            // style and no style name is declared twice.
            QHash<int, QByteArray> made;
            for (const TableColumn& c : m_columns) {
                QByteArray name;
                // A float column with negative decimals and no percentage gets no style, as do
                // text columns. Dates and times take the fixed styles "cd", "cdt" and "ct" in
                // doWriteRow.
                if (c.kind == CellKind::Float && (c.decimals >= 0 || c.percent)) {
                    // A percentage column without set decimals (below 0) is shown with 0, and more
                    // than 15 are cut to 15.
                    const int d = std::clamp(c.decimals, 0, 15);
                    // Since d is at most 15, adding 100 keeps percentages apart from plain
                    // numbers: two decimals give key 2 and style "cn2", or key 102 and style "cp2"
                    // for a percentage.
                    const int key = d + (c.percent ? 100 : 0);
                    name = made.value(key);
                    if (name.isEmpty()) {
                        name = (c.percent ? "cp" : "cn") + QByteArray::number(d);
                        const QByteArray number = "<number:number number:decimal-places=\"" + QByteArray::number(d)
                            + "\" number:min-integer-digits=\"1\"/>";
                        styles += c.percent
                            ? "<number:percentage-style style:name=\"N" + name + "\">" + number
                                + "<number:text>%</number:text></number:percentage-style>"
                            : "<number:number-style style:name=\"N" + name + "\">" + number + "</number:number-style>";
                        // The cell style points to its number format by the same name with "N" in
                        // front: "cn2" uses "Ncn2".
                        styles += "<style:style style:name=\"" + name
                            + "\" style:family=\"table-cell\" style:data-style-name=\"N" + name + "\"/>";
                        made.insert(key, name);
                    }
                }
                // Appended for every column, empty when it has no style, because doWriteRow looks
                // the style up by column index.
                m_styles << name;
            }
            // The repeat count is at least 1, since a count of 0 is not valid even for a table
            // without columns.
            QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content "
                + QByteArray(kNamespaces) + ">\n<office:automatic-styles>" + styles
                + "</office:automatic-styles>\n<office:body><office:spreadsheet>\n<table:table table:name=\""
                + xmlText(m_options.sheetName.isEmpty() ? QStringLiteral("Data") : m_options.sheetName) + "\">\n"
                + "<table:table-column table:number-columns-repeated=\""
                + QByteArray::number(std::max<qsizetype>(1, m_columns.size())) + "\"/>\n<table:table-row>";
            for (const TableColumn& c : m_columns)
                head += "<table:table-cell table:style-name=\"hdr\" office:value-type=\"string\"><text:p>"
                    + xmlText(c.name) + "</text:p></table:table-cell>";
            head += "</table:table-row>\n";
            // The header counts as a row of the sheet, so a limit of N rows leaves room for N - 1
            // data rows.
            m_rowCount = 1;
            return put(head);
        }

        bool doWriteRow(const TableRow& row) override
        {
            if (m_rowCount >= tableLimits(TableFormat::Ods).rows)
                return fail(
                    QCoreApplication::translate("vx::OdsTableWriter", "Table too big for the selected file format!"));
            QByteArray line = "<table:table-row>";
            for (int c = 0; c < m_columns.size(); ++c) {
                // A row shorter than the column list yields invalid values here, which become
                // empty cells; values beyond the last column are ignored.
                const QVariant v = row.value(c);
                const QByteArray style
                    = m_styles[c].isEmpty() ? QByteArray() : " table:style-name=\"" + m_styles[c] + "\"";
                if (!v.isValid() || v.isNull()) {
                    // An empty cell still has to be written, or the cells after it would move one
                    // column to the left.
                    line += "<table:table-cell/>";
                    continue;
                }
                switch (v.typeId()) {
                case QMetaType::Double:
                case QMetaType::Float:
                case QMetaType::Int:
                case QMetaType::LongLong:
                case QMetaType::UInt:
                case QMetaType::ULongLong: {
                    const double x = v.toDouble();
                    // NaN, the infinities and this one value are left as empty cells rather than
                    // written as numbers.
                    if (!std::isfinite(x) || x == -1.66e308) {
                        line += "<table:table-cell/>";
                        break;
                    }
                    const QByteArray value = shortestNumberText(x).toLatin1();
                    // Only floating-point values are marked as percentages; an integer in a
                    // percentage column is written as a plain number.
                    const bool pct
                        = m_columns[c].percent && (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float);
                    // The attribute holds the value to calculate with and the paragraph the text
                    // to show: 0.25 in a percentage column has office:value 0.25 and reads "25%".
                    line += "<table:table-cell" + style + " office:value-type=\"" + (pct ? "percentage" : "float")
                        + "\" office:value=\"" + value + "\"><text:p>"
                        + xmlText(
                            pct ? shortestNumberText(x * 100) + QLatin1Char('%') : cellText(v, m_columns[c], false))
                        + "</text:p></table:table-cell>";
                    break;
                }
                case QMetaType::Bool:
                    line += QByteArray("<table:table-cell office:value-type=\"boolean\" office:boolean-value=\"")
                        + (v.toBool() ? "true" : "false") + "\"><text:p>" + (v.toBool() ? "TRUE" : "FALSE")
                        + "</text:p></table:table-cell>";
                    break;
                case QMetaType::QDate:
                case QMetaType::QDateTime: {
                    const bool dt = v.typeId() == QMetaType::QDateTime;
                    // The attribute takes ISO form whatever cellText shows, for example
                    // 2024-03-05T14:07:09. Fractions of a second are dropped.
                    const QByteArray iso = dt
                        ? v.toDateTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")).toLatin1()
                        : v.toDate().toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
                    line += "<table:table-cell table:style-name=\"" + QByteArray(dt ? "cdt" : "cd")
                        + "\" office:value-type=\"date\" office:date-value=\"" + iso + "\"><text:p>"
                        + xmlText(cellText(v, m_columns[c], false)) + "</text:p></table:table-cell>";
                    break;
                }
                case QMetaType::QTime: {
                    const QTime t = v.toTime();
                    // A time is stored as an ISO duration without padding: 14:07:09 becomes
                    // PT14H7M9S.
                    line += "<table:table-cell table:style-name=\"ct\" office:value-type=\"time\" office:time-value=\""
                        + QStringLiteral("PT%1H%2M%3S").arg(t.hour()).arg(t.minute()).arg(t.second()).toLatin1()
                        + "\"><text:p>" + xmlText(cellText(v, m_columns[c], false)) + "</text:p></table:table-cell>";
                    break;
                }
                default: {
                    QString t = cellText(v, m_columns[c], true);
                    if (t.isEmpty()) {
                        line += "<table:table-cell/>";
                        break;
                    }
                    if (t.size() > kSpreadsheetTextLimit) {
                        t.truncate(kSpreadsheetTextLimit);
                        // The cut can fall between the two halves of a surrogate pair. The lone
                        // first half is dropped, so the text may end one unit below the limit.
                        if (t.back().isHighSurrogate())
                            t.chop(1);
                        countCut(kSpreadsheetTextLimit);
                    }
                    // Line breaks are paragraphs of the cell.
                    QByteArray paras;
                    if (!t.contains(QLatin1Char('\n')) && !t.contains(QLatin1Char('\r'))) {
                        paras = "<text:p>" + xmlText(t) + "</text:p>";
                    } else {
                        // "\r\n" comes first so that it counts as one break; otherwise "a\r\nb"
                        // would gain an empty paragraph in the middle.
                        static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
                        // Empty parts are kept, so "a\n\nb" gives three paragraphs and the blank
                        // line survives.
                        for (const QString& p : t.split(lineBreak))
                            paras += "<text:p>" + xmlText(p) + "</text:p>";
                    }
                    line += "<table:table-cell office:value-type=\"string\">" + paras + "</table:table-cell>";
                    break;
                }
                }
            }
            line += "</table:table-row>\n";
            ++m_rowCount;
            return put(line);
        }

        bool doFinish() override
        {
            if (!put("</table:table>\n</office:spreadsheet></office:body></office:document-content>\n"))
                return false;
            // QFile buffers its writes, so a full disk may only show up here. The content must be
            // complete on disk before libzip reads it by name.
            if (!m_content.flush()) {
                return fail(QCoreApplication::translate("vx::OdsTableWriter", "Cannot write %1: %2")
                                .arg(m_path, m_content.errorString()));
            }
            m_content.close();
            m_partial = partialPath(m_path, QStringLiteral(".ods"));
            int code = 0;
            // ZIP_TRUNCATE empties a file of that name left from an earlier run instead of adding
            // to its members.
            zip_t* zip = zip_open(QFile::encodeName(m_partial).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
            if (!zip) {
                // Without an archive handle zip_strerror cannot be used, so the message is made
                // from the error code.
                zip_error_t e;
                zip_error_init_with_code(&e, code);
                const QString why = QString::fromUtf8(zip_error_strerror(&e));
                zip_error_fini(&e);
                return fail(QCoreApplication::translate("vx::OdsTableWriter", "Cannot create %1: %2").arg(m_path, why));
            }
            // The 0 tells libzip not to free the data. It is not copied either and is read only in
            // zip_close, so the buffer must live until then, as the static arrays do.
            auto addBuffer = [&](const char* name, const char* data, size_t size, bool store) {
                zip_source_t* s = zip_source_buffer(zip, data, size, 0);
                if (!s)
                    return false;
                const zip_int64_t i = zip_file_add(zip, name, s, ZIP_FL_ENC_UTF_8);
                if (i < 0) {
                    // zip_file_add takes over the source only when it succeeds; after a failure it
                    // still belongs to the caller.
                    zip_source_free(s);
                    return false;
                }
                return !store || zip_set_file_compression(zip, zip_uint64_t(i), ZIP_CM_STORE, 0) == 0;
            };
            // Members are stored in the order they are added, so "mimetype" must stay first. The
            // "- 1" leaves out the terminating zero of each array.
            bool ok = addBuffer("mimetype", kMime, sizeof kMime - 1, true)
                && addBuffer("META-INF/manifest.xml", kManifest, sizeof kManifest - 1, false)
                && addBuffer("styles.xml", kStyles, sizeof kStyles - 1, false);
            if (ok) {
                // Start 0 and length -1 mean the whole file. This only registers it; the bytes are
                // read and compressed in zip_close.
                zip_source_t* s = zip_source_file(zip, QFile::encodeName(m_contentPath).constData(), 0, -1);
                ok = s && zip_file_add(zip, "content.xml", s, ZIP_FL_ENC_UTF_8) >= 0;
                if (s && !ok)
                    zip_source_free(s);
            }
            // zip_close frees the archive only on success. On either failure the handle is still
            // open, so its message is fetched first and zip_discard then releases it.
            if (!ok || zip_close(zip) != 0) {
                const QString why = QString::fromUtf8(zip_strerror(zip));
                zip_discard(zip);
                QFile::remove(m_partial);
                m_partial.clear();
                return fail(QCoreApplication::translate("vx::OdsTableWriter", "Cannot write %1: %2").arg(m_path, why));
            }
            // Not before this point, because zip_close was still reading the file.
            QFile::remove(m_contentPath);
            m_contentPath.clear();
            const bool moved = renameIntoPlace(m_partial, m_path, &m_error);
            m_partial.clear();
            return moved;
        }

        // Can be called at any stage and more than once, as each path is emptied after its file is
        // removed. The content file is closed first, since Windows does not delete an open file.
        void doDiscard() override
        {
            if (m_content.isOpen())
                m_content.close();
            if (!m_contentPath.isEmpty()) {
                QFile::remove(m_contentPath);
                m_contentPath.clear();
            }
            if (!m_partial.isEmpty()) {
                QFile::remove(m_partial);
                m_partial.clear();
            }
        }

    private:
        // Every piece of content.xml goes through here; a short write counts as a failure.
        bool put(const QByteArray& bytes)
        {
            if (m_content.write(bytes) == bytes.size())
                return true;
            return fail(QCoreApplication::translate("vx::OdsTableWriter", "Cannot write %1: %2")
                            .arg(m_path, m_content.errorString()));
        }

        QFile m_content;
        QString m_contentPath;
        QString m_partial;
        // The cell style name of each column, in column order, filled by doBegin.
        QByteArrayList m_styles;
        // Rows written so far, with the header.
        qint64 m_rowCount = 0;
    };

} // namespace

// The only way to this class from outside the file. No file is created until doBegin runs.
std::unique_ptr<TableWriter> makeOdsWriter(const QString& path, const TableWriteOptions& options)
{
    return std::make_unique<OdsWriter>(path, options);
}

} // namespace vx::tablewriters
