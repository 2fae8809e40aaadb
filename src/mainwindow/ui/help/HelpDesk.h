// The program's help: F1 in any window opens the manual's page of that window, and the help menu's
// pages open through openPage. The page of a window comes from the table of help topics: the focused
// widget and its parents are looked up, the innermost listed one wins (a docked result window before the
// main window's page that holds it).
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QUrl;
class QWidget;

namespace vx
{

class HelpViewer;

class HelpDesk : public QObject
{
    Q_OBJECT
public:
    // The manual's folder (the program's "help" folder); empty when the help is not installed, and
    // then every request says so.
    explicit HelpDesk(const QString& manualFolder, QObject* parent = nullptr);
    ~HelpDesk() override;

    // Shows a page of the manual ("crosstab.html#options") in the help viewer; false, after saying
    // that the help is not installed, when it is not. Over a modal dialog the viewer goes with the
    // dialog (a window outside it would be blocked) until the dialog closes.
    bool openPage(const QString& page);
    // Shows a file address of the manual's folder; false for any other address (the caller hands it to
    // the desktop).
    bool openUrl(const QUrl& url);

    // The manual's page of a widget: that of the innermost listed widget around it, the table of
    // contents when none is listed. A tab bar stands for its current page.
    static QString pageOfWidget(QWidget* widget);

    // The help window, once shown; nullptr before.
    HelpViewer* viewer() const;

protected:
    // F1, wherever the focus is; and the viewer taken back from a dialog that closes.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString folder_;
    QPointer<HelpViewer> viewer_;
};

} // namespace vx
