// The phrase window's "Options": the item selection criteria of its own analysis on the phrases
// (co-occurrence, crosstab and Tableau on phrases) and whether the phrases are also saved as a
// dictionary. Every control is bound to the program settings (section "Phrases").
#pragma once

#include <QDialog>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QRadioButton;
class QSpinBox;

namespace vx
{

class OptionStore;
struct ProjectState;

class PhraseOptionsDialog : public QDialog
{
    Q_OBJECT
public:
    // The statistics and their variable come from the project's independent variables; the choices are
    // kept in the settings store.
    PhraseOptionsDialog(const ProjectState& project, OptionStore& settings, QWidget* parent = nullptr);

    // The minimum-frequency rule: with "Keep a maximum of" ranked by a statistic, the items need a
    // frequency of 10 or more; raises the minimum and says so. Only while the dialog is shown.
    void AdjustMinFreq();
    // A statistic chosen as criterion shows the variable list, refilled from the independent variables.
    void MaxItemCriteriaChange();
    // The criteria list as the main window's (the statistics only with independent variables).
    void refreshCriteria();

    QCheckBox *ForceInclude, *ForceExclude, *ForceExclude2, *MaxItems, *SaveDict;
    QRadioButton *MinStatF, *MinStatR, *MinStatF2, *MinStatR2, *SaveType1, *SaveType2;
    QSpinBox *MinStat, *MinStat2, *MaxPct, *NMaxItem;
    QComboBox *MaxItemCriteria, *PredictingVar;

    // Every check box and radio button cleared (keyword retrieval of phrases); restore() puts them back.
    struct Choices {
        QList<bool> ticks;
    };
    Choices clearChoices();
    void restoreChoices(const Choices& choices);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QList<QAbstractButton*> choiceButtons() const;
    const ProjectState& project_;
    OptionStore& settings_;
    bool shown_ = false;
};

// The file does not exist yet, or the user agrees to overwrite it ("... already exists! Overwrite this
// file?").
bool ConfirmOverwrite(const QString& fileName);

} // namespace vx
