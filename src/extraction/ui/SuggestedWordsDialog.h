// The "Suggested words" dialog: for every word entry of the categorization dictionary, the spell
// checker's words with the same beginning ("Inflected forms") and the entry's synonyms from the chosen
// thesaurus, scored by how many entries of the category gave them ("Synonyms"). The user ticks words and
// adds them under their category. The search itself is FindSuggestions (lexicon/SuggestedWords.h).
#pragma once

#include "extraction/lexicon/SuggestedWords.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QMenu;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace vx
{

class MainWindowPort;
class OptionStore;
class Session;

// What the dialog asks of the program; the main window fills it (installSuggestedWords), tests their own.
struct SuggestedWordsHost {
    std::function<QList<DictionaryTreeRow>()> dictionaryRows; // the dictionary tree in order
    // The dictionary holds the word, exactly or through a wildcard entry (prepared for each search).
    std::function<std::function<bool(const QString&)>()> compileDictionary;
    std::function<QStringList(const QString& stem)> prefixWords; // in capitals
    std::function<int()> thesaurusItem; // 0 none, 1 English, 2 and above a package
    std::function<bool()> englishThsExists;
    // The thesaurus list of a word for the chosen thesaurus; false when it cannot be opened.
    std::function<bool(std::function<QStringList(const QString&)>& synonyms)> openThesaurus;
    std::function<QHash<QString, double>()> leftover;
    std::function<QString(const QString&)> caseFold;
    // Adds the word under the category path; false when refused.
    std::function<bool(const QString& word, const QString& categoryPath)> addWord;
    std::function<void()> afterAdding; // the level limit and the tree shown again
    std::function<void(bool running)> searching; // the main window's Recount buttons and status text
    // "View definition" of the main window.
    std::function<bool()> viewDefinition;
    std::function<void(bool)> setViewDefinition;
    std::function<void(const QString& word)> showDefinition;
    std::function<void(const QString& categoryPath)> showCategory;
    std::function<void(const QString& word)> showContexts; // "Keyword-In-Context"; unset: disabled
    std::function<bool()> noThesaurus; // the main window's "Disable Thesaurus"
};

class SuggestedWordsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit SuggestedWordsDialog(QWidget* parent = nullptr);

    SuggestedWordsHost host;

    // `FindSuggestions`: fills both trees and shows the dialog.
    void FindSuggestions();
    // `AddBtnClick`: the ticked words of both pages under their categories.
    void AddBtnClick();
    void RefreshBtnClick();
    void StopBtnClick() { stop_ = true; }
    // " Show existing words only"
    void isWordExistsClick();
    // Header clicks: column 0 word, then Score (synonyms page) and Frequency.
    void sortTree(QTreeWidget* tree, int column);
    // Shows the Definitions window (or the category's description) for the active page's selected row.
    void lookAtSelectedRow();

    QTabWidget* notebook() const { return Notebook; }
    QTreeWidget* synonymTree() const { return Suggestions; }
    QTreeWidget* inflectedTree() const { return Suggestions2; }
    QCheckBox* existingWordsOnly() const { return isWordExists; }
    QPushButton* addButton(bool synonymsPage) const { return synonymsPage ? AddBtn2 : AddBtn; }
    QPushButton* refreshButton(bool synonymsPage) const { return synonymsPage ? RefreshBtn2 : RefreshBtn; }
    QPushButton* stopButton(bool synonymsPage) const { return synonymsPage ? StopBtn2 : StopBtn; }
    QMenu* popupMenu() const { return PopupMenu; }
    int tickedCount(bool synonymsPage) const { return synonymsPage ? synonymTicked_ : inflectedTicked_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* makePage(QTreeWidget*& tree, const QStringList& columns, QPushButton*& add, QPushButton*& close,
        QPushButton*& refresh, QPushButton*& stop, const QString& stopText);
    void fill(QTreeWidget* tree, const QList<SuggestedCategory>& categories, bool withScore);
    void itemChanged(QTreeWidgetItem* item, bool synonymsPage);
    void recount();
    void setSearching(bool on);
    QTreeWidget* activeTree() const;
    void updatePopupMenu();

    QTabWidget* Notebook;
    QTreeWidget *Suggestions, *Suggestions2;
    QPushButton *AddBtn2, *OkBtn2, *RefreshBtn2, *StopBtn2;
    QPushButton *AddBtn, *OKBtn, *RefreshBtn, *StopBtn;
    QCheckBox* isWordExists;
    QMenu* PopupMenu;
    QAction *Keywordincontext1, *ViewDef;
    int synonymTicked_ = 0, inflectedTicked_ = 0;
    bool stop_ = false;
    bool filling_ = false;
    bool leftoverKnown_ = false;
};

// The program's dialog ("SuggestDlg"), created on first use with the main window's host; nullptr without
// a main window.
SuggestedWordsDialog* suggestedWordsDialog();
// "&Basic..." of the dictionary's Suggest menu: opens the dialog.
void openSuggestedWords(MainWindowPort& main, Session& session, OptionStore& settings);

} // namespace vx
