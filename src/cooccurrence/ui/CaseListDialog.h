// "List of cases": the documents of chosen cases of a case clustering, one page per case, each page holding
// the case's document variables one after the other; the page shown can be saved as an RTF document.
#pragma once

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

class QPushButton;
class QTabWidget;
class QTextEdit;

namespace vx
{

class Session;
class CheckListEdit;

// The cases named in the text (labels between characters 31) that the case descriptions hold, in the order
// of the text, each with its case number; labels that no case carries are left out.
QList<QPair<QString, qint64>> CasesOfLabels(
    const QString& text, const QList<QPair<QString, int>>& caseDescriptions);

class CaseListDialog : public QDialog
{
    Q_OBJECT
public:
    // What the window reads of the project and writes to its reports goes through the session.
    explicit CaseListDialog(Session& session, QWidget* parent = nullptr);
    ~CaseListDialog() override;

    CheckListEdit* VarList = nullptr; // "Add variables:"
    QTabWidget* documentTabs = nullptr;
    QPushButton* SaveBtn = nullptr; // "Save selected text"
    QPushButton* CloseBtn = nullptr;

    // The variable list filled, the cases of the text shown, and the dialog shown modally (through
    // execDialog when set).
    void RetrieveCases(const QString& text, const QList<QPair<QString, int>>& caseDescriptions);
    // One page per case with the case's documents.
    void ShowCases(const QList<QPair<QString, qint64>>& cases);
    // The view of a page.
    QTextEdit* view(int page) const;
    // The page shown written to an RTF file (the file name asked through askFileName). False when nothing
    // was written.
    bool SaveClick();

    std::function<int(QDialog&)> execDialog;
    std::function<QString()> askFileName;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Session& session_;
    void fillVariables();
};

} // namespace vx
