// Real dialogs behind the shared message and progress routines.
#include "common/ui/WidgetDialogs.h"

#include "common/ui/CustomMessageDialog.h"
#include "common/ui/ProgramWindows.h"
#include "common/ui/ProgressDialog.h"

#include <QApplication>
#include <QMessageBox>
#include <memory>

namespace vx
{

WidgetDialogs::WidgetDialogs(ProgressState& progress, const UiTheme& theme)
    : progressState_(progress)
    , theme_(theme)
{
}

WidgetDialogs::~WidgetDialogs()
{
    delete progress_.data();
}

int WidgetDialogs::messageBox(const QString& text, const QString& caption, bool ask)
{
    // Created for each call and freed on every path, also when showing fails.
    auto dlg = std::make_unique<CustomMessageDialog>(dialogOwnerWindow());
    dlg->prepare(text, caption, ask);
    return dlg->exec();
}

void WidgetDialogs::errorBox(const QString& text)
{
    QApplication::beep();
    QMessageBox::critical(dialogOwnerWindow(), QString(), text);
}

void WidgetDialogs::progress(const QString& text, bool withStop, double percent)
{
    if (ProgressDialog* dlg = progressWindow())
        dlg->showProgress(text, withStop, percent);
}

ProgressDialog* WidgetDialogs::progressWindow()
{
    // A window of its own, not a child of the main window: long work disables the main window (a
    // project save does), and the Stop button must stay clickable. It is placed over the main window
    // and stays on top.
    if (!progress_ && qApp)
        progress_ = new ProgressDialog(progressState_, theme_, nullptr);
    return progress_.data();
}

} // namespace vx
