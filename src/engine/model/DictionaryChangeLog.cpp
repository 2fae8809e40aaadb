// The list of dictionary changes, their undo and the change log file.
#include "engine/model/DictionaryChangeLog.h"
#include "engine/model/LemmaExceptions.h"
#include "engine/model/ListEditing.h"

#include "common/strings/StringUtils.h"
#include "common/text/DictionaryLists.h"
#include "common/userio/WorkReporter.h"
#include "engine/model/CategorizationModel.h"
#include "engine/options/TextProcessingOptions.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cmath>

namespace vx
{

namespace
{

    // Time stamps count days from this date, the day zero that OLE Automation dates use as well; 1
    // January 1900 is day 2.
    const QDate kDayZero(1899, 12, 30);

    // Fields are counted from 1: the code, the time stamp, then the operands from field 3 on.
    QString field(const QString& line, int n)
    {
        return GetField(line, n, u'\t');
    }

    // A line that starts an entry: a two-letter code and a time stamp.
    bool startsEntry(const QString& line)
    {
        static const QRegularExpression code(QStringLiteral("^[ADECM][SEA]\t"));
        // Both the code and a readable stamp are required, so that a wrapped operand line that
        // merely begins like a code is not taken for a new entry.
        return code.match(line).hasMatch() && ParseChangeTimeStamp(field(line, 2), nullptr);
    }

    // The lines of an operand that may hold line breaks, without empty ones.
    QStringList operandLines(const QString& text)
    {
        QStringList out;
        for (const QString& l : text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))))
            if (!l.trimmed().isEmpty())
                out << l.trimmed();
        return out;
    }

    // FindParentItem answers kRootIndex for the top level and -1 for a parent it cannot find,
    // whereas appendChild takes -1 as the top level. This translates between the two.
    int addUnder(CategorizationModel& model, int parentIndex, const QString& text)
    {
        return model.appendChild(parentIndex == kRootIndex ? -1 : parentIndex, text);
    }

} // namespace

// A random number from 0 to 2147483646 that names a change independently of its place in the list,
// which shifts as entries are removed.
qint64 UndoId()
{
    return QRandomGenerator::global()->bounded(2147483647);
}

QString ChangeTimeStamp(const QDateTime& when)
{
    // Whole days plus the part of the day gone by: 6:00 on 1 January 1900 gives 2.25.
    const double days = double(kDayZero.daysTo(when.date())) + when.time().msecsSinceStartOfDay() / 86400000.0;
    return FormatMachineNumber(days);
}

bool ParseChangeTimeStamp(const QString& text, QDateTime* when)
{
    double days = 0;
    // A log written by an older version under a comma locale still reads.
    const bool ok = ParseMachineNumber(text, &days) || ParseMachineNumber(QString(text).replace(u',', u'.'), &days);
    // Infinite, undefined and far-off values are rejected before the conversion to an integer and
    // the date arithmetic below.
    if (!ok || !std::isfinite(days) || days < -700000 || days > 3000000)
        return false;
    // Callers that merely want to know whether the text is a stamp, such as startsEntry, pass a
    // null pointer.
    if (when) {
        // Rounding down keeps the fraction positive before day zero too, matching ChangeTimeStamp:
        // -0.25 splits into day -1 and 0.75, which is 18:00 on 29 December 1899. Rounding to the
        // nearest millisecond then evens out the inexact binary fraction.
        const double whole = std::floor(days);
        const qint64 ms = qint64(std::llround((days - whole) * 86400000.0));
        *when = QDateTime(kDayZero.addDays(qint64(whole)), QTime(0, 0)).addMSecs(ms);
    }
    return true;
}

// Both arguments are held by address, so the list and the reporter must outlive the log.
DictionaryChangeLog::DictionaryChangeLog(StringItemList& list, WorkReporter& reporter)
    : list_(&list)
    , reporter_(&reporter)
{
}

void DictionaryChangeLog::setModelFile(const QString& modelFile)
{
    // The same name in other letter case counts as the same model and keeps the history already
    // loaded.
    if (modelFile.compare(modelFile_, Qt::CaseInsensitive) != 0) {
        // This session's lines leave the log of the model left: saved under another name or given up,
        // they are no changes of that model waiting to be saved.
        if (!written_.isEmpty() && !modelFile_.isEmpty() && !paused) {
            QStringList lines = readChangeFile(changeFileName(modelFile_), *reporter_);
            // removeOne takes out a single occurrence for each line written, so an identical older
            // line stays in the file.
            for (const QString& line : std::as_const(written_))
                lines.removeOne(line);
            writeFile(lines);
        }
        PriorChangeList.clear(); // another model's history must not be written beside this one
        fileLines_.clear();
        written_.clear();
        priorLoaded_ = false;
    }
    // The name is replaced last because writeFile above derives the log's name from modelFile_ and
    // has to reach the old model's log.
    modelFile_ = modelFile;
}

QString DictionaryChangeLog::changeFileName(const QString& modelFile)
{
    // completeBaseName cuts off just the last extension: "a.b.x" in a folder gives "a.b.chg" in
    // the same folder.
    const QFileInfo fi(modelFile);
    return fi.path() + u'/' + fi.completeBaseName() + QStringLiteral(".chg");
}

QString DictionaryChangeLog::initialVersionFileName(const QString& modelFile)
{
    const QFileInfo fi(modelFile);
    return fi.path() + u'/' + fi.completeBaseName() + QStringLiteral(".~AT");
}

qint64 DictionaryChangeLog::record(const QString& code, const QStringList& operands)
{
    // The identifier stays outside the logged text and goes into the list entry's object, where
    // PerformUndoFromId looks for it. Writing the file at once means a change is on disk before
    // the model itself is saved.
    const qint64 id = UndoId();
    QStringList fields { code, ChangeTimeStamp() };
    fields << operands;
    list_->append({ fields.join(u'\t'), id });
    writeAsChanged();
    return id;
}

void DictionaryChangeLog::removeLast()
{
    if (!list_->isEmpty())
        list_->removeLast();
}

QString DictionaryChangeLog::StripWeights(const QString& text)
{
    QString out = text;
    // Each pass cuts one " (...)" group and so shortens the text, which ends the loop. "red
    // (1)\r\nblue (2)" becomes "red;blue".
    for (;;) {
        const int start = int(out.indexOf(QStringLiteral(" (")));
        if (start < 0)
            break;
        const int end = int(out.indexOf(u')', start));
        // Without a closing parenthesis the rest of the text is dropped.
        if (end < 0) {
            out.truncate(start);
            break;
        }
        out.remove(start, end - start + 1);
    }
    return out.replace(QStringLiteral("\r\n"), QStringLiteral(";"));
}

// Blanks, semicolons and line breaks all separate words here: "a  b;c\r\nd" gives a, b, c and d.
// Code that must keep phrases together splits at the semicolon itself, as removeAddedItems does.
QStringList DictionaryChangeLog::SplitOperandWords(const QString& text)
{
    QString t = text;
    while (t.contains(QStringLiteral("  ")))
        t.replace(QStringLiteral("  "), QStringLiteral(" "));
    t.replace(u' ', u'\n').replace(u';', u'\n');
    return operandLines(t);
}

void DictionaryChangeLog::GetUndoDescription(const QString& line, QString& listName, QString& description)
{
    const QString code = field(line, 1);
    // The code's second letter picks the list and its first the action. A code shorter than two
    // letters gives a null character, which matches no list.
    const QChar list = code.size() > 1 ? code[1] : QChar();
    listName = list == u'A' ? QCoreApplication::translate("DictionaryChangeLog", "Categorization")
        : list == u'E'      ? QCoreApplication::translate("DictionaryChangeLog", "Exclusion list")
        : list == u'S'      ? QCoreApplication::translate("DictionaryChangeLog", "Substitution")
                            : QString();
    const QString f3 = field(line, 3), f4 = field(line, 4), f5 = field(line, 5);
    QString d;
    // Weights are stripped just from descriptions of the categorization list, where operands carry
    // them as " (...)". In substitutions and exclusions a parenthesis belongs to the word and
    // stays.
    bool clean = true;
    if (code == QLatin1String("AS")) {
        // The fourth field of "AS" is the replacement the word had before; when it is empty, the
        // pair was new.
        d = f4.isEmpty() ? QCoreApplication::translate("DictionaryChangeLog", "Add %1").arg(f3)
                         : QCoreApplication::translate("DictionaryChangeLog", "Replace %1 by %2").arg(f4, f3);
        clean = false;
    } else if (code == QLatin1String("DS") || code == QLatin1String("DE")) {
        d = QCoreApplication::translate("DictionaryChangeLog", "Remove \"%1\"").arg(f3);
        clean = false;
    } else if (code == QLatin1String("AE")) {
        d = QCoreApplication::translate("DictionaryChangeLog", "Add \"%1\"").arg(f3);
        clean = false;
    } else if (code == QLatin1String("EE")) {
        d = QCoreApplication::translate("DictionaryChangeLog", "Change \"%1\" into \"%2\"").arg(f3, f4);
        clean = false;
    } else if (code == QLatin1String("DA")) {
        const int cut = int(f3.indexOf(QStringLiteral(" (")));
        d = QCoreApplication::translate("DictionaryChangeLog", "Remove %1\\%2").arg(f4, cut < 0 ? f3 : f3.left(cut));
    } else if (code == QLatin1String("AA")) {
        d = QCoreApplication::translate("DictionaryChangeLog", "Add %1 into category %2")
                .arg(f3, f4.isEmpty() ? QCoreApplication::translate("DictionaryChangeLog", "<ROOT>") : f4);
    } else if (code == QLatin1String("CA")) {
        d = QCoreApplication::translate("DictionaryChangeLog", "Change category %1 into %2").arg(f3, f4);
    } else if (code == QLatin1String("EA")) {
        d = QCoreApplication::translate("DictionaryChangeLog", "Change item %1 into %2\\%3").arg(f3, f4, f5);
    } else if (code == QLatin1String("MA")) {
        d = QCoreApplication::translate("DictionaryChangeLog", "Move %1 to %2").arg(f3, f4);
    } else {
        clean = false;
    }
    description = clean ? StripWeights(d) : d;
}

void DictionaryChangeLog::loadPrior()
{
    // The file is read once, on first need. After clear(true) the list holds one empty line and so
    // is not empty, which keeps the erased history from being loaded again.
    if (PriorChangeList.isEmpty() && !priorLoaded_ && !modelFile_.isEmpty()) {
        PriorChangeList = readChangeFile(changeFileName(modelFile_), *reporter_);
        // PriorChangeList is altered by undos, while fileLines_ keeps the lines that
        // writeAsChanged puts in front of the session's.
        fileLines_ = PriorChangeList;
    }
    // Without a model file the flag stays off, so the log is still read once a file name is set.
    priorLoaded_ = priorLoaded_ || !modelFile_.isEmpty();
}

QStringList DictionaryChangeLog::readChangeFile(const QString& fileName, WorkReporter& reporter)
{
    QStringList lines;
    // A missing log is normal and gives an empty history without a message; an existing one that
    // cannot be read is reported.
    if (!QFileInfo::exists(fileName))
        return lines;
    try {
        LoadUnicodeStrings(lines, fileName);
    } catch (const FileError& e) {
        reporter.error(QCoreApplication::translate("DictionaryChangeLog", "The change log %1 could not be read: %2")
                           .arg(fileName, e.message()));
        return {};
    }
    return changeEntriesFromLines(lines);
}

// Rebuilds entries whose operands hold line breaks. An "EA" line ending in "blue" and followed by
// a line "green" becomes one entry with the last field "blue\r\ngreen". Lines ahead of the first
// entry have nothing to belong to and are dropped.
QStringList DictionaryChangeLog::changeEntriesFromLines(const QStringList& lines)
{
    QStringList entries;
    for (const QString& line : lines) {
        if (startsEntry(line))
            entries << line;
        else if (!entries.isEmpty())
            entries.last() += QStringLiteral("\r\n") + line;
    }
    return entries;
}

void DictionaryChangeLog::fillRows(const QStringList& lines, int indexBase, QList<Row>& out) const
{
    const QLocale locale;
    // Walks backwards so that the latest entries come first.
    for (int i = int(lines.size()) - 1; i >= 0; --i) {
        const QString& line = lines[i];
        // The filter's first character is compared with the second letter of the code, the one
        // that names the list.
        if (!ChangeListFilter.isEmpty() && (line.size() < 2 || line[1] != ChangeListFilter[0]))
            continue;
        QDateTime when;
        // Undone entries ("*") and the empty line left by clear have no readable stamp and so get
        // no row.
        if (!ParseChangeTimeStamp(field(line, 2), &when))
            continue;
        Row r;
        r.day = when.date();
        r.date = locale.toString(when.date(), QLocale::ShortFormat);
        r.time = locale.toString(when.time(), QLocale::LongFormat);
        GetUndoDescription(line, r.listName, r.description);
        // The row keeps the entry's place in its own list, not its place among the rows, so lines
        // skipped above do not upset the number handed to PerformUndo. The base tells prior
        // entries from the session's.
        r.index = indexBase + i;
        out << r;
    }
}

QList<DictionaryChangeLog::Row> DictionaryChangeLog::rows(bool withPrior)
{
    QList<Row> out;
    QStringList current;
    for (const StringListItem& e : *list_)
        current << e.text;
    // The session's rows come before the prior ones, each group with its latest entry first.
    fillRows(current, 0, out);
    if (withPrior) {
        loadPrior();
        fillRows(PriorChangeList, kPriorIndexBase, out);
    }
    return out;
}

namespace
{
    // The fields of a logged change that its undo reads: the code, the operand and the list or
    // category it went to, and the new words of an edit.
    struct LoggedChange {
        QString code, f3, f4, f5;
    };

    // How many entries an undo put back, and whether it changed the category tree.
    struct UndoneChange {
        int count = 0;
        bool treeChanged = false;
    };

    // Puts a pair back; a word that has since taken another replacement keeps it unless the user
    // agrees to the replacement, as when the pair is added by hand.
    void putBackSubstitution(
        CategorizationModel& model, const QString& word, const QString& replacement, WorkReporter& reporter)
    {
        const int row = SubstitutionRowOf(model, word);
        // The question is asked just when the word now has a different replacement; a missing word
        // or the same pair is set without asking.
        if (row >= 0 && model.substitution[row].second != replacement
            && !reporter.askYesNo(QCoreApplication::translate(
                "DictionaryChangeLog", "Do you want to replace the following substitution: %1 -> %2")
                                      .arg(word, model.substitution[row].second)))
            return;
        SetSubstitution(model.substitution, word, replacement);
    }

    UndoneChange undoSubstitution(CategorizationModel& model, const LoggedChange& c, WorkReporter& reporter)
    {
        UndoneChange done;
        if (c.code == QLatin1String("AS")) {
            const QString word = c.f3.section(u'=', 0, 0);
            // With a former replacement on record the undo restores that pair; without one the
            // word was new and its pair is removed.
            if (!c.f4.isEmpty()) {
                putBackSubstitution(model, word, c.f4, reporter);
                done.count = 1;
            } else if (RemoveSubstitution(model.substitution, word)) {
                done.count = 1;
            }
        } else if (IsLemmaExceptionChange(c.f4)) {
            // A lemmatization exception removed from its file goes back into that file.
            const int eq = int(c.f3.indexOf(u'='));
            done.count = eq > 0 && AddLemmaException(c.f3.left(eq), c.f3.mid(eq + 1), c.f4, reporter) ? 1 : 0;
        } else {
            // A logged pair without "=" is taken as a word with an empty replacement.
            const int eq = int(c.f3.indexOf(u'='));
            putBackSubstitution(
                model, c.f3.left(eq < 0 ? c.f3.size() : eq), eq < 0 ? QString() : c.f3.mid(eq + 1), reporter);
            done.count = 1;
        }
        return done;
    }

    UndoneChange undoExclusion(CategorizationModel& model, const LoggedChange& c)
    {
        UndoneChange done;
        if (c.code == QLatin1String("AE")) {
            // The count covers words actually found in the list. If they have all gone in the
            // meantime it stays 0, and PerformUndo tells the user the operation cannot be
            // performed.
            for (const QString& w : DictionaryChangeLog::SplitOperandWords(c.f3))
                done.count += RemoveExclusionWord(model.exclusion, w) ? 1 : 0;
        } else if (c.code == QLatin1String("DE")) {
            model.exclusion << DictionaryChangeLog::SplitOperandWords(c.f3);
            done.count = 1;
        } else {
            // In an "EE" line the fourth field holds the new words, which leave, and the third the
            // old ones, which return.
            for (const QString& w : DictionaryChangeLog::SplitOperandWords(c.f4))
                done.count += RemoveExclusionWord(model.exclusion, w) ? 1 : 0;
            model.exclusion << DictionaryChangeLog::SplitOperandWords(c.f3);
        }
        return done;
    }

    // Added items leave the category they were added to (the top level when none was recorded).
    UndoneChange removeAddedItems(CategorizationModel& model, const LoggedChange& c)
    {
        UndoneChange done;
        // The words were joined by ";" when recorded; phrases keep their blanks.
        for (const QString& w : c.f3.split(u';', Qt::SkipEmptyParts)) {
            const QString word = CategorizationModel::itemWord(w.trimmed());
            for (int i = 0; i < model.tree.count(); ++i) {
                // The " (" after the word makes the match complete: "RED" finds "RED (1)" but not
                // "REDDISH (1)".
                if (!model.text(i).startsWith(word + QStringLiteral(" (")))
                    continue;
                const int p = model.parent(i);
                const bool inCategory = c.f4.isEmpty() ? p < 0 : (p >= 0 && model.path(p) == c.f4);
                if (inCategory) {
                    model.removeEntry(i);
                    ++done.count;
                    done.treeChanged = true;
                    // One entry leaves for each recorded word. Stopping here also avoids going on
                    // with indices that the removal has shifted.
                    break;
                }
            }
        }
        return done;
    }

    // A deleted item comes back into its category, unless the word is elsewhere and overlapping is off.
    UndoneChange restoreDeletedItem(CategorizationModel& model, const LoggedChange& c, bool overlap)
    {
        UndoneChange done;
        // revertChange sends only texts containing " (" here, so the search for the weight
        // succeeds.
        const QString word = c.f3.left(c.f3.indexOf(QStringLiteral(" (")));
        const QString categoryName = CategorizationModel::LastPathPart(c.f4);
        bool refused = false;
        for (int i = 0; i < model.tree.count() && !refused; ++i)
            if (model.text(i).startsWith(word + QStringLiteral(" ("))) {
                const int p = model.parent(i);
                // With overlapping off, the word standing anywhere blocks the return; with it on,
                // just an occurrence in a category of the same name does. A word deleted from
                // "\A\B" can thus come back while it also stands in "\A\C", provided overlapping
                // is on.
                refused = !overlap || (p >= 0 && model.text(p) == categoryName);
            }
        // The item comes back with its weight, quietly: the deletion is what is being reverted.
        if (!refused && model.AddInclusionWord(c.f3, c.f4, QString(), true)) {
            done.count = 1;
            done.treeChanged = true;
        }
        return done;
    }

    // A deleted category is not in the log with its items: on the user's word, it and its items are
    // taken from the model's initial version.
    UndoneChange restoreDeletedCategory(
        CategorizationModel& model, const LoggedChange& c, const QString& modelFile, WorkReporter& reporter)
    {
        UndoneChange done;
        if (!reporter.askYesNo(QCoreApplication::translate("DictionaryChangeLog",
                "Cannot restore this category and all its items from memory.\n"
                "Do you want to try retrieving the category from the initial version?")))
            return done;
        QStringList lines;
        const QString initial = DictionaryChangeLog::initialVersionFileName(modelFile);
        if (QFileInfo::exists(initial)) {
            try {
                LoadUnicodeStrings(lines, initial);
            } catch (const std::exception&) {
                // An unreadable initial version is treated like a missing one: the scratch tree is
                // empty, nothing is restored, and the count of 0 leads to the message in
                // PerformUndo.
                lines.clear();
            }
        }
        const CategoryTree scratch = CategoryTree::fromLines(lines);
        // FindParentItem expects the path of a child, so a placeholder name is hung below the
        // recorded category to get that category's own index.
        const int recordedParent = c.f4.isEmpty() ? kRootIndex : model.FindParentItem(c.f4 + QStringLiteral("\\NO"));
        int restorePoint = -1;
        int restoreEnd = -1;
        for (int s = 0; s < scratch.count(); ++s) {
            const QString& t = scratch.nodes[s].text;
            if (t == c.f3) {
                // If the recorded parent no longer exists, the category is put at the top level.
                addUnder(model, recordedParent < 0 ? kRootIndex : recordedParent, t);
                done.treeChanged = true;
                restorePoint = s;
                restoreEnd = s + 1;
                // The subtree ends at the next entry that is not deeper than the category. With
                // levels 1, 2, 3, 2, 1 the four entries starting at the first belong together and
                // the fifth does not.
                while (restoreEnd < scratch.count() && scratch.nodes[restoreEnd].level > scratch.nodes[s].level)
                    ++restoreEnd;
            } else if (restorePoint >= 0 && s < restoreEnd && t.contains(QStringLiteral(" ("))) {
                // Under the path the item had in the initial version.
                if (model.AddInclusionWord(t, scratch.fullPath(scratch.parent(s)), QString(), true))
                    ++done.count;
            }
        }
        return done;
    }

    // Renames back each entry bearing the new name, not just one, as the "CA" line records names
    // without a path.
    UndoneChange undoRename(CategorizationModel& model, const LoggedChange& c)
    {
        UndoneChange done;
        for (int i = 0; i < model.tree.count(); ++i)
            if (model.text(i) == c.f4) {
                model.renameEntry(i, c.f3);
                ++done.count;
                done.treeChanged = true;
            }
        return done;
    }

    // An edited item: one new word in the same place is renamed back; otherwise the new words leave and
    // the old text comes back under its former parent.
    UndoneChange undoEdit(CategorizationModel& model, const LoggedChange& c)
    {
        UndoneChange done;
        const QStringList words = DictionaryChangeLog::SplitOperandWords(c.f5);
        const QString oldText = CategorizationModel::LastPathPart(c.f3);
        auto findNew = [&](const QString& word) {
            const int exact = model.FindItemByPath(c.f4 + u'\\' + word + QStringLiteral(" ("));
            return exact >= 0 ? exact : model.FindItemByPath(c.f4 + u'\\' + word);
        };
        // One new word under the same parent is renamed rather than removed and added, so the item
        // keeps its place among its siblings.
        if (words.size() == 1 && model.FindParentItem(c.f3) == model.FindParentItem(c.f4 + u'\\' + words[0])
            && findNew(words[0]) >= 0) {
            model.renameEntry(findNew(words[0]), oldText);
            done.count = 1;
            done.treeChanged = true;
            return done;
        }
        for (const QString& w : words) {
            const int i = findNew(w);
            if (i >= 0) {
                model.removeEntry(i);
                ++done.count;
                done.treeChanged = true;
            }
        }
        const int p = model.FindParentItem(c.f3);
        // A negative result, also the one for a parent that has gone, puts the old text at the top
        // level.
        model.appendChild(p < 0 ? -1 : p, oldText);
        done.treeChanged = true;
        return done;
    }

    UndoneChange undoMove(CategorizationModel& model, const LoggedChange& c)
    {
        UndoneChange done;
        const int moved = model.FindItemByPath(c.f4);
        const int formerParent = model.FindParentItem(c.f3);
        // -1 means the former parent no longer exists: the entry then stays where it is and the
        // count of 0 reports the failure. kRootIndex is a valid answer and becomes the -1 that
        // moveEntry takes for the top level.
        if (moved >= 0 && formerParent != -1
            && model.moveEntry(moved, formerParent == kRootIndex ? -1 : formerParent) >= 0) {
            done.count = 1;
            done.treeChanged = true;
        }
        return done;
    }

    // Reverts one logged change on the model, by its code.
    UndoneChange revertChange(
        CategorizationModel& model, const LoggedChange& c, const QString& modelFile, WorkReporter& reporter)
    {
        if (c.code == QLatin1String("AS") || c.code == QLatin1String("DS"))
            return undoSubstitution(model, c, reporter);
        if (c.code == QLatin1String("AE") || c.code == QLatin1String("DE") || c.code == QLatin1String("EE"))
            return undoExclusion(model, c);
        if (c.code == QLatin1String("AA"))
            return removeAddedItems(model, c);
        // "DA" is logged for items and categories alike; the weight in the recorded text tells
        // them apart, so this test must precede the plain one for categories.
        if (c.code == QLatin1String("DA") && c.f3.contains(QStringLiteral(" (")))
            return restoreDeletedItem(model, c, model.options().Overlap);
        if (c.code == QLatin1String("DA"))
            return restoreDeletedCategory(model, c, modelFile, reporter);
        if (c.code == QLatin1String("CA"))
            return undoRename(model, c);
        if (c.code == QLatin1String("EA"))
            return undoEdit(model, c);
        if (c.code == QLatin1String("MA"))
            return undoMove(model, c);
        return {};
    }

} // namespace

bool DictionaryChangeLog::PerformUndo(CategorizationModel& model, int index, bool remove)
{
    const bool prior = index >= kPriorIndexThreshold;
    // Turns the number made by fillRows back into a place in the session's list or in the prior
    // one; the range check that follows is made against the list chosen.
    const int at = prior ? index - kPriorIndexBase : index;
    if (prior ? (at < 0 || at >= PriorChangeList.size()) : (at < 0 || at >= list_->size()))
        return false;
    const QString line = prior ? PriorChangeList[at] : list_->at(at).text;
    // Prior lines carry no identifier of their own, so the index base is passed on in its place.
    const qint64 id = prior ? kPriorIndexBase : list_->at(at).object;
    const LoggedChange change { field(line, 1), field(line, 3), field(line, 4), field(line, 5) };
    const UndoneChange done = revertChange(model, change, modelFile_, *reporter_);
    // This stands before the count is checked because an undo can alter the tree without counting
    // anything, for instance when undoEdit finds none of the new words and just puts the old text
    // back.
    if (done.treeChanged)
        model.options().AdjustIncludeLevelRange(model.deepestLevel());
    if (done.count == 0) {
        reporter_->message(QCoreApplication::translate("DictionaryChangeLog", "Cannot perform this operation!"));
        return false;
    }
    if (prior) {
        // A reverted prior change cannot be reverted twice: it leaves the log.
        if (remove)
            PriorChangeList.removeAt(at);
        else
            PriorChangeList[at] = QStringLiteral("*");
    } else if (remove) {
        // Removing shifts the later entries, while "*" holds the place so that numbers already
        // given out in rows stay valid until removePlaceholders is called.
        list_->removeAt(at);
    } else {
        (*list_)[at].text = QStringLiteral("*");
    }
    if (forgetDropUndo)
        forgetDropUndo(id);
    if (checkIfCanUndo)
        checkIfCanUndo();
    model.markChanged();
    return true;
}

bool DictionaryChangeLog::PerformUndoFromId(CategorizationModel& model, qint64 changeId, bool remove)
{
    // Only this session's list is searched, since prior lines are plain texts without identifiers.
    for (int i = 0; i < list_->size(); ++i)
        if (list_->at(i).object == changeId)
            return PerformUndo(model, i, remove);
    return false;
}

bool DictionaryChangeLog::SaveChange()
{
    if (!LogDictionaryChanges || modelFile_.isEmpty())
        return true;
    // The model file was just written. Its time is what a start compares the logged changes with, but
    // the file system stamps files with a coarse clock that can lie a few milliseconds before the changes
    // it holds: the file takes the time of the clock the changes are stamped with (one millisecond later,
    // past the rounding of the stamps).
    QFile model(modelFile_);
    // ReadWrite opens the file without emptying it; the open handle is needed just to set the
    // time. If opening fails, the time stays as it was and the log is written all the same.
    if (model.open(QIODevice::ReadWrite))
        model.setFileTime(QDateTime::currentDateTime().addMSecs(1), QFileDevice::FileModificationTime);
    // The file is rewritten as a whole, so its earlier entries have to be in memory first or they
    // would be missing from the new version.
    loadPrior();
    QStringList out;
    // A single empty line is the mark clear(true) leaves for an erased history; it must not be
    // written as an entry.
    const bool cleared = PriorChangeList.size() == 1 && PriorChangeList.first().isEmpty();
    if (!cleared)
        for (const QString& l : PriorChangeList)
            if (l != QLatin1String("*"))
                out << l;
    const QStringList prior = out;
    out << sessionLines();
    if (!writeFile(out))
        return false;
    // The session's lines are left out of fileLines_ because writeAsChanged adds them itself; they
    // would appear twice otherwise.
    fileLines_ = prior;
    // setModelFile withdraws the lines in written_ from the log as unsaved. These are now saved
    // with the model, so they must no longer be listed there.
    written_.clear();
    return true;
}

QStringList DictionaryChangeLog::sessionLines() const
{
    QStringList lines;
    // Skips undone entries and those that startSession found already in the list, which it
    // remembers by identifier.
    for (const StringListItem& e : *list_)
        if (e.text != QLatin1String("*") && !before_.contains(e.object))
            lines << e.text;
    return lines;
}

bool DictionaryChangeLog::writeFile(const QStringList& lines) const
{
    try {
        SaveUnicodeStrings(lines, changeFileName(modelFile_), QStringLiteral("UTF8"));
    } catch (const std::exception& e) {
        reporter_->error(
            QCoreApplication::translate("DictionaryChangeLog", "The change log %1 could not be written: %2")
                .arg(changeFileName(modelFile_), QString::fromUtf8(e.what())));
        return false;
    }
    return true;
}

void DictionaryChangeLog::startSession()
{
    before_.clear();
    for (const StringListItem& e : *list_)
        before_.insert(e.object);
}

bool DictionaryChangeLog::writeAsChanged()
{
    // Having nothing to write counts as success, so false is left to mean a failed write.
    if (!LogDictionaryChanges || modelFile_.isEmpty() || paused)
        return true;
    const QStringList session = sessionLines();
    // No line of this session (its last change undone) takes the lines written before out of the file:
    // they would come back at the next start as changes not saved.
    if (session == written_)
        return true;
    // The file's own lines are read before the first write, or they would come back as prior ones.
    loadPrior();
    if (!writeFile(fileLines_ + session))
        return false;
    // Set only after a successful write: following a failure the comparison above still finds a
    // difference, and the next change tries again.
    written_ = session;
    return true;
}

QStringList DictionaryChangeLog::unsavedChanges()
{
    const QFileInfo model(modelFile_);
    if (modelFile_.isEmpty() || !model.exists())
        return {};
    loadPrior();
    // The model file's time marks the last save. SaveChange sets it a millisecond past the clock,
    // so a change stamped just before the save is not newer, while one made five minutes later is
    // returned.
    const QDateTime saved = model.lastModified();
    QStringList newer;
    for (const QString& line : fileLines_) {
        QDateTime when;
        if (ParseChangeTimeStamp(field(line, 2), &when) && when > saved)
            newer << line;
    }
    return newer;
}

int DictionaryChangeLog::takeUnsaved(CategorizationModel& model, const QStringList& lines, bool restore)
{
    loadPrior();
    for (const QString& line : lines) {
        // The lines leave both lists first. Restored ones return as session lines below and would
        // otherwise be in the file twice, once as history and once as new.
        fileLines_.removeOne(line);
        PriorChangeList.removeOne(line);
    }
    int applied = 0;
    if (restore) {
        // They come back as changes of this session, with their time stamps: unsaved until the model is.
        for (const QString& line : lines) {
            list_->append({ line, UndoId() });
            // A line that can no longer be applied is taken off the list again, so that the list
            // holds just changes the model really has.
            if (ApplyChange(model, line))
                ++applied;
            else
                list_->removeLast();
        }
        if (checkIfCanUndo)
            checkIfCanUndo();
    }
    // This one call serves both answers: restored lines are written again as part of the session,
    // rejected ones are in neither list and disappear from the file.
    writeFile(fileLines_ + sessionLines());
    written_.clear();
    return applied;
}

bool DictionaryChangeLog::discardUnsaved()
{
    // writeAsChanged loads the prior lines before its first write, so if they were never loaded,
    // it has written nothing for this model that would need taking back.
    if (!LogDictionaryChanges || modelFile_.isEmpty() || !priorLoaded_)
        return true;
    const QFileInfo model(modelFile_);
    const QDateTime saved = model.exists() ? model.lastModified() : QDateTime();
    QStringList kept = fileLines_;
    for (const QString& line : sessionLines()) {
        QDateTime when;
        // Keeps the changes the saved file already contains, the exact opposite of the test in
        // unsavedChanges. If the model file does not exist there is no time to compare with, and
        // no session line is kept.
        if (saved.isValid() && ParseChangeTimeStamp(field(line, 2), &when) && when <= saved)
            kept << line;
    }
    written_.clear();
    return writeFile(kept);
}

// The counterpart of revertChange: carries out a logged change forwards on a model that lacks it.
// The result says whether anything changed, which decides in takeUnsaved whether the line stays in
// the list.
bool DictionaryChangeLog::ApplyChange(CategorizationModel& model, const QString& line)
{
    const QString code = field(line, 1);
    const QString f3 = field(line, 3), f4 = field(line, 4), f5 = field(line, 5);
    const auto categoryPath = [](const QString& path) { return path.isEmpty() ? QStringLiteral("\\") : path; };
    // The categories on the way to a path, made when missing (adding a category is not logged; the
    // words logged into it say it was there).
    const auto ensureCategory = [&model](const QString& path) {
        int parent = -1;
        QString walked;
        for (const QString& part : path.split(u'\\', Qt::SkipEmptyParts)) {
            walked += u'\\' + part;
            // For "\A\B" with just "\A" present, the first round finds "\A" and the second appends
            // "B" below it. An empty path yields -1, the top level.
            int found = model.findCategory(walked);
            if (found < 0)
                found = model.appendChild(parent, part);
            parent = found;
        }
        return parent;
    };
    bool changed = false;
    bool treeChanged = false;
    if (code == QLatin1String("AS")) {
        const int eq = int(f3.indexOf(u'='));
        if (eq > 0) {
            SetSubstitution(model.substitution, f3.left(eq), f3.mid(eq + 1));
            changed = true;
        }
    } else if (code == QLatin1String("DS")) {
        // A lemmatization exception left its own file when it was removed: nothing to do again.
        if (!IsLemmaExceptionChange(f4))
            changed = RemoveSubstitution(model.substitution, f3.section(u'=', 0, 0));
    } else if (code == QLatin1String("AE") || code == QLatin1String("EE")) {
        // The old words leave before the new ones enter. The call stands to the left of "||" here
        // and in the branches below, because with `changed` first the remaining words would be
        // skipped as soon as one had succeeded.
        if (code == QLatin1String("EE"))
            for (const QString& w : SplitOperandWords(f3))
                changed = RemoveExclusionWord(model.exclusion, w) || changed;
        for (const QString& w : SplitOperandWords(code == QLatin1String("EE") ? f4 : f3)) {
            // Words already listed in any letter case are passed over, so replaying a line does
            // not create duplicates.
            if (model.exclusion.contains(w, Qt::CaseInsensitive))
                continue;
            model.exclusion << w;
            changed = true;
        }
    } else if (code == QLatin1String("DE")) {
        for (const QString& w : SplitOperandWords(f3))
            changed = RemoveExclusionWord(model.exclusion, w) || changed;
    } else if (code == QLatin1String("AA")) {
        if (!f4.isEmpty())
            ensureCategory(f4);
        for (const QString& w : f3.split(u';', Qt::SkipEmptyParts))
            changed = model.AddInclusionWord(w.trimmed(), categoryPath(f4), QString(), true) || changed;
        treeChanged = changed;
    } else if (code == QLatin1String("DA")) {
        for (int i = 0; i < model.tree.count(); ++i) {
            const int p = model.parent(i);
            // An empty fourth field means the top level, as containerOperand writes it. The text
            // must match completely, weight included, and one entry at most is removed.
            const bool inPlace = f4.isEmpty() ? p < 0 : (p >= 0 && model.path(p) == f4);
            if (inPlace && model.text(i) == f3) {
                model.removeEntry(i);
                changed = treeChanged = true;
                break;
            }
        }
    } else if (code == QLatin1String("CA")) {
        for (int i = 0; i < model.tree.count(); ++i)
            if (model.isCategory(i) && model.text(i) == f3) {
                model.renameEntry(i, f4);
                changed = treeChanged = true;
            }
    } else if (code == QLatin1String("EA")) {
        const int old = model.indexOfPath(f3);
        // The old item may already be gone; the new words are added even so.
        if (old >= 0) {
            model.removeEntry(old);
            changed = treeChanged = true;
        }
        if (f4 != QLatin1String("\\"))
            ensureCategory(f4);
        for (const QString& w : operandLines(f5))
            changed = model.AddInclusionWord(w, categoryPath(f4), QString(), true) || changed;
        treeChanged = treeChanged || changed;
    } else if (code == QLatin1String("MA")) {
        const int moved = model.indexOfPath(f3);
        const int newParent = model.FindParentItem(f4);
        // -1 is a missing parent and stops the move, while kRootIndex is the top level and is
        // turned into moveEntry's -1.
        if (moved >= 0 && newParent != -1 && model.moveEntry(moved, newParent == kRootIndex ? -1 : newParent) >= 0)
            changed = treeChanged = true;
    }
    if (treeChanged)
        model.options().AdjustIncludeLevelRange(model.deepestLevel());
    return changed;
}

void DictionaryChangeLog::clear(bool withPrior)
{
    list_->clear();
    // One empty line instead of an empty list: loadPrior then does not read the old file again,
    // and SaveChange writes the log without the former entries.
    if (withPrior)
        PriorChangeList = QStringList { QString() };
}

void DictionaryChangeLog::removePlaceholders()
{
    // Deletes the marks left by undos in both lists. Entries behind them move up, so row numbers
    // obtained earlier no longer fit.
    list_->removeIf([](const StringListItem& e) { return e.text == QLatin1String("*"); });
    PriorChangeList.removeIf([](const QString& l) { return l == QLatin1String("*"); });
}

void DictionaryChangeLog::removeCategorizationEntries()
{
    // The code's second letter "A" marks the categorization list; the size test keeps the
    // one-character "*" from being indexed past its end.
    list_->removeIf([](const StringListItem& e) { return e.text.size() > 1 && e.text[1] == u'A'; });
}

} // namespace vx
