// The unknown-words window's queued actions without the window: the action lines, the re-casing of a
// replacement after the word it replaces, and the replacement of words in the project's documents
// (rich text keeps its formats and coded segments, plain text follows the same case rule).
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

class QTextDocument;

namespace vx
{

class DataModule;

enum class UnknownActionKind { Replace, Substitute, Categorize, AddWord };

struct UnknownAction {
    UnknownActionKind kind = UnknownActionKind::Replace;
    QString word;
    QString target; // the replacement, the substitute or the category path; empty for AddWord
};

// "SUBSTITUTE:", "CATEGORIZE:" and "ADD WORD:" at the very start name their kind; any other line is a
// replacement ("REPLACE: word -> replacement"). The two texts are split at the first " -> ", trimmed.
UnknownAction parseActionLine(const QString& line);
QString actionLine(const UnknownAction& action);

// The replacement upper-cased when the pattern is all capitals, else lower-cased; then its first letter
// takes the case of the pattern's first letter.
QString MatchCase(const QString& replacement, const QString& pattern);

// The substitution grid's rows sorted by their first column (case-blind, then by case), as Perform actions
// leaves them; an empty row, the grid's placeholder, goes last. The order of equal words is kept.
void sortSubstitutionRows(QList<QPair<QString, QString>>& rows);

struct WordReplacement {
    QString from;
    QString to;
};

// Every whole-word occurrence of each pair's word, case ignored, becomes its replacement re-cased after
// the occurrence (MatchCase); a pair that differs only in case writes the replacement as given. Pairs
// apply in order, each over the text as the earlier ones left it. The number of replacements.
int replaceWordsInText(QString& text, const QList<WordReplacement>& pairs);
// The same in a rich-text document: each replaced word keeps the format of its first letter.
int replaceWordsInDocument(QTextDocument& document, const QList<WordReplacement>& pairs);
// The same on RTF bytes: read, replaced, written back with its coded segments following the changes.
// Unchanged bytes (and 0) when nothing was replaced.
int replaceWordsInRtf(QByteArray& rtf, const QList<WordReplacement>& pairs);

struct ReplaceReport {
    int cases = 0; // cases visited
    int replacements = 0;
    bool stopped = false;
    QStringList failures; // "case n, variable: cause"
};
// ReplaceInTexts: every case of the project's table dm, every chosen document variable (textVariables, the
// project state's TextVariables), rich text or plain. progress gets the percentage done and answers false
// to stop.
ReplaceReport ReplaceInTexts(DataModule& dm, const QStringList& textVariables, const QList<WordReplacement>& pairs,
    const std::function<bool(int percent)>& progress = {});

} // namespace vx
