// The Tableau data-source writer. Work files live in a private temporary folder of each write, which
// is removed whatever the outcome.
#include "export/TableauSource.h"

#include "common/files/AtomicFile.h"
#include "export/DelimitedStream.h"
#include <QCoreApplication>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QXmlStreamWriter>

#include <zip.h>

#include <cmath>

namespace vx
{

// Turns a grid or a delimited text file into a Tableau data source. ExportGrid saves the grid as a
// temporary tab file and passes it to ExportTabFile, which has the delimited stream analyse the
// columns, adds them to the field list and calls WriteDataSource for the XML and, if asked for,
// the zip package. The steps share the field list and dataFile_, which only ExportTabFile sets, so
// WriteDataSource depends on that call having come first. Failures go through fail(), which keeps
// the message for LastError() and returns false.
QString TableauDataType(const QString& streamType)
{
    if (streamType == QLatin1String("I"))
        return QStringLiteral("integer");
    if (streamType == QLatin1String("F"))
        return QStringLiteral("real");
    if (streamType == QLatin1String("D") || streamType == QLatin1String("DT"))
        return QStringLiteral("date");
    // Every other type code, including an empty one, falls back to text.
    return QStringLiteral("string");
}

// Names are compared without regard to case against the fields gathered so far. With "AGE" in the
// list, "age" becomes "age2" and the next one "age3". An empty name carries its number from the
// start: "Field1", then "Field2".
QString TableauSource::MakeUniqueFieldName(const QString& name) const
{
    auto taken = [&](const QString& candidate) {
        for (const TableauField& f : fields)
            if (f.name.toUpper() == candidate.toUpper())
                return true;
        return false;
    };
    const QString base = name.isEmpty() ? QStringLiteral("Field") : name;
    int counter = 1;
    QString candidate = name.isEmpty() ? base + QString::number(counter) : base;
    while (taken(candidate))
        candidate = base + QString::number(++counter);
    return candidate;
}

bool TableauSource::ExportGrid(const QList<QStringList>& grid, const QString& target, const QString& version)
{
    // The folder is deleted when this function returns, so the tab file still exists while
    // ExportTabFile analyses and copies it.
    QTemporaryDir work(QDir::temp().filePath(QStringLiteral("vx-tableau-XXXXXX")));
    if (!work.isValid())
        return fail(QCoreApplication::translate("TableauSource", "Cannot create temporary directory."));
    QByteArray text;
    for (const QStringList& row : grid) {
        QStringList cells = row;
        // With the default tab delimiter, a tab or line break inside a cell would start a new
        // column or row, so each one becomes a space. A CR LF pair becomes two spaces.
        for (QString& c : cells) {
            c.replace(QLatin1Char('\t'), QLatin1Char(' '));
            c.replace(QLatin1Char('\r'), QLatin1Char(' '));
            c.replace(QLatin1Char('\n'), QLatin1Char(' '));
        }
        text += cells.join(QLatin1Char(fieldDelimiter)).toUtf8() + "\r\n";
    }
    // This name also ends up in the data source: a target "sales.tdsx" gives "sales.tab", which
    // WriteDataSource uses for the caption, the table name and the file it delivers.
    const QString tab = work.filePath(QFileInfo(target).completeBaseName() + QStringLiteral(".tab"));
    QString why;
    if (!WriteFileAtomically(tab, text, &why))
        return fail(why);
    return ExportTabFile(tab, target, version);
}

bool TableauSource::ExportTabFile(const QString& tabFile, const QString& target, const QString& version)
{
    dataFile_ = tabFile;
    if (!QFileInfo(tabFile).isFile())
        return fail(QCoreApplication::translate("TableauSource", "Data file does not exist."));
    if (target.isEmpty())
        return fail(QCoreApplication::translate("TableauSource", "Invalid Tableau Filename."));
    DelimitedStream stream;
    stream.settings.fieldDelimiter = fieldDelimiter;
    stream.settings.fileName = tabFile;
    // Row 1 supplies the names and the data starts at row 2, matching the header row that
    // ExportGrid writes first.
    stream.settings.containsFieldName = true;
    stream.settings.fieldNameRowStartsAt = 1;
    stream.settings.dataRowStartsAt = 2;
    stream.settings.progressUpdateInterval = 100;
    bool cancel = false;
    // Cancelling takes two reports: a false answer from onProgress only sets the flag, and the
    // next report calls Cancel(). If no further report comes, the test after the wait still sees
    // the flag.
    stream.onAnalyseProgress = [&](qint64 pos, qint64 size) {
        if (cancel) {
            stream.Cancel();
            return;
        }
        // The position is capped at the file size so the share can't pass 100, and a size of 0
        // reports 0. Position 512 of 2048 gives 25.
        const int percent = size > 0 ? int(std::lround(double(std::min(pos, size)) / double(size) * 100.0)) : 0;
        if (onProgress && !onProgress(percent, Status::Analyse))
            cancel = true;
    };
    stream.StartAndWait(true, 100);
    if (stream.Cancelled() || cancel)
        return fail(QCoreApplication::translate("TableauSource", "Cancelled."));
    const QString result = stream.AnalysisResult();
    if (result.isEmpty())
        return fail(stream.HasError() ? stream.ErrorMessage()
                                      : QCoreApplication::translate("TableauSource", "Could not analyze data file."));
    // Each entry describes one column: part 0 is its type code and part 2 its name. Entries with
    // fewer than three parts are skipped.
    for (const QString& entry : result.split(QLatin1Char(kColumnSeparator))) {
        const QStringList parts = entry.split(QLatin1Char(kPartSeparator));
        if (parts.size() <= 2)
            continue;
        // The list grows inside the loop, so each name is checked against the columns before it:
        // two columns "X" become "X" and "X2".
        fields << TableauField { MakeUniqueFieldName(parts[2]), QString(), TableauDataType(parts[0]) };
    }
    return WriteDataSource(target, version);
}

// The data copy and the XML are finished in a temporary folder before anything beside the target
// changes, so a failure up to that point leaves an existing target as it was.
bool TableauSource::WriteDataSource(const QString& target, const QString& version)
{
    if (fields.isEmpty())
        return fail(QCoreApplication::translate("TableauSource", "No Fields."));
    if (target.isEmpty())
        return fail(QCoreApplication::translate("TableauSource", "Invalid Tableau Filename."));
    const QFileInfo targetInfo(target);
    // The suffix alone decides the form: "tdsx" in any letter case gives a package, everything
    // else a plain data source.
    const bool package = targetInfo.suffix().compare(QLatin1String("tdsx"), Qt::CaseInsensitive) == 0;
    QTemporaryDir work(QDir::temp().filePath(QStringLiteral("vx-tableau-XXXXXX")));
    if (!work.isValid())
        return fail(QCoreApplication::translate("TableauSource", "Cannot create temporary directory."));
    const QDir folder(work.path());
    if (package && !folder.mkpath(QStringLiteral("Data")))
        return fail(QCoreApplication::translate("TableauSource", "Cannot create Data directory"));
    const QFileInfo data(dataFile_);
    const QString dataCopy
        = package ? folder.filePath(QStringLiteral("Data/") + data.fileName()) : folder.filePath(data.fileName());
    if (!QFile::copy(dataFile_, dataCopy))
        return fail(QCoreApplication::translate("TableauSource", "Cannot copy datafile."));

    // The XML: UTF-8 declared and written; the tab file is UTF-8 as well.
    QByteArray xml;
    {
        QXmlStreamWriter w(&xml);
        w.setAutoFormatting(true);
        w.writeStartDocument(QStringLiteral("1.0"));
        w.writeStartElement(QStringLiteral("datasource"));
        w.writeAttribute(QStringLiteral("formatted-name"), QStringLiteral("federated.1"));
        w.writeAttribute(QStringLiteral("inline"), QStringLiteral("true"));
        w.writeAttribute(QStringLiteral("source-build"), version);
        w.writeAttribute(QStringLiteral("source-platform"), QStringLiteral("win"));
        w.writeAttribute(QStringLiteral("version"), version);
        w.writeAttribute(QStringLiteral("xmlns:user"), QStringLiteral("http://www.tableausoftware.com/xml/user"));
        w.writeStartElement(QStringLiteral("connection"));
        w.writeAttribute(QStringLiteral("class"), QStringLiteral("federated"));
        w.writeStartElement(QStringLiteral("named-connections"));
        w.writeStartElement(QStringLiteral("named-connection"));
        w.writeAttribute(QStringLiteral("caption"), data.completeBaseName());
        w.writeAttribute(QStringLiteral("name"), QStringLiteral("textscan.Marrowby"));
        w.writeStartElement(QStringLiteral("connection"));
        w.writeAttribute(QStringLiteral("class"), QStringLiteral("textscan"));
        // The path is relative: "Data" is the folder inside the package, while a plain source has
        // its text file beside it and needs no directory.
        w.writeAttribute(QStringLiteral("directory"), package ? QStringLiteral("Data") : QString());
        w.writeAttribute(QStringLiteral("filename"), data.fileName());
        w.writeAttribute(QStringLiteral("password"), QString());
        w.writeAttribute(QStringLiteral("server"), QString());
        w.writeEndElement();
        w.writeEndElement();
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("relation"));
        // Must equal the name of the named-connection above, since this reference ties the
        // relation to it.
        w.writeAttribute(QStringLiteral("connection"), QStringLiteral("textscan.Marrowby"));
        w.writeAttribute(QStringLiteral("name"), data.fileName());
        // The dot of the file name becomes "#": "sales.tab" is written as "[sales#tab]".
        w.writeAttribute(
            QStringLiteral("table"), QStringLiteral("[%1#%2]").arg(data.completeBaseName(), data.suffix()));
        w.writeAttribute(QStringLiteral("type"), QStringLiteral("table"));
        w.writeStartElement(QStringLiteral("columns"));
        w.writeAttribute(QStringLiteral("character-set"), QStringLiteral("utf-8"));
        w.writeAttribute(QStringLiteral("header"), QStringLiteral("yes"));
        w.writeAttribute(QStringLiteral("separator"), QString(QLatin1Char(fieldDelimiter))); // written as &#9;
        // Ordinals count from 0 in list order, which must therefore stay the column order of the
        // data file.
        for (qsizetype i = 0; i < fields.size(); ++i) {
            w.writeStartElement(QStringLiteral("column"));
            w.writeAttribute(QStringLiteral("datatype"), fields[i].datatype);
            w.writeAttribute(QStringLiteral("name"), fields[i].name);
            w.writeAttribute(QStringLiteral("ordinal"), QString::number(i));
            w.writeEndElement();
        }
        // Ending the document also closes the elements still open here: columns, relation, the
        // outer connection and datasource.
        w.writeEndDocument();
    }
    const QString tdsName = targetInfo.completeBaseName() + QStringLiteral(".tds");
    const QString tds = folder.filePath(tdsName);
    QString why;
    if (!WriteFileAtomically(tds, xml, &why) || !QFileInfo::exists(tds))
        return fail(QCoreApplication::translate("TableauSource", "Cannot create Tableau file."));

    if (package) {
        // The package is built beside the target and renamed into place when whole.
        const QString partial
            = targetInfo.absoluteDir().filePath(QStringLiteral(".%1.part").arg(targetInfo.fileName()));
        int code = 0;
        // ZIP_TRUNCATE discards the content of a partial file left over from an earlier run.
        zip_t* zip = zip_open(QFile::encodeName(partial).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        if (!zip) {
            zip_error_t e;
            zip_error_init_with_code(&e, code);
            const QString message = QString::fromUtf8(zip_error_strerror(&e));
            zip_error_fini(&e);
            return fail(message);
        }
        // libzip reads the added files in zip_close, not here, so the temporary folder has to
        // exist until the archive is closed.
        auto add = [&](const QString& file, const QString& name) {
            zip_source_t* s = zip_source_file(zip, QFile::encodeName(file).constData(), 0, -1);
            if (!s)
                return false;
            // On success the archive takes over the source. On failure it still belongs to the
            // caller and must be freed here.
            if (zip_file_add(zip, name.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
                zip_source_free(s);
                return false;
            }
            return true;
        };
        const bool added = zip_dir_add(zip, "Data", ZIP_FL_ENC_UTF_8) >= 0 && add(tds, tdsName)
            && add(dataCopy, QStringLiteral("Data/") + data.fileName());
        // A failed zip_close leaves the archive open, so both failures end the same way. The
        // message is copied before zip_discard because its text belongs to the archive.
        if (!added || zip_close(zip) != 0) {
            const QString message = QString::fromUtf8(zip_strerror(zip));
            zip_discard(zip);
            QFile::remove(partial);
            return fail(message);
        }
        // QFile::rename does not replace an existing file, so the old target has to go first.
        QFile::remove(target);
        if (!QFile::rename(partial, target)) {
            QFile::remove(partial);
            return fail(QCoreApplication::translate("TableauSource", "Cannot write %1.").arg(target));
        }
        return true;
    }
    // A plain data source: the data file beside it, unless it is already there.
    const QString dataTarget = targetInfo.absoluteDir().filePath(data.fileName());
    // When the data file already stands beside the target, removing dataTarget would delete the
    // caller's own file, so the step is skipped.
    if (QFileInfo(dataTarget).absoluteFilePath() != data.absoluteFilePath()) {
        QFile::remove(dataTarget);
        if (!QFile::rename(dataCopy, dataTarget) && !QFile::copy(dataCopy, dataTarget))
            return fail(QCoreApplication::translate("TableauSource", "Cannot write %1.").arg(dataTarget));
    }
    // The XML comes last, so the data source appears only after the text file it points to is in
    // place.
    if (!WriteFileAtomically(targetInfo.absoluteFilePath(), xml, &why))
        return fail(why);
    return true;
}

} // namespace vx
