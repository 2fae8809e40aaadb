// "Autocoding using Content Categories".
#include "kwic/ui/AutocodingDialog.h"

#include "common/SmallRoutines.h"
#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/files/ReadLimits.h"
#include "common/ui/ProgramProgress.h"
#include "common/ui/ProgramReporter.h"
#include "common/userio/Messages.h"
#include "data/project/DataModule.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/Session.h"
#include "engine/wordlists/WordLists.h"
#include "kwic/HitCoding.h"
#include "mainwindow/MainState.h"
#include "mainwindow/Services.h"
#include "mainwindow/ui/RetrievalPort.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx
{

// Asks whether paragraphs or sentences are to be coded and, on OK, carries out the whole
// autocoding run. acceptChoices turns the categories of the session's last run into a list, lets
// an Autocoder plan the codes for them, shows the resulting counts in a question and runs only
// after a yes. Session and main state are held by reference and read when OK is pressed, so both
// must outlive the dialog. Giving up at the tag check or at the question leaves the dialog open
// for another try.
AutocodingDialog::AutocodingDialog(Session& session, const MainState& main, QWidget* parent)
    : QDialog(parent)
    , session_(session)
    , main_(main)
{
    setObjectName(QStringLiteral("ApplyAllCodes"));
    setWindowTitle(tr("Autocoding using Content Categories"));
    auto* layout = new QVBoxLayout(this);
    auto* line = new QHBoxLayout;
    line->addWidget(new QLabel(tr("Automatically retrieve and code:"), this));
    RetrieveWhat = new QComboBox(this);
    RetrieveWhat->setObjectName(QStringLiteral("RetrieveWhat"));
    // The order matters: acceptChoices takes index 1 as sentences and anything else as paragraphs.
    RetrieveWhat->addItems({ tr("paragraphs"), tr("sentences") });
    line->addWidget(RetrieveWhat);
    line->addWidget(new QLabel(tr("using the current content categories."), this));
    layout->addLayout(line);
    auto* buttons = new QDialogButtonBox(this);
    OkButton = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    OkButton->setObjectName(QStringLiteral("BitBtn1"));
    buttons->addButton(tr("Cancel "), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    // OK goes to acceptChoices rather than straight to accept, so that the dialog closes only
    // after a run.
    connect(OkButton, &QPushButton::clicked, this, [this] { acceptChoices(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void AutocodingDialog::acceptChoices()
{
    ProgramReporter tagging(session_.progress());
    if (!CheckMarrowbyForTags(session_.program().ProgramFolder, tagging))
        return;
    const QString optionsFile = session_.project().ProjectOptionsFile;
    Codebook codebook;
    codebook.loadFile(optionsFile);
    // The categories of the word grid; the part before the last "\" names their ancestors.
    QList<AutocodingCategory> categories;
    const FastStringList& included = *session_.lastOutcome().included;
    const FastStringList& index = session_.results().DictionaryCategoryIndex;
    for (int i = 0; i < included.count(); ++i) {
        const QString item = included.at(i);
        // Included items that are not in the index of dictionary categories are passed over, since
        // only categories are to be coded.
        if (index.IndexOf(item) < 0)
            continue;
        QStringList parts = item.split(u'\\', Qt::SkipEmptyParts);
        if (parts.isEmpty())
            continue;
        AutocodingCategory c;
        // Taking the last part also removes it from the list, so the name must be taken before the
        // rest is stored as ancestors. "ANIMALS\DOGS\TERRIER" gives the name TERRIER and the
        // ancestors ANIMALS and DOGS.
        c.name = parts.takeLast();
        c.ancestors = parts;
        categories << c;
    }
    ProgramReporter reporter(session_.progress());
    Autocoder coder(session_.data(), session_.project(), reporter, codebook, optionsFile);
    // Planning has to come before the question, which quotes the numbers of new and existing
    // codes.
    coder.plan(categories);
    const HitUnit unit = RetrieveWhat->currentIndex() == 1 ? HitUnit::Sentences : HitUnit::Paragraphs;
    const QString u = RetrievalUnitName(unit).toLower();
    const QString question = coder.newCount() > 0
        ? tr("Are you sure you want to add %1 new codes to the Marrowby codebook,\nuse %2 existing one(s), "
             "and apply codings on relevant %3?")
              .arg(coder.newCount())
              .arg(coder.existingCount())
              .arg(u)
        : tr("Are you sure you want to use %1 existing codes and assign codings on relevant %2?")
              .arg(coder.existingCount())
              .arg(u);
    if (!AskYesNo(question))
        return;
    AutocodingOptions options;
    options.unit = unit;
    options.dictionaryName = QFileInfo(main_.CurrentModelFile).completeBaseName();
    options.ignoreBraces = session_.options().InBraces;
    options.includeMissingCases = session_.options().NewIncludeMissing;
    // The filter combined by the retrieval port takes precedence; without a port the project's own
    // filter expression is used.
    options.filter = retrievalPort() ? retrievalPort()->combinedFilter() : session_.project().FilterExpression;
    options.user = codebook.coder();
    options.largestDocument = ReadLimitsFromSettings(session_.settings()).editorBytes;
    options.wordCase = session_.wordCase();
    // Pending events are processed before the flag is read, so a Stop pressed in the meantime
    // takes effect at this same call. The returned value tells the coder whether to stop.
    coder.progress = [this](int percent) {
        SetProgress(session_.progress(), percent);
        ProcessPendingEvents();
        return session_.progress().StopRequested;
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A Stop pressed for earlier work must not end this run at its first look at the flag.
    session_.progress().StopRequested = false;
    const AutocodingSummary summary = coder.run(options);
    // The override cursor is taken off before the summary appears, as the message waits for the
    // user.
    QApplication::restoreOverrideCursor();
    SetProgress(session_.progress(), 0);
    ShowProgramMessage(summary.message(unit));
    // The dialog closes after the summary even if the run was stopped.
    accept();
}

} // namespace vx
