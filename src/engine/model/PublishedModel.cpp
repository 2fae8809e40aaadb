// The published categorization model.
#include "engine/model/PublishedModel.h"

#include "common/archive/ZipFiles.h"
#include "common/files/AtomicFile.h"
#include "common/files/FileUtils.h"
#include "common/settings/Settings.h"
#include "common/strings/StringUtils.h"
#include "engine/model/CategorizationModel.h"
#include "engine/model/LemmaExceptions.h"
#include "engine/model/ScrambledList.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/AnalysisRun.h"
#include "engine/run/RunOutcome.h"
#include "engine/wordlists/WordLists.h"

#include <QCollator>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace vx
{

namespace
{

    // Handed to the settings lookup in ModelArchivePassword as the default. Members encrypted
    // under it open only with the same text, so changing it means that archives already published
    // with it need the old value.
    constexpr const char* kModelPassword = "Qm3k_RWhuL:8x2Y,Gtc-avNe=HKryownb7D";
    // 512 shifted left by 20 bits is 536,870,912 bytes (512 MiB). readLemmaArchive compares the
    // unpacked size with it before allocating the buffer.
    constexpr qint64 kLemmaMemberLimit = qint64(512) << 20;

    using ZipPtr = std::unique_ptr<zip_t, void (*)(zip_t*)>;
    // Deleter of ZipPtr: it drops the handle without writing, so each early return abandons
    // pending changes. A handle that zip_close has already freed must be released from the pointer
    // first.
    void discardZip(zip_t* z)
    {
        if (z)
            zip_discard(z);
    }

    // Fifteen significant digits keep a weight such as 0.1 as "0.1"; seventeen would give
    // "0.10000000000000001".
    QString weightText(double w)
    {
        return QString::number(w, 'g', 15);
    }

    // Returning false lets callers report and leave in one statement. A null error pointer is
    // allowed, and the text is then dropped.
    bool fail(QString* error, const QString& text)
    {
        if (error)
            *error = text;
        return false;
    }

    // Adds bytes under the name; the buffer is copied by libzip's source.
    bool addBuffer(zip_t* zip, const QString& name, const QByteArray& bytes, const char* password)
    {
        // A buffer source that owns a copy of the data (freed with the source).
        void* copy = malloc(size_t(std::max<qsizetype>(bytes.size(), 1)));
        // The size above is raised to at least 1 because malloc(0) may return null, which would
        // make an empty member look like a failed allocation.
        if (!copy)
            return false;
        memcpy(copy, bytes.constData(), size_t(bytes.size()));
        // The last argument makes the source own the copy and release it with free(), which is why
        // it comes from malloc. libzip reads the data only in zip_close, long after the caller's
        // bytes may be gone.
        zip_source_t* src = zip_source_buffer(zip, copy, zip_uint64_t(bytes.size()), 1);
        if (!src) {
            free(copy);
            return false;
        }
        const zip_int64_t index
            = zip_file_add(zip, name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        // zip_file_add takes over the source only when it succeeds. On failure it is still ours,
        // and freeing it frees the copied bytes too.
        if (index < 0) {
            zip_source_free(src);
            return false;
        }
        // A null password leaves the member unencrypted and counts as success.
        return !password || zip_file_set_encryption(zip, zip_uint64_t(index), ZIP_EM_AES_256, password) == 0;
    }

    // Writes an archive of members (name, bytes) into the file through the atomic save.
    bool writeArchive(const QString& path, const QList<QPair<QString, QByteArray>>& members, const char* password,
        const QString& comment, QString* error)
    {
        AtomicFile file(path);
        if (!file.open(QIODevice::ReadWrite))
            return fail(error, file.errorString());
        QString why;
        // Declared after the file, so on an early return the handle is discarded before the device
        // it works on is destroyed.
        ZipPtr zip(OpenZipOnDevice(&file, ZIP_CREATE, &why), discardZip);
        if (!zip)
            return fail(error, QCoreApplication::translate("PublishedModel", "Cannot create %1: %2").arg(path, why));
        for (const auto& [name, bytes] : members)
            if (!addBuffer(zip.get(), name, bytes, password))
                return fail(error,
                    QCoreApplication::translate("PublishedModel", "Cannot add %1 to %2: %3")
                        .arg(name, path, QString::fromUtf8(zip_strerror(zip.get()))));
        // The ZIP format keeps the comment length in 16 bits. Without the cap, a comment of 65,536
        // bytes would turn into length 0 in the cast.
        if (!comment.isEmpty()) {
            const QByteArray c = comment.toUtf8();
            zip_set_archive_comment(zip.get(), c.constData(), zip_uint16_t(std::min<qsizetype>(c.size(), 65535)));
        }
        // The members are compressed, encrypted and written here, not in addBuffer. When closing
        // fails the handle stays valid, so its error text can still be read and ZipPtr discards
        // it.
        if (zip_close(zip.get()) != 0)
            return fail(error,
                QCoreApplication::translate("PublishedModel", "Cannot write %1: %2")
                    .arg(path, QString::fromUtf8(zip_strerror(zip.get()))));
        // A successful zip_close has freed the handle; without the release, discardZip would free
        // it a second time. The commit has to follow the close, because only then does the file
        // hold the whole archive.
        zip.release();
        if (!file.commit())
            return fail(error, file.errorString());
        return true;
    }

    // A member name that stays inside the folder it would be unpacked to.
    bool safeMemberName(const QString& name)
    {
        // Backslashes count as separators, so "a\..\b" is refused like "a/../b". Only a whole part
        // equal to ".." is refused: "a..b" passes. The test of the second character catches drive
        // prefixes such as "C:".
        const QString n = QString(name).replace(u'\\', u'/');
        if (n.isEmpty() || n.startsWith(u'/') || (n.size() > 1 && n[1] == u':'))
            return false;
        for (const QString& part : n.split(u'/'))
            if (part == QLatin1String(".."))
                return false;
        return true;
    }

    // The ".lemm" member of a newer lemmatization list archive, as lines.
    bool readLemmaArchive(const QString& source, QStringList& lines, QString* error)
    {
        int code = 0;
        ZipPtr zip(zip_open(QFile::encodeName(source).constData(), ZIP_RDONLY, &code), discardZip);
        if (!zip)
            return fail(error,
                QCoreApplication::translate(
                    "PublishedModel", "%1 is not a lemmatization list archive (libzip error %2)")
                    .arg(source)
                    .arg(code));
        const zip_int64_t n = zip_get_num_entries(zip.get(), 0);
        zip_int64_t member = -1;
        const QString wanted = QFileInfo(source).completeBaseName() + QStringLiteral(".lemm");
        // Every entry's name is checked, even after a match, and one refused name rejects the
        // whole archive. An entry without a readable name becomes an empty string and is refused
        // as well.
        for (zip_int64_t i = 0; i < n; ++i) {
            const char* raw = zip_get_name(zip.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
            const QString name = raw ? QString::fromUtf8(raw) : QString();
            if (!safeMemberName(name))
                return fail(error,
                    QCoreApplication::translate("PublishedModel", "%1 holds an unsafe member name: %2")
                        .arg(source, name));
            const QString base = QFileInfo(name).fileName();
            // A member named after the archive wins wherever it stands; otherwise the first
            // ".lemm" member is taken. For "English.lem" holding "A.lemm", "English.lemm" and
            // "B.lemm", member goes from 0 to 1 and stays there.
            if (base.compare(wanted, Qt::CaseInsensitive) == 0
                || (member < 0 && base.endsWith(QLatin1String(".lemm"), Qt::CaseInsensitive)))
                member = i;
        }
        if (member < 0)
            return fail(
                error, QCoreApplication::translate("PublishedModel", "%1 holds no lemmatization list.").arg(source));
        zip_stat_t st;
        zip_stat_init(&st);
        // The size must be known and within the limit before it is used to allocate the buffer
        // below.
        if (zip_stat_index(zip.get(), zip_uint64_t(member), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)
            || st.size > zip_uint64_t(kLemmaMemberLimit))
            return fail(error,
                QCoreApplication::translate("PublishedModel", "%1: the lemmatization list cannot be read.")
                    .arg(source));
        zip_file_t* f = zip_fopen_index(zip.get(), zip_uint64_t(member), 0);
        if (!f)
            return fail(error, QStringLiteral("%1: %2").arg(source, QString::fromUtf8(zip_strerror(zip.get()))));
        QByteArray bytes(qsizetype(st.size), Qt::Uninitialized);
        const zip_int64_t got = zip_fread(f, bytes.data(), st.size);
        zip_fclose(f);
        // Catches both a short read and the -1 that zip_fread returns on an error.
        if (got != zip_int64_t(st.size))
            return fail(error,
                QCoreApplication::translate("PublishedModel", "%1: the lemmatization list is damaged.").arg(source));
        // Left in place, the byte-order mark would become part of the first line.
        if (bytes.startsWith("\xEF\xBB\xBF"))
            bytes.remove(0, 3);
        for (const QByteArray& line : splitByteLines(bytes))
            lines << Utf8ToAnsiOrRaw(line);
        return true;
    }

} // namespace

QString ModelArchivePassword(const Settings& settings)
{
    return settings.readString(
        QStringLiteral("OPTIONS"), QStringLiteral("Model Archive Password"), QString::fromLatin1(kModelPassword));
}

// Builds the text of the published model. The first entry is the settings string, then the
// sections follow in a fixed order. A header is written even when its feature is switched off,
// which leaves that section without lines. The compiled dictionaries should come from the same
// options and sources, and lastRun.included must not be null.
QStringList GetCategorizationInfo(const TextProcessingOptions& o, const DictionarySources& sources,
    const CompiledDictionaries& compiled, const QString& modelFile, const QString& version, const RunOutcome& lastRun)
{
    const EngineTotals& totals = lastRun.report.RunTotals;
    QStringList list;
    list << o.GetSettingString(totals.TotalTokens, modelFile, version);
    list << QStringLiteral("[Exclusion list]");
    if (o.ExclusionActive)
        for (const QString& w : sources.exclusionItems)
            list << w;
    list << QStringLiteral("[Substitution list]");
    if (o.SubstitutionActive) {
        const QString text = GetSubstitutionText(sources.substitutionRows, QLatin1Char('\t'));
        // Splitting an empty text would still give one empty line, hence the test above.
        if (!text.isEmpty())
            list << text.split(QStringLiteral("\r\n"));
    }
    list << QStringLiteral("[Categorization list]");
    const FastStringList& dict = compiled.CompiledDictionary;
    // Each line holds the entry, its record string and its weight, separated by tabs. Entries that
    // begin with "@" are left out.
    if (o.CategorizationActive)
        for (int i = 0; i < dict.count(); ++i)
            if (!dict.at(i).startsWith(QLatin1Char('@')))
                list << dict.at(i) + u'\t' + dict.GetRecordString(i) + u'\t' + weightText(dict.GetStat(i, 1));
    list << QStringLiteral("[Rules]") << compiled.RuleList;
    list << QStringLiteral("[Rule words]");
    list << QStringLiteral("[Statistics]");
    list << QStringLiteral("Cases\t") + QString::number(lastRun.results.ProcessedCaseCount);
    // The 64-bit total is used when it is not zero, otherwise TotalTokens. With 15 digits 1234567
    // is written in full, where the default precision of 6 would give "1.23457e+06".
    list << QStringLiteral("Words\t")
            + QString::number(totals.TotalTokens64 ? double(totals.TotalTokens64) : totals.TotalTokens, 'g', 15);
    // Words less exclusion hits: 1000 words with 150 hits give 850.
    list << QStringLiteral("Processed\t")
            + QString::number((totals.TotalTokens64 ? double(totals.TotalTokens64) : totals.TotalTokens)
                    - double(totals.ExclusionHitCount),
                'g', 15);
    list << QStringLiteral("[Inclusion list]");
    // The included entries and the compiled categories, once each, in the word lists' order.
    const FastStringList& included = *lastRun.included;
    FastStringList names;
    // The merged list takes the case rule of the included list, so that names are told apart here
    // in the same way as in the lookup by IndexOf below. It is set before the first name goes in.
    names.setCaseSensitive(included.caseSensitive());
    names.setSorted(true);
    for (int i = 0; i < included.count(); ++i)
        names.AddOrUpdate(included.at(i), 0, 0);
    for (int i = 0; i < dict.count(); ++i) {
        const QString category = dict.GetRecordString(i);
        if (!category.isEmpty() && category != QLatin1String("@@"))
            names.AddOrUpdate(category, 0, 0);
    }
    for (int i = 0; i < names.count(); ++i) {
        // The loop above filters "@@" only among the compiled categories; the included list can
        // bring it in too.
        if (names.at(i) == QLatin1String("@@"))
            continue;
        // A category that was compiled but is not in the included list is written with 0.
        const int at = included.IndexOf(names.at(i));
        list << names.at(i) + u'\t' + QString::number(at >= 0 ? qint64(included.GetStat(at, 2)) : 0);
    }
    return list;
}

bool ZipStringList(const QStringList& list, const QString& archive, const QString& extra, const QString& comment,
    const QString& password, QString* error)
{
    const QString text = list.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    QList<QPair<QString, QByteArray>> members;
    // This system's 8-bit code page is UTF-8: the two members differ by the byte-order mark.
    members << qMakePair(QStringLiteral("MODEL.TXT"), text.toUtf8());
    members << qMakePair(QStringLiteral("MODEL.TEXT"), QByteArray("\xEF\xBB\xBF") + text.toUtf8());
    const QByteArray passwordBytes = password.toUtf8();
    // An extra file that does not exist is skipped without an error, while one that exists but
    // cannot be opened makes the call fail.
    if (!extra.isEmpty() && QFileInfo::exists(extra)) {
        QFile f(extra);
        if (!f.open(QIODevice::ReadOnly))
            return fail(
                error, QCoreApplication::translate("PublishedModel", "Cannot read %1: %2").arg(extra, f.errorString()));
        members << qMakePair(QFileInfo(extra).fileName(), f.readAll());
    }
    // Removed only after the extra file has been read, so an unreadable one leaves an earlier
    // archive in place.
    QFile::remove(archive);
    // The model text is encrypted; the lemmatization archive goes in under the same password.
    return writeArchive(archive, members, passwordBytes.constData(), comment, error);
}

// Puts the user's exceptions in front of a lemmatization list. The list's first line is replaced
// by "[EXCEPTIONS]"; the unbroken run of "[INFLECT" lines after it is merged with the exceptions
// and sorted, and what follows that run keeps its order.
QStringList MergeLemmaExceptions(const QStringList& listLines, const QStringList& exceptionLines)
{
    QStringList collection;
    int i = 1;
    for (; i < listLines.size() && listLines[i].contains(QLatin1String("[INFLECT")); ++i)
        collection << listLines[i];
    const int rest = i;
    for (const QString& line : exceptionLines) {
        // The search starts at index 1, so a leading "=" belongs to the key: "=x=y" has the key
        // "=x=". Lines without a later "=" are skipped.
        const qsizetype eq = line.indexOf(u'=', 1);
        if (eq < 1)
            continue;
        const QString key = line.left(eq + 1);
        // An exception replaces every collected line with the same key, including an earlier
        // exception, so the last one counts. The key keeps its "=", so "go=" does not remove
        // "gone=...". The comparison is case-sensitive, unlike the sort below.
        collection.erase(
            std::remove_if(collection.begin(), collection.end(), [&](const QString& l) { return l.startsWith(key); }),
            collection.end());
        collection << line;
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(collection.begin(), collection.end(),
        [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    QStringList merged { QStringLiteral("[EXCEPTIONS]") };
    merged << collection;
    for (int j = rest; j < listLines.size() - 1; ++j)
        merged << listLines[j];
    return merged;
}

bool PackLemmatizationList(const QString& source, const QString& exceptionFile, const QString& archive, QString* error)
{
    QDateTime date = QFileInfo(source).lastModified();
    // Without a valid date the list counts as March 2014, which is past the limit below, so the
    // file's signature alone decides how it is read.
    if (!date.isValid())
        date = QDateTime(QDate(2014, 3, 3), QTime(0, 0));
    QStringList lines;
    // A text list (the program's own lists) is read as an old-form list whatever its date.
    QFile probe(source);
    // These four bytes open a ZIP file that has at least one member.
    const bool archiveFile = probe.open(QIODevice::ReadOnly) && probe.read(4) == QByteArrayLiteral("PK\x03\x04");
    probe.close();
    // Year and month form one number: June 2013 gives 201306 and takes the old-form branch even
    // for a ZIP file, July 2013 gives 201307 and goes by the signature.
    if (date.date().year() * 100 + date.date().month() < 201307 || !archiveFile) {
        try {
            LoadCompressedList(source, lines);
        } catch (const InflateError&) {
            // Drops whatever the failed attempt may have added before the file is read again as
            // text.
            lines.clear();
            try {
                LoadUnicodeStrings(lines, source);
            } catch (const std::exception& e) {
                return fail(error, QString::fromUtf8(e.what()));
            }
            // A plain list begins with a section header in brackets. Any other first line, or no
            // line at all, sends the text through DescrambleList.
            if (!lines.value(0).startsWith(QLatin1Char('[')))
                DescrambleList(lines, source);
        }
    } else if (!readLemmaArchive(source, lines, error)) {
        return false;
    }
    if (QFileInfo::exists(exceptionFile)) {
        QStringList exceptions;
        try {
            LoadUnicodeStrings(exceptions, exceptionFile);
        } catch (const FileError& e) {
            // The list is not packed without the exceptions the user made for it.
            return fail(error, e.message());
        }
        lines = MergeLemmaExceptions(lines, exceptions);
    }
    const QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    // Named after the archive, which is the name readLemmaArchive prefers when it opens such a
    // file.
    const QString member = QFileInfo(archive).completeBaseName() + QStringLiteral(".lemm");
    QFile::remove(archive);
    // No password here: ZipStringList encrypts this archive as a whole when it adds it to the
    // published model.
    return writeArchive(
        archive, { qMakePair(member, QByteArray("\xEF\xBB\xBF") + text.toUtf8()) }, nullptr, QString(), error);
}

// A version made only of blanks counts as missing and gives way to today's date in the default
// locale's short format.
QString PublishedModelComment(const QString& version)
{
    return version.trimmed().isEmpty() ? QLocale().toString(QDate::currentDate(), QLocale::ShortFormat) : version;
}

bool PublishCategorizationModel(CategorizationModel& model, const QString& modelFile, const QString& target,
    const RunOutcome& lastRun, const ProgramState& program, const Settings& settings, ProgressState& progress,
    WorkReporter& reporter, const OverlapQuestion& askOverlap, QString* error)
{
    TextProcessingOptions& o = model.options();
    const DictionarySources sources = model.dictionarySources();
    CompiledDictionaries compiled;
    // Compiled afresh from the model's current options and sources, while the counts in the text
    // come from lastRun. A stopped compilation ends the call before any file is written.
    if (PrepareAnalysisDictionaries(o, sources, compiled, progress, reporter, askOverlap).stopped)
        return fail(error, QCoreApplication::translate("PublishedModel", "The dictionaries could not be compiled."));
    QStringList text = GetCategorizationInfo(o, sources, compiled, modelFile, model.info.version, lastRun);
    text << QStringLiteral("[End]");
    QString lemmaArchive;
    if (o.LemmatizationActive && !o.LemmatizationList.isEmpty()) {
        const QString name = QFileInfo(o.LemmatizationList).completeBaseName();
        // The configured path is used when it exists; otherwise the list is looked up by its base
        // name with ".lem".
        const QString source = QFileInfo::exists(o.LemmatizationList)
            ? o.LemmatizationList
            : FindProofFile(program, name + QStringLiteral(".lem"));
        if (source.isEmpty())
            return fail(error,
                QCoreApplication::translate("PublishedModel", "The lemmatization list %1 cannot be found.").arg(name));
        // The name is appended directly, so WorkFolder has to end with a separator.
        lemmaArchive = program.WorkFolder + name + QStringLiteral(".lem");
        if (!PackLemmatizationList(source, LemmaExceptionFile(program.DictionariesFolder, name), lemmaArchive, error)) {
            QFile::remove(lemmaArchive);
            return false;
        }
    }
    // "model" becomes "model.wcat" and "model.txt" becomes "model." plus "wcat". Whatever follows
    // the last dot counts as the suffix, so "report.v2" becomes "report.wcat". A name already
    // ending in ".WCAT" keeps its spelling.
    QString file = target;
    if (!file.endsWith(QLatin1String(".wcat"), Qt::CaseInsensitive))
        file = QFileInfo(file).suffix().isEmpty()
            ? file + QStringLiteral(".wcat")
            : file.left(file.size() - QFileInfo(file).suffix().size()) + QStringLiteral("wcat");
    const bool done = ZipStringList(
        text, file, lemmaArchive, PublishedModelComment(model.info.version), ModelArchivePassword(settings), error);
    // The packed list is only a work file. ZipStringList has read it into memory by now, so it is
    // removed whether publishing succeeded or not.
    if (!lemmaArchive.isEmpty())
        QFile::remove(lemmaArchive);
    return done;
}

} // namespace vx
