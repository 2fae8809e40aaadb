// The list of dictionary changes: one line per change to the substitution list, the exclusion list
// or the categorization tree, the descriptions shown for them, their undo, and the change log file
// (".chg") beside the model that keeps them from one session to the next.
//
// A change line is TAB-separated: a two-letter code (operation A add, D delete, E edit, C rename a
// category, M move; list S substitution, E exclusion, A categorization), a time stamp (days since
// 30 December 1899 with the fraction of the day, locale's decimal mark), then the operands.
#pragma once

#include "common/text/SortComparers.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

namespace vx
{

class CategorizationModel;
class WorkReporter;

// Draws a new undo identifier (0 to 2,147,483,646).
qint64 UndoId();

// The time stamp of a change line, and its reading (false for text that is not one).
QString ChangeTimeStamp(const QDateTime& when = QDateTime::currentDateTime());
bool ParseChangeTimeStamp(const QString& text, QDateTime* when);

// Index offset of the prior changes in the grid's hidden column.
constexpr int kPriorIndexBase = 1000000;
constexpr int kPriorIndexThreshold = 990000;

class DictionaryChangeLog
{
public:
    // The entries live in the given list (for a model, the program-wide list of dictionary changes,
    // which the shared exclusion routines append to as well), which outlives the log. The questions of
    // an undo and the failures to read or write the change log file go to the reporter.
    DictionaryChangeLog(StringItemList& list, WorkReporter& reporter);

    StringItemList& entries() { return *list_; }
    const StringItemList& entries() const { return *list_; }

    // The program setting "Log all dictionary changes" (on by default): the change log file is written
    // only while it is on.
    bool LogDictionaryChanges = true;
    // The changes read from the change log file; one empty line is the cleared marker.
    QStringList PriorChangeList;
    // While not empty only the lines of this list letter are shown.
    QString ChangeListFilter;
    // The model file whose change log this is; changing it forgets the prior lines read so far.
    void setModelFile(const QString& modelFile);
    QString modelFile() const { return modelFile_; }
    static QString changeFileName(const QString& modelFile); // ".chg" beside the model
    static QString initialVersionFileName(const QString& modelFile); // ".~AT" beside the model

    // Appends "code TAB time stamp TAB operands..." under a new undo identifier; returns it.
    qint64 record(const QString& code, const QStringList& operands);
    // Takes the newest entry off again (an addition recorded by a command that records its own line).
    void removeLast();
    // The drop panel re-checks its Undo button; forgets the undone change's entries.
    std::function<void()> checkIfCanUndo;
    std::function<void(qint64 changeId)> forgetDropUndo;
    // A model loaded in place of the current one: the drops recorded against the old one are forgotten.
    std::function<void()> forgetAllDropUndo;

    // The list name and the description shown for a line.
    static void GetUndoDescription(const QString& line, QString& listName, QString& description);
    // Removes every " (...)" group, then turns CR LF into ";".
    static QString StripWeights(const QString& text);
    // Double blanks become one, then blanks and ";" separate the words.
    static QStringList SplitOperandWords(const QString& text);

    // One row of the "List of Dictionary Changes" grid.
    struct Row {
        QString date;
        QString time;
        QString listName;
        QString description;
        int index = 0; // list index, or kPriorIndexBase + index for a prior change
        QDate day;
    };
    // The rows newest first: the current changes, then (withPrior) those of the change log file.
    QList<Row> rows(bool withPrior);
    // Reads the change log file into PriorChangeList when that is empty and the file exists.
    void loadPrior();

    // Reverts one change (an index below 990,000 addresses the current list, above it the prior
    // list at index minus 1,000,000). Shows "Cannot perform this operation!" when nothing could be
    // reverted. A reverted current entry is removed (remove) or left as the placeholder "*".
    bool PerformUndo(CategorizationModel& model, int index, bool remove);
    // Reverts the first current entry carrying the identifier; false when none carries it.
    bool PerformUndoFromId(CategorizationModel& model, qint64 changeId, bool remove);

    // Writes the change log file beside the model: the prior lines (unless cleared), then the
    // changes of this model's session. Only while LogDictionaryChanges is on. False when writing failed.
    bool SaveChange();

    // A model was loaded: the changes in the list from now on are this model's (those made to another
    // model earlier in the run do not go into its change log).
    void startSession();
    // Brings the change log file up to date after a change: the lines it held, then the changes of this
    // session, so that a program that ends without saving leaves them for the next start. An undo
    // takes its line out at once (an undone change is none to restore); a model left for another
    // (another chosen, or saved under another name) takes this session's lines out of its log. Only
    // while LogDictionaryChanges is on and no temporary model is in place. False when writing failed.
    bool writeAsChanged();
    // While a temporary model is in place its changes stay out of the change log file.
    bool paused = false;
    // The changes of the change log file made after the model file was last written (none when the
    // model file does not exist).
    QStringList unsavedChanges();
    // The user keeps the model as saved: the changes made since its last save leave the change log file.
    bool discardUnsaved();
    // Applies the changes forward onto the model, in their order, and takes them into this session;
    // returns how many changed the model. With restore false they only leave the change log file.
    int takeUnsaved(CategorizationModel& model, const QStringList& lines, bool restore);
    // Applies one change line forward (what the user did, done again); false when it changed nothing.
    static bool ApplyChange(CategorizationModel& model, const QString& line);
    // The Clear button: empties the current list and, withPrior, marks the prior lines cleared.
    void clear(bool withPrior);
    // Closing the dialog removes the placeholders.
    void removePlaceholders();
    // Deleting a model removes its categorization entries (second letter "A").
    void removeCategorizationEntries();

    // Reads a change log file: a line without a code and time stamp continues the entry before it
    // (operands that hold line breaks). Missing file: empty; unreadable: empty, said on the reporter.
    static QStringList readChangeFile(const QString& fileName, WorkReporter& reporter);
    // The same over lines already read.
    static QStringList changeEntriesFromLines(const QStringList& lines);

private:
    void fillRows(const QStringList& lines, int indexBase, QList<Row>& out) const;
    StringItemList* list_;
    WorkReporter* reporter_;
    QString modelFile_;
    // The file is read once per model: a list emptied by undoing its entries is not read again.
    bool priorLoaded_ = false;
    // The lines of the change log file that precede this session's (as read, or as the last save
    // wrote them).
    QStringList fileLines_;
    // The entries of the list when the model's session began.
    QSet<qint64> before_;
    // This session's lines as last written after a change.
    QStringList written_;
    QStringList sessionLines() const;
    bool writeFile(const QStringList& lines) const;
};

} // namespace vx
