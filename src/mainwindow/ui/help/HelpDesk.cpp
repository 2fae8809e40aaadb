// F1 and the help viewer's one window.
#include "mainwindow/ui/help/HelpDesk.h"

#include "common/userio/Messages.h"
#include "mainwindow/program/HelpTopics.h"
#include "mainwindow/ui/help/HelpViewer.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QUrl>

namespace vx
{

HelpDesk::HelpDesk(const QString& manualFolder, QObject* parent)
    : QObject(parent)
    , folder_(manualFolder.isEmpty() ? QString() : QDir(manualFolder).absolutePath())
{
}

HelpDesk::~HelpDesk()
{
    delete viewer_.data();
}

HelpViewer* HelpDesk::viewer() const
{
    return viewer_;
}

bool HelpDesk::openPage(const QString& page)
{
    if (folder_.isEmpty() || !QFileInfo::exists(QDir(folder_).filePath(QLatin1String(kHelpContentsPage)))) {
        ShowProgramMessage(tr("The help of Verbarix is not installed."));
        return false;
    }
    // A window opened over a modal dialog is blocked unless the dialog is its parent: the viewer then
    // goes with the dialog, and stands alone again afterwards.
    QWidget* modal = QApplication::activeModalWidget();
    if (viewer_ && viewer_->parentWidget() != modal) {
        const QRect geometry = viewer_->geometry();
        viewer_->setParent(modal, Qt::Window);
        viewer_->setGeometry(geometry);
    }
    if (!viewer_)
        viewer_ = new HelpViewer(folder_, modal);
    viewer_->showPage(page);
    viewer_->show();
    viewer_->raise();
    viewer_->activateWindow();
    return true;
}

bool HelpDesk::openUrl(const QUrl& url)
{
    if (folder_.isEmpty() || !url.isLocalFile())
        return false;
    const QString file = QFileInfo(url.toLocalFile()).absoluteFilePath();
    if (!file.startsWith(folder_ + QLatin1Char('/')))
        return false;
    QString page = QDir(folder_).relativeFilePath(file);
    if (url.hasFragment())
        page += QLatin1Char('#') + url.fragment();
    return openPage(page);
}

QString HelpDesk::pageOfWidget(QWidget* widget)
{
    // A tab bar stands for the page it shows, and that page for the innermost page shown in it.
    if (auto* bar = qobject_cast<QTabBar*>(widget))
        if (auto* tabs = qobject_cast<QTabWidget*>(bar->parentWidget()); tabs && tabs->currentWidget()) {
            widget = tabs->currentWidget();
            while (auto* inner = widget->findChild<QTabWidget*>()) {
                if (!inner->currentWidget() || !inner->isVisible())
                    break;
                widget = inner->currentWidget();
            }
        }
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        // The object names of pages are matched only inside the main window: a dialog may name a page
        // of its own alike.
        if (w->window()->objectName() == QLatin1String("MainWindow")) {
            const QString page = helpPageOfMainPage(w->objectName());
            if (!page.isEmpty())
                return page;
        }
        const QString page = helpPageOfClass(QString::fromLatin1(w->metaObject()->className()));
        if (!page.isEmpty())
            return page;
    }
    return QString::fromLatin1(kHelpContentsPage);
}

bool HelpDesk::eventFilter(QObject* watched, QEvent* event)
{
    // The dialog the viewer went with closes: the viewer stays, standing alone again.
    if (event->type() == QEvent::Hide && viewer_ && watched == viewer_->parentWidget()) {
        const bool shown = !viewer_->isHidden();
        const QRect geometry = viewer_->geometry();
        viewer_->setParent(nullptr, Qt::Window);
        viewer_->setGeometry(geometry);
        if (shown)
            viewer_->show();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier || key->isAutoRepeat())
        return false;
    // Key presses reach the focused widget; one that reaches a window of the platform first stands for
    // the focused widget too.
    QWidget* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        widget = QApplication::focusWidget();
    if (!widget)
        widget = QApplication::activeWindow();
    openPage(pageOfWidget(widget));
    return true;
}

} // namespace vx
