// The Apply page's dialogs: "File List" (the documents to classify), "Text Selection" (the text fields
// of an external data file) and "Save classification data" (the variables that store the results).
#pragma once

#include <QDialog>
#include <QStringList>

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
    // The table's string, memo and binary fields, without "R3C_N0" and picture variables.
    SelectTextDialog(VfpTable& table, const QStringList& chosen, QWidget* parent = nullptr);
    QStringList chosen() const;
    QListWidget* Fields;
    QPushButton* OkBtn;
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
