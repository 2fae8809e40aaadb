// "Selection criteria": all, none, or the N features with the highest value of a statistic, optionally
// balanced across the classes ("Optimization").
#pragma once

#include "classification/FeatureSelection.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QRadioButton;
class QSpinBox;

namespace vx
{

class SelectFeaturesDialog : public QDialog
{
    Q_OBJECT
public:
    explicit SelectFeaturesDialog(QWidget* parent = nullptr);

    // The criteria as the controls hold them (the statistics base is the window's).
    FeatureSelectionCriteria criteria(StatBase base) const;
    void setCriteria(const FeatureSelectionCriteria& criteria);
    void setMaximum(int features);
    void CheckButtons();

    QRadioButton* AllBtn;
    QRadioButton* SelectRadio;
    QRadioButton* NoneBtn;
    QSpinBox* NBFeatures;
    QComboBox* OnStat;
    QCheckBox* isCycle2; // "Optimization"
    // Read by the selection but not shown: "Cycle through classes", the second "Optimization" and its
    // contrast percentage (the experiments set them).
    bool isCycle = false;
    bool isOptimize = false;
    int ContrastPCT = 10;
};

} // namespace vx
