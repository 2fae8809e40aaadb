// The new-project dialog and the import of one data file.
#include "import/ui/NewProjectDialog.h"
#include "import/ui/ImportDictionaryDialog.h"

#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/environment/Startup.h"
#include "common/files/AtomicFile.h"
#include "common/files/FileUtils.h"
#include "common/files/ReadLimits.h"
#include "common/ui/InputLineDialog.h"
#include "common/ui/ProgramReporter.h"
#include "common/userio/Messages.h"
#include "data/casedesc/CaseDescription.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectFiles.h"
#include "data/project/ProjectImport.h"
#include "data/ui/reports/PageContent.h"
#include "data/ui/reports/ReportStores.h"
#include "engine/run/Session.h"
#include "import/ConversionWizard.h"
#include "import/DocumentConversion.h"
#include "import/ImportTable.h"
#include "import/RssFeed.h"
#include "import/TripleSImport.h"
#include "import/XlsxReader.h"
#include "import/ui/AccessImportDialog.h"
#include "import/ui/DocumentListDialogs.h"
#include "import/ui/EndNoteImportDialog.h"
#include "import/ui/MboxImportDialog.h"
#include "import/ui/MonitorDialog.h"
#include "import/ui/PstImportDialog.h"
#include "import/ui/QueryImportDialog.h"
#include "import/ui/RisImportDialog.h"
#include "import/ui/XlsxImportDialog.h"
#include "mainwindow/MainState.h"
#include "mainwindow/open/ProjectOpening.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

namespace vx
{

namespace
{
    // "Description|*.a;*.b" entries joined by "|" become the file dialog's ";;" list.
    QString qtFilter(const QString& filter)
    {
        // The input alternates description and patterns. "MS Access (*.mdb)|*.mdb;*.accdb" splits
        // into two parts and comes out as "MS Access (*.mdb *.accdb)": Qt wants the patterns of
        // one entry in parentheses, separated by spaces.
        const QStringList parts = filter.split(QLatin1Char('|'));
        QStringList out;
        // Stepping by two with i + 1 in range drops a description that has no patterns after it,
        // so an empty filter gives an empty list.
        for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
            QString patterns = parts.at(i + 1);
            patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
            QString description = parts.at(i);
            // Patterns already written in the description are replaced, not repeated, because Qt
            // reads the parentheses as the real filter. A description without them, such as "MSG
            // Files", just gets them appended.
            if (!description.contains(QLatin1Char('(')))
                description += QStringLiteral(" (%1)").arg(patterns);
            else
                description = description.left(description.indexOf(QLatin1Char('('))).trimmed()
                    + QStringLiteral(" (%1)").arg(patterns);
            out << description;
        }
        return out.join(QStringLiteral(";;"));
    }

    // The full list of the data-file dialog before a kind chose its own.
    QString allDataFilter()
    {
        // The whole list is one translatable string. A translation has to keep the bars and the
        // order of the pairs, since qtFilter() takes the text apart by them.
        return QCoreApplication::translate("vx::NewProjectDialog",
            "All data format|*.mdb;*.xls;*.xlsx;*.tab;*.csv;*.sav;*.sss;*.xml;*.ris;*.dta;*.tsv;*.enl;*.mbox|"
            "MS Access (*.mdb)|*.mdb;*.accdb|MS Excel (*.xls;*.xlsx)|*.xls;*.xlsx|"
            "Tab delimited (*.tab, *.tsv)|*.tab;*.tsv|Comma delimited (*.csv)|*.csv|SPSS for Windows (*.sav)|*.sav|"
            "Triple-S (*.sss;*.xml)|*.sss;*.xml|Reference file (*.ris;*.txt)|*.ris;*.txt|"
            "Stata 8 to 15 (*.dta)|*.dta|EndNote (*.enl)|*.enl|MBox eMail (*.mbox)|*.mbox");
    }

    QWidget* dialogParent()
    {
        // The modal window comes first so that a question asked from within another dialog lies
        // above it. The answer is null when the program has no active window.
        return QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
    }

    // Every file of the import table in the import folder, its options file included.
    void clearImportFolder(const ProgramState& program)
    {
        // The folder is made before anything is removed, because the readers write their table
        // there right afterwards. An existing folder is no error for mkpath().
        QDir().mkpath(ImportFolder(program));
        RemoveImportTable(ImportTablePath(program));
    }
} // namespace

// Supplies the questions of the import as replaceable functions, so ImportFile(), ImportFeed() and
// ImportQueryProject() never open a file dialog themselves. For the functions that answer text, an
// empty string means the user cancelled; the sheet choice answers a bool instead.
ImportFileDialogs StandardImportFileDialogs()
{
    return ImportFileDialogs {
        [](const QString& filter, const QString& folder) {
            return QFileDialog::getOpenFileName(dialogParent(),
                QCoreApplication::translate("vx::NewProjectDialog", "Import data file"), folder, qtFilter(filter));
        },
        [](const QString& proposed) {
            return QFileDialog::getSaveFileName(dialogParent(),
                QCoreApplication::translate("vx::NewProjectDialog", "Save the new project as"), proposed,
                QCoreApplication::translate("vx::NewProjectDialog", "Project file (*.qpj)"));
        },
        [](SpreadsheetBook& book, int& sheet, std::optional<CellRange>& range) {
            return XlsxImportDialog::choose(book, sheet, range, dialogParent());
        },
        [] {
            QString feed;
            if (!ShowMyQuery(QCoreApplication::translate("vx::NewProjectDialog", "RSS Feed"),
                    QCoreApplication::translate("vx::NewProjectDialog", "Feed file or address:"), feed))
                return QString();
            // Blanks around a pasted address are dropped. An entry of blanks alone becomes empty
            // and so counts as cancelled in ImportFeed().
            return feed.trimmed();
        },
    };
}

// Gives the filter in the "description|patterns" form that qtFilter() converts.
// importKindClicked() stores it in the import choice; for a kind not listed here the result is
// empty, and ImportFile() then offers the full list of allDataFilter().
QString ImportKindFilter(int kind)
{
    switch (kind) {
    case ImportKind::Access:
        return QCoreApplication::translate("vx::NewProjectDialog", "MS Access (*.mdb)|*.mdb");
    case ImportKind::Excel:
        return QCoreApplication::translate("vx::NewProjectDialog", "MS Excel (*.xls;*.xlsx)|*.xls;*.xlsx");
    case ImportKind::CommaSeparated:
        return QCoreApplication::translate("vx::NewProjectDialog", "Comma Separated Value (*.csv)|*.csv");
    case ImportKind::TabSeparated:
        return QCoreApplication::translate(
            "vx::NewProjectDialog", "Tab Separated Value (*.txt;*.tsv;*.tab)|*.tsv;*.txt;*.tab");
    case ImportKind::Spss:
        return QCoreApplication::translate("vx::NewProjectDialog", "SPSS data file (*.sav)|*.sav");
    case ImportKind::Stata:
        return QCoreApplication::translate("vx::NewProjectDialog", "Stata file (*.dta)|*.dta");
    case ImportKind::TripleS:
        return QCoreApplication::translate("vx::NewProjectDialog", "Triple-S XML files (*.sss)|*.sss");
    case ImportKind::EndNote:
        return QCoreApplication::translate("vx::NewProjectDialog", "EndNote (*.enl;*.enlx)|*.enl;*.enlx");
    case ImportKind::Ris:
        return QCoreApplication::translate("vx::NewProjectDialog", "RIS file (*.ris)|*.ris");
    case ImportKind::Mbox:
        return QCoreApplication::translate("vx::NewProjectDialog", "MBox (*.mbox)|*.mbox");
    case ImportKind::Pst:
        return QCoreApplication::translate("vx::NewProjectDialog", "Personal Storage Table (*.pst)|*.pst");
    case ImportKind::Msg:
        return QCoreApplication::translate("vx::NewProjectDialog", "MSG Files|*.msg");
    case ImportKind::Xml:
        return QCoreApplication::translate("vx::NewProjectDialog", "MRW XML (*.xml)|*.xml");
    default:
        return QString();
    }
}

bool IsOnlineImportKind(int kind)
{
    // These are plain numbers, not ImportKind names, so a renumbering of the kinds does not reach
    // this list by itself. importKindClicked() uses it to refuse a kind while the internet is
    // disabled.
    static const int online[] = { 15, 16, 23, 24, 25, 26, 30, 31, 32, 42, 43, 45, 47 };
    return std::find(std::begin(online), std::end(online), kind) != std::end(online);
}

QString UnavailableSourceName(int kind)
{
    // The table has two roles: it gives the menu texts of these kinds, and being in it makes
    // importKindClicked() refuse the kind. Whoever makes one of these sources work has to take its
    // row out and give the menu entry its own text in the constructor, as the RSS feed has.
    static const QList<QPair<int, const char*>> names { { ImportKind::Mendeley, "Mendeley..." },
        { ImportKind::Zotero, "Zotero..." }, { ImportKind::SurveyMonkey, "Survey Monkey..." },
        { ImportKind::Qualtrics, "Qualtrics..." }, { ImportKind::QuestionPro, "QuestionPro..." },
        { ImportKind::SurveyGizmo, "SurveyGizmo..." }, { ImportKind::Voxco, "Voxco..." },
        { ImportKind::Gmail, "Gmail..." }, { ImportKind::Hotmail, "Hotmail..." },
        { ImportKind::OutlookCom, "Outlook.com..." }, { ImportKind::Twitter, "Twitter..." },
        { ImportKind::Facebook, "Facebook..." }, { ImportKind::Reddit, "Reddit..." },
        { ImportKind::YouTube, "YouTube..." } };
    for (const auto& [k, name] : names)
        if (k == kind)
            return QString::fromLatin1(name);
    // Empty means "not in the table", which importKindClicked() reads as a kind it may go on with.
    return QString();
}

namespace
{
    // "Twitter..." -> "Twitter"
    QString sourceWord(const QString& entry)
    {
        QString word = entry;
        // Only dots at the end go, so "Outlook.com..." becomes "Outlook.com" with its inner dot
        // kept.
        while (word.endsWith(QLatin1Char('.')))
            word.chop(1);
        return word;
    }

    void showUnavailable(const QString& entry)
    {
        ShowProgramMessage(QCoreApplication::translate(
            "vx::NewProjectDialog", "%1 is not available: this program cannot reach this online source.")
                               .arg(sourceWord(entry)));
    }
} // namespace

// Asks for the feed, closes the current project if told to, asks for the project name, reads the
// feed into the import table and builds the project from that table. False covers a cancelled
// question as well as a failure; only a failed reading is reported by a message here.
bool ImportFeed(Session& session, ImportForms& forms, bool closeCurrent)
{
    // An unset chooseFeed is treated like a cancelled question. chooseProject has no such test
    // further down and must be set.
    const QString feed = forms.fileDialogs.chooseFeed ? forms.fileDialogs.chooseFeed() : QString();
    if (feed.isEmpty())
        return false;
    // The project is closed only once a feed is named, so cancelling the first question leaves it
    // open. Cancelling the project name below comes after the closing.
    if (closeCurrent && !CloseThefile(session.projectContext()))
        return false;
    // For an address the last part of its path is the start of the name: a path ending in
    // "news/rss.xml" gives "rss.xml", and the suffix is cut off below to leave "rss". A path
    // ending in a slash has no last part and ends up as "Feed".
    QString proposedName = QUrl(feed).fileName();
    if (QFileInfo::exists(feed))
        proposedName = QFileInfo(feed).completeBaseName();
    proposedName = QFileInfo(proposedName).completeBaseName();
    if (proposedName.isEmpty())
        proposedName = QStringLiteral("Feed");
    // The folder of the last imported file is proposed first; the user's project folder stands in
    // until a file has been imported.
    QString folder = forms.sourceFolder;
    if (folder.isEmpty())
        folder = session.program().UserProjectFolder;
    QString package
        = forms.fileDialogs.chooseProject(IncludeTrailingSlash(folder) + proposedName + QStringLiteral(".qpj"));
    if (package.isEmpty())
        return false;
    // A typed "News" becomes "News.qpj", while a name that already has a suffix is kept as typed.
    if (QFileInfo(package).suffix().isEmpty())
        package += QStringLiteral(".qpj");
    // What an earlier import left has to go before the reader writes, as both use the same table
    // path. It is done only after the last question, so a cancelled import does not touch the
    // folder.
    clearImportFolder(session.program());
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = ImportRssFeed(feed, ImportTablePath(session.program()), &error);
    // Override cursors form a stack in Qt, so each one set needs its own restore. It comes before
    // the test of the result so that the message is not shown under the hourglass.
    QApplication::restoreOverrideCursor();
    if (!ok) {
        ShowProgramMessage(error);
        return false;
    }
    // The new project itself records where its cases came from, for the monitoring.
    ProgramReporter reporter(session.progress());
    // No source file is passed on, unlike in ImportFile(). The origin goes into the [MONITOR]
    // section as the source word, a tab and the feed, so whatever reads the key has to split it at
    // the tab.
    return BuildImportedProject(session.projectContext(), ImportFolder(session.program()), QString(), package, reporter,
        { { QStringLiteral("MONITOR"), QStringLiteral("Source"),
            OnlineSourceWord(ImportKind::RssFeed) + QLatin1Char('\t') + feed } });
}

// Runs the query first and asks for the project name afterwards, since the query dialog itself
// writes the import table. The open project is closed only when both have succeeded, so cancelling
// either one leaves it open.
bool ImportQueryProject(Session& session, ImportForms& forms, bool closeCurrent)
{
    // This has to come before the dialog: Execute() is given the path of the import table, and
    // clearing later would remove what the query had just written.
    clearImportFolder(session.program());
    QueryImportDialog d(session, dialogParent());
    if (!d.Execute(ImportTablePath(session.program())))
        return false;
    QString folder = forms.sourceFolder;
    if (folder.isEmpty())
        folder = session.program().UserProjectFolder;
    QString package = forms.fileDialogs.chooseProject(IncludeTrailingSlash(folder) + QStringLiteral("Query.qpj"));
    if (package.isEmpty())
        return false;
    if (QFileInfo(package).suffix().isEmpty())
        package += QStringLiteral(".qpj");
    if (closeCurrent && !CloseThefile(session.projectContext()))
        return false;
    // The cases come from the import table, so closing the project in between does not lose the
    // query's result.
    ProgramReporter reporter(session.progress());
    if (!BuildImportedProject(session.projectContext(), ImportFolder(session.program()), QString(), package, reporter))
        return false;
    // The cases of a query are named by their number.
    ActivateDesc(session.data(), session.project(), QStringLiteral("Case #{CASENUM}"));
    return true;
}

bool ImportDictionaryTable(Session& session, ImportForms& forms, const QString& file, const QString& dictionaryFile)
{
    // The database tools and the sheet question are those of the forms, so a replaced sheet dialog
    // works here just as it does in ImportFile().
    return ImportDictionaryDialog::ImportFromFile(file, dictionaryFile, session.options(), session.settings(),
        forms.mdbTools, forms.fileDialogs.chooseSheet, dialogParent());
}

// Has two modes. With the name of an existing file it only fills the import table and builds no
// project; otherwise it asks for a file and a project name and builds the project too. The kind,
// filter and tab choice come from forms.choice, which importKindClicked() sets beforehand.
bool ImportFile(Session& session, ImportForms& forms, const QString& fileName, bool closeCurrent)
{
    // A name that is empty, missing on disk or a folder does not count as given: the user is then
    // asked for a file, as if no name had been passed.
    const bool givenFile = !fileName.isEmpty() && QFileInfo(fileName).isFile();
    QString path = givenFile ? QFileInfo(fileName).absoluteFilePath() : QString();
    const ImportSession& choice = forms.choice;
    if (path.isEmpty()) {
        // The filter is filled only while an import from the menu runs; without one, the full list
        // is offered.
        const QString filter = choice.filter.isEmpty() ? allDataFilter() : choice.filter;
        QString folder = forms.sourceFolder;
        if (folder.isEmpty())
            folder = session.program().UserProjectFolder;
        path = forms.fileDialogs.chooseSource(filter, folder);
        if (path.isEmpty())
            return false;
    }
    // The suffix "xml" does not tell what the file holds, so its content is examined, together
    // with the kind picked in the menu. The value stays 0 for other suffixes and for a file that
    // cannot be opened.
    int xmlKind = 0;
    if (QFileInfo(path).suffix().compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            xmlKind = DetectXmlFileKind(f.readAll(), choice.kind);
    }
    // The file has been chosen and, for XML, read by now, so cancelling the file question leaves
    // the current project open. Cancelling the project name further down does not bring it back.
    if (closeCurrent && !CloseThefile(session.projectContext()))
        return false;
    // The next file question starts in this folder, and ImportFeed() and ImportQueryProject()
    // propose their projects there. A given file sets it too.
    forms.sourceFolder = QFileInfo(path).absolutePath();

    QString package;
    if (givenFile) {
        // The given-file mode's project name in the work folder; nothing of an older one stays.
        RemoveImportTable(IncludeTrailingSlash(session.program().WorkFolder) + QStringLiteral("TEMPDB"));
    } else {
        // Only the last suffix is replaced and the folder stays that of the source: "wave.2.csv"
        // proposes "wave.2.qpj" beside it.
        const QString proposed = QFileInfo(path).absolutePath() + QLatin1Char('/') + QFileInfo(path).completeBaseName()
            + QStringLiteral(".qpj");
        package = forms.fileDialogs.chooseProject(proposed);
        if (package.isEmpty())
            return false;
        if (QFileInfo(package).suffix().isEmpty())
            package += QStringLiteral(".qpj");
    }
    // The cleaning waits until the project name is settled and must precede the reader, which
    // writes to this same path.
    clearImportFolder(session.program());
    // The tab choice is passed on beside the path and the XML kind, so the menu entry has a say
    // and not just the file's name. It is given to the reader again below.
    const ImportReader reader = ChooseImportReader(path, xmlKind, choice.tabChosen);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ProgramReporter reporter(session.progress());
    const bool ok = RunImportReader(
        reader, forms.readers, path, choice.tabChosen, ImportTablePath(session.program()),
        [&forms](SpreadsheetBook& book, int& sheet, std::optional<CellRange>& range) {
            // The sheet question interrupts the reading, so the hourglass is lifted while it is
            // open. It must be set again before returning, whatever the answer, because the
            // restore after the reading expects one cursor on the stack.
            QApplication::restoreOverrideCursor();
            const bool chosen = forms.fileDialogs.chooseSheet(book, sheet, range);
            QApplication::setOverrideCursor(Qt::WaitCursor);
            return chosen;
        },
        ReadLimitsFromSettings(session.settings()), reporter);
    QApplication::restoreOverrideCursor();
    // A given file ends here with its table left in the import folder. The answer therefore says
    // whether a project was built, not whether the reading worked: it is false for a given file
    // even after a successful reading.
    if (givenFile || !ok)
        return false;
    return BuildImportedProject(session.projectContext(), ImportFolder(session.program()), path, package, reporter);
}

// Builds the buttons and the import menu. Session, forms, main state and opening window are kept
// as references and must outlive the dialog. The buttons end the dialog with accept() only when
// their work succeeded, apart from the query import, which ends it in any case.
NewProjectDialog::NewProjectDialog(
    Session& session, ImportForms& forms, const MainState& main, ProjectOpeningWindow& opening, QWidget* parent)
    : QDialog(parent)
    , session_(session)
    , forms_(forms)
    , main_(main)
    , opening_(opening)
{
    setObjectName(QStringLiteral("NewDlg"));
    setWindowTitle(tr("New project"));
    auto* layout = new QVBoxLayout(this);
    fromDocuments_ = new QPushButton(tr("Create a project from a list of documents"), this);
    fromDocuments_->setObjectName(QStringLiteral("CreateFromDocuments"));
    import_ = new QPushButton(tr("&Import from datafiles or web services"), this);
    import_->setObjectName(QStringLiteral("ImportBtn"));
    wizard_ = new QPushButton(tr("Run Document Conversion &Wizard"), this);
    wizard_->setObjectName(QStringLiteral("FromDCW"));
    auto* close = new QPushButton(tr("&Close"), this);
    close->setObjectName(QStringLiteral("CloseBtn"));
    for (QPushButton* b : { fromDocuments_, import_, wizard_, close }) {
        b->setMinimumHeight(36);
        layout->addWidget(b);
    }
    // A cancelled wizard or a file that did not open leaves this dialog as it was; it is not
    // hidden for the wizard, so showAgain() is not needed.
    connect(wizard_, &QPushButton::clicked, this, [this] {
        if (FromDCWClick())
            accept();
    });
    connect(fromDocuments_, &QPushButton::clicked, this, [this] {
        // Hiding a dialog that runs through exec() also ends that run, so each path from here has
        // to finish with accept() or showAgain().
        hide();
        const bool done = CreateProjectFromDocuments(session_, forms_.documentDialogs);
        // This runs after a cancelled attempt as well as after a successful one, as it does for
        // the imports from the menu.
        ProjectOpening::ClearDictionariesAndOptions(opening_, session_.options());
        if (done) {
            accept();
        } else {
            showAgain();
        }
    });

    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("ImportMenu"));
    // Makes one entry and hands it back so the caller can disable it. The kind is stored as the
    // entry's data, by which the aboutToShow handler finds it again, and is captured by value
    // because the connection outlives this constructor.
    auto add = [this](QMenu* m, const QString& text, int kind) {
        QAction* a = m->addAction(text);
        a->setData(kind);
        connect(a, &QAction::triggered, this, [this, kind] {
            if (importKindClicked(kind))
                accept();
        });
        return a;
    };
    add(menu_, tr("MS Access..."), ImportKind::Access);
    add(menu_, tr("MS Excel..."), ImportKind::Excel);
    add(menu_, tr("Comma Separated Value..."), ImportKind::CommaSeparated);
    add(menu_, tr("Tab Separated Value..."), ImportKind::TabSeparated);
    QMenu* stats = menu_->addMenu(tr("Statistical Software"));
    add(stats, tr("SPSS data file..."), ImportKind::Spss);
    add(stats, tr("Stata v8 to v15 data file..."), ImportKind::Stata);
    QMenu* survey = menu_->addMenu(tr("Survey"));
    // Entries that depend on an installed reader start disabled; the aboutToShow handler below
    // sets their real state each time the menu opens.
    add(survey, tr("TripleS v1.2 ..."), ImportKind::TripleS)->setEnabled(false);
    QMenu* references = menu_->addMenu(tr("Reference Managers"));
    add(references, tr("Endnote..."), ImportKind::EndNote)->setEnabled(false);
    add(references, tr("RIS file..."), ImportKind::Ris)->setEnabled(false);
    QMenu* mail = menu_->addMenu(tr("E-Mails"));
    add(mail, tr("MBox..."), ImportKind::Mbox)->setEnabled(false);
    QMenu* social = menu_->addMenu(tr("Social Media"));
    // The RSS feed is the one entry of this group with its own text, as it is not in the table of
    // unavailable sources. The others take their texts from that table, and a click on them ends
    // in its message.
    for (int kind :
        { ImportKind::Twitter, ImportKind::RssFeed, ImportKind::Facebook, ImportKind::Reddit, ImportKind::YouTube })
        add(social, kind == ImportKind::RssFeed ? tr("RSS Feed...") : UnavailableSourceName(kind), kind);
    for (int kind : { ImportKind::Mendeley, ImportKind::Zotero })
        add(references, UnavailableSourceName(kind), kind);
    for (int kind : { ImportKind::SurveyMonkey, ImportKind::Qualtrics, ImportKind::QuestionPro, ImportKind::SurveyGizmo,
             ImportKind::Voxco })
        add(survey, UnavailableSourceName(kind), kind);
    for (int kind : { ImportKind::Gmail, ImportKind::Hotmail })
        add(mail, UnavailableSourceName(kind), kind);
    // Outlook: a storage file is read here; an account's profiles belong to a mail system this program
    // cannot reach.
    QMenu* outlook = mail->addMenu(tr("Outlook..."));
    // This entry bypasses add(): a click shows its own message and never reaches
    // importKindClicked(), so the dialog stays open.
    QAction* account = outlook->addAction(tr("Account..."));
    account->setData(ImportKind::OutlookAccount);
    connect(account, &QAction::triggered, this, [] {
        ShowProgramMessage(
            tr("The import of a mail account is not available: this program cannot reach the mail system's profiles."));
    });
    add(outlook, tr("PST file..."), ImportKind::Pst)->setEnabled(false);
    add(outlook, UnavailableSourceName(ImportKind::OutlookCom), ImportKind::OutlookCom);
    // News archives: shown when "news.ini" lies in the program folder or the developer tools are on.
    QMenu* others = menu_->addMenu(tr("Others"));
    add(others, tr("ODBC Connection..."), ImportKind::Odbc);
    // An XML file of a kind the import recognises (a Triple-S survey); the others give no project.
    add(others, tr("XML file..."), ImportKind::Xml);
    QMenu* news = menu_->addMenu(tr("News"));
    for (const char* entry : { "Nexis UNI...", "Factiva..." }) {
        QAction* a = news->addAction(QString::fromLatin1(entry));
        // Capturing the bare pointer is enough, because it points to a string literal that lives
        // as long as the program.
        connect(a, &QAction::triggered, this, [entry] { showUnavailable(QString::fromLatin1(entry)); });
    }
    connect(menu_, &QMenu::aboutToShow, this, [this, news] {
        // Decided anew at each opening, so a changed developer mode shows without rebuilding the
        // menu. The file name is appended directly, which means ProgramFolder has to end with a
        // separator.
        news->menuAction()->setVisible(
            QFileInfo::exists(session_.program().ProgramFolder + QStringLiteral("news.ini")) || main_.DeveloperMode);
    });
    // The readers installed by other parts of the program enable their entries.
    connect(menu_, &QMenu::aboutToShow, this, [this] {
        const ImportReaders& r = forms_.readers;
        // Testing at opening time lets readers be installed after the dialog was made. A
        // std::function converts to false while it is empty, so an entry without a reader is
        // greyed out. A new kind with a replaceable reader needs a pair here.
        const QList<QPair<int, bool>> installed { { ImportKind::Access, bool(r.access) },
            { ImportKind::TripleS, bool(r.tripleS) }, { ImportKind::EndNote, bool(r.endNote) },
            { ImportKind::Ris, bool(r.ris) }, { ImportKind::Mbox, bool(r.mbox) }, { ImportKind::Pst, bool(r.pst) } };
        // findChildren() searches recursively, which is what reaches the entries of the submenus.
        // Actions whose kind is not in the list keep their state.
        for (QAction* a : menu_->findChildren<QAction*>())
            for (const auto& [kind, on] : installed)
                if (a->data().toInt() == kind)
                    a->setEnabled(on);
    });

    // The point (width, 0) is the button's upper right corner, so the menu opens beside the
    // button.
    connect(import_, &QPushButton::clicked, this,
        [this] { menu_->popup(import_->mapToGlobal(QPoint(import_->width(), 0))); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void NewProjectDialog::showAgain()
{
    // Hiding the dialog ended its modal run: whoever runs it runs it again (see runsAgain()).
    again_ = true;
    // The interrupted exec() returns only after the click handler that led here has finished.
    // Until then show() keeps the dialog visible; afterwards the loop in registerImport() calls
    // exec() again.
    show();
    raise();
}

// Lets the wizard produce a data file and opens that file directly as the project, without the
// import table the other ways use. An empty name from the wizard ends it with nothing changed in
// the session.
bool NewProjectDialog::FromDCWClick()
{
    const QString dataFile = RunConversionWizard(session_.program().ProgramFolder + QLatin1String(PdfToTextToolName),
        ConversionSettingsFile(session_.program()));
    if (dataFile.isEmpty())
        return false;
    session_.project().DataFileName = dataFile;
    const QString options = session_.program().WorkFolder + QStringLiteral("MRWProj.wpj");
    // An options file that is already there is left untouched; the defaults are written only where
    // none exists. They must be in place before OpenTheFile(), and a failed write therefore stops
    // the opening.
    if (!QFileInfo::exists(options)) {
        const QByteArray lines = "[DATA]\r\nSingle=0\r\n\r\n[OPTIONS]\r\nDescription=Case #{CASENUM} - {FILENO}\r\n"
                                 "Case Panel=33\r\nVariable Panel=33\r\n";
        QString error;
        if (!WriteFileAtomically(options, lines, &error)) {
            ShowErrorMessage(error);
            return false;
        }
    }
    return OpenTheFile(session_.projectContext(), dataFile);
}

bool NewProjectDialog::FromQueryClick()
{
    // The dialog is hidden and not shown again here: importKindClicked() answers true after this
    // call whatever the result, and the menu handler then accepts the dialog.
    hide();
    const bool done = ImportQueryProject(session_, forms_, true);
    ProjectOpening::ClearDictionariesAndOptions(opening_, session_.options());
    return done;
}

// Answers whether the dialog is done and may be accepted. Refusals come first and leave it
// visible; after that the choice is stored in the forms, where ImportFile() reads it, and the
// import runs with the dialog hidden.
bool NewProjectDialog::importKindClicked(int kind)
{
    // This test stands before the one for unavailable sources, so with the internet disabled an
    // online kind found in both lists gets only this message.
    if (main_.InternetDisabled && IsOnlineImportKind(kind)) {
        ShowProgramMessage(tr("Internet connection forbidden!"));
        return false;
    }
    if (!UnavailableSourceName(kind).isEmpty()) {
        showUnavailable(UnavailableSourceName(kind));
        return false;
    }
    ImportSession& choice = forms_.choice;
    choice.kind = kind;
    // Assigned for each kind, so a tab choice of an earlier click does not carry over to, say, a
    // comma-separated file.
    choice.tabChosen = kind == ImportKind::TabSeparated;
    if (kind == ImportKind::Odbc) {
        // The query's dialog is the whole source: the new-project dialog is done whatever it gave.
        FromQueryClick();
        return true;
    }
    // Has to be set before ImportFile() runs, which takes the file question's filter from here.
    choice.filter = ImportKindFilter(kind);
    hide();
    const bool done = kind == ImportKind::RssFeed ? ImportFeed(session_, forms_, true)
                                                  : ImportFile(session_, forms_, QString(), true);
    ProjectOpening::ClearDictionariesAndOptions(opening_, session_.options());
    // The filter holds for this one import. Left in place, it would also narrow a later file
    // question that did not come from the menu.
    choice.filter.clear();
    if (!done)
        showAgain();
    return done;
}

// Connects the import to the rest of the program by filling the forms' readers and the session's
// hooks. The functions keep references to session, main state and forms, so these must live as
// long as the hooks can be called. openingWindow is copied and called only when the new-project
// dialog is opened, so the window need not exist at registration.
void registerImport(
    Session& session, const MainState& main, ImportForms& forms, std::function<ProjectOpeningWindow&()> openingWindow)
{
    // Mail boxes: the field choice of the "Import Mbox" window, in the colour of the window below it.
    forms.readers.mbox = [&session](const QString& path, const QString& tableBase, QString*) {
        // Without a window below, an invalid QColor is passed in place of its colour. The error
        // text is left unused by this reader.
        QWidget* below = dialogParent();
        return ImportMboxFile(session, path, tableBase, below ? below->palette().color(QPalette::Window) : QColor());
    };
    forms.readers.access = [&forms](const QString& path, const QString& tableBase, QString*) {
        // The import runs under the hourglass; the table choice does not.
        QApplication::restoreOverrideCursor();
        AccessImportDialog d(forms.mdbTools, dialogParent());
        const bool written = d.Execute(path, tableBase);
        // Set again on success and on cancel alike: ImportFile() takes one override cursor off
        // after the reader returns.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        return written;
    };
    forms.readers.ris = [&session](const QString& path, const QString& tableBase, QString*) {
        RisImportDialog d(session.settings(), dialogParent());
        return d.Execute(path, tableBase);
    };
    // Outlook storage files: the folders and fields of "Import from Outlook", which tells its own failures.
    forms.readers.pst = [&session](const QString& path, const QString& tableBase, QString*) {
        QWidget* below = dialogParent();
        return ImportPSTFile(session, path, tableBase, below ? below->palette().color(QPalette::Window) : QColor());
    };
    // Reference libraries: the field and group choice, which tells its own failures.
    forms.readers.endNote = [&session](const QString& path, const QString& tableBase, QString*) {
        return ImportEndNoteLibrary(session, path, tableBase);
    };
    // This reader has no window of its own, so it is the one here that hands its error text back
    // to the caller.
    forms.readers.tripleS = [](const QString& path, const QString& tableBase, QString* error) {
        return ImportTripleSFile(path, tableBase, error);
    };
    ProjectImportHooks& imports = session.data().imports();
    imports.newProjectDialog = [&session, &forms, &main, openingWindow] {
        NewProjectDialog d(session, forms, main, openingWindow(), dialogParent());
        // The same dialog object is run again after a failed import, since its hiding had ended
        // exec(). It goes away only when a run ends without asking for another.
        do
            d.exec();
        while (d.runsAgain());
    };
    // The false keeps ImportFile() from closing the open project. With an existing file it fills
    // the import table and builds no project, so the hook's answer is then false.
    imports.importGivenFile
        = [&session, &forms](const QString& file) { return ImportFile(session, forms, file, false); };
    imports.appendDocuments = [&session, &forms] { AppendDocumentsAsCases(session, forms.documentDialogs); };
    imports.monitoringSettings = [&session] { ShowMonitoringSettings(session); };
    imports.monitorOpenedProject = [&session] { MonitorOpenedProject(session); };
    // Stored documents of the report pages (RTF and the other formats) through the document conversion.
    setDocumentConverter([](const QByteArray& data, const QString& extension, QTextDocument& document) {
        return ConvertDocumentData(data, extension, document);
    });
    session.data().Reports().loadWorkbook = [&session, &forms](const QString& fileName, StringGrid& grid) {
        // The forms are held by reference, so the sheet question is looked up at each call and a
        // replacement made after registration takes effect.
        return LoadWorkbookIntoGrid(fileName, grid, forms.fileDialogs.chooseSheet, session.settings());
    };
}

} // namespace vx
