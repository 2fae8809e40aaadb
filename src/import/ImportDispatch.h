// Which reader takes a data file chosen for a new project (or handed in by the append commands), the
// readers that live in other parts of the program, and building the new project from the import table.
#pragma once

#include "data/project/ProjectContext.h"
#include "import/XlsxReader.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace vx
{

class DataModule;
struct ProgramState;
class WorkReporter;
struct ReadLimits;
struct ProjectState;

// Source kinds of the new-project menu (the numbers are the menu entries' tags).
namespace ImportKind
{
    inline constexpr int Access = 1, Excel = 2, CommaSeparated = 3, TabSeparated = 4, Spss = 5, Stata = 6, TripleS = 7,
                         EndNote = 14, Ris = 17, Mbox = 18, Msg = 20, Odbc = 22, Xml = 27, RssFeed = 44,
                         OutlookAccount = 40, Pst = 41;
    // Online services: their protocols belong to the services, and this program cannot reach them.
    inline constexpr int Mendeley = 15, Zotero = 16, SurveyMonkey = 23, Qualtrics = 24, QuestionPro = 25, Gmail = 26,
                         SurveyGizmo = 30, Voxco = 31, Hotmail = 32, OutlookCom = 42, Twitter = 43, Facebook = 45,
                         Reddit = 46, YouTube = 47;
}

// The word that names an online source kind in a project's [MONITOR] "Source" ("Monkey" for the survey
// service, "RSS" for feeds...), and the kind a word names (0 for none): one table for the import that
// records a source and the monitoring that reads it back.
QString OnlineSourceWord(int kind);
int OnlineSourceKind(const QString& word);

// What kind of XML file a ".xml" is: 1 a transcript archive ("TransanaData"), 2 Triple-S ("<sss
// version"), 3 a file holding "<storedHU", 4 an exchange file of a sibling product ("Marrowby" or
// "Sémato") or any unrecognised file chosen through the XML kind; 0 otherwise.
int DetectXmlFileKind(const QByteArray& content, int importKind);

enum class ImportReader {
    NoReader, // a source kind this program has no reader for: refused with a message
    XmlUnknown, // a ".xml" that is no kind the import knows: no project, no message
    UnknownExtension, // "Unknown file extension"
    Mbox,
    Pst,
    EndNote,
    Stata,
    Ris,
    Access,
    TripleS,
    Spss,
    Delimited,
    Xlsx,
    Xls,
};
// The reader of a path by its extension (never by folder names in the path). tabChosen: the
// tab-separated kind was chosen, which makes ".txt" a tab-separated file.
ImportReader ChooseImportReader(const QString& path, int xmlKind, bool tabChosen);

// Readers that other parts of the program provide (mail boxes, reference libraries, surveys,
// databases). Each writes the import table at tableBase + ".dbf" and answers true,
// or false with *error. A reader not installed refuses its files with a message. The import's forms
// keep those the program installed (ImportForms).
using ImportReaderFunction = std::function<bool(const QString& path, const QString& tableBase, QString* error)>;
struct ImportReaders {
    ImportReaderFunction mbox;
    ImportReaderFunction pst;
    ImportReaderFunction endNote;
    ImportReaderFunction ris;
    ImportReaderFunction tripleS;
    ImportReaderFunction access;
};

// How a spreadsheet import picks its sheet and range (none: all of it); false cancels the import.
using SheetChooser = std::function<bool(SpreadsheetBook& book, int& sheet, std::optional<CellRange>& range)>;

// Runs the reader on the path (one of installedReaders for their kinds), writing the import table at tableBase
// (tableBase + ".dbf" and its side files); true when the table was written. Failures are told to the user (a reader's
// own message; "Unknown file extension"; a kind without reader is refused by name); a ".xml" of no known kind fails
// silently; messages go to the reporter. The first row of a delimited file or a sheet names the variables; spreadsheet
// cells get their line breaks back. The readers keep within the limits (those of the settings: ReadLimitsFromSettings).
bool RunImportReader(ImportReader reader, const ImportReaders& installedReaders, const QString& path, bool tabChosen,
    const QString& tableBase, const SheetChooser& chooseSheet, const ReadLimits& limits, WorkReporter& reporter);

// The folder every reader writes into ("MRW_Temp" of the program's work folder) and the import table's
// path there without extension ("MRWProj").
QString ImportFolder(const ProgramState& program);
QString ImportTablePath(const ProgramState& program);

// Builds the new project from the import table of importFolder (ImportFolder): its options file, the
// package (an existing package of
// that name is kept as package + ".bak" and replaced only once the new one is whole), opens it and
// writes [OPTIONS] "SUP Modified", [MONITOR] "Source" ("File", the upper-cased source path, today as a
// day number from 30 December 1899, the source's size in bytes, TAB-separated), "Monitor file" and
// "Fields" (the fields after the case identifier, each followed by a TAB). False after a
// message to the reporter when the package cannot be written or opened. The keys are written into the options file
// before the package is made, so the package is written once. An empty sourcePath writes neither "Source" nor "Monitor
// file"; the options given are written after the others (and so replace them).
struct ProjectOptionValue {
    QString section, key, value;
};
// The open project's table is closed first; the project opened is marked unchanged.
bool BuildImportedProject(const ProjectContext& open, const QString& importFolder, const QString& sourcePath,
    const QString& package, WorkReporter& reporter, const QList<ProjectOptionValue>& options = {});

// Today's day number as the monitoring keeps it (days since 30 December 1899).
qint64 MonitorDayNumber();

} // namespace vx
