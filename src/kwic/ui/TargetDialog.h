// The "Target value" dialog: the user picks an independent variable and one of its values; the KWIC
// outline then shows, for every item, the share of its contexts in cases with that value, corrected for
// how common the value is among the analysed cases.
#pragma once

#include <QDialog>

class QComboBox;

namespace vx
{

class KwicTable;
class Session;

class TargetDialog : public QDialog
{
    Q_OBJECT
public:
    // The variables, their values and the base rates come from the session's project and last run.
    explicit TargetDialog(Session& session, QWidget* parent = nullptr);
    ~TargetDialog() override;

    QComboBox* VarList = nullptr;
    QComboBox* ValueList = nullptr;

    QString TargetVariable;
    int TargetColumn = 0;
    QString TargetValue;
    double TargetBaseRate = 0; // percent of the analysed cases

    // Refills the variables (the independent variables, none selected, the previous one selected again
    // when still listed) for the rows of this table.
    void prepare(const KwicTable* table);
    // TargetColumn: the last grid column from 3 on whose header is TargetVariable; 0 and no variable when none.
    void GetTargetPosition();
    void VarListChange();
    void ValueListChange();
    // OK: the chosen variable and value become the target. Cancel clears it.
    void OkBtnClick();
    void CancelBtnClick();
    void clearTarget();
    // The share x of an item's rows in target cases, corrected for the base rate; NaN when undefined.
    double CorrectProportion(double x) const;

private:
    Session& session_;
    const KwicTable* table_ = nullptr;
};

} // namespace vx
