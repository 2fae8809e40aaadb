// The Apply page's dialogs: "File List" (the documents to classify), "Text Selection" (the text fields
// of an external data file) and "Save classification data" (the variables that store the results).
#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>

class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeView;

namespace vx
{

class VfpTable;
struct ProjectVariables;

class FileListDialog : public QDialog
{
    Q_OBJECT
public:
    explicit FileListDialog(QWidget* parent = nullptr);
    void setFiles(const QStringList& files);
    QStringList files() const;
    // Shows the files of the folder that the mask lets through and that are not chosen yet.
    void showFolder(const QString& folder);
    // The mask test: the upper-case extension followed by ";" occurs in the upper-case mask followed by
    // ";" ("*.*" lets every file with an extension through).
    static bool MaskShows(const QString& mask, const QString& fileName);
    void AddBtnClick();
    void RemoveBtnClick();
    void CheckButtons();

    QTreeView* Folders;
    QListWidget* ShellList;
    QComboBox* Mask;
    QListWidget* Chosen;
    QPushButton* AddBtn;
    QPushButton* RemoveBtn;
    QPushButton* OkBtn;

private:
    QFileSystemModel* model_;
    QString folder_;
};

class SelectTextDialog : public QDialog
{
    Q_OBJECT
public:
    // The table's string, memo and binary fields, without "R3C_N0" and picture variables (as the
    // project's variables describe them).
    SelectTextDialog(
        ProjectVariables& variables, VfpTable& table, const QStringList& chosen, QWidget* parent = nullptr);
    QStringList chosen() const;
    QListWidget* Fields;
    QPushButton* OkBtn;
};

// "Test database": the table whose records validate a learned model, its text field and its class field.
class TestDatabaseDialog : public QDialog
{
    Q_OBJECT
public:
    // preferredText: the document variables (the first present is preselected); preferredClass: the
    // variable to predict.
    TestDatabaseDialog(const QStringList& preferredText, const QString& preferredClass, QWidget* parent = nullptr);
    // The open dialog and then OpenFile; a cancel rejects the dialog.
    void OpenInclusionLClick();
    // Takes a ".qpj" package (its working files unpacked into folder as "MRWSplit.*") or a table; fills the
    // field lists. False with a message when it cannot be read.
    bool OpenFile(const QString& file, const QString& folder);
    void CheckButtons();
    QString tablePath() const { return table_; }
    QString textField() const;
    QString classField() const;

    // The open dialog (caption, filter); unset, the file dialog.
    std::function<QString(const QString&, const QString&)> chooseOpenFile;
    // Where the file dialog starts (the open project's data folder).
    QString openFolder;
    QString workFolder;
    QLineEdit* Filename;
    QPushButton* OpenInclusionL;
    QComboBox* TextList;
    QComboBox* ClassList;
    QPushButton* OkBtn;

private:
    QStringList preferredText_;
    QString preferredClass_;
    QString table_;
};

class SaveClassDialog : public QDialog
{
    Q_OBJECT
public:
    // variable: the variable to predict, which the prediction may not overwrite.
    SaveClassDialog(const QString& variable, QWidget* parent = nullptr);
    void CheckButtons();
    void OKBtnClick();
    // The names when the options are on (else empty).
    QString predictionName() const;
    QString scorePrefix() const;

    QCheckBox* SavePrediction;
    QLineEdit* VarName;
    QCheckBox* SaveScores;
    QLineEdit* VarPrefix;
    QPushButton* OkBtn;

private:
    QString variable_;
};

} // namespace vx
