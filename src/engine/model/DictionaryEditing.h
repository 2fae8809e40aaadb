// Plain rules of the dictionary editors' dialogs: cleaning pasted words, the words the dictionary
// already holds, the list of overlaps (bands, duplicates, finding an overlap's entry) and the
// comments' coloured labels.
#pragma once

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace vx
{

class CategorizationModel;
class TextProcessingOptions;

// ---- Add Words / Categories

// Pasted text as dictionary words, one per line: upper case while the analysis folds case, blanks and
// parentheses "_", ";" "," and TAB line breaks, no "_" at either end of a line, no "__", and each line
// trimmed of characters that are neither word characters nor "#", "*" or "?" (keeping at least one);
// empty lines dropped.
QString CleanPastedWords(const QString& text, const TextProcessingOptions& options);

// ---- List of Overlaps: rows of (item, category) as compiled, rows of one item side by side

using OverlapRow = QPair<QString, QString>;
// Band flag of each row (0 or 1): the first row 0, a row of the same item as the row above keeps its
// flag, another item takes the other flag.
QList<int> OverlapBands(const QList<OverlapRow>& rows);
// "Select duplicates": rows whose item and category both equal the row above.
QList<int> DuplicateOverlapRows(const QList<OverlapRow>& rows);
// The first item entry of the tree that the row names: the entry's word (before " ") equals the item
// without regard to case, and the category path ("/" read as "\") is the entry's own container or a
// category above it named so. -1 when none.
int FindOverlapEntry(const CategorizationModel& model, const OverlapRow& row);

// ---- Comments and their labels

struct MemoLabel {
    QColor colour;
    QString defaultName;
};
// The six labels 0 to 5.
const QList<MemoLabel>& MemoLabels();
// The darker shade of the dialog and its bar: each component × 0.85, rounded half to even.
QColor CommentShade(const QColor& colour);
// The label names: the defaults, replaced by "L1".."L6" of section "MEMOS" of the program settings,
// then of the project's options file (either file name may be empty).
QStringList LoadMemoLabelNames(const QString& programSettingsFile, const QString& projectOptionsFile);
// Writes the six names into both files (a file name may be empty).
void SaveMemoLabelNames(
    const QStringList& names, const QString& programSettingsFile, const QString& projectOptionsFile);
// The stored form of a comment: text, backspace, label digit; empty for a text of blanks. (The
// stored form is read by SplitCommentMarker.)
QString JoinComment(const QString& text, int label);

} // namespace vx
