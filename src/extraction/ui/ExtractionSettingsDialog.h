// "Extraction Settings": the one home of the options of topic, phrase, named-entity and misspelling
// extraction, four pages whose controls are bound to the program settings (the keys of the settings
// file live in the main window's key table). The tools read the values when they run
// (currentExtractionSettings), so a change takes effect at the next run.
#pragma once

#include "extraction/ExtractionSettings.h"

#include <QDialog>
#include <QSpinBox>

#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace vx
{

class OptionStore;
class Session;

// The values as the controls (or, before the dialog exists, the program settings) hold them in the
// settings store.
ExtractionSettings currentExtractionSettings(const OptionStore& settings);
// The threshold of the chosen "Default confidence level:" (0.16 for "Moderate").
double currentTopicConfidenceThreshold(const OptionStore& settings);

// A spin edit whose arrows and typed values stay within a bound given by another control.
class BoundSpinBox : public QSpinBox
{
    Q_OBJECT
public:
    using QSpinBox::QSpinBox;
    std::function<int()> lowBound, highBound;
    void stepBy(int steps) override;
    int clamped(int value) const;
};

class ExtractionSettingsDialog : public QDialog
{
    Q_OBJECT
public:
    enum Page { TopicsPage = 0, PhrasesPage = 1, EntitiesPage = 2, MisspellingsPage = 3 };

    // The seed is drawn from the session's sampling generator; "Remove items in categorization
    // dictionary" is enabled while its categorization is active; the spelling dictionaries shown are
    // those of the settings store.
    ExtractionSettingsDialog(Session& session, OptionStore& settings, QWidget* parent = nullptr);
    // Shows the dialog modally on the page of the window that asks.
    void showOnPage(Page page);

    QTabWidget* pages() const { return pages_; }
    QPushButton* dictionaryText() const { return dictText_; }
    void RefreshButtons();
    void ShowDictName();
    void GenerateSeedBtnClick();
    void pickSpellingDictionaries();

    // What the dialog asks of later windows; each is a no-op until its creator installs it.
    // "&Dictionary:" clicked: the spelling dictionary chooser.
    std::function<void(QWidget* parent)> chooseSpellingDictionaries;
    // "Batch Replacements Settings": the "Automatic Replacements" dialog.
    std::function<void(QWidget* parent)> showAutomaticReplacements;

signals:
    // "Min words:" changed: rows with fewer words leave the phrase grid.
    void minWordsChanged(int minWords);
    // "Max words:" or "Maximum number of phrases:" changed: rows with more words than the maximum leave.
    void maxWordsChanged(int maxWords);
    // "Min total frequency:" changed: named entities less frequent leave their grid.
    void entityMinimumChanged(int minimum);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // RefreshButtons without filling an empty seed field.
    void refreshControls();
    void buildTopicsPage(QWidget* page);
    void buildPhrasesPage(QWidget* page);
    void buildEntitiesPage(QWidget* page);
    void buildMisspellingsPage(QWidget* page);

    Session& session_;
    OptionStore& settings_;
    QTabWidget* pages_;
    QRadioButton *isNNMF_, *isFA_, *isRandomSeed_, *isFixedSeed_;
    QLabel* seedLabel_;
    QLineEdit* seedValue_;
    QPushButton* generateSeed_;
    QCheckBox *isPruning_, *isTopicEnrichment_, *isTopicMisspellings_, *isTopicWeights_, *isFastTopics_,
        *isShortTopicNames_, *removeInCat_;
    QDoubleSpinBox* minWeight_;
    BoundSpinBox *minWords_, *maxWords_;
    QSpinBox *maxPhrases_, *entityMin_;
    QPushButton* dictText_ = nullptr;
    QLabel* dictLabel_ = nullptr;
};

} // namespace vx
