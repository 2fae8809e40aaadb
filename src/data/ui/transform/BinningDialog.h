// "Binning": a numeric variable turned into the numbers of its bins, with the bins' labels as value
// labels; the bin count, method, start, increment, boundary rule, each upper boundary and each label can
// be changed before applying.
#pragma once

#include "data/project/ProjectContext.h"
#include "data/transform/Binning.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;

namespace vx
{

class BinningDialog : public QDialog
{
    Q_OBJECT
    // The open project it reads and changes.
    ProjectContext project_;

public:
    explicit BinningDialog(const ProjectContext& project, QWidget* parent = nullptr);

    QRadioButton* isOverwrite;
    QRadioButton* isNew;
    QLineEdit* NewVarName;
    QSpinBox* seBins;
    QRadioButton* isEqualIntervals;
    QRadioButton* isEqualFrequencies;
    QLineEdit* edtStart;
    QLineEdit* edtInc;
    QRadioButton* rbIncludeBoundary;
    QRadioButton* rbExcludeBoundary;
    QPushButton* btnGenerate;
    QTableWidget* BinGrid;
    QLabel* lblWarning;
    QPushButton* OKBtn;

    // Reads the variable's values (filter off, natural order) and builds the bins; false when the
    // values are no numbers.
    bool load(const QString& variable);
    Binning* binning() const { return binning_.get(); }
    void RefreshButtons(bool structural);
    void btnGenerateClick();
    // The grid's edit of a cell (row from 0 = bin 0): an upper boundary or a label; false when refused.
    bool editCell(int row, int column, const QString& text);
    // OK: the destination, the restructuring and the pass. True when the bins were written.
    bool OKBtnClick();

public slots:
    void execute(const QString& variable, int tag, const QString& caption);

private:
    void fillControls();
    void updateWarning();

    QString variable_;
    QStringList valueTexts_;
    std::unique_ptr<Binning> binning_;
    bool updating_ = false;
    bool structureChanged_ = false;
};

} // namespace vx
