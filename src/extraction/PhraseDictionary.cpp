// The phrase grid as a dictionary.
#include "extraction/PhraseDictionary.h"

#include "engine/ZV_Common_Interface.h"
#include "engine/run/AnalysisRun.h"

#include <QDir>
#include <QFileInfo>

namespace vx
{

// Filters phrases, writes them as tab-separated dictionary lines or as tree items with blanks
// turned into "_", checks a typed model name and starts the analysis on the phrases engine
// instance. The functions share no state: each works from its arguments alone, and the session
// start passes its dictionary lines on unchanged.
bool PhraseContains(const QString& phrase, const QString& text, bool wholeWord)
{
    if (!wholeWord)
        return phrase.contains(text);
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    // "SERVICE" is found in "CUSTOMER SERVICE DESK" by the first test and in "CUSTOMER SERVICE" by
    // the second; "SERV" passes none of them.
    const QChar blank(u' ');
    return phrase.contains(blank + t + blank) || phrase.endsWith(blank + t) || phrase.startsWith(t + blank);
}

QStringList PhraseDictionaryLines(const QList<QStringList>& rows, int minFrequency, int minCases)
{
    QStringList lines;
    for (const QStringList& row : rows) {
        const QString phrase = row.value(0);
        // A missing cell, or one that does not read as a whole number, counts as 0 and so passes
        // only a minimum of 0 or less.
        if (phrase.isEmpty() || row.value(1).toInt() < minFrequency || row.value(2).toInt() < minCases)
            continue;
        const QString p = QString(phrase).replace(u' ', u'_');
        lines << p + u'\t' + p + QStringLiteral("\t1");
    }
    return lines;
}

QStringList PhraseModelItems(const QStringList& phrases)
{
    QStringList items;
    for (const QString& phrase : phrases)
        if (!phrase.isEmpty())
            items << QString(phrase).replace(u' ', u'_') + QStringLiteral(" (1)");
    return items;
}

QString PhraseModelFile(const QString& modelsFolder, const QString& typed, QString& error)
{
    const QString name = typed.trimmed();
    // Drops the message of an earlier call, so a non-empty error means this name was refused.
    error.clear();
    if (name.isEmpty()) {
        error = QStringLiteral("No file name");
        return QString();
    }
    // The name goes below the models folder: it may not climb out of it or name another folder.
    if (name.contains(u'/') || name.contains(u'\\') || name.contains(u':') || name == QLatin1String(".")
        || name.contains(QLatin1String(".."))) {
        error = QStringLiteral("\"%1\" is not a plain file name: type a name without a folder.").arg(name);
        return QString();
    }
    // Only the last suffix is replaced, its dot taken off by the extra 1: "my.list.txt" becomes
    // "my.list.wmodel".
    const QFileInfo info(name);
    const QString base = info.suffix().isEmpty() ? name : name.left(name.size() - info.suffix().size() - 1);
    QString folder = modelsFolder;
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return folder + base + QStringLiteral(".wmodel");
}

void RunPhraseSession(Session& session, RunWindow& observer, WorkReporter& reporter, const QStringList& lines)
{
    RunDictionarySession(session, observer, reporter, EngineInstance::Phrases, lines);
}

} // namespace vx
