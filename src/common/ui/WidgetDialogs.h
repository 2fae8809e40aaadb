// The program's answer to UserDialogs: the message-box form, the toolkit's error dialog and the
// shared progress window.
#pragma once

#include "common/userio/UserDialogs.h"

#include <QPointer>

namespace vx
{

class ProgressDialog;
struct ProgressState;
struct UiTheme;

class WidgetDialogs : public UserDialogs
{
public:
    // progress: the stop flag of the shared progress window; theme: the colours of its bar (both outlive
    // the dialogs).
    WidgetDialogs(ProgressState& progress, const UiTheme& theme);
    ~WidgetDialogs() override;

    int messageBox(const QString& text, const QString& caption, bool ask) override;
    void errorBox(const QString& text) override;
    void progress(const QString& text, bool withStop, double percent) override;

    // The shared progress window, created on first use.
    ProgressDialog* progressWindow();

private:
    ProgressState& progressState_;
    const UiTheme& theme_;
    QPointer<ProgressDialog> progress_;
};

} // namespace vx
