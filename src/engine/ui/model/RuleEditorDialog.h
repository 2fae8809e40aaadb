// "Rule Editor": composes a proximity rule of the categorization dictionary from its fields, or
// loads a stored rule for editing. In add mode each "Add" stores the rule under the chosen category
// and clears the form; in edit mode "OK" leaves the composed rule in RuleText for the opener.
#pragma once

#include "engine/model/RuleText.h"

#include <QDialog>

#include <array>

class QComboBox;
class QGridLayout;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace vx
{

class CategorizationModel;
class CategoryChoiceTree;

class RuleEditorDialog : public QDialog
{
    Q_OBJECT
public:
    // focusedEntry: the main tree's focused entry (its category, or an item's category, is chosen).
    RuleEditorDialog(CategorizationModel& model, bool editMode, int focusedEntry = -1, QWidget* parent = nullptr);
    ~RuleEditorDialog() override;

    void NewRuleToForm(const QString& text);
    // "Add" and "OK": validates, composes RuleText and RuleCategoryPath and, in add mode, stores the
    // rule. False when a check failed (the editor stays open).
    bool AddBtnClick();
    void ClearForm();
    void CheckButtons();
    RuleFields fields() const;

    bool RuleEditMode;
    QString RuleText;
    QString RuleCategoryPath;
    QString LoadedRuleName;
    QStringList RuleNames;

    QLineEdit* NameStr;
    QComboBox* Target;
    std::array<QComboBox*, 4> Operator;
    std::array<QComboBox*, 4> Token;
    std::array<QComboBox*, 4> ConditionStr;
    std::array<QSpinBox*, 4> NbWords;
    QRadioButton* isMatchAll;
    QRadioButton* isMatchAny;
    QDoubleSpinBox* ToWeight;
    CategoryChoiceTree* ToStr;
    QPushButton *AddBtn, *CloseBtn, *OKBtn, *CancelBtn;

private:
    static QStringList categoryItemsOf(const CategorizationModel& model);
    QGridLayout* buildOperands(const QStringList& categoryItems);
    void buildChoices(int focusedEntry);
    void layOut(QGridLayout* grid);
    void connectControls();
    void applyTyping(QComboBox* box);
    std::array<QLabel*, 4> tokenLabels_ {};
    CategorizationModel& model_;
    bool checking_ = false;
};

} // namespace vx
