// "Find Duplicate Cases": the variables to match on, then an indicator variable (with an index and a
// filter on the result) or the deletion of duplicates after a review in "List of duplicate cases".
#pragma once

#include "data/project/ProjectContext.h"
#include "data/text/FieldText.h"
#include "data/ui/writers/SaveTableCommand.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace vx
{

class DataModule;
class DuplicateSearch;
class StringGrid;

// "List of duplicate cases": the groups of a search, one row a case; "Keep" spares a group.
class DuplicateListDialog : public QDialog
{
    Q_OBJECT
public:
    DuplicateListDialog(const ProjectContext& project, DuplicateSearch& search, const QStringList& variables,
        QWidget* parent = nullptr);

    StringGrid* DupGrid;
    QPushButton* KeepBtn;
    QPushButton* SaveBtn;
    QPushButton* PrintBtn;
    QPushButton* OKBtn;
    // Tests answer the save dialog (the program's otherwise).
    SaveTableChooser saveChooser;

    void fill();
    // "Keep" on the grid row (from 1): the row's group leaves the deletion and the grid.
    void keepRow(int row);
    // The rows as shown: the case numbers and the variables, without the hidden group column.
    QList<QStringList> visibleCells() const;

private:
    ProjectContext project_;
    DataModule& data_;
    DuplicateSearch& search_;
    QStringList variables_;
};

class FindDuplicatesDialog : public QDialog
{
    Q_OBJECT
    // The open project it reads and changes.
    ProjectContext project_;

public:
    // The documents are read as `reading` says (the session's, handed by the window that makes it).
    FindDuplicatesDialog(const ProjectContext& project, CaseReading reading, QWidget* parent = nullptr);
    ~FindDuplicatesDialog() override;

    QListWidget* VarList;
    QRadioButton* isActionDelete;
    QRadioButton* isActionVariable;
    QCheckBox* ReviewCbk;
    QLineEdit* VarName;
    QCheckBox* isIndex;
    QLineEdit* RecVarName;
    QCheckBox* ApplyFilterCbk;
    QRadioButton* PDCases;
    QRadioButton* DCases;
    QRadioButton* UPCases;
    QPushButton* OKBtn;

    void prepare();
    void refreshButtons();
    void setChecked(const QStringList& names);
    // OK: the search and its action. False keeps the dialog open.
    bool search();
    // Tests answer the review window: given the list dialog, return true for OK.
    std::function<bool(DuplicateListDialog&)> review;

public slots:
    void execute(const QString& variable, int tag, const QString& caption);

private:
    CaseReading reading_;
};

} // namespace vx
