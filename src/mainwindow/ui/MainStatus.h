// The main window's status side as the shared progress and status routines reach it: the status bar
// with each page's own text, the caption, the recount buttons, the case counts and the co-occurrence
// gauge. It is the program's ProgramWindows while the main window lives.
#pragma once

#include "common/ui/WidgetProgramWindows.h"

#include <QHash>
#include <QString>

namespace vx
{

class LanguageTexts;
class MainWindowLayout;
class ProjectAccess;
class Session;

class MainStatus : public WidgetProgramWindows
{
public:
    // The status of the window given (its caption), whose widgets the layout holds, over the session's
    // progress and the open project's file and cases as the project access tells them.
    MainStatus(QWidget& window, MainWindowLayout& ui, Session& session, ProjectAccess& project);
    MainStatus(const MainStatus&) = delete;
    MainStatus& operator=(const MainStatus&) = delete;

    // --- Caption
    QString baseCaption() override;
    void setMainCaption(const QString& caption) override;
    // The caption of the program and the open project, without a hand-over's data file.
    void SetMainCaption();
    // The name of the data file of a hand-over after the program's name in the caption.
    void appendToCaption(const QString& name);

    // --- Status bar
    QWidget* mainWindow() override;
    StatusBar* mainStatusBar() override;
    bool mainStopButtonVisible() override;
    // The status text (panel 2) belongs to the page shown when it was written: each page shows its own
    // again when it is shown, none of another page's.
    void setStatusPanelText(int panel, const QString& text) override;
    // The status text the page showed when it was last shown (panel 2).
    void showPageStatus(int index);
    // Puts `after` wherever the status line reads `before`: shown now, or kept for a page.
    void replaceStatusText(const QString& before, const QString& after);
    // The status lines kept for the pages, in the language switched to.
    void rewritePageStatus(const LanguageTexts& before, const LanguageTexts& now);
    // A project opened or closed: no page keeps a text of the project before, and the case count is
    // the open project's (none without one).
    void resetStatusForProject();

    // --- Recount, case counts, co-occurrence gauge
    void setRecountButtonsVisible(bool visible) override;
    void enableRecount() override;
    bool caseFilterActive() override;
    void countCases(qint64& filtered, qint64& total) override;
    bool cooccurrenceWindowActive() override;
    QProgressBar* cooccurrenceGauge() override;
    // A change of the dictionaries makes the open project's results stale.
    void dictionaryChanged() override;

private:
    QWidget& window_;
    MainWindowLayout& ui_;
    Session& session_;
    ProjectAccess& project_;
    QString caption_;
    bool handoverCaption_ = false;
    // Each page's status text, by page index.
    QHash<int, QString> pageStatus_;
};

} // namespace vx
