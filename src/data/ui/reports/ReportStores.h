// The project's report stores: the report store ".sup" packed with the project and the session store
// ".session" that collects the outputs of scripts during a run; the page writers every result window
// uses, the change-marker files the report manager watches, the small key-value table Miscdata, and the
// import of a script's output folder. Both stores are SQLite databases (schema in ReportStores.cpp,
// page contents in PageContent.h).
#pragma once

#include "data/ui/reports/PageContent.h"
#include "data/reports/SqliteDatabase.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <stdexcept>

class QImage;
class QTextDocument;

namespace vx
{

class Chart;
struct ProjectState;
class StringGrid;
class TreeControl;

// What the report stores remember between their operations: the stores' paths, the user named in
// the pages, the last script import and the grid being copied.
struct ReportStoreState {
    QString SupplementFile; // the report store: the options file's path with ".sup"
    QString SessionFile; // the session store: the options file's path with ".session"
    bool SupplementStoreOpen = false; // set once the report store has been opened
    QString ReportUserName; // [MRW] "User" of the options file, as last read by the apply-all-codes command
    QString ChangeMarkerText; // run number, " - " and script name of the last script import
    int ScriptImportRuns = 0; // script imports in this run
    QString ImportedFileName; // name of the file being imported
    QStringList HiddenColumns; // indexes (as texts) of the columns hidden in the grid being copied
    bool MultipleTopicsRunning = false; // set by the topic window while a multiple-topics extraction runs
};

// Origin letters of "PageInfo": pages written by this program, and the tree page and sample note.
constexpr QChar kPageOrigin = QLatin1Char('V');
constexpr QChar kTreePageOrigin = QLatin1Char('T');

// A page writer or a store operation that failed; the text says what and where.
class ReportStoreError : public std::runtime_error
{
public:
    explicit ReportStoreError(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }
    QString text() const { return QString::fromStdString(what()); }
};

// One column of case-level results to be added to the project table.
struct ImportedColumn {
    QString name; // already made a variable name (ReportProjectLink::sanitizeVarName)
    QChar type; // guessed letter: C text, I integer, B floating point, T document
    int length = 0; // the longest text for "C", else 0
};

// How a value of case-level results is stored in an existing variable.
enum class ImportStorage { Skip, AsText, AsNumber };

// What the report stores need of the open project and its data module. The data module implements it;
// tests give a double.
class ReportProjectLink
{
public:
    virtual ~ReportProjectLink();

    // The project table's path (the report tree's root is named after it).
    virtual QString dataFileName() const = 0;
    // Marks the report changed (closing then offers to save).
    virtual void setReportChanged() = 0;

    // Import of case-level results (a script's table whose first header is "RECNO").
    virtual QString sanitizeVarName(const QString& text) const = 0;
    virtual bool hasVariable(const QString& name) const = 0;
    // Detaches the data controls and closes the table for a restructure.
    virtual void beginCaseImport() = 0;
    // Drops the variables; false when the table could not be restructured.
    virtual bool dropVariables(const QStringList& names) = 0;
    // Adds the columns as new variables (field definitions and one restructure) and opens the table.
    virtual bool addVariables(const QList<ImportedColumn>& columns) = 0;
    virtual int caseCount() const = 0;
    virtual ImportStorage importStorage(const QString& variable) const = 0;
    // Edits case `caseNumber` (1-based) and posts it with the values (a null value is a missing one).
    virtual bool writeCaseValues(int caseNumber, const QList<QPair<QString, QVariant>>& values) = 0;
    // Reattaches the controls, reopens the data window and fits its columns.
    virtual void endCaseImport() = 0;

    // Suspends or resumes painting of the data window's grid during an import.
    virtual void setDataGridPainting(bool on) { }
};

// One row of a store's "OUTPUT" table.
struct ReportPage {
    qint64 id = 0;
    QDateTime date;
    QString info; // origin letter, TAB, user name, TAB, title
    int type = 0;
    QByteArray content;
    QString comment;
    QVariant randomKey; // null for the tree page and the sample note
};

class ReportStores
{
public:
    // The stores of the project whose state is given: they lie beside its options file, and a posted
    // page marks it changed.
    ReportStores(ReportProjectLink& link, ProjectState& project);
    ~ReportStores();
    ReportStores(const ReportStores&) = delete;
    ReportStores& operator=(const ReportStores&) = delete;

    // ---- store management
    // Opens (or creates) the report store beside the project options file. A file that is not a store
    // of this program is left as it is and the user is told that it cannot be read.
    void OpenSupplementStore();
    void CreateSupplementStore();
    void OpenSessionStore();
    void CreateSessionStore();
    void CloseSupplementStore();
    void CloseSessionStore();
    // Creates "OUTPUT" in the store (dropping an existing one) with its tree page, in the report store
    // also the sample note, and stores the report tree.
    void CreateOutputTable(SqliteDatabase& store);
    void CreateMMTable();
    void CreateLogTable();
    void CreateMiscTable();
    void SaveReportTree(SqliteDatabase& store);

    bool isSupplementOpen() const { return supplement_.isOpen(); }
    bool isSessionOpen() const { return session_.isOpen(); }

    // ---- page writers; they throw ReportStoreError when the page cannot be stored
    void AddGridPage(QString title, QString description, bool toSession, StringGrid& grid);
    void AddChartPage(QString title, QString description, const Chart& chart);
    void AddPicturePage(QString title, QString description, bool toSession, const QImage& picture);
    void AddDiagramPage(QString title, QString description, const PageStream& diagram);
    void AddWordCloudPage(QString title, QString description, const PageStream& wordCloud);
    void AddRichTextPage(QString title, QString description, const QTextDocument& editor, int kind, bool toSession);

    // ---- other operations
    void WriteChangeMarker(bool reportTree);
    void WriteMiscData(int type, const QString& text);
    QString ReadMiscData(int type);
    // Puts the files a post-processing script left in its folder into the session store; answers the
    // number of pages made.
    int ImportScriptOutputs(const QString& folder, const QString& scriptName, bool deleteAfterImport);
    // Case-level results: true when the grid's columns were taken into the project table.
    bool ImportGridRecords(StringGrid& grid);

    // Every page of a store, in PageId order (for the report reader and the tests).
    QList<ReportPage> readPages(bool session);
    // The report tree built when a store was created.
    TreeControl& reportTree();
    // The stores' paths and what the writers and imports remember.
    ReportStoreState& state() { return state_; }
    const ReportStoreState& state() const { return state_; }

    // ---- what the writers ask of the user; the defaults use the keyboard state and the shared dialogs
    std::function<bool()> shiftDown;
    std::function<bool(QString& title, QString& description)> editDescription;
    // Shows a short confirmation ("Saved!") for the given milliseconds without stopping the writer: the
    // program hands in its flash panel, in the colours of its look. Unset, nothing is shown.
    std::function<void(const QString& text, int milliseconds)> flash;
    // Loads a spreadsheet workbook into a grid (installed by the import subsystem); without one, ".xls"
    // files of a script's folder cannot be imported.
    std::function<bool(const QString& fileName, StringGrid& grid)> loadWorkbook;

private:
    SqliteDatabase& storeFor(bool toSession);
    qint64 appendPage(SqliteDatabase& store, QChar origin, const QString& title, int type, const QByteArray& content,
        const QString& comment, bool withRandomKey);
    void writePage(const QString& title, QString description, int type, bool toSession, bool flashSaved,
        bool reportChangedInSession, const std::function<QByteArray(bool session)>& content);
    void askDescription(QString& title, QString& description);
    QByteArray gridContent(StringGrid& grid, bool fitColumns);
    bool openExisting(SqliteDatabase& store, const QString& fileName);
    void createTable(const QString& sql);

    ReportProjectLink& link_;
    ProjectState& project_;
    ReportStoreState state_;
    SqliteDatabase supplement_;
    SqliteDatabase session_;
    bool supplementUnreadable_ = false;
    std::unique_ptr<TreeControl> tempTree_;
};

// ---- routines of the grid copy and of the script import

// Notes the hidden columns of the grid in `hidden` and shows them all.
void RevealHiddenGridColumns(StringGrid& grid, QStringList& hidden);
// Hides the noted columns again.
void RehideGridColumns(StringGrid& grid, const QStringList& hidden);
// The type letter of a column of imported results (C, I, B or T) and its longest text.
QChar GuessColumnType(const StringGrid& grid, int col, int* longest = nullptr);
QChar GuessCellType(const QString& text);
// The second column of a multiple-topics batch's tables is centred and bold.
void FitImportedGridColumns(StringGrid& grid, bool topicBatch);
// Loads a picture file (JPEG, GIF, PNG, BMP); false when it cannot be read.
bool LoadPictureFile(QImage& image, const QString& path);
// Fills the grid from delimited text: row 0 the header, cells split at the delimiter (fields in double
// quotes may hold the delimiter when it is a comma).
bool LoadDelimitedFile(StringGrid& grid, const QString& fileName, QChar delimiter);

} // namespace vx
