// "Report Options".
#include "kwic/ui/ReportOptionsDialog.h"

#include "common/settings/Settings.h"
#include "common/userio/Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace vx
{

// Edits the report options through a working copy, options_, that the controls are filled from and
// read back into. Opening the dialog loads the copy from the settings; OK passes it to the held
// options and saves it, while Cancel drops the changes made in the controls.
ReportOptionsDialog::ReportOptionsDialog(Settings& settings, ReportOptions& held, QWidget* parent)
    : QDialog(parent)
    , settings_(settings)
    , held_(held)
{
    setObjectName(QStringLiteral("ReportOptionsDlg"));
    setWindowTitle(tr("Report Options"));
    options_ = LoadReportOptions(settings_, held_);
    // The held options take the loaded values before a button is pressed, so Cancel leaves them as
    // loaded, not as they were passed in.
    held_ = options_;
    auto* grid = new QGridLayout(this);
    // Two boxes share the caption "if more than one", so the object name is what tells them apart.
    auto box = [this](const char* name, const char* caption, bool value) {
        auto* c = new QCheckBox(QString::fromUtf8(caption), this);
        c->setObjectName(QString::fromUtf8(name));
        c->setChecked(value);
        return c;
    };
    IsCaseLabel = box("IsCaseLabel", "Case label", options_.caseLabel);
    isDocumentVariable = box("isDocumentVariable", "Document variable", options_.documentVariable);
    isManyDocs = box("isManyDocs", "if more than one", options_.manyDocuments);
    isMatching = box("isMatching", "Matching", options_.matching);
    isManyMatch = box("isManyMatch", "if more than one", options_.manyMatches);
    IsVariables = box("IsVariables", "Values of additional variables", options_.variables);
    IsPosition = box("IsPosition", "Sentence or Paragraph Number", options_.position);
    isHighlight = box("isHighlight", "Highlight keywords", options_.highlight);
    LayoutMode = new QComboBox(this);
    LayoutMode->setObjectName(QStringLiteral("LayoutMode"));
    LayoutMode->addItems({ tr("Reference then segment (indented)"), tr("Segment then reference (flush right)") });
    // An index outside the list would leave nothing selected, so a stored 7 picks entry 1 and -3
    // picks entry 0.
    LayoutMode->setCurrentIndex(qBound(0, options_.layout, 1));
    // r moves on only with the last widget of a row: isDocumentVariable and isManyDocs both land
    // in row 1, and the buttons end in row 7.
    int r = 0;
    grid->addWidget(IsCaseLabel, r++, 0);
    grid->addWidget(isDocumentVariable, r, 0);
    grid->addWidget(isManyDocs, r++, 1);
    grid->addWidget(isMatching, r, 0);
    grid->addWidget(isManyMatch, r++, 1);
    grid->addWidget(IsVariables, r++, 0);
    grid->addWidget(IsPosition, r++, 0);
    grid->addWidget(isHighlight, r++, 0);
    grid->addWidget(new QLabel(tr("Layout mode"), this), r, 0);
    grid->addWidget(LayoutMode, r++, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    OkButton = buttons->button(QDialogButtonBox::Ok);
    OkButton->setObjectName(QStringLiteral("BitBtn1"));
    grid->addWidget(buttons, r, 0, 1, 2);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // The choices are taken before accept(), so whoever waits for the dialog finds them
        // already in place.
        acceptChoices();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void ReportOptionsDialog::acceptChoices()
{
    options_.caseLabel = IsCaseLabel->isChecked();
    options_.documentVariable = isDocumentVariable->isChecked();
    options_.matching = isMatching->isChecked();
    options_.variables = IsVariables->isChecked();
    options_.position = IsPosition->isChecked();
    options_.manyMatches = isManyMatch->isChecked();
    options_.manyDocuments = isManyDocs->isChecked();
    options_.highlight = isHighlight->isChecked();
    options_.layout = LayoutMode->currentIndex();
    // Set before saving, so the choices hold even when the save throws; the user then sees the
    // error and the dialog still closes as accepted.
    held_ = options_;
    try {
        SaveReportOptions(settings_, options_);
    } catch (const std::exception& e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
}

} // namespace vx
