// The main window's status bar, caption, recount buttons, case counts and co-occurrence gauge.
#include "mainwindow/ui/MainStatus.h"

#include "common/files/FileUtils.h"
#include "common/ui/ProgramProgress.h"
#include "common/ui/StatusBar.h"
#include "engine/run/Session.h"
#include "mainwindow/Services.h"
#include "mainwindow/ui/CooccurrencePort.h"
#include "mainwindow/ui/CrosstabPort.h"
#include "mainwindow/ui/MainWindowLayout.h"
#include "mainwindow/ui/WindowTextRewriter.h"

#include <QFileInfo>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>

namespace vx
{

// Keeps a status text for each page and the window's caption, and passes the other requests on to
// the layout's widgets, the project access or a feature window's port. Text written to panel 2 is
// stored in pageStatus_ under the current page's index before the base class shows it, and
// showPageStatus reads it back when the pager changes page. The caption is rebuilt from the open
// project on each request, unless handoverCaption_ marks one set by appendToCaption.
MainStatus::MainStatus(QWidget& window, MainWindowLayout& ui, Session& session, ProjectAccess& project)
    : window_(window)
    , ui_(ui)
    , session_(session)
    , project_(project)
{
}

// ---------------------------------------------------------------- caption

QString MainStatus::baseCaption()
{
    // The caption names the program and the open project, nothing else; a hand-over's public name was
    // appended to it (appendToCaption) and stays while that data file is open.
    if (!handoverCaption_ || !project_.isOpen()) {
        // Also reached once the project is closed, so a hand-over's name cannot carry over to the
        // next project opened.
        handoverCaption_ = false;
        const QString file = QFileInfo(project_.publicDataFile()).fileName();
        caption_ = QStringLiteral("Verbarix ") + GetProgramVersion();
        if (project_.isOpen() && !file.isEmpty())
            caption_ += QStringLiteral(" - ") + file;
    }
    return caption_;
}

void MainStatus::setMainCaption(const QString& caption)
{
    window_.setWindowTitle(caption);
}

void MainStatus::SetMainCaption()
{
    // Must come before baseCaption, which would otherwise return the stored hand-over caption
    // while the project is open.
    handoverCaption_ = false;
    window_.setWindowTitle(baseCaption());
}

void MainStatus::appendToCaption(const QString& name)
{
    caption_ = QStringLiteral("Verbarix ") + GetProgramVersion() + QStringLiteral(" - ") + name;
    handoverCaption_ = true;
    window_.setWindowTitle(caption_);
}

// ---------------------------------------------------------------- status bar

QWidget* MainStatus::mainWindow()
{
    return &window_;
}

StatusBar* MainStatus::mainStatusBar()
{
    return ui_.statusBar;
}

bool MainStatus::mainStopButtonVisible()
{
    return ui_.stopButton && ui_.stopButton->isVisible();
}

void MainStatus::setStatusPanelText(int panel, const QString& text)
{
    if (panel == 2 && ui_.mainNotebook)
        pageStatus_.insert(ui_.mainNotebook->currentIndex(), text);
    WidgetProgramWindows::setStatusPanelText(panel, text);
}

void MainStatus::showPageStatus(int index)
{
    // Calls the base class directly, as showing a kept text needs no new entry. A page without one
    // gives an empty string, so the text of the page just left does not stay.
    WidgetProgramWindows::setStatusPanelText(2, pageStatus_.value(index));
}

void MainStatus::replaceStatusText(const QString& before, const QString& after)
{
    for (auto it = pageStatus_.begin(); it != pageStatus_.end(); ++it)
        if (it.value() == before)
            it.value() = after;
    // Changing the kept texts does not redraw the panel, so the shown text is compared and
    // replaced separately.
    if (ui_.statusBar && ui_.statusBar->panelText(2) == before)
        WidgetProgramWindows::setStatusPanelText(2, after);
}

void MainStatus::rewritePageStatus(const LanguageTexts& before, const LanguageTexts& now)
{
    const QList<int> pages = pageStatus_.keys();
    QStringList texts;
    for (int page : pages)
        texts << pageStatus_.value(page);
    // The loop below pairs texts with pages by position, so the rewritten list must keep the order
    // and length of the one passed in.
    texts = rewriteTexts(texts, before, now);
    for (int i = 0; i < pages.size(); ++i)
        pageStatus_.insert(pages[i], texts[i]);
}

void MainStatus::resetStatusForProject()
{
    pageStatus_.clear();
    // The pager shows this summary again when Frequencies is opened without a new run, so an old
    // one would describe the previous project.
    session_.progress().WordCountSummary.clear();
    WidgetProgramWindows::setStatusPanelText(2, QString());
    if (project_.isOpen()) {
        UpdateMainCaption(session_.progress());
    } else {
        session_.progress().CaseCountText.clear();
        WidgetProgramWindows::setStatusPanelText(0, QString());
    }
}

// ---------------------------------------------------------------- recount, case counts, gauge

void MainStatus::setRecountButtonsVisible(bool visible)
{
    ui_.recount->setVisible(visible);
    ui_.infoBtn->setVisible(visible);
    // The port is looked up on each call and may be null; the main window's own buttons are
    // switched either way.
    if (CrosstabPort* crosstab = crosstabPort())
        crosstab->setRecountVisible(visible);
}

void MainStatus::enableRecount()
{
    ui_.recount->setEnabled(true);
    if (CrosstabPort* crosstab = crosstabPort())
        crosstab->enableRecount();
}

bool MainStatus::caseFilterActive()
{
    return project_.caseFilterActive();
}

void MainStatus::countCases(qint64& filtered, qint64& total)
{
    project_.countCases(filtered, total);
}

bool MainStatus::cooccurrenceWindowActive()
{
    const CooccurrencePort* cooccurrence = cooccurrencePort();
    return cooccurrence && cooccurrence->windowActive();
}

QProgressBar* MainStatus::cooccurrenceGauge()
{
    const CooccurrencePort* cooccurrence = cooccurrencePort();
    return cooccurrence ? cooccurrence->gauge() : nullptr;
}

void MainStatus::dictionaryChanged()
{
    // MainPager reads this mark when Frequencies is shown, and runs the analysis instead of
    // showing the last word count.
    session_.project().SettingsChanged = true;
}

} // namespace vx
