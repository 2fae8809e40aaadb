// The dialogs of the two appends and the export command of the data window: "Table" (the key choice of
// "From a data file..."), "Append variables" (the key choice and the variables of "Append from a
// file...") and the Export button's save dialog. Each command asks for its file, shows its dialog and
// hands the work to TableAppend / ProjectExport.
#pragma once

#include "data/exchange/TableAppend.h"
#include "data/project/ProjectContext.h"

#include <QDialog>

#include <functional>

class QListWidget;
class QPushButton;
class QRadioButton;
class QGroupBox;
class QLabel;

namespace vx
{

// Two lists, "&Common variables:" and "&Key variables:", and one button that moves the selection: ">"
// after a click in the first list, "<" after a click in the second.
class KeyLists : public QWidget
{
    Q_OBJECT
public:
    explicit KeyLists(QWidget* parent = nullptr);
    QLabel* SrcLabel;
    QListWidget* CommonList;
    QPushButton* IncludeBtn;
    QLabel* DstLabel;
    QListWidget* KeyList;

    void fill(const QStringList& common, const QStringList& keys);
    QStringList keys() const;
    void IncludeBtnClick();
    void commonListPressed();
    void keyListPressed();

signals:
    void changed();
};

// "Table": which cases of the other file are appended.
class AppendCasesDialog : public QDialog
{
    Q_OBJECT
    // The open project it reads and changes.
    ProjectContext project_;

public:
    explicit AppendCasesDialog(const ProjectContext& project, QWidget* parent = nullptr);
    QGroupBox* KeyBox;
    KeyLists* Keys;
    QRadioButton* isAllCases;
    QRadioButton* isNewCases;
    QPushButton* OKBtn;

    void setChoice(const CaseAppendChoice& choice);
    void readChoice(CaseAppendChoice& choice) const;
    void RefreshButtons();

    // The command: asks for the file (or takes the monitored one), then appends.
    static CaseAppendResult AppendFile(const ProjectContext& project, QWidget* parent, const QString& file);

public slots:
    void execute(const QString& variable, int tag, const QString& caption);
};

// "Append variables": the keys, and the variables to add through "Select variables".
class AppendVariablesDialog : public QDialog
{
    Q_OBJECT
    // The open project it reads and changes.
    ProjectContext project_;

public:
    explicit AppendVariablesDialog(const ProjectContext& project, QWidget* parent = nullptr);
    KeyLists* Keys;
    QPushButton* SelectBtn; // "&Select"
    QPushButton* OKBtn;

    void setChoice(const VariableAppendChoice& choice);
    void readChoice(VariableAppendChoice& choice) const;
    // OK with no key beeps and keeps the dialog open.
    void OKBtnClick();
    void selectVariables();

public slots:
    void execute(const QString& variable, int tag, const QString& caption);

private:
    QStringList toAdd_;
    QStringList setAside_;
};

// The Export button.
class ExportCommandWindow : public QObject
{
    Q_OBJECT
    // The open project it reads and changes.
    ProjectContext project_;

public:
    explicit ExportCommandWindow(const ProjectContext& project, QWidget* parent = nullptr);

public slots:
    void execute(const QString& variable, int tag, const QString& caption);

private:
    QWidget* parent_;
};

// The open dialogs' filters of the two appends.
QString appendCasesFilter();
QString appendVariablesFilter();

} // namespace vx
