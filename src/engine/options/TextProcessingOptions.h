// The text-processing options that every analysis reads: preprocessing, character recognition, the
// text and cases to include, the dictionary switches and the selection of the word lists. A plain
// class: the main window's controls bind to it, and the run can be tested without a window.
#pragma once

#include "engine/options/WordListChoice.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace vx
{

// A three-state check box ("Add words with:" is greyed while categorization is off).
enum class CheckState { Unchecked, Checked, Greyed };

// What the option handlers tell the rest of the program. The main window installs its own; without a
// window each is left out.
struct OptionNotifications {
    // The results of the last run are stale (the main window's SimplyReActivate).
    std::function<void()> simplyReActivate;
    // A dictionary or dictionary option changed (the main window offers the recount; nothing without it).
    std::function<void()> markDictionaryChanged;
    // The lemmatizer's working copy must be dropped (DeleteLemmatizerTemp of the engine session).
    std::function<void()> deleteLemmatizerTemp;
    // A warning the user reads: a choice the handler undid or raised (two processes that cannot go
    // together, a minimum frequency set to 10), a character already in the other list.
    std::function<void(const QString& text)> warn;
    // The drop panel's category list must be rebuilt.
    std::function<void()> dropPanelStale;
    // The keyword-in-context window re-marks bracketed text.
    std::function<void()> adjustKwicMemo;
    // True while the Postprocessing page of the dictionary notebook is shown.
    std::function<bool()> postprocessingPageShown;
};

class TextProcessingOptions
{
public:
    TextProcessingOptions();

    // The twenty stemmer names the list holds until the engine supplies its own.
    static QStringList defaultStemmerNames();
    // Items of MaxItemCriteria before the association statistics are added.
    static QStringList baseMaxItemCriteria();

    // ---- Preprocessing page, "Processes:"
    bool PreprocessingActive = false;
    QString PreprocessingList; // the chosen routine's name
    QStringList PreprocessingItems; // the routines offered
    bool StemmingActive = false;
    QStringList StemmingLanguages; // items of StemmingLanguage
    int StemmingLanguage = -1; // item index; -1 shows no item
    bool LemmatizationActive = false;
    bool LemmatizationEnabled = true;
    QStringList LemmatizationItems; // sorted names of the ".lem" lists
    QString LemmatizationList; // the shown text

    // ---- "Character recognition:"
    QString WordCharacters; // characters accepted anywhere in a word
    QString EmbeddedCharacters; // characters accepted inside words
    bool CaseSensitive = false;
    bool ProcessNumeric = false;

    // ---- "Text to include:"
    bool InBraces = false;
    bool InBracket = false;
    bool IgnoreBracket = false;
    bool RemoveDuplicates = false;
    bool isDuplicateDocuments = false; // its twin isDuplicateParagraphs is the other choice
    bool isStripping = false;
    int StripNbWords = 500;
    bool StripToParagraph = true;
    bool StripToParagraphEnabled = false;
    bool isConvertEmojis = false;

    // ---- "Case processing:"
    QStringList WeightVarItems; // item 0 stands for no weighting
    int WeightVarList = -1;
    bool NewIncludeMissing = false;
    bool SampleOnly = false;
    int SkipSize = 5;

    // ---- Languages tab
    QString LangList = QStringLiteral("English");
    QStringList DictionaryList; // the spelling dictionaries that are checked
    QStringList ThesaurusItems;
    int ThesaurusList = 1;
    bool ConfirmAdd = true;
    bool IgnoreNumbers = true;
    bool IgnoreUppercase = false;
    bool isWorkOnDisk = true;
    bool NoThesaurus = false;

    // ---- Dictionary pages
    bool SubstitutionActive = false;
    bool ExclusionActive = false;
    bool CategorizationActive = true;
    bool Overlap = false;
    bool isShowWarnings = false;
    int AsShown = 0; // 0 "Up to level", 1 "As shown"
    int IncludeLevel = 1;
    int IncludeLevelMax = 4;
    bool IncludeLevelVisible = true;
    bool CatOnly = false;
    bool Collapse = false;
    QString CategorizationList; // the current model file

    // ---- Postprocessing page
    bool MaxItems = true;
    int NMaxItem = 300;
    QStringList MaxItemCriteriaItems;
    int MaxItemCriteria = 0;
    QString PredictingVar;
    QStringList PredictingVarItems;
    CheckState ForceInclude = CheckState::Unchecked;
    // The state "Add words with:" had before categorization was switched off.
    CheckState ForceIncludeBeforeGrey = CheckState::Checked;
    bool MinStatF = true; // its twin MinStatR is the other choice
    int MinStat = 30;
    bool ForceExclude = false;
    bool MinStatF2 = true; // its twin MinStatR2
    int MinStat2 = 30;
    bool ExcludeCName = true;
    bool ForceExclude2 = false;
    int MaxPct = 30;
    bool LeaveZero = false;
    bool isFromDisk = true;

    // ---- Frequencies page
    WordListChoice ShowLst = WordListChoice::Included;
    int SortWordList = 1;

    // ---- Shared copies and flags kept beside the options
    bool caseInsensitive() const { return !CaseSensitive; }
    bool lemmatizationSwitch = false;
    bool preprocessingSwitch = false;
    int thesaurusKind = 1; // 1 English, 2 another thesaurus
    // The model changed flag: the options are saved in the categorization model.
    bool modelChanged = false;
    // While a model is loading the change handlers do nothing.
    bool modelLoading = false;

    OptionNotifications notify;

    // ---- Derived values
    bool isDuplicateParagraphs() const { return !isDuplicateDocuments; }
    bool MinStatR() const { return !MinStatF; }
    bool MinStatR2() const { return !MinStatF2; }
    QString stemmingLanguageText() const;
    // The weighting variable's name; empty without weighting (item 0 or no item).
    QString weightVariable() const;
    // The weighting list made again from the variables as they are now ("None" first): the variable chosen
    // stays chosen, under its new name when it was renamed (its place in the list is the same); one deleted
    // leaves no weighting.
    void followWeightVariables(const QStringList& items);
    bool forceIncludeOn() const { return ForceInclude != CheckState::Unchecked; }

    // ---- Setting values within the controls' ranges
    void setStripNbWords(int value);
    void setSkipSize(int value);
    void setNMaxItem(int value);
    void setMinStat(int value);
    void setMinStat2(int value);
    void setMaxPct(int value);
    void setIncludeLevel(int value);
    // Selects the stemmer of that name; false (and no item) when the list lacks it.
    bool setStemmingLanguage(const QString& name);

    // ---- Change handlers (each does what the control's handler does)
    void ChangeDict();
    void CheckSettings();
    void CheckProcessingCombination();
    void LemmatizationActiveClick();
    void LemmatizationListChange();
    void CaseSensitiveClick();
    void InBracketClick();
    void IgnoreBracketClick();
    void WeightVarListChange();
    void OldIncludeMissingClick();
    void modelOnlyChange(); // DictionaryListClickCheck, IgnoreNumbersClick, IgnoreUppercaseClick, ConfirmAddClick
    void IncludeLevelChange();
    // treeDepth: the deepest entry's level counted from 0 at the top, -1 for an empty tree.
    void AdjustIncludeLevelRange(int deepestLevel);
    void ForceIncludeClick();
    // The Categorization sheet's "Active": the results are stale, "Add words with:" is greyed while
    // categorization is off and gets back the state it had when it comes on; the model changed flag is set
    // (the option is kept in the model).
    void CategorizationActiveClick();
    void MaxItemCriteriaChange(const QStringList& independentVariables);
    void AdjustMinFreq();
    // A key typed into WordCharacters (other = false) or EmbeddedCharacters (other = true): returns the
    // character to insert, or a null QChar when the key is dropped.
    QChar ValidChar2KeyPress(QChar key);
    QChar ValidChar3KeyPress(QChar key);
    // The stemmer offered at start: the first language named "Porter" (else the seventh, else the first);
    // with no language to offer, stemming goes off.
    void ForceEnglishStemmer();

    // ---- Lists
    // Fills LemmatizationItems from the ".lem" files of the folders, in that order.
    void FillLemmatizationList(const QStringList& folders);
    // "<none>", "English", then the thesauri (names without extension); shows "English".
    void FillThesaurusList(const QStringList& thesaurusNames);

    // ---- Resetting
    // The values ResetDictionaryPage sets.
    void ResetDictionaryPage();
    // The options ClearDictionariesAndOptions unchecks.
    void ClearOptions();

    // ---- The settings string that fingerprints the options for norm and frequency files.
    QString GetSettingString(double totalTokens, const QString& modelFileName, const QString& versionStr) const;

    // ---- Option lines of the categorization model: "[OPTIONS]" and the extended lines.
    QStringList modelOptionLines() const;
    QStringList extendedOptionLines() const;
    void applyModelOptionLines(const QStringList& lines);
    void applyExtendedOptionLines(const QStringList& lines);

private:
    void call(const std::function<void()>& f) const
    {
        if (f)
            f();
    }
    void warn(const QString& text) const
    {
        if (notify.warn)
            notify.warn(text);
    }
    void simplyReActivate();
    QChar validCharKeyPress(QChar key, const QString& otherField);
};

} // namespace vx
