// Lemmatization exception files.
#include "engine/model/LemmaExceptions.h"

#include "common/environment/ProgramState.h"
#include "common/files/AtomicFile.h"
#include "common/strings/StringUtils.h"
#include "common/userio/WorkReporter.h"
#include "engine/model/DictionaryChangeLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace vx
{

namespace
{

    // Finds, reads, edits and hands on the exception lines "WORD=LEMMA" that belong to a
    // lemmatization list. Each edit reads the whole file, changes the lines in memory and writes
    // the file back, so nothing is cached between calls. Lines are matched by the word plus its
    // equals sign, with regard to case, although the sorting ignores case. A removal enters the
    // change log after the file has been written, and the lemmatizer's working copy is a separate
    // step that callers must run for edits to reach it.
    void sortLines(QStringList& lines)
    {
        std::stable_sort(lines.begin(), lines.end(),
            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    }

    // Turns a FileError into a reported message and false, which lets a caller skip its change log
    // when nothing reached the disk.
    bool saveLines(const QStringList& lines, const QString& file, WorkReporter& reporter)
    {
        try {
            SaveUnicodeStrings(lines, file, QStringLiteral("UTF8"));
            return true;
        } catch (const FileError& e) {
            // The message names the list; the list on disk stays as it was.
            reporter.error(e.message());
            return false;
        }
    }

} // namespace

QString LemmaExceptionFile(const QString& dictionariesFolder, const QString& listName)
{
    // Folder and last suffix are dropped, so "lists/english.lem" and "english" both lead to
    // "english.lex".
    const QString name = QFileInfo(listName).completeBaseName();
    // Without a chosen list there is no exception file (and none named ".lex" is made).
    if (name.isEmpty())
        return QString();
    return dictionariesFolder + name + QStringLiteral(".lex");
}

QStringList LemmatizationFolders(const ProgramState& program)
{
    return { program.ProgramProofFolder, program.DictionariesFolder, program.SpellingFolder };
}

QString LemmatizationListFile(const QStringList& folders, const QString& listName)
{
    if (listName.isEmpty() || QFileInfo(listName).isAbsolute())
        return listName;
    for (const QString& folder : folders) {
        // QDir takes an empty path as the current directory, which would let a stray list there be
        // picked up.
        if (folder.isEmpty())
            continue;
        const QString file = QDir(folder).filePath(listName + QStringLiteral(".lem"));
        if (QFileInfo(file).isFile())
            return file;
    }
    return listName;
}

QStringList LoadLemmaExceptions(const QString& file)
{
    QStringList lines;
    if (file.isEmpty())
        return lines;
    try {
        if (QFileInfo::exists(file))
            LoadUnicodeStrings(lines, file);
        else
            SaveUnicodeStrings(lines, file, QStringLiteral("UTF8"));
    } catch (const FileError&) {
        // Shown as an empty list; adding to it refuses to write over a file it cannot read.
        lines.clear();
    }
    // A null QString equals an empty one, so this drops the blank lines.
    lines.removeAll(QString());
    return lines;
}

bool AddLemmaException(const QString& word, const QString& replacement, const QString& file, WorkReporter& reporter)
{
    const QString& path = file;
    if (path.isEmpty() || word.isEmpty())
        return false;
    QStringList lines;
    // LoadLemmaExceptions is not used here because it turns an unreadable file into an empty list,
    // and saving that would lose the user's entries.
    try {
        if (QFileInfo::exists(path))
            LoadUnicodeStrings(lines, path);
    } catch (const FileError& e) {
        // A list that cannot be read is not written anew with the one word.
        reporter.error(e.message());
        return false;
    }
    lines.removeAll(QString());
    // With the equals sign in the key, "run" does not match the line "running=run".
    const QString key = word + u'=';
    lines.erase(std::remove_if(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(key); }),
        lines.end());
    lines << key + replacement;
    sortLines(lines);
    return saveLines(lines, path, reporter);
}

bool RemoveLemmaException(const QString& word, const QString& file, WorkReporter& reporter, StringItemList* changeList)
{
    const QString& path = file;
    if (path.isEmpty())
        return false;
    // An unreadable file comes back empty here, so no line matches and the function returns before
    // writing.
    QStringList lines = LoadLemmaExceptions(path);
    const QString key = word + u'=';
    QStringList removed;
    // Going backwards keeps the indexes still to be visited valid after takeAt, and prepend
    // restores the file's order for the log.
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (lines[i].startsWith(key))
            removed.prepend(lines.takeAt(i));
    if (removed.isEmpty() || !saveLines(lines, path, reporter))
        return false;
    if (changeList) {
        DictionaryChangeLog changes(*changeList, reporter);
        for (const QString& line : removed)
            changes.record(QStringLiteral("DS"), { line, path });
    }
    return true;
}

bool IsLemmaExceptionChange(const QString& fileField)
{
    return fileField.endsWith(QLatin1String(".lex"), Qt::CaseInsensitive);
}

QList<QStringList> TokenTransformationRows(const QString& transformations)
{
    QList<QStringList> rows;
    for (const QString& line : transformations.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
        if (line.isEmpty())
            continue;
        // "mice=mouse=12" becomes the row mice, mouse, 4, 12, ecim. Fields missing from a line
        // come out empty through value().
        const QStringList f = line.split(u'=');
        const QString original = f.value(0);
        QString inverted;
        for (qsizetype i = original.size() - 1; i >= 0; --i)
            inverted += original[i];
        rows << QStringList { original, f.value(1), QString::number(original.size()), f.value(2), inverted };
    }
    return rows;
}

void WriteLemmatizerExceptions(const QString& workFolder, const QString& file)
{
    if (workFolder.isEmpty())
        return;
    const QString target = workFolder + QStringLiteral("lemm.tmp");
    QStringList lines;
    // The existence test matters because LoadLemmaExceptions would create a missing file.
    if (!file.isEmpty() && QFileInfo::exists(file))
        lines = LoadLemmaExceptions(file);
    if (lines.isEmpty()) {
        // A copy left from an earlier run would otherwise still be applied.
        QFile::remove(target);
        return;
    }
    WriteFileAtomically(target, (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
}

} // namespace vx
