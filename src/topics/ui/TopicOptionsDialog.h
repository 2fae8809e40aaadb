// "Topic Modeling Options": the kind of factoring and its communality choices. Kept for the whole process;
// its button in the topic window stays hidden.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;

namespace vx
{

class TopicOptionsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TopicOptionsDialog(QWidget* parent = nullptr);
    // The communality label, list and Heywood box are enabled exactly with "Principal Axis".
    void RefreshButtons();

    QComboBox* typeOfAnalysis() const { return type_; }
    QComboBox* commEstimate() const { return communality_; }
    QCheckBox* heywood() const { return heywood_; }
    QLabel* communalityLabel() const { return communalityLabel_; }

private:
    QComboBox* type_;
    QComboBox* communality_;
    QCheckBox* heywood_;
    QLabel* communalityLabel_;
};

} // namespace vx
