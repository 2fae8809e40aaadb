// The start dialog and the splash / About window.
#include "mainwindow/ui/program/StartDialog.h"

#include "common/environment/ProgramState.h"
#include "common/files/FileUtils.h"
#include "common/settings/Settings.h"
#include "common/userio/Messages.h"
#include "data/project/ProjectFiles.h"
#include "engine/run/Session.h"
#include "mainwindow/MainState.h"
#include "mainwindow/ui/ProgramSettings.h"
#include "mainwindow/ui/program/ProgramInfo.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace vx
{

// Lets the user pick a project at start-up, and builds the window that serves as both splash
// screen and About box. The dialog reaches the project code only through a set of callbacks, and
// each handler tests its callback before calling it. Every show refills the recent-projects menu;
// a button or menu entry then runs its callback, and the dialog accepts once its work is done. The
// default callbacks capture the session by reference, so the session must outlive every copy of
// them.
StartDialogCommands defaultStartDialogCommands(Session& session)
{
    StartDialogCommands c;
    c.newProject = [&session] { NewProjectCommand(session.projectContext()); };
    c.openProject = [&session] {
        const QString file = QFileDialog::getOpenFileName(QApplication::activeWindow(),
            QCoreApplication::translate("StartDialog", "Open"), QString(),
            QCoreApplication::translate("StartDialog", "Verbarix Project (*.qpj *.wpj);;All files (*)"));
        // A cancelled file dialog returns an empty name. Nothing is opened then, and projectOpen
        // goes on answering as before.
        if (!file.isEmpty())
            OpenTheFile(session.projectContext(), file);
    };
    c.recentProjects = [&session] {
        // The load must come before the entries are built, as both work on the same program state.
        // It runs at every call, so each refill of the menu starts from a fresh load.
        LoadRecentProjects(session.program());
        return RecentProjectMenuEntries(session.program());
    };
    c.reopenProject = [&session](const QString& path) { ReopenFile(session.projectContext(), path); };
    // A project counts as open as soon as its options file has a name; the file itself is not
    // looked at.
    c.projectOpen = [&session] { return !session.project().ProjectOptionsFile.isEmpty(); };
    return c;
}

// An open project decides the answer alone; the settings are then not even read.
bool startDialogWanted(const Settings& settings, bool projectOpen)
{
    return !projectOpen && settings.readBool(QStringLiteral("OPTIONS"), QStringLiteral("Display startup"), true);
}

// The option store and the settings are kept as references and must outlive the dialog, while the
// callbacks are copied. The check box starts clear, which agrees with startDialogWanted: that asks
// for the dialog only while the setting is true.
StartDialog::StartDialog(const StartDialogCommands& commands, OptionStore& options, Settings& settings, QWidget* parent)
    : QDialog(parent, Qt::Tool)
    , commands_(commands)
    , options_(options)
    , settings_(settings)
{
    setObjectName(QStringLiteral("IntroScreen"));
    setWindowTitle(QString());
    auto* layout = new QVBoxLayout(this);
    createBtn_ = new QPushButton(tr("Create a new project"), this);
    createBtn_->setObjectName(QStringLiteral("CreateBtn"));
    openBtn_ = new QPushButton(tr("Open an existing project"), this);
    openBtn_->setObjectName(QStringLiteral("OpenBtn"));
    reopenBtn_ = new QPushButton(tr("Re-open a recently opened project"), this);
    reopenBtn_->setObjectName(QStringLiteral("ReopenBtn"));
    // Stays disabled until FormActivate has found at least one recent project.
    reopenBtn_->setEnabled(false);
    show_ = new QCheckBox(tr("Don't show this dialog in the future"), this);
    show_->setObjectName(QStringLiteral("Show"));
    auto* close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("ElPopupButton2"));
    for (QWidget* w :
        { static_cast<QWidget*>(createBtn_), static_cast<QWidget*>(openBtn_), static_cast<QWidget*>(reopenBtn_) }) {
        w->setMinimumHeight(40);
        // Without a focus policy the three large buttons answer the mouse but never take the
        // keyboard focus.
        w->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(w);
    }
    layout->addWidget(show_);
    layout->addWidget(close, 0, Qt::AlignRight);
    recent_ = new QMenu(this);
    connect(createBtn_, &QPushButton::clicked, this, &StartDialog::CreateBtnClick);
    connect(openBtn_, &QPushButton::clicked, this, &StartDialog::OpenBtnClick);
    connect(reopenBtn_, &QPushButton::clicked, this, &StartDialog::ReopenBtnClick);
    connect(show_, &QCheckBox::clicked, this, &StartDialog::ShowClick);
    // Close ends the dialog as rejected, so a caller can tell it from the accepted result that
    // follows a project command.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

// Centres the dialog on the chosen monitor. With two 1920 x 1080 monitors side by side and a 400 x
// 300 dialog, key 2 gives x = 1920 + (1920 - 400) / 2 = 2680, y = (1080 - 300) / 2 = 390 and a
// main window left edge of 1930; key 1 gives 760, 390 and 1. The size test comes first because it
// guarantees that key - 1 is a valid index.
std::optional<MonitorMove> monitorMove(int key, const QList<QRect>& monitors, QSize dialogSize)
{
    if (monitors.size() < 2 || (key != 1 && key != 2))
        return std::nullopt;
    const QRect& m = monitors.at(key - 1);
    MonitorMove move;
    move.dialog
        = QPoint(m.left() + (m.width() - dialogSize.width()) / 2, m.top() + (m.height() - dialogSize.height()) / 2);
    move.mainWindowLeft = key == 1 ? 1 : m.left() + 10;
    return move;
}

void StartDialog::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key() == Qt::Key_1 ? 1 : event->key() == Qt::Key_2 ? 2 : 0;
    // The modifiers must be exactly Ctrl. Ctrl+Shift+1, or a digit of the numeric keypad (which
    // carries its own modifier), goes to QDialog, as does Escape.
    if (key == 0 || event->modifiers() != Qt::ControlModifier) {
        QDialog::keyPressEvent(event);
        return;
    }
    QList<QRect> monitors;
    for (const QScreen* screen : QGuiApplication::screens())
        monitors << screen->geometry();
    const std::optional<MonitorMove> where = monitorMove(key, monitors, size());
    // With a single monitor the key is swallowed here: nothing moves and QDialog does not see it.
    if (!where)
        return;
    if (QWidget* main = parentWidget() ? parentWidget()->window() : nullptr) {
        // A window maximized on one monitor can land narrower than the other: the second try fits it.
        for (int attempt = 0; attempt < (key == 2 ? 2 : 1); ++attempt) {
            // The window leaves its maximized state before it moves, so that the new position
            // counts and showMaximized then fills the monitor it now stands on.
            main->showNormal();
            main->move(where->mainWindowLeft, main->y());
            main->showMaximized();
            // Lets the pending resize events arrive; the width read next would otherwise be the
            // one from before maximizing.
            QCoreApplication::processEvents();
            if (main->width() >= monitors.at(key - 1).width())
                break;
        }
    }
    // The dialog moves last and is raised, as the freshly maximized main window may cover it.
    // Without a parent window only this part happens.
    move(where->dialog);
    raise();
    activateWindow();
}

void StartDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void StartDialog::FormActivate()
{
    // Old entries go first, or a second show would list every project twice.
    recent_->clear();
    const QStringList entries = commands_.recentProjects ? commands_.recentProjects() : QStringList();
    for (const QString& path : entries)
        recent_->addAction(path, this, [this, path] {
            // The path is captured by value, since the list it comes from is gone when the entry
            // is chosen.
            if (commands_.reopenProject)
                commands_.reopenProject(path);
            // After a failed reopen the dialog stays for another choice. Without a projectOpen
            // callback it closes regardless, unlike OpenBtnClick, which then stays open.
            if (!commands_.projectOpen || commands_.projectOpen())
                accept();
        });
    reopenBtn_->setEnabled(!recent_->isEmpty());
}

void StartDialog::CreateBtnClick()
{
    // The dialog disappears, and the events are processed so the screen shows it, before the
    // command puts up windows of its own.
    hide();
    QApplication::processEvents();
    if (commands_.newProject)
        commands_.newProject();
    // Whether or not a project was made, the dialog has done its work.
    accept();
}

void StartDialog::OpenBtnClick()
{
    QApplication::processEvents();
    if (commands_.openProject)
        commands_.openProject();
    // A cancelled or failed open leaves the dialog on screen for another choice.
    if (commands_.projectOpen && commands_.projectOpen())
        accept();
}

void StartDialog::ReopenBtnClick()
{
    // popup returns at once; the choice arrives later through the entry's own handler in
    // FormActivate. The menu opens at the button's lower left corner.
    if (!recent_->isEmpty())
        recent_->popup(reopenBtn_->mapToGlobal(QPoint(0, reopenBtn_->height())));
}

void StartDialog::ShowClick()
{
    // The box says "don't show" while the stored value says "show", hence the negation: a checked
    // box stores false.
    const bool display = !show_->isChecked();
    options_.setValue(QStringLiteral("DisplayStartup"), display);
    try {
        // The option store already has the new value at this point, so a failed write costs only
        // the saved setting: the user gets the message and the session keeps the choice.
        settings_.writeBool(QStringLiteral("OPTIONS"), QStringLiteral("Display startup"), display);
    } catch (const SettingsWriteError& e) {
        ShowProgramMessage(e.message());
    }
}

namespace
{
    // The product picture: drawn, as the program ships no picture of another product.
    QPixmap productPicture()
    {
        // A QPixmap needs a running QGuiApplication, so this must not be called before one exists.
        QPixmap pixmap(478, 342);
        pixmap.fill(QColor(0x1F, 0x4E, 0x79));
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const QColor bars[] = { QColor(0x9D, 0xC3, 0xE6), QColor(0x5B, 0x9B, 0xD5), QColor(0xF4, 0xB1, 0x83) };
        const int heights[] = { 60, 110, 85, 150, 40, 125, 95 };
        for (int i = 0; i < 7; ++i) {
            p.setBrush(bars[i % 3]);
            // The bars stand on a common base line at y = 290, 36 wide with gaps of 16. The last
            // starts at 60 + 6 * 52 = 372 and ends at 408, inside the 478 wide picture; the
            // tallest reaches up to 290 - 150 = 140, below the name's box, which ends at 110.
            p.drawRect(60 + i * 52, 290 - heights[i], 36, heights[i]);
        }
        p.setPen(Qt::white);
        QFont f = p.font();
        f.setPointSize(34);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRect(0, 40, 478, 70), Qt::AlignCenter, QStringLiteral("Verbarix"));
        return pixmap;
    }
} // namespace

// The aboutBox flag picks the window type and decides whether the link and the OK button exist.
// The splash form has no button, so its owner has to close it. The folder menu is built in both
// forms; with a default AboutLink its folders are empty and its entries disabled.
SplashWindow::SplashWindow(bool aboutBox, QWidget* parent, const AboutLink& about)
    : QDialog(parent, aboutBox ? Qt::Dialog : Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Intro"));
    setWindowTitle(tr("Verbarix"));
    auto* layout = new QVBoxLayout(this);
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(productPicture());
    layout->addWidget(picture);
    // Right-clicking the picture offers the program's folders in the desktop's file manager.
    auto* folders = new QMenu(picture);
    folders->setObjectName(QStringLiteral("PopupMenu1"));
    const struct {
        const char* name;
        const char* caption;
        QString folder;
    } items[] = { { "Programpath1", QT_TR_NOOP("Program path..."), about.programFolder },
        { "Configurationpath1", QT_TR_NOOP("User configuration path..."), about.userConfigurationFolder },
        { "CommonApplicationFolder1", QT_TR_NOOP("Global configuration path..."), about.globalConfigurationFolder } };
    for (const auto& item : items) {
        // QT_TR_NOOP only marked the captions for translation; tr looks them up here. The folder
        // is copied into the handler because the items array ends with the constructor.
        QAction* a = folders->addAction(tr(item.caption), this, [folder = item.folder] {
            if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
                ShowProgramMessage(tr("The folder %1 could not be opened.").arg(QDir::toNativeSeparators(folder)));
        });
        a->setObjectName(QLatin1String(item.name));
        // Tested once, at construction: a folder created later does not enable its entry in a
        // window that already exists.
        a->setEnabled(!item.folder.isEmpty() && QFileInfo(item.folder).isDir());
    }
    picture->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(picture, &QWidget::customContextMenuRequested, folders,
        [picture, folders](const QPoint& at) { folders->popup(picture->mapToGlobal(at)); });
    // The vx:: is needed: inside the class the plain name would find the member versionLabel(),
    // which returns the label.
    label_ = new QLabel(vx::versionLabel(GetProgramVersion()), this);
    label_->setObjectName(QStringLiteral("Label1"));
    label_->setStyleSheet(QStringLiteral("color: green; font-weight: bold;"));
    layout->addWidget(label_);
    // The translator's credit, supplied by a translation; the built-in English has none.
    thanks_ = new QLabel(this);
    thanks_->setObjectName(QStringLiteral("ThankTranslator"));
    thanks_->setWordWrap(true);
    layout->addWidget(thanks_);
    showTranslatorCredit();
    if (aboutBox) {
        auto* link = new QLabel(tr("<a href=\"%1\">Quennick Labs Web Site</a>").arg(about.makerPage), this);
        link->setObjectName(QStringLiteral("LinkLbl"));
        // Qt must not open the link by itself, or the handler below, which checks the internet
        // switch at the moment of the click, would be bypassed.
        link->setOpenExternalLinks(false);
        // The AboutLink is copied, but its state is a pointer, so the main window's state must
        // outlive this window. A null state counts as internet allowed.
        connect(link, &QLabel::linkActivated, this, [about](const QString& url) {
            if (about.state && about.state->InternetDisabled)
                ShowProgramMessage(tr("Internet connection forbidden!"));
            else
                QDesktopServices::openUrl(QUrl(url + ReadInfoLink(about.programFolder)));
        });
        layout->addWidget(link);
        auto* ok = new QPushButton(tr("OK"), this);
        ok->setObjectName(QStringLiteral("OkBtn"));
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        layout->addWidget(ok, 0, Qt::AlignRight);
    }
}

// Runs at construction and again at every show, so a translation installed in between is picked
// up.
void SplashWindow::showTranslatorCredit()
{
    //: The translator's credit on the splash window and in the About box, e.g. "French translation by ...".
    //: Left as "aa", no credit is shown.
    thanks_->setText(tr("aa"));
    thanks_->setVisible(!thanks_->text().contains(QLatin1String("aa")));
}

void SplashWindow::showEvent(QShowEvent* event)
{
    showTranslatorCredit();
    QDialog::showEvent(event);
}

} // namespace vx
