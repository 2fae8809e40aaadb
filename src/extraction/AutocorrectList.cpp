// "Autocorrect.usr" and its exchange files.
#include "extraction/AutocorrectList.h"

#include "common/strings/StringUtils.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace vx
{

// Keeps corrections as plain text lines and splits them into form and replacement only when
// needed. Lines are loaded, changed in memory by setCorrection and written back sorted;
// importCorrections instead works on rows of split pairs, adding unknown forms and handing clashes
// back to the caller.
QString autocorrectPath(const QString& makerDataFolder)
{
    const QString folder = makerDataFolder.isEmpty() ? QDir::homePath() : makerDataFolder;
    return QDir(folder).filePath(QStringLiteral("Autocorrect.usr"));
}

QStringList loadAutocorrectLines(const QString& path)
{
    QStringList lines;
    if (!QFileInfo::exists(path))
        return lines;
    LoadUnicodeStrings(lines, path);
    return lines;
}

void saveAutocorrectLines(const QString& path, QStringList lines)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(
        lines.begin(), lines.end(), [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    SaveUnicodeStrings(lines, path, QStringLiteral("UTF8"));
}

Correction correctionOf(const QString& line)
{
    const qsizetype tab = line.indexOf(u'\t');
    if (tab < 0)
        return { line, QString() };
    // Further fields are dropped: "teh", TAB, "the", TAB, "x" gives "teh" and "the".
    return { line.left(tab), line.mid(tab + 1).section(u'\t', 0, 0) };
}

QString correctionLine(const Correction& c)
{
    return c.first + u'\t' + c.second;
}

void setCorrection(QStringList& lines, const QString& form, const QString& replacement)
{
    // The TAB in the prefix keeps "teh" from also removing the line of "tehn".
    const QString prefix = form + u'\t';
    // Runs from the end so that a removal doesn't shift lines still to be checked.
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (lines[i].startsWith(prefix))
            lines.removeAt(i);
    lines << correctionLine({ form, replacement });
}

QString exchangeFileName(const QString& chosen, int filterIndex)
{
    const QFileInfo fi(chosen);
    // Only the last suffix goes, with its dot: "list.v2.txt" becomes "list.v2".
    const QString base = fi.suffix().isEmpty() ? chosen : chosen.left(chosen.size() - fi.suffix().size() - 1);
    if (filterIndex == 0)
        return base + QStringLiteral(".wrpl");
    if (chosen.toLower().contains(QLatin1String(".tsv")))
        return chosen;
    return base + QStringLiteral(".tab");
}

ImportResult importCorrections(QList<Correction>& rows, const QStringList& lines)
{
    ImportResult result;
    QHash<QString, int> index;
    // The first row of a form wins. Appended rows are not entered here, so a new form that occurs
    // twice in the import is added twice.
    for (int r = 0; r < rows.size(); ++r)
        if (!index.contains(rows[r].first.toLower()))
            index.insert(rows[r].first.toLower(), r);
    for (const QString& line : lines) {
        const Correction c = correctionOf(line);
        // A form without a replacement would delete the word from the documents wherever it is applied.
        if (c.first.trimmed().isEmpty() || c.second.trimmed().isEmpty()) {
            if (!line.trimmed().isEmpty())
                ++result.withoutReplacement;
            continue;
        }
        const auto it = index.constFind(c.first.toLower());
        if (it == index.cend()) {
            rows.append(c);
            ++result.newItems;
        } else if (rows[it.value()].second == c.second) {
            ++result.duplicates;
        } else {
            // The row stays as it is. Replacements are compared with case, so "The" against "the"
            // lands here too.
            result.conflicts.append({ it.value(), c });
        }
    }
    return result;
}

} // namespace vx
