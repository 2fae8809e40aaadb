// The "Suggestions" page beside the Frequencies grid: the suggestion tree (headings with checkable
// leftover words), "Less"/"More", sorting, toggling a heading's words, and sending the checked words
// to the exclusion list or the categorization dictionary.
#pragma once

#include "mainwindow/WordSuggestions.h"

#include <QWidget>

class QAction;
class QMenu;
class QRadioButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vx
{

class CategorizationModel;
struct DropState;
class MainWindowLayout;
class Session;

class SuggestionPage : public QWidget
{
    Q_OBJECT
public:
    // The page over the session's lists and results and the model the dictionary pages edit; the words
    // it sends are noted in the drop state, and shown in the drop panel, the word grid and the tree of
    // the layout's widgets (made after the page).
    SuggestionPage(Session& session, CategorizationModel& model, DropState& dropState, const MainWindowLayout& ui,
        QWidget* parent = nullptr);

    // Rebuilds the tree for the words (joined by the character 31) unless they are those of the last
    // build.
    void ShowSuggestionsForWords(const QString& words);
    // The selection of the word grid: categories of the included list expand into their items.
    void showForGridSelection(const QStringList& selected);
    // Forgets the words of the last build, so that the next selection rebuilds.
    void clearLastWords() { lastWords_.clear(); }
    void clearTree();

    void SuggestPopupPopup();
    void SuggestTreeDblClick(QTreeWidgetItem* item);
    void sortAlphabetically();
    void sortByFrequency();
    void ToExclusionClick();
    void ToCategorizationClick();
    void KeywordInContextClick();

    QTreeWidget* tree() const { return SuggestTree; }
    QMenu* menu() const { return SuggestPopup; }
    QRadioButton* moreButton() const { return MoreBtn; }
    QRadioButton* lessButton() const { return LessBtn; }
    // The words of the checked children, from the last to the first.
    QStringList checkedWords() const;
    // The sources the suggestions come from besides the leftover list (not owned; they outlive the page).
    // Until the thesaurus subsystem hands its own, the built-in ones.
    void useSources(SuggestionSources& sources) { sources_ = &sources; }
    // The thesaurus list chose another item: the sources follow it and the next selection rebuilds.
    void thesaurusChosen(int item, const QString& name);

private:
    void fill(QList<SuggestionGroup> groups);
    void sortTree(bool byFrequency);

    Session& session_;
    CategorizationModel& model_;
    DropState& dropState_;
    const MainWindowLayout& ui_;
    SuggestionSources builtInSources_;
    SuggestionSources* sources_ = &builtInSources_;
    QTreeWidget* SuggestTree;
    QMenu* SuggestPopup;
    QAction *ToExclusion, *ToCategorization, *KeywordInContext, *Alphabetically1, *Byfrequency1;
    QToolButton* Suggestmenubtn;
    QRadioButton *LessBtn, *MoreBtn;
    QString lastWords_;
    QList<Suggestion> leftover_; // the leftover words and frequencies of the question being answered
    bool building_ = false;
    bool stop_ = false;
};

} // namespace vx
