// "Text Transformation": applies a preprocessing routine once and for good to the document variable
// chosen in the data window, into that variable or into a new one.
#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vx
{

class Session;

class TextTransformationDialog : public QDialog
{
    Q_OBJECT
public:
    // The documents are transformed in the session's project with its preprocessing routine.
    explicit TextTransformationDialog(Session& session, QWidget* parent = nullptr);

    QRadioButton* isOverwrite;
    QRadioButton* isNew;
    QLineEdit* NewVarName;
    QComboBox* APreprocessingList;
    QPushButton* EditPreprocessingBtn;
    QPushButton* OKBtn;

    // The routines offered (the main window's list); keeps the chosen one when it is still there.
    void setRoutines(const QStringList& routines);
    void setSourceVariable(const QString& name) { source_ = name; RefreshButtons(); }
    // "OK" while overwriting, or with a new name that differs from the source's.
    void RefreshButtons();
    // OK: prepares the routine, makes the new variable ("Invalid variable name" and the overwrite
    // question keep the dialog open or end it), transforms every case; closes unless the name was
    // refused.
    void OKBtnClick();

public slots:
    // The data window's "Transform Document..." for the variable selected in its structure grid.
    void execute(const QString& variable, int tag, const QString& caption);

private:
    Session& session_;
    QString source_;
};

} // namespace vx
