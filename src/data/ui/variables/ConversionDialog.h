// The conversion dialogs of the data window's Transform menu: "Variable Transformation" (numbers, nominal
// codes, strings, documents and dates, by code), "String to Numeric", "String to Date", "Document to
// String" and "Extract Document". Each works on the variable selected in the structure list and stores
// in place or into a new variable (DestinationBox).
#pragma once

#include "data/project/ProjectContext.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace vx
{

class DestinationBox;

class TransformVariableDialog : public QDialog
{
    Q_OBJECT
    // The open project it reads and changes.
    ProjectContext project_;

public:
    explicit TransformVariableDialog(const ProjectContext& project, QWidget* parent = nullptr);

    DestinationBox* Destination;
    QCheckBox* isTruncate; // "Truncate values (default is rounding)"
    QCheckBox* OrderValues; // "Order string values"
    QPushButton* OKBtn;

    // Prepares the dialog for the variable and code (without showing it).
    void prepare(const QString& variable, int code);
    // OK: the destination rules, then the conversion; a refused name keeps the dialog open.
    void OKBtnClick();

public slots:
    void execute(const QString& variable, int tag, const QString& caption);

private:
    void CheckButtons();
    QString source_;
    int code_ = 0;
};

class StringToNumericDialog : public QDialog
{
    Q_OBJECT
    // The open project it reads and changes.
    ProjectContext project_;

public:
    explicit StringToNumericDialog(const ProjectContext& project, QWidget* parent = nullptr);

    DestinationBox* Destination;
    QRadioButton* rbInteger;
    QRadioButton* rbFloating;
    QLineEdit* IgnoredChars;
    QComboBox* Thousands; // Space, Comma, Any
    QComboBox* Decimal; // Point, Comma, Any
    QPushButton* OKBtn;

    void prepare(const QString& variable);
    void OKBtnClick();

public slots:
    void execute(const QString& variable, int tag, const QString& caption);

private:
    void CheckButtons();
    QString source_;
};

class StringToDateDialog : public QDialog
{
    Q_OBJECT
    // The open project it reads and changes.
    ProjectContext project_;

public:
    explicit StringToDateDialog(const ProjectContext& project, QWidget* parent = nullptr);

    DestinationBox* Destination;
    QRadioButton* isMDY;
    QRadioButton* isDMY;
    QRadioButton* isYMD;
    QPushButton* OKBtn;

    // tag 0 String to Date, 1 with time, 100 Nominal to Date, 101 with time.
    void prepare(const QString& variable, int tag);
    void OKBtnClick();

public slots:
    void execute(const QString& variable, int tag, const QString& caption);

private:
    void CheckButtons();
    QString source_;
    bool withTime_ = false;
};

class DocumentToStringDialog : public QDialog
{
    Q_OBJECT
    // The open project it reads and changes.
    ProjectContext project_;

public:
    explicit DocumentToStringDialog(const ProjectContext& project, QWidget* parent = nullptr);

    DestinationBox* Destination;
    QRadioButton* isAutoSize; // "Set to the longest string (maximum 254)"
    QRadioButton* isMaxLength; // "Maximum length:"
    QSpinBox* VarSize;
    QPushButton* OKBtn;

    void prepare(const QString& variable);
    void OKBtnClick();

public slots:
    void execute(const QString& variable, int tag, const QString& caption);

private:
    void CheckButtons();
    QString source_;
};

// "Extract Document": the document variable that receives the files a string variable names.
class ExtractDocumentDialog : public QDialog
{
    Q_OBJECT
    // The open project it reads and changes.
    ProjectContext project_;

public:
    explicit ExtractDocumentDialog(const ProjectContext& project, QWidget* parent = nullptr);
    QLineEdit* NewVarName; // "Store file in document variable:"
    QPushButton* OKBtn;
    void OKBtnClick();
};

} // namespace vx
