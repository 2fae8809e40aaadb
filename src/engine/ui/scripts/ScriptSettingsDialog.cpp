// The script settings dialog (see ScriptSettingsDialog.h).
#include "engine/ui/scripts/ScriptSettingsDialog.h"

#include "common/environment/ProgramState.h"
#include "common/userio/Messages.h"
#include "engine/run/Session.h"
#include "engine/scripts/ScriptExchange.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace vx
{

// Edits a script's name, description and data request, and gives them back through name(),
// description() and dataRequest(); it writes no file itself. setScript fills the controls and
// locks the name, and setNewScript builds on it, then unlocks the name and marks the script as
// new. Changes to the name or a check box run refreshButtons, which decides whether OK is enabled,
// and okClick relies on that state before it accepts. The constructor ends with setNewScript, so a
// caller with an existing script must call setScript before showing the dialog.
ScriptSettingsDialog::ScriptSettingsDialog(Session& session, QWidget* parent)
    : QDialog(parent)
    , session_(session)
{
    setObjectName(QStringLiteral("ScriptSettingsDialog"));
    setWindowTitle(tr("Script Options (with punctuations & paragraphs)"));
    ScriptNameEdit = new QLineEdit(this);
    // A name becomes a file name: no TAB, line break or * / : < > ? \ |.
    ScriptNameEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^\\t\\r\\n*/:<>?\\\\|]*")), this));
    ScriptDescriptionEdit = new QPlainTextEdit(this);
    auto* matrix = new QGroupBox(tr("Document x Term matrix (input.tab):"), this);
    auto* matrixLayout = new QVBoxLayout(matrix);
    // The array counts from 0 and the measures from 1, so measures[0] carries the caption of
    // measure 1.
    for (int m = 0; m < 4; ++m) {
        measures[m] = new QCheckBox(ScriptMeasureCaption(m + 1), matrix);
        matrixLayout->addWidget(measures[m]);
    }
    SourcesBox = new QCheckBox(tr("Original text data (sources.tab)"), this);
    // The doubled ampersand shows as one.
    TokensBox = new QCheckBox(tr("Tokenized && transformed text (tokens.tab):"), this);
    Segmentation = new QComboBox(this);
    Segmentation->addItems({ tr("not segmented"), tr("segmented by paragraphs"), tr("segmented by sentences") });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    OKBtn = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &ScriptSettingsDialog::okClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(tr("Name:"), ScriptNameEdit);
    form->addRow(tr("Description:"), ScriptDescriptionEdit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(matrix);
    layout->addWidget(SourcesBox);
    layout->addWidget(TokensBox);
    layout->addWidget(Segmentation);
    layout->addWidget(buttons);

    connect(ScriptNameEdit, &QLineEdit::textChanged, this, &ScriptSettingsDialog::refreshButtons);
    for (QCheckBox* box : { measures[0], measures[1], measures[2], measures[3], SourcesBox, TokensBox })
        connect(box, &QCheckBox::toggled, this, &ScriptSettingsDialog::refreshButtons);
    // Last, because it fills the controls and refreshes OK, so they must exist by then.
    setNewScript();
}

void ScriptSettingsDialog::setNewScript()
{
    // Goes first: setScript locks the name and clears newScript_, and the lines below undo both.
    setScript(QString(), QString(), QStringLiteral("TTTTFF1"));
    newScript_ = true;
    ScriptNameEdit->setReadOnly(false);
    ScriptNameEdit->setEnabled(true);
}

void ScriptSettingsDialog::setScript(const QString& name, const QString& description, const QString& dataRequest)
{
    newScript_ = false;
    ScriptNameEdit->setText(name);
    ScriptNameEdit->setReadOnly(true);
    ScriptNameEdit->setEnabled(false);
    // Takes off the one line break that description() puts on, so a text does not grow each time
    // it is edited: "abc\n" shows as "abc" and is returned as "abc\n".
    QString text = description;
    if (text.endsWith(u'\n'))
        text.chop(1);
    ScriptDescriptionEdit->setPlainText(text);
    const ScriptDataRequest r = ScriptDataRequest::parse(dataRequest);
    for (int m = 0; m < 4; ++m)
        measures[m]->setChecked(r.measures[m]);
    SourcesBox->setChecked(r.sources);
    TokensBox->setChecked(r.tokens);
    // An index outside the three entries falls back to 0, "not segmented".
    Segmentation->setCurrentIndex(r.segmentation >= 0 && r.segmentation <= 2 ? r.segmentation : 0);
    // Called directly as well, since setting a control to the value it already has sends no
    // signal.
    refreshButtons();
}

QString ScriptSettingsDialog::name() const
{
    // Trimmed here once, so that the length check, the file check and the caller see the same
    // name: " ab " counts as 2 characters and leaves OK disabled.
    return ScriptNameEdit->text().trimmed();
}

QString ScriptSettingsDialog::description() const
{
    const QString text = ScriptDescriptionEdit->toPlainText();
    // An empty description stays empty and gets no line break.
    return text.isEmpty() ? text : text + u'\n';
}

// The reverse of setScript: the controls are gathered into a request and written in the text form
// that setScript parses.
QString ScriptSettingsDialog::dataRequest() const
{
    ScriptDataRequest r;
    for (int m = 0; m < 4; ++m)
        r.measures[m] = measures[m]->isChecked();
    r.sources = SourcesBox->isChecked();
    r.tokens = TokensBox->isChecked();
    r.segmentation = Segmentation->currentIndex();
    return r.toString();
}

void ScriptSettingsDialog::refreshButtons()
{
    bool any = SourcesBox->isChecked() || TokensBox->isChecked();
    for (QCheckBox* m : measures)
        any = any || m->isChecked();
    OKBtn->setEnabled(name().size() >= 3 && any);
}

void ScriptSettingsDialog::okClick()
{
    // okClick can be called without the button, so the conditions of OK are checked again through
    // its state.
    if (!OKBtn->isEnabled())
        return;
    // An existing script is expected to have its file, so the question is kept for new ones.
    if (newScript_ && QFileInfo::exists(session_.program().ScriptFolder + name() + QStringLiteral(".wscr"))
        && !AskYesNo(tr("File exists! Do you want to overwrite it?")))
        return;
    accept();
}

} // namespace vx
