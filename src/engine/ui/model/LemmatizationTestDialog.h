// The lemmatization test: the words the last run substituted ("Substituted Words") and the user's
// manual substitutions of the chosen lemmatization list ("Substitution Process"), with "Add
// Substitution" for one word.
#pragma once

#include <QDialog>

#include <functional>

class QLineEdit;
class QPagedPaintDevice;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace vx
{

class CategorizationModel;
class Session;
class StringGrid;

// "Add Substitution": original and replacement, upper case, no blanks.
class EnterExceptionDialog : public QDialog
{
    Q_OBJECT
public:
    explicit EnterExceptionDialog(QWidget* parent = nullptr);
    QLineEdit *FromS, *ToS;
    QPushButton* OkBtn;
};

class LemmatizationTestDialog : public QDialog
{
    Q_OBJECT
public:
    // transformations: the engine's lines "found=substitute=frequency" of the last run; the exception
    // file and the report come from the session.
    LemmatizationTestDialog(
        Session& session, CategorizationModel& model, const QString& transformations, QWidget* parent = nullptr);

    // Asks for one substitution (the word given upper-cased as original) and stores it; refreshes the
    // list when the dialog is open. Also usable without the dialog (list = null).
    static bool AddEntry(Session& session, const QString& word, LemmatizationTestDialog* list = nullptr);
    // Tests: answers "Add Substitution" (from and to in, false for Cancel).
    static std::function<bool(QString& from, QString& to)>& askSubstitution();

    void LoadList();
    void RefreshButtons();
    void DelExcBtnClick();
    void UndobtnClick();
    void keepInvariant();
    void substituteWith();
    void SaveCrossBtnClick();
    void findWord();
    // Prints on the printer the user picks, or on `device` (tests).
    void PrintCrossBtnClick(QPagedPaintDevice* device = nullptr);
    void appendTableToReport();
    // The header line and the selected rows (or every row), tab-separated, for the clipboard.
    QString TableText(bool selectedOnly) const;

    QString LexFilePath;
    QTabWidget* pages;
    StringGrid* Grid1;
    QListWidget* ExList;
    QPushButton *AddBtn, *DelExcBtn, *Undobtn;

private:
    Session& session_;
    QString currentWord() const;
    CategorizationModel& model_;
};

} // namespace vx
