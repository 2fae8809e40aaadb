// The "Misspellings && Unknowns" page of the main window: the misspelling search's results (corrections
// that are dictionary items in a tree under their categories, the others in a grid) and the queue of
// actions that Perform actions carries out.
#pragma once

#include "extraction/MisspellingSearch.h"
#include "mainwindow/DockableWindow.h"

#include <functional>

class QListWidget;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace vx
{

class CategorizationModel;
class SpellChecker;
class StringGrid;

// The program's spell checker configured from the main window's options (the ticked dictionaries and
// the two check boxes); a missing dictionary shows the notice naming its Debian package.
SpellChecker& ConfiguredSpellChecker();
// The notice text for a missing dictionary file.
QString dictionaryNotFoundText(const QString& name);

class UnknownWordsWindow : public DockableWindow
{
    Q_OBJECT
public:
    explicit UnknownWordsWindow(QWidget* mainWindow = nullptr);

    // "Search".
    void SuggestBtnClick();
    // The command buttons: they queue actions for the checked tree words or the selected grid rows.
    void ToSpellBtnClick();
    void ReplaceInTextBtnClick();
    void ToSubstitutionBtnClick();
    void CategorizeBtnClick();
    void RemoveActionBtnClick();
    // "Perform actions"; false when the automatic replacement list could not be written.
    bool ApplyChangesBtnClick();
    void Keywordincontext2Click();
    void SavePhrasesBtnClick();
    void CheckButtons();

    QTreeWidget* tree() const { return tree_; }
    StringGrid* grid() const { return grid_; }
    QListWidget* actionList() const { return actions_; }
    QTabWidget* notebook() const { return notebook_; }
    QPushButton* button(const QString& objectName) const;

    // Where the search reads the last run and the dictionary from (the main window's by default).
    std::function<CategorizationModel*()> model;
    std::function<QList<LeftoverWord>()> leftoverWords;
    std::function<bool(const QString&)> isIncluded;

private:
    struct ChosenWord {
        QString word;
        QString correction; // empty unless its correction node is checked
        QString categoryPath;
    };
    QList<ChosenWord> chosenTreeWords() const;
    void removeTreeWord(QTreeWidgetItem* wordNode);
    QList<int> chosenGridRows() const;
    void deleteGridRows(QList<int> rows);
    void queue(const QStringList& lines);
    // Replace in text and Add to Substitution: the line of each word with its chosen correction.
    void queueCorrected(const std::function<QString(const QString& word, const QString& correction)>& line);
    void fillResults(const MisspellingResult& result, const QList<LeftoverWord>& leftover, int minFrequency,
        const QStringList& phraseWords);
    double frequencyOf(const QString& word) const;

    QWidget* mainWindow_;
    QTreeWidget* tree_;
    StringGrid* grid_;
    QListWidget* actions_;
    QTabWidget* notebook_;
    bool priorOffered_ = false;
    bool running_ = false;
};

} // namespace vx
