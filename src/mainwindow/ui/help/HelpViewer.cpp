// The help viewer's window.
#include "mainwindow/ui/help/HelpViewer.h"

#include "mainwindow/program/HelpTopics.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace vx
{

// Shows the manual's pages in a text browser, with a search list beside it that is hidden until
// the first search. Links, the Contents button and search hits all end in the browser's setSource,
// so its own history drives Back and Forward. The search index is read once, here; if that fails
// the pages can still be read, and search shows the stored error instead of hits.
HelpViewer::HelpViewer(const QString& manualFolder, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , folder_(QDir(manualFolder).absolutePath())
{
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(tr("Verbarix Help"));
    // An open help window does not keep the program running once the main window closes.
    setAttribute(Qt::WA_QuitOnClose, false);
    index_ = readHelpIndex(QDir(folder_).filePath(QStringLiteral("search-index.js")), &indexError_);

    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    back_ = new QToolButton(this);
    back_->setText(tr("Back"));
    back_->setToolTip(tr("Show the page shown before this one"));
    forward_ = new QToolButton(this);
    forward_->setText(tr("Forward"));
    forward_->setToolTip(tr("Show the next page again"));
    auto* contents = new QToolButton(this);
    contents->setText(tr("Contents"));
    contents->setToolTip(tr("Show the manual's table of contents"));
    searchEdit_ = new QLineEdit(this);
    searchEdit_->setObjectName(QStringLiteral("HelpSearch"));
    searchEdit_->setPlaceholderText(tr("Search the manual"));
    searchEdit_->setToolTip(tr("Type one or more words and press Enter: the pages holding all of them are listed"));
    searchEdit_->setClearButtonEnabled(true);
    bar->addWidget(back_);
    bar->addWidget(forward_);
    bar->addWidget(contents);
    bar->addStretch(1);
    bar->addWidget(new QLabel(tr("Search:"), this));
    bar->addWidget(searchEdit_, 2);
    layout->addLayout(bar);

    auto* splitter = new QSplitter(this);
    results_ = new QListWidget(splitter);
    results_->setObjectName(QStringLiteral("HelpResults"));
    results_->hide();
    browser_ = new QTextBrowser(splitter);
    browser_->setObjectName(QStringLiteral("HelpBrowser"));
    // The browser must not follow links by itself: each click arrives through anchorClicked in
    // followLink, which decides where it goes.
    browser_->setOpenLinks(false);
    browser_->setSearchPaths({ folder_ });
    splitter->setStretchFactor(1, 3);
    layout->addWidget(splitter, 1);

    back_->setEnabled(false);
    forward_->setEnabled(false);
    connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QToolButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QToolButton::setEnabled);
    connect(contents, &QToolButton::clicked, this, [this] { showPage(QLatin1String(kHelpContentsPage)); });
    connect(browser_, &QTextBrowser::anchorClicked, this, &HelpViewer::followLink);
    connect(searchEdit_, &QLineEdit::returnPressed, this, [this] { search(searchEdit_->text()); });
    connect(results_, &QListWidget::currentRowChanged, this, [this](int row) {
        // Clearing the list can report row -1, and the rows that only carry a message hold no
        // page; both give an empty string and leave the shown page alone.
        const QString page = row < 0 ? QString() : results_->item(row)->data(Qt::UserRole).toString();
        if (page.isEmpty())
            return;
        showPage(page);
        // The first word of the query is found on the page, so that the reader sees where it stands.
        const QStringList words = searchEdit_->text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (!words.isEmpty())
            browser_->find(words.first());
    });
    resize(900, 680);
}

void HelpViewer::showPage(const QString& page)
{
    // In "crosstab.html#options" the sign is at 13, so the file is the first 13 characters and the
    // section starts at 14. The two are set apart because fromLocalFile would take "#options" as
    // part of the file's name.
    const qsizetype hash = page.indexOf(QLatin1Char('#'));
    QUrl url = QUrl::fromLocalFile(QDir(folder_).filePath(hash < 0 ? page : page.left(hash)));
    if (hash >= 0)
        url.setFragment(page.mid(hash + 1));
    browser_->setSource(url);
}

QString HelpViewer::currentPage() const
{
    const QUrl url = browser_->source();
    // The reverse of showPage: the folder is taken off and the section put back, so the result can
    // be passed to showPage again.
    QString page = QDir(folder_).relativeFilePath(url.toLocalFile());
    if (url.hasFragment())
        page += QLatin1Char('#') + url.fragment();
    return page;
}

void HelpViewer::followLink(const QUrl& url)
{
    // Links in the pages may be relative: "#options" alone resolves to the page now shown, with
    // that section.
    const QUrl target = browser_->source().resolved(url);
    if (!target.isLocalFile()) {
        QDesktopServices::openUrl(target);
        return;
    }
    // The browsers' search page needs a script; here the viewer's own search field does its work.
    if (QFileInfo(target.toLocalFile()).fileName() == QLatin1String("search.html")) {
        searchEdit_->setFocus();
        return;
    }
    // The target is already a full address with its section, so it needs none of showPage's
    // splitting.
    browser_->setSource(target);
}

void HelpViewer::search(const QString& query)
{
    results_->clear();
    // Without a readable index every query would seem to have no hits, so the reason is listed
    // instead.
    if (!indexError_.isEmpty()) {
        results_->addItem(indexError_);
        results_->show();
        return;
    }
    const QList<HelpHit> hits = searchHelp(index_, query);
    for (const HelpHit& hit : hits) {
        auto* item = new QListWidgetItem(hit.title, results_);
        // The row carries its page here; the currentRowChanged handler reads it back to open the
        // page.
        item->setData(Qt::UserRole, hit.page);
    }
    if (hits.isEmpty())
        results_->addItem(tr("No page holds \"%1\".").arg(query.trimmed()));
    // A blank query hides the list, and with it the "No page holds" row just added.
    results_->setVisible(!query.trimmed().isEmpty());
    // Selecting the first row is what opens its page, through currentRowChanged. A message row is
    // not selected.
    if (!hits.isEmpty())
        results_->setCurrentRow(0);
}

} // namespace vx
