// "Report Options": what the reference line of each retrieved segment shows and the layout of the
// coded-segments report (section REPORT of the program settings file).
#pragma once

#include "kwic/ReportOptions.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace vx
{

class Settings;

class ReportOptionsDialog : public QDialog
{
    Q_OBJECT
public:
    // Reads the options from the settings; the Booleans other than "Case Label" default to the held ones,
    // which the dialog then updates (its owner keeps them from one dialog to the next).
    ReportOptionsDialog(Settings& settings, ReportOptions& held, QWidget* parent = nullptr);

    QCheckBox* IsCaseLabel = nullptr;
    QCheckBox* isDocumentVariable = nullptr;
    QCheckBox* isMatching = nullptr;
    QCheckBox* IsVariables = nullptr;
    QCheckBox* IsPosition = nullptr;
    QCheckBox* isManyMatch = nullptr;
    QCheckBox* isManyDocs = nullptr;
    QCheckBox* isHighlight = nullptr;
    QComboBox* LayoutMode = nullptr;
    QPushButton* OkButton = nullptr;

    const ReportOptions& options() const { return options_; }
    // OK: the controls' values are taken and saved.
    void acceptChoices();

private:
    Settings& settings_;
    ReportOptions& held_;
    ReportOptions options_;
};

} // namespace vx
