// A reference library as the import table of a new project.
#include "import/EndNoteImport.h"

#include "common/environment/Startup.h"
#include "common/files/AtomicFile.h"
#include "common/files/FileUtils.h"
#include "common/richtext/RtfWriter.h"
#include "common/strings/StringUtils.h"
#include "data/project/ProjectFiles.h"
#include "data/table/VfpTable.h"
#include "data/table/VfpTableFiles.h"
#include "data/variables/VariableInfo.h"
#include "import/DocumentConversion.h"
#include "import/ImportTable.h"
#include "import/MboxImport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTextDocument>
#include <QTimer>

namespace vx
{

namespace
{
    // Stands for a line break inside a value while a record lies in a record file, where a real
    // newline ends the record. setChosenValues() turns it back into CR LF for memo columns and
    // into a space for character columns.
    constexpr char kLineBreakMark = 31;
    // Text columns up to this many bytes are character columns; longer ones hold their text as a memo.
    constexpr int kLongestCharColumn = 254;

    // Cuts at most count - 1 times and pads with empty values, so for a count of at least 1 the
    // result has exactly count entries and callers may index it by field position. With count 3,
    // four parts a, b, c, d give a, b and "c<separator>d"; a line holding only a gives a and two
    // empty values.
    QList<QByteArray> splitRecord(const QByteArray& line, int count)
    {
        QList<QByteArray> values;
        const QByteArray sep(kMyIsamFieldSeparator);
        qsizetype from = 0;
        while (values.size() < count - 1) {
            const qsizetype at = line.indexOf(sep, from);
            if (at < 0)
                break;
            values << line.mid(from, at - from);
            from = at + sep.size();
        }
        values << line.mid(from); // the last value takes the rest
        while (values.size() < count)
            values << QByteArray();
        return values;
    }

    // Doubles the quotes inside the label so that they do not end it early: O'Neil becomes
    // 'O''Neil'. The copy is needed because replace() changes the string it is called on.
    QString quoteLabel(const QString& label)
    {
        return QLatin1Char('\'') + QString(label).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
    }

    // Ties a document on disk to the table row that gets it. The number is handed to goTo() as it
    // is, which works because the table starts empty and only CaseWriter appends to it.
    struct Attachment {
        qint64 caseNumber = 0; // from 1
        QString path;
    };

    void reportProgress(const EndNoteImportOptions& options, const QString& text, double percent)
    {
        if (options.progress)
            options.progress(text, percent);
    }

    // Closes the file before the callback runs, so the buffered lines are on disk when the
    // receiver opens it by name.
    void tellRecordFileWritten(const EndNoteImportOptions& options, QFile& out)
    {
        out.close();
        if (options.recordFileWritten)
            options.recordFileWritten(out.fileName());
    }

    // Every record into record files of kEndNoteRecordsPerFile lines in folder, line breaks of the
    // values marked by byte 31. Each file's name goes into recordFiles before it is written, so that
    // the caller removes it whatever happens. Returns an error message, empty when all were written.
    QString writeRecordFiles(
        EndNoteLibrary& library, const QString& folder, const EndNoteImportOptions& options, QStringList& recordFiles)
    {
        QElapsedTimer shown;
        shown.start();
        const qint64 total = library.recordCount();
        std::unique_ptr<QFile> out;
        for (qint64 r = 0; r < total; ++r) {
            // True for record 0 too, so the first file is made here as well. A library without
            // records makes no file, which is why the pointer is tested before the last file is
            // reported.
            if (r % kEndNoteRecordsPerFile == 0) {
                if (out)
                    tellRecordFileWritten(options, *out);
                // Numbered from 1 by the names already listed; folder must end with a slash
                // because the name is joined straight to it.
                recordFiles << folder + QStringLiteral("record_list_%1").arg(recordFiles.size() + 1);
                out = std::make_unique<QFile>(recordFiles.last());
                if (!out->open(QIODevice::WriteOnly | QIODevice::Truncate))
                    return QCoreApplication::translate("vx::EndNoteImport", "The record file %1 cannot be written: %2")
                        .arg(out->fileName(), out->errorString());
            }
            if (shown.elapsed() >= 500) {
                reportProgress(options, QCoreApplication::translate("vx::EndNoteImport", "Reading Endnote data file"),
                    double(r) / double(total) * 100.0);
                shown.restart();
            }
            QByteArray line = library.readRecord(r);
            // The pair has to go first: replaced singly, CR LF would leave two marks for one
            // break, and a blank line written as two CR LF would end as two marks instead of one.
            line.replace("\r\n", QByteArray(1, kLineBreakMark));
            line.replace('\r', kLineBreakMark);
            line.replace('\n', kLineBreakMark);
            // One pass that turns each pair of marks into a single one, so a blank line between
            // paragraphs is dropped. Longer runs are only halved: three marks become two, four
            // become two.
            line.replace(QByteArray(2, kLineBreakMark), QByteArray(1, kLineBreakMark));
            // By now the value holds no other newline, so this one alone separates the records and
            // readLine() gets back exactly one record at a time.
            line += '\n';
            // A short write, as on a full disk, counts as a failure too. The partial file is
            // already in recordFiles, so the caller removes it.
            if (out->write(line) != line.size())
                return QCoreApplication::translate("vx::EndNoteImport", "The record file %1 cannot be written: %2")
                    .arg(out->fileName(), out->errorString());
        }
        if (out)
            tellRecordFileWritten(options, *out);
        return QString();
    }

    // The table's fields: the case identifier, the group fields, the chosen fields, the document.
    struct TableFields {
        // Runs parallel to defs but without an entry for the case identifier: variable n describes
        // table column n + 1. Whoever adds a definition has to add its variable in the same order.
        QList<VariableInfo> variables;
        // Each entry is name, type and size; WriteEndNoteImport() joins them with semicolons to
        // create the table. The identifier comes first and so is column 0.
        QStringList defs { QStringLiteral("R3C_N0,CHAR,12") };
        QList<int> chosen; // field positions in table order after the group fields
        QList<bool> memoColumn; // of each chosen field
        // Positions in the library's field list, not table columns; -1 when the library has no
        // such field.
        int urlField = -1;
        int linkField = -1;

        void addVariable(const QString& name, const QString& label, bool document, const QStringList& labels)
        {
            VariableInfo v;
            v.name = name;
            v.flagA = 1;
            v.decimals = document ? 1 : 0; // a memo holding text
            v.shortDescription = label;
            v.valueLabels = labels;
            variables << v;
        }
    };

    // Adds columns 1 and 2. The codes are list positions plus one, the same sum appendCase()
    // stores, so the group lists must not change between this call and the last appended case.
    void addGroupFields(EndNoteLibrary& library, TableFields& out)
    {
        const QList<EndNoteGroup>& groups = library.groups();
        const QList<EndNoteGroupSet>& sets = library.groupSets();
        QStringList setLabels, groupLabels;
        for (int s = 0; s < sets.size(); ++s)
            setLabels << QStringLiteral("%1 = %2").arg(s + 1).arg(quoteLabel(sets.at(s).name));
        for (int g = 0; g < groups.size(); ++g)
            groupLabels << QStringLiteral("%1 = %2").arg(g + 1).arg(quoteLabel(groups.at(g).name));
        out.defs << QStringLiteral("GROUP_SET,INTEGER,4") << QStringLiteral("GROUP,INTEGER,4");
        out.addVariable(QStringLiteral("GROUP_SET"), QStringLiteral("GROUP_SET"), false, setLabels);
        out.addVariable(QStringLiteral("GROUP"), QStringLiteral("GROUP"), false, groupLabels);
    }

    void addChosenFields(EndNoteLibrary& library, TableFields& out)
    {
        const QList<EndNoteField>& fields = library.fields();
        for (int i = 0; i < library.fieldCount(); ++i) {
            const EndNoteField& f = fields.at(i);
            // Noted before the test for selected fields, because noteDocument() needs these two
            // values even when the user does not import them as variables.
            if (f.columnName == QLatin1String("url"))
                out.urlField = i;
            else if (f.columnName == QLatin1String("link_to_pdf"))
                out.linkField = i;
            if (!f.selected)
                continue;
            out.chosen << i;
            // The limit itself still fits: a longest text of 254 bytes gives CHAR,254, one of 255
            // gives a memo. Numeric fields never become memos, whatever their length.
            const bool memo = !f.numeric && f.longest > kLongestCharColumn;
            out.memoColumn << memo;
            if (f.numeric)
                out.defs << f.fieldName + QStringLiteral(",INTEGER,4");
            else if (memo)
                out.defs << f.fieldName + QStringLiteral(",BINARY,10,NULL");
            else
                out.defs << f.fieldName + QStringLiteral(",CHAR,%1").arg(std::max(1, f.longest));
            QStringList labels;
            // These codes start at 0, unlike those of the groups, because setChosenValues() stores
            // the library's number unchanged.
            for (int k = 0; k < f.valueLabels.size(); ++k)
                labels << QStringLiteral("%1 = %2").arg(k).arg(quoteLabel(f.valueLabels.at(k)));
            out.addVariable(f.fieldName, f.label, memo, labels);
        }
    }

    // Fixes the column order that CaseWriter computes its positions from: identifier, the two
    // group columns if groups are used, the chosen fields, then ARTICLE. A column added in between
    // has to be counted in setChosenValues() and attachDocuments() too.
    TableFields planTableFields(EndNoteLibrary& library, const EndNoteImportOptions& options)
    {
        TableFields out;
        if (!options.allReferences)
            addGroupFields(library, out);
        addChosenFields(library, out);
        if (options.importDocuments) {
            out.defs << QStringLiteral("ARTICLE,BINARY,10,NULL");
            out.addVariable(QStringLiteral("ARTICLE"), QStringLiteral("ARTICLE"), true, {});
        }
        return out;
    }

    // Fills the opened import table from the record files: the cases, then their documents.
    class CaseWriter
    {
    public:
        CaseWriter(
            VfpTable& table, EndNoteLibrary& library, const TableFields& layout, const EndNoteImportOptions& options)
            : t_(table)
            , library_(library)
            , layout_(layout)
            , options_(options)
            , groupColumns_(options.allReferences ? 0 : 2)
            , pdfFolder_(library.dataFolder() + QStringLiteral("PDF/"))
            , hasPdfFolder_(!library.dataFolder().isEmpty() && QFileInfo(pdfFolder_).isDir())
        {
        }

        // Appends the cases of every line of the record files; an error message when one cannot be read.
        QString appendRecordFiles(const QStringList& recordFiles)
        {
            // Progress is measured in records, not cases, since one record can give several cases.
            const qint64 total = library_.recordCount();
            qint64 lineNumber = 0;
            QElapsedTimer shown;
            shown.start();
            for (const QString& recordFile : recordFiles) {
                QFile in(recordFile);
                if (!in.open(QIODevice::ReadOnly))
                    return QCoreApplication::translate("vx::EndNoteImport", "The record file %1 cannot be read: %2")
                        .arg(recordFile, in.errorString());
                while (!in.atEnd()) {
                    QByteArray line = in.readLine();
                    if (line.endsWith('\n'))
                        line.chop(1);
                    ++lineNumber;
                    if (shown.elapsed() >= 300) {
                        reportProgress(options_,
                            QCoreApplication::translate("vx::EndNoteImport", "Creating Marrowby project"),
                            double(lineNumber) / double(std::max<qint64>(1, total)) * 100.0);
                        shown.restart();
                    }
                    const QList<QByteArray> values = splitRecord(line, library_.fieldCount());
                    if (options_.allReferences) {
                        // -1 stands for no group; the table has no group columns in this mode.
                        appendCase(values, -1);
                    } else {
                        // The first value identifies the record to the library. The record becomes
                        // one case for each group returned, so one in three groups gives three
                        // cases and one for which nothing is returned gives none.
                        for (int g : library_.groupsOfRecord(DecodeEndNoteText(values.at(0))))
                            appendCase(values, g);
                    }
                }
            }
            return QString();
        }

        // Documents on the web: fetched once into "tmpendnote" of the target folder, under a name of
        // their own that cannot leave it.
        void fetchDownloads(const QString& folder, const QString& libraryPath)
        {
            if (!options_.importDocuments || downloads_.isEmpty())
                return;
            const QString tmp = folder + QStringLiteral("tmpendnote/");
            QDir().mkpath(tmp);
            // The list goes beside the library, not into the target folder, and only the last
            // suffix is replaced: "my.refs.enl" gives "my.refs.links".
            const QFileInfo lib(libraryPath);
            const QString links
                = lib.absolutePath() + QLatin1Char('/') + lib.completeBaseName() + QStringLiteral(".links");
            // The semicolons on both sides make the search match whole extensions only: ".DO" is
            // not found although ".DOC" is listed.
            static const QString kTypes = QStringLiteral(";.PDF;.DOC;.DOCX;.TXT;.EPUB;.PPT;.PPTX;");
            for (const auto& [caseNumber, address] : downloads_) {
                const QUrl url(address.trimmed());
                reportProgress(options_,
                    QCoreApplication::translate("vx::EndNoteImport", "Downloading: %1")
                        .arg(address.mid(address.lastIndexOf(QLatin1Char('/')) + 1)),
                    0);
                const QString name = EndNoteDownloadName(url);
                // A name without a suffix gives a lone dot here, which the size test below turns
                // away.
                const QString extension = QLatin1Char('.') + QFileInfo(name).suffix().toUpper();
                if (!name.isEmpty() && extension.size() > 1
                    && kTypes.contains(QLatin1Char(';') + extension + QLatin1Char(';'))) {
                    const QString file = tmp + name;
                    // A file already there under this name is used again, so a record that became
                    // several cases is fetched only once and attached to each of them.
                    if (!QFileInfo::exists(file) && options_.download)
                        options_.download(url, file);
                    // The file itself decides, not what the download callback reports; without a
                    // callback, only files already present are attached.
                    if (QFileInfo(file).isFile())
                        attachments_ << Attachment { caseNumber, file };
                }
                // The whole list is written again after each address, so it is up to date if the
                // import ends early. It also holds the documents that noteDocument() found in the
                // "PDF" folder.
                QStringList lines;
                for (const Attachment& a : attachments_)
                    lines << QString::number(a.caseNumber) + QLatin1Char('\t') + a.path;
                try {
                    SaveUnicodeStrings(lines, links, QString());
                } catch (const std::exception&) {
                    // The list is a record for the user; the import goes on without it.
                }
            }
        }

        // Each case's document as rich text in the document field.
        void attachDocuments()
        {
            // ARTICLE is the last column: with both group columns and five chosen fields it is 1 +
            // 2 + 5 = 8.
            const int articleColumn = 1 + groupColumns_ + int(layout_.chosen.size());
            for (const Attachment& a : attachments_) {
                // A document that is missing or cannot be converted is passed over; its case stays
                // in the table without a document.
                if (!QFileInfo(a.path).isFile())
                    continue;
                QTextDocument document;
                if (!ConvertDocumentFile(
                        document, a.path, options_.removeImages, options_.conversion, options_.progress))
                    continue;
                t_.goTo(a.caseNumber);
                t_.edit();
                t_.setValue(articleColumn, writeRtf(document));
                t_.post();
            }
        }

    private:
        void appendCase(const QList<QByteArray>& values, int group)
        {
            // Counted before the row is filled, because noteDocument() stores this number with the
            // document. It equals the row's record number in the new table.
            ++cases_;
            t_.append();
            t_.setValue(0, MakeRandomId());
            if (group >= 0) {
                // Column 2 is the group and column 1 its set. Both indexes count from 0 and are
                // raised by one to meet the codes written by addGroupFields().
                t_.setValue(2, group + 1);
                t_.setValue(1, library_.groups().at(group).groupSet + 1);
            }
            setChosenValues(values);
            if (options_.importDocuments)
                noteDocument(values);
            t_.post();
        }

        void setChosenValues(const QList<QByteArray>& values)
        {
            const QList<EndNoteField>& fields = library_.fields();
            for (int c = 0; c < layout_.chosen.size(); ++c) {
                const int i = layout_.chosen.at(c);
                const QByteArray& raw = values.at(i);
                // A null in the library leaves the column as append() made it, rather than storing
                // the marker as text.
                if (raw == kMyIsamNull)
                    continue;
                const EndNoteField& f = fields.at(i);
                // Skips the identifier and the group columns: without groups the first chosen
                // field is column 1, with them column 3.
                const int column = 1 + groupColumns_ + c;
                if (f.numeric) {
                    // Text that is not a whole number is stored as 0, the result of a failed
                    // toLongLong().
                    t_.setValue(column, raw.toLongLong());
                } else if (layout_.memoColumn.at(c)) {
                    // The raw value keeps its marks for the other uses of the record, so they are
                    // replaced in a copy. Memo text is stored as UTF-8 bytes.
                    QByteArray text = raw;
                    text.replace(QByteArray(1, kLineBreakMark), "\r\n");
                    t_.setValue(column, DecodeEndNoteText(text).toUtf8());
                } else {
                    QByteArray text = raw;
                    text.replace(kLineBreakMark, ' ');
                    t_.setValue(column, DecodeEndNoteText(text));
                }
            }
        }

        // Where the current case's document comes from: the library's "PDF" folder, or an address to
        // fetch.
        void noteDocument(const QList<QByteArray>& values)
        {
            // A field the library lacks, a null and a blank value all give an empty string, so the
            // choices below need only test for empty.
            auto valueOf = [&](int i) {
                return i >= 0 && values.at(i) != kMyIsamNull ? DecodeEndNoteText(values.at(i)).trimmed() : QString();
            };
            const QString link = valueOf(layout_.linkField);
            const QString url = valueOf(layout_.urlField);
            const qsizetype internal = link.indexOf(QLatin1String("internal-pdf://"), 0, Qt::CaseInsensitive);
            const QString relative = internal >= 0 ? link.mid(internal + 15) : QString();
            // An internal link rules out a download even when there is no "PDF" folder. With
            // onDiskOnly and no internal link, the path built here is the folder itself, which
            // fails the prefix test, so nothing is attached.
            if ((!relative.isEmpty() || options_.onDiskOnly) && hasPdfFolder_) {
                // The library names its own documents; one that would lie outside its "PDF" folder
                // is not taken.
                const QString doc
                    = QDir::cleanPath(pdfFolder_ + QString(relative).replace(QLatin1Char('\\'), QLatin1Char('/')));
                // cleanPath() has already resolved any "..", so "../x.pdf" no longer begins with
                // the folder. The added slash keeps out a neighbour whose name merely starts the
                // same, such as "PDF2".
                if (doc.startsWith(QDir::cleanPath(pdfFolder_) + QLatin1Char('/')))
                    attachments_ << Attachment { cases_, doc };
            } else if (relative.isEmpty() && !options_.onDiskOnly) {
                // The link field is preferred; the url field is looked at only when the link holds
                // no web address.
                if (link.contains(QLatin1String("HTTP"), Qt::CaseInsensitive))
                    downloads_ << qMakePair(cases_, link);
                else if (url.contains(QLatin1String("HTTP"), Qt::CaseInsensitive))
                    downloads_ << qMakePair(cases_, url);
            }
        }

        VfpTable& t_;
        EndNoteLibrary& library_;
        const TableFields& layout_;
        const EndNoteImportOptions& options_;
        const int groupColumns_;
        // Must stay declared before hasPdfFolder_, whose initializer reads it: members are
        // initialized in the order of declaration.
        const QString pdfFolder_;
        const bool hasPdfFolder_;
        qint64 cases_ = 0;
        // Filled by noteDocument() while cases are appended, then extended by fetchDownloads();
        // attachDocuments() reads it last.
        QList<Attachment> attachments_;
        QList<QPair<qint64, QString>> downloads_; // case number, address
    };

    // The value labels, the structure file and the project file beside the table; an error message
    // when one cannot be written.
    QString writeTableCompanions(const QList<VariableInfo>& variables, const QString& tableBase, const QString& path)
    {
        bool anyLabels = false;
        for (const VariableInfo& v : variables)
            anyLabels = anyLabels || !v.valueLabels.isEmpty();
        // Can throw, unlike the structure file below, which reports failure by its return values;
        // the caller handles both.
        if (anyLabels)
            SaveUnicodeStrings(FormatValueLabelLines(variables), tableBase + QStringLiteral(".vlb"), QString());
        AtomicFile str(tableBase + QStringLiteral(".str"));
        if (!str.open(QIODevice::WriteOnly) || str.write(FormatStrFile(variables)) < 0 || !str.commit())
            return QCoreApplication::translate("vx::EndNoteImport", "The structure file of %1 cannot be written")
                .arg(path);
        QString wpj = path;
        // Without an options file the table still opens: the open makes one then, or says why it cannot.
        (void)CreateWPJIfNotExists(wpj);
        return QString();
    }
} // namespace

QString MakeEndNoteFieldName(const QString& column, const QStringList& used)
{
    return MakeMailFieldName(column, used);
}

QString EndNoteDownloadName(const QUrl& url)
{
    // Decoded before it is cut, so that a separator written as %2F or %5C is seen by the two cuts
    // below. The path "/docs/..%5Cv1:2.pdf" gives "v1:2.pdf" and, after the loop, "v1_2.pdf".
    QString name = url.path(QUrl::FullyDecoded);
    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    name = name.mid(name.lastIndexOf(QLatin1Char('\\')) + 1);
    for (QChar& c : name)
        if (c.unicode() < 32 || QStringLiteral(":*?\"<>|").contains(c))
            c = QLatin1Char('_');
    // A name made only of dots becomes empty, which fetchDownloads() takes as nothing to fetch.
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    return name.left(120).trimmed();
}

bool DownloadToFile(const QUrl& url, const QString& file, qint64 maxBytes, int timeoutMs)
{
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return false;
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    // This limit applies to a transfer that stands still; the timer further down bounds the whole
    // download, even one that keeps trickling.
    request.setTransferTimeout(timeoutMs);
    // Redirects are followed, but not from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = manager.get(request);
    // Collects the data in a temporary file; the target name appears only with commit(), so a
    // broken download leaves no partial document there.
    QSaveFile out(file);
    bool failed = !out.open(QIODevice::WriteOnly);
    qint64 received = 0;
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        const QByteArray part = reply->readAll();
        received += part.size();
        // Checked for every part, so a body over the limit is cut off as it arrives instead of
        // being received whole. abort() makes the reply emit finished, which ends the loop.
        if (received > maxBytes || out.write(part) != part.size()) {
            failed = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The loop is the context object, so the timer can no longer call this lambda, which refers to
    // local variables, once the function has returned.
    QTimer::singleShot(timeoutMs, &loop, [&] {
        failed = true;
        reply->abort();
    });
    // A reply that has already finished will not emit the signal again, and waiting for it would
    // then last until the timer fires.
    if (!failed && !reply->isFinished())
        loop.exec();
    if (!failed && reply->error() == QNetworkReply::NoError) {
        // Takes bytes that no readyRead delivered, under the same limit and the same check for a
        // short write.
        const QByteArray rest = reply->readAll();
        received += rest.size();
        failed = received > maxBytes || out.write(rest) != rest.size();
    } else {
        failed = true;
    }
    reply->deleteLater();
    if (failed) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

bool WriteEndNoteImport(EndNoteLibrary& library, const QString& libraryPath, const QString& tableBase,
    const EndNoteImportOptions& options, QString* error)
{
    const QString folder = IncludeTrailingSlash(QFileInfo(tableBase).absolutePath() + QLatin1Char('/'));
    QStringList recordFiles;
    // Every way out goes through here: the record files are removed on success as well as failure,
    // an empty text ends the progress display, and a failure also removes the table. recordFiles
    // is captured by reference, so names added later are covered.
    auto finish = [&](bool ok, const QString& why) {
        for (const QString& f : recordFiles)
            QFile::remove(f);
        reportProgress(options, QString(), 0);
        if (!ok) {
            if (error)
                *error = why;
            RemoveImportTable(tableBase);
        }
        return ok;
    };
    QDir().mkpath(folder);
    // Has to come before planTableFields(), which numbers the group labels by the list as it
    // stands then.
    if (!options.allReferences)
        library.pruneGroups();
    if (const QString why = writeRecordFiles(library, folder, options, recordFiles); !why.isEmpty())
        return finish(false, why);
    // CaseWriter keeps only a reference to this, so it has to outlive the writer.
    const TableFields layout = planTableFields(library, options);

    const QString path = tableBase + QStringLiteral(".dbf");
    try {
        RemoveImportTable(tableBase);
        VfpTableFiles::create(path, layout.defs.join(QLatin1Char(';')));
        VfpTable t;
        t.open(path);
        CaseWriter writer(t, library, layout, options);
        if (const QString why = writer.appendRecordFiles(recordFiles); !why.isEmpty())
            return finish(false, why);
        // The order matters: appending collects the addresses and the documents on disk, fetching
        // turns addresses into files, and attaching goes back to rows that must already exist.
        writer.fetchDownloads(folder, libraryPath);
        writer.attachDocuments();
        t.close();
    } catch (const std::exception& e) {
        return finish(false,
            QCoreApplication::translate("vx::EndNoteImport", "The import table %1 cannot be written: %2")
                .arg(path, QString::fromUtf8(e.what())));
    }

    try {
        if (const QString why = writeTableCompanions(layout.variables, tableBase, path); !why.isEmpty())
            return finish(false, why);
    } catch (const std::exception& e) {
        return finish(false, QString::fromUtf8(e.what()));
    }
    return finish(true, QString());
}

} // namespace vx
