// Report and session stores: opening, creating, the page writers, change markers and Miscdata.
//
// Both stores are SQLite databases. Tables (names and fields as the report manager reads them):
//   OUTPUT   (both stores; one row per page)
//            PageId INTEGER PRIMARY KEY AUTOINCREMENT, PageDate DATETIME ("yyyy-MM-dd HH:mm:ss.zzz", local
//            time), PageInfo TEXT (origin letter, TAB, user name, TAB, title), PageType INTEGER,
//            PageContent BLOB (PageContent.h), PageComment TEXT, PageRandomKey INTEGER (0..2147483646)
//   MM       (report store) MMId INTEGER PRIMARY KEY AUTOINCREMENT, MMInfo TEXT, MMType INTEGER,
//            MMContent BLOB, MMRandomKey INTEGER
//   LogT     (report store) SessionNo INTEGER, LogDate DATETIME, Command CHAR(3), Options TEXT, Comment TEXT
//   Miscdata (report store) Type INTEGER (the key), Info TEXT, Content TEXT
// Texts are UTF-8. Contents are stored uncompressed so that any SQLite client can read them.
#include "data/ui/reports/ReportStores.h"

#include "common/files/AtomicFile.h"
#include "common/files/FileUtils.h"
#include "common/settings/Settings.h"
#include "common/ui/EditDescriptionDialog.h"
#include "common/ui/StringGrid.h"
#include "common/ui/TreeControl.h"
#include "common/ui/WindowPlacement.h"
#include "common/userio/Messages.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <QTextDocument>

namespace vx
{

// Keeps a project's two SQLite stores, the report file and the session file, and appends pages to
// them. A page writer may first ask for a title through askDescription, then gives writePage a
// callback; writePage gets an open store from storeFor, lets the callback make the bytes, inserts
// the row with appendPage and leaves a marker file. OpenSupplementStore has to succeed before a
// report page can be added, while the session store is opened on demand. Both stores share one
// tree control, whose contents SaveReportTree puts into the row with the lowest id.
ReportProjectLink::~ReportProjectLink() = default;

namespace
{

    // Used for writing and for reading, so a store written with another pattern would give invalid
    // dates in readPages.
    const QString kDateFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");

    // AUTOINCREMENT keeps SQLite from giving a deleted page's id to a later one. Tree items point
    // to pages by id, so a reused id would make an old item open the wrong page.
    const char* const kOutputTableSql = "CREATE TABLE OUTPUT (PageId INTEGER PRIMARY KEY AUTOINCREMENT, "
                                        "PageDate DATETIME, PageInfo TEXT, PageType INTEGER, PageContent BLOB, "
                                        "PageComment TEXT, PageRandomKey INTEGER)";
    const char* const kMMTableSql = "CREATE TABLE MM (MMId INTEGER PRIMARY KEY AUTOINCREMENT, MMInfo TEXT, "
                                    "MMType INTEGER, MMContent BLOB, MMRandomKey INTEGER)";
    const char* const kLogTableSql = "CREATE TABLE LogT (SessionNo INTEGER, LogDate DATETIME, Command CHAR(3), "
                                     "Options TEXT, Comment TEXT)";
    // Type isn't declared unique; WriteMiscData avoids second rows for a key by updating before it
    // inserts.
    const char* const kMiscTableSql = "CREATE TABLE Miscdata (Type INTEGER, Info TEXT, Content TEXT)";

    // Only the upper-case tags go; the text between them stays, and lower-case tags are kept.
    QString stripBold(QString description)
    {
        description.remove(QStringLiteral("<B>"));
        description.remove(QStringLiteral("</B>"));
        return description;
    }

    QString baseName(const QString& path)
    {
        return QFileInfo(path).completeBaseName();
    }

    // Qt stacks override cursors, so each one set needs one restore. Tying the pair to a scope
    // keeps it balanced when writePage throws.
    class WaitCursor
    {
    public:
        WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
        ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    };

} // namespace

ReportStores::ReportStores(ReportProjectLink& link, ProjectState& project)
    : link_(link)
    , project_(project)
{
    shiftDown = [] { return IsShiftDown(); };
    editDescription = [](QString& title, QString& description) {
        EditDescriptionDialog dialog;
        return dialog.EditDescription(title, description);
    };
}

ReportStores::~ReportStores()
{
    CloseSupplementStore();
    CloseSessionStore();
}

// Built on first use and owned by this class. Both stores use the same control, so it holds what
// was put there last, and SaveReportTree writes what it finds.
TreeControl& ReportStores::reportTree()
{
    if (!tempTree_)
        tempTree_ = std::make_unique<TreeControl>();
    return *tempTree_;
}

// ---- store management

bool ReportStores::openExisting(SqliteDatabase& store, const QString& fileName)
{
    // An empty file is an empty store; anything else must be a readable SQLite database, checked read-only
    // first so that a file of another format is never written to.
    if (QFileInfo(fileName).size() > 0) {
        if (!SqliteDatabase::hasSqliteHeader(fileName))
            return false;
        try {
            SqliteDatabase probe;
            probe.open(fileName, SqliteDatabase::Mode::ReadOnly);
            // Opening alone doesn't make SQLite read the file; querying sqlite_master does, so a
            // damaged schema shows up here. The probe goes out of scope before the store is opened
            // for writing.
            probe.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        } catch (const SqliteError&) {
            // The caller says that the store cannot be read and leaves it as it is.
            return false;
        }
    }
    try {
        store.open(fileName, SqliteDatabase::Mode::ReadWrite);
        return true;
    } catch (const SqliteError&) {
        // The caller says that the store cannot be read and leaves it as it is.
        return false;
    }
}

void ReportStores::CreateSupplementStore()
{
    // SupplementFile has to be set first. An existing file is only opened, since CreateOutputTable
    // would drop its pages.
    if (QFileInfo::exists(state_.SupplementFile)) {
        if (!openExisting(supplement_, state_.SupplementFile))
            supplementUnreadable_ = true;
        return;
    }
    try {
        supplement_.open(state_.SupplementFile, SqliteDatabase::Mode::Create);
        CreateOutputTable(supplement_);
    } catch (const SqliteError& e) {
        // The message is shown here, and the closed store makes OpenSupplementStore stop without a
        // second one.
        supplement_.close();
        ShowErrorMessage(QStringLiteral("%1: %2").arg(state_.SupplementFile, e.text()));
        return;
    }
    CreateMMTable();
    CreateLogTable();
    CreateMiscTable();
}

void ReportStores::OpenSupplementStore()
{
    // Closing the store and clearing the unreadable mark keeps the state of the previous project
    // from carrying over. With no project the function ends below, and storeFor then reports that
    // no report file is open.
    CloseSupplementStore();
    supplementUnreadable_ = false;
    if (project_.ProjectOptionsFile.isEmpty())
        return; // no project
    // Stores of packages written on other systems may carry the extension in capitals.
    state_.SupplementFile = SideFilePath(project_.ProjectOptionsFile, QStringLiteral(".sup"));
    if (!QFileInfo::exists(state_.SupplementFile))
        CreateSupplementStore();
    else if (!openExisting(supplement_, state_.SupplementFile))
        supplementUnreadable_ = true;
    if (supplementUnreadable_) {
        ShowProgramMessage(QCoreApplication::translate("vx::ReportStores",
            "The report file %1 cannot be read: it was written in an older format or "
            "is damaged. It is kept unchanged in the project, and no report pages "
            "can be added to it.")
                               .arg(QFileInfo(state_.SupplementFile).fileName()));
        return;
    }
    if (!supplement_.isOpen())
        return;
    try {
        // The test is essential: CreateOutputTable begins by dropping OUTPUT, so calling it on a
        // filled store would delete the pages. An empty file, which openExisting accepts, gets its
        // tables here.
        if (!supplement_.hasTable(QStringLiteral("OUTPUT")))
            CreateOutputTable(supplement_);
        if (!supplement_.hasTable(QStringLiteral("Miscdata")))
            CreateMiscTable();
    } catch (const SqliteError& e) {
        ShowErrorMessage(QStringLiteral("%1: %2").arg(state_.SupplementFile, e.text()));
        supplement_.close();
        return;
    }
    state_.SupplementStoreOpen = true;
}

void ReportStores::CreateSessionStore()
{
    // Lets SqliteError pass, unlike CreateSupplementStore; OpenSessionStore catches it, closes the
    // store and shows the message.
    session_.open(state_.SessionFile, SqliteDatabase::Mode::Create);
    CreateOutputTable(session_);
}

void ReportStores::OpenSessionStore()
{
    CloseSessionStore();
    if (project_.ProjectOptionsFile.isEmpty())
        return;
    state_.SessionFile = SideFilePath(project_.ProjectOptionsFile, QStringLiteral(".session"));
    try {
        if (!QFileInfo::exists(state_.SessionFile)) {
            CreateSessionStore();
        } else if (!openExisting(session_, state_.SessionFile)) {
            ShowProgramMessage(QCoreApplication::translate(
                "vx::ReportStores", "The session file %1 cannot be read; it is left unchanged.")
                                   .arg(state_.SessionFile));
            return;
        }
        if (!session_.hasTable(QStringLiteral("OUTPUT")))
            CreateOutputTable(session_);
    } catch (const SqliteError& e) {
        session_.close();
        ShowErrorMessage(QStringLiteral("%1: %2").arg(state_.SessionFile, e.text()));
    }
}

void ReportStores::CloseSupplementStore()
{
    supplement_.close();
}

void ReportStores::CloseSessionStore()
{
    session_.close();
}

// Adds one row and returns its PageId. An SqliteError passes to the caller and ProjectModified is
// then left as it was. The values are bound in the order of the column list, so a quote in a title
// can't disturb the statement.
qint64 ReportStores::appendPage(SqliteDatabase& store, QChar origin, const QString& title, int type,
    const QByteArray& content, const QString& comment, bool withRandomKey)
{
    const QString info = QString(origin) + QLatin1Char('\t') + state_.ReportUserName + QLatin1Char('\t') + title;
    // The upper limit of bounded is excluded, so the largest key fits a signed 32-bit integer.
    // Rows of the report tree pass false and store NULL.
    const QVariant key = withRandomKey ? QVariant(qint64(QRandomGenerator::global()->bounded(2147483647))) : QVariant();
    store.exec(QStringLiteral("INSERT INTO OUTPUT (PageDate, PageInfo, PageType, PageContent, PageComment, "
                              "PageRandomKey) VALUES (?, ?, ?, ?, ?, ?)"),
        { QDateTime::currentDateTime().toString(kDateFormat), info, type, content, comment, key });
    // A posted page marks the project as changed, in either store.
    project_.ProjectModified = true;
    return store.lastInsertId();
}

// Deletes an existing OUTPUT table with its pages and replaces the contents of the shared tree
// control. The callers have either just created the file or found no such table in it.
void ReportStores::CreateOutputTable(SqliteDatabase& store)
{
    const bool reportStore = &store == &supplement_;
    const QString projectName = baseName(link_.dataFileName());
    store.exec(QStringLiteral("DROP TABLE IF EXISTS OUTPUT"));
    store.exec(QString::fromLatin1(kOutputTableSql));
    // The tree page goes in first, as SaveReportTree looks for the lowest PageId. Its content
    // starts empty because the tree needs the note's id, known only after the second insert: in a
    // new report store the tree is page 1, the note page 2, and the Notes item gets tag 2.
    appendPage(store, kTreePageOrigin, projectName, kTreePage, QByteArray(), QString(), false);
    qint64 noteId = 0;
    if (reportStore)
        noteId = appendPage(
            store, kTreePageOrigin, QStringLiteral("Sample note"), kTreePage, QByteArray(), QString(), false);

    TreeControl& tree = reportTree();
    tree.clear();
    QTreeWidgetItem* root
        = tree.addItem(nullptr, QStringLiteral("Project ") + projectName); // untranslated: stored in the report file
    root->setData(0, kTreeImageRole, 10);
    root->setData(0, kTreeTagRole, 0);
    if (reportStore) {
        QTreeWidgetItem* notes = tree.addItem(root, QStringLiteral("Notes")); // untranslated: stored in the report file
        notes->setData(0, kTreeImageRole, 0);
        notes->setData(0, kTreeTagRole, noteId);
    }
    SaveReportTree(store);
}

// The page with the lowest id is taken to be the tree, whatever its type, so no other page may
// come before it. An empty table gives NULL for min, and nothing is written. Fill reportTree
// beforehand, as its contents replace the stored ones.
void ReportStores::SaveReportTree(SqliteDatabase& store)
{
    const QVariant first = store.scalar(QStringLiteral("SELECT min(PageId) FROM OUTPUT"));
    if (first.isNull())
        return;
    store.exec(
        QStringLiteral("UPDATE OUTPUT SET PageContent = ? WHERE PageId = ?"), { SaveTreeContent(reportTree()), first });
    project_.ProjectModified = true;
}

// Works on the report store only. If the table exists already, CREATE TABLE fails, the error is
// swallowed and the existing rows stay.
void ReportStores::createTable(const QString& sql)
{
    try {
        supplement_.exec(sql);
    } catch (const SqliteError&) {
        // Failures are of no consequence to the pages and are not reported.
    }
}

void ReportStores::CreateMMTable()
{
    createTable(QString::fromLatin1(kMMTableSql));
}

void ReportStores::CreateLogTable()
{
    createTable(QString::fromLatin1(kLogTableSql));
}

void ReportStores::CreateMiscTable()
{
    createTable(QString::fromLatin1(kMiscTableSql));
}

// ---- page writers

SqliteDatabase& ReportStores::storeFor(bool toSession)
{
    // Returns an open store or throws ReportStoreError. OpenSessionStore shows a message and
    // returns normally when it fails, hence the second isOpen test. The report store isn't opened
    // on demand; that has to be done beforehand.
    if (toSession) {
        if (!session_.isOpen())
            OpenSessionStore();
        if (!session_.isOpen())
            throw ReportStoreError(
                QCoreApplication::translate("vx::ReportStores", "The session file %1 cannot be opened.")
                    .arg(state_.SessionFile));
        return session_;
    }
    if (!supplement_.isOpen()) {
        if (supplementUnreadable_)
            throw ReportStoreError(QCoreApplication::translate(
                "vx::ReportStores", "The report file %1 cannot be read; the page cannot be added to it.")
                                       .arg(state_.SupplementFile));
        throw ReportStoreError(
            QCoreApplication::translate("vx::ReportStores", "No report file is open; open a project first."));
    }
    return supplement_;
}

void ReportStores::askDescription(QString& title, QString& description)
{
    if (shiftDown && shiftDown() && editDescription) {
        // Works on copies, so a cancelled dialog leaves the caller's texts as they were.
        QString t = title, d = description;
        if (editDescription(t, d)) {
            title = t;
            description = d;
        }
    }
}

void ReportStores::writePage(const QString& title, QString description, int type, bool toSession, bool flashSaved,
    bool reportChangedInSession, const std::function<QByteArray(bool session)>& content)
{
    // Comes first, so no content is made and no marker written if the store can't be used.
    SqliteDatabase& store = storeFor(toSession);
    const QString comment = stripBold(description);
    if (toSession) {
        // True names the tree marker, false the session marker. A session page writes the tree
        // marker before the insert and the session marker after it, also on an SqliteError; a
        // report page writes only the tree marker, once the insert has succeeded or failed that
        // way.
        WriteChangeMarker(true);
        try {
            appendPage(store, kPageOrigin, title, type, content(true), comment, true);
        } catch (const SqliteError& e) {
            WriteChangeMarker(false);
            throw ReportStoreError(QStringLiteral("%1: %2").arg(store.fileName(), e.text()));
        }
        // Grids are the one page type that marks the report as changed when sent to the session;
        // pages in the report store do so in each case.
        if (reportChangedInSession)
            link_.setReportChanged();
        WriteChangeMarker(false);
        return;
    }
    try {
        appendPage(store, kPageOrigin, title, type, content(false), comment, true);
    } catch (const SqliteError& e) {
        WriteChangeMarker(true);
        throw ReportStoreError(QStringLiteral("%1: %2").arg(store.fileName(), e.text()));
    }
    link_.setReportChanged();
    WriteChangeMarker(true);
    // Confirmed only once the page is stored.
    if (flashSaved && flash)
        flash(QCoreApplication::translate("vx::ReportStores", "Saved!"), 500);
}

QByteArray ReportStores::gridContent(StringGrid& grid, bool fitColumns)
{
    // The hidden columns are shown for a moment and listed in state_.HiddenColumns. The indexes
    // are taken with the columns shown, so SaveGridContent has to run before they are hidden
    // again.
    RevealHiddenGridColumns(grid, state_.HiddenColumns);
    QSet<int> skip;
    for (const QString& c : state_.HiddenColumns)
        skip.insert(c.toInt());
    QByteArray bytes = SaveGridContent(grid, skip);
    RehideGridColumns(grid, state_.HiddenColumns);
    if (fitColumns) {
        // Fitting is done on a spare grid filled from the bytes, so the widths on screen stay as
        // they are. If the copy can't be loaded, for instance above the cell limit, the unfitted
        // bytes are kept.
        StringGrid spare;
        if (LoadGridContent(bytes, spare)) {
            FitImportedGridColumns(spare, state_.MultipleTopicsRunning);
            bytes = SaveGridContent(spare);
        }
    }
    return bytes;
}

void ReportStores::AddGridPage(QString title, QString description, bool toSession, StringGrid& grid)
{
    if (!toSession)
        askDescription(title, description);
    // Set after the dialog, so the wait cursor doesn't cover the question, and before the grid is
    // converted.
    WaitCursor wait;
    writePage(
        title, description, kGridPage, toSession, true, true, [&](bool session) { return gridContent(grid, session); });
}

void ReportStores::AddChartPage(QString title, QString description, const Chart& chart)
{
    askDescription(title, description);
    writePage(title, description, kChartPage, false, true, false, [&](bool) { return SaveChartContent(chart); });
}

void ReportStores::AddPicturePage(QString title, QString description, bool toSession, const QImage& picture)
{
    if (!toSession)
        askDescription(title, description);
    writePage(
        title, description, kPicturePage, toSession, true, false, [&](bool) { return SavePictureContent(picture); });
}

// The bytes come from the diagram itself and are stored as they are. No confirmation flashes, as
// flashSaved is false.
void ReportStores::AddDiagramPage(QString title, QString description, const PageStream& diagram)
{
    askDescription(title, description);
    writePage(title, description, kDiagramPage, false, false, false, [&](bool) { return diagram.saveToStream(); });
}

void ReportStores::AddWordCloudPage(QString title, QString description, const PageStream& wordCloud)
{
    askDescription(title, description);
    writePage(title, description, kWordCloudPage, false, false, false, [&](bool) { return wordCloud.saveToStream(); });
}

// The kind is stored as the PageType, so a text can be filed under a number other than
// kRichTextPage; the content is HTML in each case.
void ReportStores::AddRichTextPage(
    QString title, QString description, const QTextDocument& editor, int kind, bool toSession)
{
    if (!toSession)
        askDescription(title, description);
    writePage(title, description, kind, toSession, true, false, [&](bool) { return SaveRichTextContent(editor); });
}

// ---- markers and Miscdata

void ReportStores::WriteChangeMarker(bool reportTree)
{
    // The marker lies beside the project options file, so without a project there is no place for
    // it.
    if (project_.ProjectOptionsFile.isEmpty())
        return;
    const QString name = reportTree ? QStringLiteral("MBTree.new") : QStringLiteral("session.new");
    // Failures are not reported: the marker only tells the report manager to look again.
    WriteFileAtomically(QFileInfo(project_.ProjectOptionsFile).absolutePath() + QLatin1Char('/') + name,
        state_.ChangeMarkerText.toUtf8() + '\n');
}

void ReportStores::WriteMiscData(int type, const QString& text)
{
    if (!supplement_.isOpen())
        return;
    try {
        // SQLite counts the rows an UPDATE matches even if the text stays the same, so 0 means the
        // key is missing. Writing the same text twice under a new type gives one insert, then one
        // update.
        if (supplement_.exec(QStringLiteral("UPDATE Miscdata SET Content = ? WHERE Type = ?"), { text, type }) == 0)
            supplement_.exec(QStringLiteral("INSERT INTO Miscdata (Type, Content) VALUES (?, ?)"), { type, text });
        project_.ProjectModified = true;
    } catch (const SqliteError& e) {
        ShowErrorMessage(QStringLiteral("%1: %2").arg(state_.SupplementFile, e.text()));
    }
}

// An absent key, an empty text, a closed store and a failed query all give an empty string, so
// callers can't tell them apart. If a key has several rows, the one with the lowest rowid answers.
QString ReportStores::ReadMiscData(int type)
{
    if (!supplement_.isOpen())
        return QString();
    try {
        return supplement_
            .scalar(QStringLiteral("SELECT Content FROM Miscdata WHERE Type = ? ORDER BY rowid LIMIT 1"), { type })
            .toString();
    } catch (const SqliteError&) {
        // A store without the entry answers as one that never had it.
        return QString();
    }
}

// Reads the whole table into memory, the tree page first as it has the lowest id. A store that
// isn't open gives an empty list and isn't opened here.
QList<ReportPage> ReportStores::readPages(bool session)
{
    SqliteDatabase& store = session ? session_ : supplement_;
    QList<ReportPage> pages;
    if (!store.isOpen())
        return pages;
    auto stmt = store.prepare(QStringLiteral("SELECT PageId, PageDate, PageInfo, PageType, PageContent, PageComment, "
                                             "PageRandomKey FROM OUTPUT ORDER BY PageId"));
    while (stmt->step()) {
        ReportPage page;
        page.id = stmt->integer(0);
        page.date = QDateTime::fromString(stmt->text(1), kDateFormat);
        page.info = stmt->text(2);
        page.type = int(stmt->integer(3));
        page.content = stmt->blob(4);
        page.comment = stmt->text(5);
        // Kept as a variant so that the NULL of a tree page stays apart from a key of 0.
        page.randomKey = stmt->value(6);
        pages.append(page);
    }
    return pages;
}

// ---- grid copy routines

void RevealHiddenGridColumns(StringGrid& grid, QStringList& hidden)
{
    // The list is rebuilt on each call, so indexes from an earlier grid are gone. They go in as
    // decimal text in rising order, which RehideGridColumns builds on.
    hidden.clear();
    const int before = grid.colCount();
    for (int c = 0; c < grid.colCount(); ++c) {
        if (grid.isColumnHidden(c)) {
            hidden.append(QString::number(c));
            grid.showColumn(c);
        }
    }
    if (hidden.isEmpty() && grid.colCount() > before)
        hidden.append(QString::number(grid.colCount() - 1));
}

void RehideGridColumns(StringGrid& grid, const QStringList& hidden)
{
    // Walks from the highest index down: for 1 and 4, column 4 is hidden first, so index 1 still
    // means the same column even if hiding shifts the ones behind.
    for (qsizetype i = hidden.size() - 1; i >= 0; --i)
        grid.hideColumn(hidden[i].toInt());
}

} // namespace vx
