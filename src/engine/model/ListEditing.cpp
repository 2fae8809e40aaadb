// The Exclusion and Substitution sheets' commands.
#include "engine/model/ListEditing.h"

#include "common/settings/Settings.h"
#include "common/strings/StringUtils.h"
#include "common/userio/WorkReporter.h"
#include "data/spreadsheet/XlsReader.h"
#include "engine/model/CategorizationModel.h"
#include "engine/options/TextProcessingOptions.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace vx
{

namespace
{
    // Carries out the edits, imports and exports of the exclusion list and the substitution list.
    // Commands that take the model follow one pattern: they normalize the input, write change log
    // entries, alter the list and mark the model changed. The functions that take a bare list do
    // no logging or marking, so their callers must see to it. File readers return plain lines,
    // which are then merged through the same editing commands. The substitution list may hold a
    // blank row for the grid, and lookups, additions and removals take care to reuse or restore
    // it.
    void sortExclusion(CategorizationModel& model)
    {
        SortExclusionList(model.exclusion);
    }

    // The replacement goes through this as well as the word, so stored pairs follow the model's
    // case option and can be found by exact comparison.
    QString fold(const CategorizationModel& model, const QString& word)
    {
        return CaseFold(word, model.options().CaseSensitive ? WordCase::Sensitive : WordCase::Folded);
    }

    // A comma-separated line with its fields TAB-separated. A field in double quotes may hold commas
    // and doubled quotes (as spreadsheets and our own export write them).
    QString commaFieldsAsTabs(const QString& line)
    {
        // The line "a, b",c becomes a, b and c with a TAB between them: the comma inside the
        // quotes stays, and the quotes themselves are dropped.
        QString out;
        bool quoted = false;
        for (int i = 0; i < line.size(); ++i) {
            const QChar c = line[i];
            if (c == u'"') {
                // Inside a quoted field two quotes stand for one. The second is skipped so that it
                // does not end the field.
                if (quoted && i + 1 < line.size() && line[i + 1] == u'"') {
                    out += u'"';
                    ++i;
                } else {
                    quoted = !quoted;
                }
            } else if (c == u',' && !quoted) {
                out += u'\t';
            } else {
                out += c;
            }
        }
        return out;
    }

    // SubstitutionTable writes these two words as its heading, and ImportSubstitutionLines skips a
    // line that holds exactly them. Changing one side alone would import the heading as a
    // substitution.
    const QString kHeaderWord = QStringLiteral("SUBSTITUTE");
    const QString kHeaderReplacement = QStringLiteral("WITH");
} // namespace

// ---- Exclusion list

void SortExclusionList(QStringList& list)
{
    // Duplicates are compared with regard to case while the order ignores it, so "The" and "the"
    // both stay.
    list.removeDuplicates();
    list.sort(Qt::CaseInsensitive);
}

QString ExclusionMemoWords(const QString& memo)
{
    QStringList words;
    for (QString line : memo.split(u'\n')) {
        line = line.trimmed();
        line.remove(u'\r');
        // Each memo line is one entry, and a phrase must survive being joined and split at spaces
        // later: the lines "New York" and "of" give "New_York of".
        line.replace(u' ', u'_');
        if (!line.isEmpty())
            words << line;
    }
    return words.join(u' ');
}

int AddExclusionMemo(CategorizationModel& model, const QString& memo)
{
    const QString words = ExclusionMemoWords(memo);
    if (words.isEmpty())
        return 0;
    model.changes().record(QStringLiteral("AE"), { words });
    int added = 0;
    // The words come back apart at the spaces that ExclusionMemoWords put between them. Testing
    // against the growing list also drops a word repeated within the memo.
    for (const QString& w : words.split(u' ', Qt::SkipEmptyParts))
        if (!model.exclusion.contains(w)) {
            model.exclusion << w;
            ++added;
        }
    sortExclusion(model);
    model.markChanged();
    return added;
}

int RemoveExclusionEntries(CategorizationModel& model, const QStringList& selected)
{
    if (selected.isEmpty())
        return 0;
    model.changes().record(QStringLiteral("DE"), { selected.join(u' ').trimmed() });
    int removed = 0;
    // Matching is exact, unlike in RemoveExclusionWord. Removing entries leaves the rest in order,
    // so no new sort is needed.
    for (const QString& w : selected)
        removed += int(model.exclusion.removeAll(w));
    model.markChanged();
    return removed;
}

bool EditExclusionEntries(CategorizationModel& model, const QStringList& selected, const QString& memo)
{
    const QString words = ExclusionMemoWords(memo);
    // An empty memo is refused rather than taken as a deletion; RemoveExclusionEntries is the way
    // to delete.
    if (selected.isEmpty() || words.isEmpty())
        return false;
    model.changes().record(QStringLiteral("EE"), { selected.join(u' ').trimmed(), words });
    // The old entries go before the new ones are added, so a word kept in the memo is put back:
    // selecting a and b and entering a and c leaves a and c.
    for (const QString& w : selected)
        model.exclusion.removeAll(w);
    for (const QString& w : words.split(u' ', Qt::SkipEmptyParts))
        if (!model.exclusion.contains(w))
            model.exclusion << w;
    sortExclusion(model);
    model.markChanged();
    return true;
}

int MergeExclusionWords(CategorizationModel& model, const QStringList& words)
{
    QStringList added;
    for (const QString& line : words) {
        const QString w = line.trimmed();
        // The second test catches repeats within the incoming words, which are not in the model
        // yet.
        if (!w.isEmpty() && !model.exclusion.contains(w) && !added.contains(w))
            added << w;
    }
    // With nothing new the model is neither logged nor marked as changed.
    if (added.isEmpty())
        return 0;
    model.changes().record(QStringLiteral("AE"), { added.join(u';') });
    model.exclusion << added;
    sortExclusion(model);
    model.markChanged();
    return int(added.size());
}

QStringList ReadExclusionFile(const QString& fileName)
{
    // The suffix picks the form: the two plain word lists are read whole, any other file is
    // searched for its [EXCLUSION] section.
    const QString ext = QFileInfo(fileName).suffix().toUpper();
    QStringList lines;
    if (ext == QLatin1String("EXC") || ext == QLatin1String("STOP")) {
        // Both forms: UTF-8 after a byte-order mark, else each line UTF-8 where it decodes and
        // Windows-1252 where it does not.
        LoadUnicodeStrings(lines, fileName);
    } else {
        if (!QFileInfo::exists(fileName))
            throw FileError(QStringLiteral("Cannot open file \"%1\".").arg(fileName));
        ReadFileSection(fileName, QStringLiteral("[EXCLUSION]"), lines);
    }
    return lines;
}

void WriteExclusionFile(const QStringList& entries, const QString& fileName, bool unicode)
{
    SaveUnicodeStrings(entries, fileName, unicode ? QStringLiteral("UTF8") : QString());
}

QString ForceExtension(const QString& fileName, const QString& extension)
{
    const QFileInfo info(fileName);
    if (info.suffix().compare(extension, Qt::CaseInsensitive) == 0)
        return fileName;
    // The extra 1 takes the dot away with the suffix. With the extension "exc", "list.txt" and
    // "list" both become "list.exc", while "list.EXC" was already returned unchanged.
    const QString base = info.suffix().isEmpty() ? fileName : fileName.left(fileName.size() - info.suffix().size() - 1);
    return base + u'.' + extension;
}

// ---- Substitution list

int SubstitutionRowOf(const CategorizationModel& model, const QString& word)
{
    // Blank rows are skipped so that an empty word does not find the grid's spare row. The
    // comparison is exact, so AddSubstitution folds the word before asking.
    for (int i = 0; i < model.substitution.size(); ++i)
        if (!model.substitution[i].first.isEmpty() && model.substitution[i].first == word)
            return i;
    return -1;
}

// Returns true when the list was altered. An identical pair, an empty word or a refused
// replacement returns false and leaves the log and the model alone. With quiet set, a different
// existing replacement is overwritten without a question.
bool AddSubstitution(
    CategorizationModel& model, const QString& word, const QString& replacement, bool record, bool quiet)
{
    const QString w = fold(model, word.trimmed());
    const QString r = fold(model, replacement.trimmed());
    if (w.isEmpty())
        return false;
    QString previous;
    const int row = SubstitutionRowOf(model, w);
    if (row >= 0) {
        previous = model.substitution[row].second;
        if (previous == r) {
            if (!quiet)
                model.reporter().message(QCoreApplication::translate("ListEditing", "Substitution already exists!"));
            return false;
        }
        if (!quiet
            && !model.reporter().askYesNo(QCoreApplication::translate(
                "ListEditing", "Do you want to replace the following substitution: %1 -> %2")
                                              .arg(w, previous)))
            return false;
        model.substitution[row].second = r;
    } else if (!model.substitution.isEmpty() && model.substitution.last().first.isEmpty()) {
        model.substitution.last() = SubstitutionRow(w, r);
    } else {
        model.substitution.append(SubstitutionRow(w, r));
    }
    // The replaced text is logged next to the new pair; it is empty when the word had no row
    // before.
    if (record)
        model.changes().record(QStringLiteral("AS"), { w + u'=' + r, previous });
    model.markChanged();
    return true;
}

int RemoveSubstitutionRows(CategorizationModel& model, QList<int> rows)
{
    // Sorting and removing duplicates lets the loop below run from the highest row down. For rows
    // 3, 1, 3 it removes 3 and then 1, so no removal shifts a row still to come.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    int removed = 0;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        const int r = *it;
        if (r < 0 || r >= model.substitution.size() || model.substitution[r].first.isEmpty())
            continue;
        const SubstitutionRow pair = model.substitution[r];
        model.changes().record(QStringLiteral("DS"), { pair.first + u'=' + pair.second });
        // The last remaining row is blanked rather than removed, which keeps one row for the grid.
        if (model.substitution.size() == 1)
            model.substitution[0] = SubstitutionRow();
        else
            model.substitution.removeAt(r);
        ++removed;
    }
    // Covers a list that was already empty on entry.
    if (model.substitution.isEmpty())
        model.substitution.append(SubstitutionRow());
    model.markChanged();
    return removed;
}

bool EditSubstitutionRow(
    CategorizationModel& model, int row, const QString& word, const QString& replacement, WorkReporter& reporter)
{
    if (row < 0 || row >= model.substitution.size())
        return false;
    const QString w = word.trimmed();
    const QString r = replacement.trimmed();
    const SubstitutionRow old = model.substitution[row];
    // An unchanged pair returns early, so confirming a row without editing it neither logs nor
    // marks anything.
    if (w.isEmpty() || (old.first == w && old.second == r))
        return false;
    // Looks for another row that already holds the new word, because a word must not end up in two
    // rows.
    const int other = SubstitutionRowOf(model, w);
    if (other >= 0 && other != row) {
        if (model.substitution[other].second == r) {
            reporter.message(QCoreApplication::translate("ListEditing", "A substitution already exists!"));
            return false;
        }
        // With the rows cat=feline and dog=canine, editing the second into cat=pet asks about cat
        // -> feline. On yes, dog=canine is logged as removed and cat=pet as added over feline,
        // leaving the single row cat=pet.
        const SubstitutionRow present = model.substitution[other];
        if (!reporter.askYesNo(QCoreApplication::translate(
                "ListEditing", "Do you want to replace the following substitution: %1 -> %2")
                                   .arg(present.first, present.second)))
            return false;
        // The row that held the word takes the new pair; the edited row goes.
        model.changes().record(QStringLiteral("DS"), { old.first + u'=' + old.second });
        model.changes().record(QStringLiteral("AS"), { w + u'=' + r, present.second });
        // The other row must be updated first: removing the edited row shifts the index when it
        // stands above the other.
        model.substitution[other].second = r;
        model.substitution.removeAt(row);
    } else {
        // A renamed word is logged as a removal plus an addition. With the word unchanged, one
        // "AS" entry carrying the old replacement is enough.
        if (old.first != w && !old.first.isEmpty())
            model.changes().record(QStringLiteral("DS"), { old.first + u'=' + old.second });
        model.changes().record(QStringLiteral("AS"), { w + u'=' + r, old.first == w ? old.second : QString() });
        model.substitution[row] = SubstitutionRow(w, r);
    }
    if (model.substitution.isEmpty())
        model.substitution.append(SubstitutionRow());
    model.markChanged();
    return true;
}

QStringList ReadSubstitutionFile(const QString& fileName)
{
    const QString ext = QFileInfo(fileName).suffix().toLower();
    QStringList lines;
    // A file without a suffix is read as comma-separated. Whatever the format, callers get
    // TAB-separated fields; a suffix not handled here yields no lines.
    if (ext.isEmpty() || ext == QLatin1String("csv")) {
        LoadUnicodeStrings(lines, fileName);
        for (QString& l : lines)
            l = commaFieldsAsTabs(l);
    } else if (ext == QLatin1String("tsv") || ext == QLatin1String("tab")) {
        LoadUnicodeStrings(lines, fileName);
    } else if (ext == QLatin1String("xls")) {
        QList<QStringList> rows;
        QString error;
        if (!ReadXlsRows(fileName, rows, &error))
            throw FileError(error);
        for (const QStringList& row : rows)
            lines << row.join(u'\t');
    } else if (ext == QLatin1String("wmodel")) {
        if (!QFileInfo::exists(fileName))
            throw FileError(QStringLiteral("Cannot open file \"%1\".").arg(fileName));
        ReadFileSection(fileName, QStringLiteral("[SUBSTITUTION]"), lines);
    }
    // Trimming also removes TABs, so spreadsheet rows with nothing but empty cells disappear too.
    lines.removeIf([](const QString& l) { return l.trimmed().isEmpty(); });
    return lines;
}

int ImportSubstitutionLines(CategorizationModel& model, const QStringList& lines)
{
    int added = 0;
    for (const QString& line : lines) {
        // Columns after the second are ignored, and a line with fewer fields gives empty text,
        // which the test below rejects.
        auto field = [&](int n) { return line.section(u'\t', n, n).trimmed(); };
        const QString word = field(0);
        const QString replacement = field(1);
        if (word == kHeaderWord && replacement == kHeaderReplacement)
            continue;
        // Imports are logged but run without questions, so a file's pair replaces an existing one
        // for the same word. Pairs already present in the same form are not counted.
        if (!word.isEmpty() && !replacement.isEmpty() && AddSubstitution(model, word, replacement, true, true))
            ++added;
    }
    return added;
}

QList<QStringList> SubstitutionTable(const CategorizationModel& model)
{
    QList<QStringList> table { { kHeaderWord, kHeaderReplacement } };
    for (const SubstitutionRow& r : model.substitution)
        table << QStringList { r.first, r.second };
    return table;
}

// Finds the word without regard to case and keeps the spelling already in the row, changing just
// its replacement. If several rows differ only in case, the first one is updated.
void SetSubstitution(QVector<SubstitutionRow>& substitution, const QString& word, const QString& replacement)
{
    for (SubstitutionRow& r : substitution)
        if (r.first.compare(word, Qt::CaseInsensitive) == 0) {
            r.second = replacement;
            return;
        }
    // The grid's empty row is filled before a new one is added.
    if (!substitution.isEmpty() && substitution.last().first.isEmpty())
        substitution.last() = SubstitutionRow(word, replacement);
    else
        substitution.append(SubstitutionRow(word, replacement));
}

bool RemoveSubstitution(QVector<SubstitutionRow>& substitution, const QString& word)
{
    const auto removed = substitution.removeIf(
        [&](const SubstitutionRow& r) { return r.first.compare(word, Qt::CaseInsensitive) == 0; });
    // Puts the grid's blank row back when the last pair is gone. The result was taken before this,
    // so it still tells whether a pair was removed.
    if (substitution.isEmpty())
        substitution.append(SubstitutionRow());
    return removed > 0;
}

bool RemoveExclusionWord(QStringList& exclusion, const QString& word)
{
    // Ignoring case, this removes "The" and "the" together, and the result tells whether either
    // was there.
    return exclusion.removeIf([&](const QString& w) { return w.compare(word, Qt::CaseInsensitive) == 0; }) > 0;
}

} // namespace vx
