// "Filter phrases": the text the phrase grid's rows must contain, made for each use of the filter.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace vx
{

class PhraseFilterDialog : public QDialog
{
    Q_OBJECT
public:
    explicit PhraseFilterDialog(QWidget* parent = nullptr);

    QCheckBox* FilterSTR;
    QLineEdit* StrInPhrase; // what is typed turns into upper case
    QCheckBox* iswholeword;
    // The class filter belongs to grids with a class column; the phrase grid has none.
    QCheckBox* FilterClass;
    QComboBox* ClassList;
    QPushButton* OKBtn;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace vx
