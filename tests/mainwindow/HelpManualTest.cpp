// The user's manual as the build installs it: every window of the program has its page, every link and
// picture of the manual resolves, its search finds pages by their words, and F1 opens the page of the
// window that has the focus.
#include "TestSupport.h"
#include "common/userio/ScriptedDialogs.h"
#include "common/userio/UserDialogs.h"
#include "mainwindow/program/HelpSearch.h"
#include "mainwindow/program/HelpTopics.h"
#include "mainwindow/ui/help/HelpDesk.h"
#include "mainwindow/ui/help/HelpViewer.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace vx;

namespace
{

QString manualFolder()
{
    return vxtest::binaryPath(QStringLiteral("src/app/help"));
}

QString readText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The window classes of the program: the classes of the forms' headers that derive, directly or through
// another of them, from QDialog, QWidget or QMainWindow. Class name -> header.
QMap<QString, QString> windowClasses()
{
    static const QRegularExpression declaration(
        QStringLiteral(R"(^(?:class|struct)\s+(\w+)(?:\s+final)?\s*:\s*public\s+([\w:]+))"),
        QRegularExpression::MultilineOption);
    QMap<QString, QString> bases;
    QMap<QString, QString> headers;
    QDirIterator it(vxtest::sourcePath(QStringLiteral("src")), { QStringLiteral("*.h") }, QDir::Files,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.contains(QLatin1String("/ui/")))
            continue;
        for (const QRegularExpressionMatch& m : declaration.globalMatch(readText(path))) {
            bases.insert(m.captured(1), m.captured(2));
            headers.insert(m.captured(1), path.mid(path.indexOf(QLatin1String("src/"))));
        }
    }
    QMap<QString, QString> windows;
    const QSet<QString> qtWindows { QStringLiteral("QDialog"), QStringLiteral("QWidget"),
        QStringLiteral("QMainWindow") };
    for (auto i = bases.cbegin(); i != bases.cend(); ++i) {
        QString base = i.value();
        for (int depth = 0; depth < 10 && !qtWindows.contains(base) && bases.contains(base); ++depth)
            base = bases.value(base);
        if (qtWindows.contains(base))
            windows.insert(i.key(), headers.value(i.key()));
    }
    return windows;
}

// Whether a page of the manual holds an element with the given id (the target of "page.html#id").
bool holdsAnchor(const QString& html, const QString& id)
{
    return html.contains(QStringLiteral("id=\"%1\"").arg(id)) || html.contains(QStringLiteral("name=\"%1\"").arg(id));
}

// "" when the page (with its optional "#section") is in the manual, else what is missing.
QString missingTarget(const QString& folder, const QString& page)
{
    const qsizetype hash = page.indexOf(QLatin1Char('#'));
    const QString file = QDir(folder).filePath(hash < 0 ? page : page.left(hash));
    if (!QFileInfo(file).isFile())
        return QStringLiteral("no file ") + file;
    if (hash >= 0 && !holdsAnchor(readText(file), page.mid(hash + 1)))
        return QStringLiteral("no section \"%1\" in %2").arg(page.mid(hash + 1), file);
    return QString();
}

} // namespace

TEST(HelpManual, EveryWindowHasItsPage)
{
    ASSERT_TRUE(QFileInfo::exists(QDir(manualFolder()).filePath("index.html"))) << "the build installs no manual";
    const QMap<QString, QString> windows = windowClasses();
    // The scan itself is checked against windows every version has.
    for (const char* known : { "MainWindow", "CrosstabWindow", "KwicWindow", "FilterCasesDialog", "HelpViewer" })
        ASSERT_TRUE(windows.contains(QLatin1String(known))) << known;
    for (auto i = windows.cbegin(); i != windows.cend(); ++i)
        EXPECT_FALSE(helpPageOfClass(i.key()).isEmpty())
            << i.key().toStdString() << " (" << i.value().toStdString() << ") has no page in the table of help topics";
    for (const HelpTopic& t : windowHelpTopics()) {
        EXPECT_TRUE(windows.contains(QLatin1String(t.key))) << t.key << " is listed but is no window of the program";
        EXPECT_EQ(missingTarget(manualFolder(), QLatin1String(t.page)), QString()) << t.key;
    }
    // The main window's pages are named in its layout and its pager.
    const QString layout = readText(vxtest::sourcePath("src/mainwindow/ui/MainWindowLayout.cpp"))
        + readText(vxtest::sourcePath("src/mainwindow/MainPages.cpp"));
    for (const HelpTopic& t : mainPageHelpTopics()) {
        EXPECT_TRUE(layout.contains(QStringLiteral("\"%1\"").arg(QLatin1String(t.key)))) << t.key << " is no page";
        EXPECT_EQ(missingTarget(manualFolder(), QLatin1String(t.page)), QString()) << t.key;
    }
}

TEST(HelpManual, EveryLinkAndPictureResolvesAndEveryPageIsInTheContents)
{
    static const QRegularExpression reference(QStringLiteral(R"re((?:href|src)\s*=\s*"([^"]*)")re"));
    const QDir folder(manualFolder());
    const QStringList pages = folder.entryList({ QStringLiteral("*.html") }, QDir::Files);
    ASSERT_GE(pages.size(), 20);
    const QString contents = readText(folder.filePath("index.html"));
    int links = 0;
    for (const QString& page : pages) {
        const QString html = readText(folder.filePath(page));
        EXPECT_TRUE(html.contains(QLatin1String("<title>"))) << page.toStdString() << " has no title";
        if (page != QLatin1String("index.html"))
            EXPECT_TRUE(contents.contains(QStringLiteral("href=\"%1\"").arg(page)))
                << page.toStdString() << " is not in the table of contents";
        for (const QRegularExpressionMatch& m : reference.globalMatch(html)) {
            const QString target = m.captured(1);
            const QString scheme = QUrl(target).scheme();
            if (scheme == QLatin1String("http") || scheme == QLatin1String("https")
                || scheme == QLatin1String("mailto"))
                continue;
            ++links;
            ASSERT_FALSE(target.isEmpty()) << page.toStdString();
            // "search.html?q=..." takes its query along.
            QString local = target.section(QLatin1Char('?'), 0, 0);
            if (local.startsWith(QLatin1Char('#')))
                local.prepend(page);
            EXPECT_EQ(missingTarget(folder.path(), local), QString())
                << page.toStdString() << " links to " << target.toStdString();
        }
    }
    EXPECT_GT(links, 100);
}

TEST(HelpManual, SearchFindsPagesByTheirWords)
{
    QString error;
    const QList<HelpIndexEntry> index = readHelpIndex(QDir(manualFolder()).filePath("search-index.js"), &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // Every page but the search page is indexed, with its title.
    const QStringList pages = QDir(manualFolder()).entryList({ QStringLiteral("*.html") }, QDir::Files);
    EXPECT_EQ(index.size(), pages.size() - 1);
    for (const HelpIndexEntry& e : index)
        EXPECT_FALSE(e.title.isEmpty()) << e.page.toStdString();
    const struct {
        const char* query;
        const char* first; // "" when nothing is found
    } cases[] = {
        { "chi-square", "crosstab.html" },
        { "STEMMING", "text-processing.html" },
        { "keyword in context", "kwic.html" },
        { "silhouette", "cooccurrence.html" },
        { "filter cases", "data.html" },
        { "zqxjv", "" },
        { "  ", "" },
    };
    for (const auto& c : cases) {
        const QList<HelpHit> hits = searchHelp(index, QLatin1String(c.query));
        EXPECT_EQ(hits.isEmpty() ? QString() : hits.first().page, QLatin1String(c.first)) << c.query;
    }
    EXPECT_FALSE(readHelpIndex(QDir(manualFolder()).filePath("index.html"), &error).size());
    EXPECT_FALSE(error.isEmpty());
}

// The browsers' search page (search.js, run by Node.js) lists the same pages in the same order as the
// program's viewer, for every query.
TEST(HelpManual, TheBrowsersSearchListsWhatTheViewerLists)
{
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty()) {
        ADD_FAILURE() << "node (with the npm package of scripts/setup.sh) is not installed";
        return;
    }
    const QStringList queries { "chi-square", "STEMMING", "keyword in context", "silhouette", "filter cases", "the",
        "F1", "zqxjv", "" };
    const QString script = QStringLiteral(R"js(
        const fs = require("fs");
        const dir = process.argv[1];
        eval(fs.readFileSync(dir + "/search-index.js", "utf8").replace("var VX_SEARCH_INDEX", "globalThis.VX_SEARCH_INDEX"));
        eval(fs.readFileSync(dir + "/search.js", "utf8"));
        console.log(JSON.stringify(JSON.parse(process.argv[2]).map(q => vxSearch(q).map(h => h.page))));
    )js");
    QProcess p;
    p.start(node,
        { "-e", script, manualFolder(),
            QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(queries)).toJson()) });
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QJsonArray lists = QJsonDocument::fromJson(p.readAllStandardOutput()).array();
    ASSERT_EQ(lists.size(), queries.size());
    QString error;
    const QList<HelpIndexEntry> index = readHelpIndex(QDir(manualFolder()).filePath("search-index.js"), &error);
    for (int i = 0; i < queries.size(); ++i) {
        QStringList viewer;
        for (const HelpHit& hit : searchHelp(index, queries[i]))
            viewer << hit.page;
        QStringList browser;
        for (const QJsonValue& v : lists[i].toArray())
            browser << v.toString();
        EXPECT_EQ(browser, viewer) << queries[i].toStdString();
    }
}

TEST(HelpManual, F1OpensThePageOfTheFocusedWindow)
{
    // The innermost listed widget wins; a tab bar stands for its current page; the main window's page
    // names count only inside the main window.
    QWidget main;
    main.setObjectName("MainWindow");
    auto* tabs = new QTabWidget(&main);
    auto* data = new QWidget;
    data->setObjectName("PageData");
    auto* dictionaries = new QWidget;
    dictionaries->setObjectName("PageDictionaries");
    auto* inner = new QTabWidget(dictionaries);
    auto* options = new QWidget;
    options->setObjectName("PageOptions");
    auto* exclusion = new QWidget;
    exclusion->setObjectName("PageExclusion");
    inner->addTab(options, "Options");
    inner->addTab(exclusion, "Exclusion");
    tabs->addTab(data, "Data");
    tabs->addTab(dictionaries, "Dictionaries");
    auto* field = new QLineEdit(options);
    QDialog elsewhere;
    auto* namedAlike = new QWidget(&elsewhere);
    namedAlike->setObjectName("PageCrosstab");
    main.show();
    tabs->setCurrentIndex(1);
    inner->setCurrentIndex(1);
    const struct {
        QWidget* widget;
        const char* page;
    } cases[] = {
        { field, "text-processing.html" },
        { tabs->tabBar(), "word-lists.html#exclusion" },
        { data, "data.html" },
        { namedAlike, "index.html" },
        { nullptr, "index.html" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(HelpDesk::pageOfWidget(c.widget), QLatin1String(c.page)) << c.page;

    // A real key press in a modal dialog: the viewer opens on the dialog's page and goes with the dialog,
    // which would otherwise block it.
    HelpDesk desk(manualFolder());
    qApp->installEventFilter(&desk);
    main.hide();
    QDialog dialog;
    auto* viewerWindow = new HelpViewer(manualFolder(), &dialog);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    viewerWindow->searchEdit()->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(viewerWindow->searchEdit(), &press);
    ASSERT_NE(desk.viewer(), nullptr);
    EXPECT_EQ(desk.viewer()->currentPage(), "help.html");
    EXPECT_EQ(desk.viewer()->parentWidget(), &dialog);
    EXPECT_TRUE(desk.viewer()->isVisible());

    // Its search lists the pages that hold the words and shows the best.
    desk.viewer()->search("chi-square");
    ASSERT_GE(desk.viewer()->results()->count(), 1);
    EXPECT_EQ(desk.viewer()->currentPage(), "crosstab.html");
    desk.viewer()->search("zqxjv");
    EXPECT_EQ(desk.viewer()->results()->count(), 1);
    EXPECT_EQ(desk.viewer()->currentPage(), "crosstab.html");
    // The dialog closes: the viewer stays open, on its own.
    dialog.hide();
    ASSERT_NE(desk.viewer(), nullptr);
    EXPECT_EQ(desk.viewer()->parentWidget(), nullptr);
    EXPECT_TRUE(desk.viewer()->isVisible());
    qApp->removeEventFilter(&desk);

    // Without the manual, F1 says so.
    ScriptedDialogs dialogs;
    ScopedUserDialogs scoped { dialogs };
    HelpDesk none { QString() };
    EXPECT_FALSE(none.openPage("index.html"));
    EXPECT_EQ(dialogs.shownTexts(), QStringList { "The help of Verbarix is not installed." });
}
