// Words sent to the dictionaries from the document editor and the result windows: into the
// categorization dictionary through "Add Words / Categories", into the exclusion list through "Add new
// words". One implementation for every window that offers "To Categorization dictionary..." and
// "To Exclusion list...".
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace vx
{

class CategorizationModel;
class DictionaryTreePanel;
struct NeighbourServices;
class Session;

// A word as the dictionaries hold it: blanks trimmed, inner blanks "_", folded to upper case unless
// the analysis is case sensitive.
QString DictionaryWordForm(const QString& word, bool caseSensitive);

// "To Categorization dictionary...": the words (one per line) are proposed in "Add Words / Categories"
// with the category the tree has in focus; on OK the dialog's lines go into the main window's
// categorization dictionary under the chosen category (*category: its path, "" for the top) and the
// dictionaries are marked changed. The number of words added; 0 when cancelled or no main window.
// *accepted: whether the dialog was left with OK and words (which may all have been there already).
int AddWordsToCategorization(
    QWidget* parent, const QString& words, QString* category = nullptr, bool* accepted = nullptr);
// The same into the model given, whose tree panel (nullptr: none) proposes the category and shows the words.
int AddWordsToCategorization(CategorizationModel& model, DictionaryTreePanel* panel, QWidget* parent,
    const QString& words, QString* category = nullptr, bool* accepted = nullptr);
// "To Exclusion list...": the words in "Add new words"; on OK each goes into the exclusion list,
// which, like the dictionaries, is marked changed. The number added. The words take the session's
// case rule and go into its exclusion list.
// The engine and the main window's exclusion list come with the services given.
int AddWordsToExclusionList(Session& session, const NeighbourServices& services, QWidget* parent, const QString& words);

// Tests answer the two dialogs: they get the proposed words (and the categories offered, with the
// proposed target in category) and change them; false cancels.
using AddWordsAsk = std::function<bool(QString& words, QString& category, const QStringList& categories)>;
using ExclusionAsk = std::function<bool(QString& words)>;
void setDictionaryAddAnswers(AddWordsAsk categorization, ExclusionAsk exclusion);

} // namespace vx
