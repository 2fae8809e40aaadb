// Which reader takes a data file, and building the new project from the import table.
#include "import/ImportDispatch.h"

#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/environment/Startup.h"
#include "common/files/BoundedTextFile.h"
#include "common/files/FileUtils.h"
#include "common/files/ReadLimits.h"
#include "common/settings/IniFile.h"
#include "common/settings/Settings.h"
#include "common/userio/WorkReporter.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectFiles.h"
#include "data/table/VfpTable.h"
#include "import/DelimitedText.h"
#include "import/ImportTable.h"
#include "import/ImportText.h"
#include "import/SpssImport.h"
#include "import/StataImport.h"
#include "import/XlsWorkbook.h"
#include "import/XlsxReader.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vx
{

// Takes a data file from its name and content to an opened project. DetectXmlFileKind sorts XML
// content into a number, ChooseImportReader turns that number and the extension into a reader, and
// RunImportReader runs it to fill the import table at a base path. BuildImportedProject then
// expects that table as MRWProj.DBF in the import folder, writes the project's options beside it,
// packs the folder and opens the package, so a reader must have succeeded before it is called.
// Failures are told through the WorkReporter and come back as false; cancelling the sheet choice
// gives false without a message. The online source words and the day number serve the project's
// monitoring entries.
int DetectXmlFileKind(const QByteArray& content, int importKind)
{
    // Raw bytes are searched, with letter case counting, and the first marker found decides. A
    // file in UTF-16 matches none of them, since its letters are two bytes apart.
    if (content.contains("TransanaData"))
        return 1;
    if (content.contains("<sss version"))
        return 2;
    if (content.contains("<storedHU"))
        return 3;
    // The product's name in either encoding of its accented letter.
    if (content.contains("Marrowby") || content.contains("S\xC3\xA9mato") || content.contains("S\xE9mato"))
        return 4;
    // With no marker the user's choice of import decides: 4 makes ChooseImportReader answer
    // NoReader, while 0 lets an .xml file end as XmlUnknown.
    return importKind == ImportKind::Xml ? 4 : 0;
}

// The tests run from top to bottom and the first match wins, so their order matters where xmlKind
// and the extension both have a say. An .xml file of kind 1 or 3 matches none of them and ends as
// UnknownExtension.
ImportReader ChooseImportReader(const QString& path, int xmlKind, bool tabChosen)
{
    const QString ext = QFileInfo(path).suffix().toUpper();
    // ext is upper-cased, so the entries in these lists must be written in capitals to match.
    auto is = [&](std::initializer_list<const char*> list) {
        for (const char* e : list)
            if (ext == QLatin1String(e))
                return true;
        return false;
    };
    // Comes before the extension tests: content of kind 4 is refused whatever the file is called.
    if (xmlKind == 4)
        return ImportReader::NoReader;
    if (is({ "MBOX" }))
        return ImportReader::Mbox;
    if (is({ "PST" }))
        return ImportReader::Pst;
    // Kinds known by name but without a reader get NoReader, whose message names the file, rather
    // than the plain unknown extension error.
    if (is({ "FFD", "HS2", "STP", "TRS" }))
        return ImportReader::NoReader;
    if (is({ "ENL", "ENLX" }))
        return ImportReader::EndNote;
    if (is({ "DTA" }))
        return ImportReader::Stata;
    if (is({ "RIS" }))
        return ImportReader::Ris;
    if (is({ "XML" }) && xmlKind == 0)
        return ImportReader::XmlUnknown;
    if (is({ "MDB", "ACCDB" }))
        return ImportReader::Access;
    // The XML test above lets kind 2 through, so a Triple-S file named data.xml is taken here just
    // like data.sss.
    if (is({ "SSS" }) || xmlKind == 2)
        return ImportReader::TripleS;
    if (is({ "SAV" }))
        return ImportReader::Spss;
    // A .txt file counts as delimited just when the tab-separated kind was chosen; otherwise it
    // falls through to UnknownExtension.
    if (is({ "TAB", "CSV", "TSV", "DAT" }) || (ext == QLatin1String("TXT") && tabChosen))
        return ImportReader::Delimited;
    if (is({ "ODS" }))
        return ImportReader::NoReader;
    if (is({ "XLSX" }))
        return ImportReader::Xlsx;
    if (is({ "XLS" }))
        return ImportReader::Xls;
    return ImportReader::UnknownExtension;
}

namespace
{
    // Names the kinds that depend on an installed reader, for the message that one is not there.
    // It must list the same kinds as installedReader, or that message starts with an empty name.
    QString readerName(ImportReader reader)
    {
        switch (reader) {
        case ImportReader::Mbox:
            return QCoreApplication::translate("vx::ImportDispatch", "MBox e-mail");
        case ImportReader::Pst:
            return QStringLiteral("Outlook");
        case ImportReader::EndNote:
            return QStringLiteral("EndNote");
        case ImportReader::Ris:
            return QStringLiteral("RIS");
        case ImportReader::TripleS:
            return QStringLiteral("Triple-S");
        case ImportReader::Access:
            return QStringLiteral("MS Access");
        default:
            return QString();
        }
    }

    // Points into r, so the result is good for as long as r lives. Null means the kind has no slot
    // in ImportReaders.
    const ImportReaderFunction* installedReader(const ImportReaders& r, ImportReader reader)
    {
        switch (reader) {
        case ImportReader::Mbox:
            return &r.mbox;
        case ImportReader::Pst:
            return &r.pst;
        case ImportReader::EndNote:
            return &r.endNote;
        case ImportReader::Ris:
            return &r.ris;
        case ImportReader::TripleS:
            return &r.tripleS;
        case ImportReader::Access:
            return &r.access;
        default:
            return nullptr;
        }
    }
} // namespace

namespace
{
    // Declared ahead because RunImportReader calls it before its definition; both unnamed
    // namespaces are the same one within this source file.
    bool runReader(ImportReader reader, const ImportReaders& installedReaders, const QString& path, bool tabChosen,
        const QString& tableBase, const SheetChooser& chooseSheet, const ReadLimits& limits, WorkReporter& reporter);
} // namespace

// The boundary for running out of memory: a std::bad_alloc from any reader becomes a message and
// false. Other exceptions pass through to the caller.
bool RunImportReader(ImportReader reader, const ImportReaders& installedReaders, const QString& path, bool tabChosen,
    const QString& tableBase, const SheetChooser& chooseSheet, const ReadLimits& limits, WorkReporter& reporter)
{
    try {
        return runReader(reader, installedReaders, path, tabChosen, tableBase, chooseSheet, limits, reporter);
    } catch (const std::bad_alloc&) {
        // What the reader held is given back as it unwinds; the program and the open work go on.
        reporter.message(OutOfMemoryMessage(path));
        return false;
    }
}

namespace
{
    bool runReader(ImportReader reader, const ImportReaders& installedReaders, const QString& path, bool tabChosen,
        const QString& tableBase, const SheetChooser& chooseSheet, const ReadLimits& limits, WorkReporter& reporter)
    {
        const QString file = QFileInfo(path).fileName();
        // Reports the reason and gives false, so that a failing branch can end in a single return
        // statement.
        auto failed = [&](const QString& why) {
            reporter.message(why);
            return false;
        };
        // The rows read into the import table; a refusal names the file they came from.
        auto writeTable = [&](const ImportedTable& table, QString (*cellText)(QString)) {
            QString why;
            if (!WriteImportTable(table, tableBase, &why, cellText))
                return failed(QStringLiteral("%1: %2").arg(path, why));
            return true;
        };
        // The sheet and range the user picks of an open workbook, read into the import table.
        auto importSheet = [&](SpreadsheetBook& book, QString (*cellText)(QString)) {
            // These defaults, sheet 0 and no range, stand when no chooser was given. A chooser
            // that answers false has been cancelled, and the import ends without a message.
            int sheet = 0;
            std::optional<CellRange> range;
            if (chooseSheet && !chooseSheet(book, sheet, range))
                return false;
            QList<QStringList> rows;
            // An unset range is passed as a null pointer, not as an empty range.
            if (!book.readSheet(sheet, range ? &*range : nullptr, rows))
                return failed(book.errorString());
            const ImportedTable table = TableWithHeaderRow(std::move(rows));
            // No column names means there was nothing to import. value(sheet) gives an empty name
            // instead of failing should the index lie outside the list.
            if (table.names.isEmpty())
                return failed(QCoreApplication::translate("vx::ImportDispatch", "The sheet %1 holds no data.")
                                  .arg(book.sheetNames().value(sheet)));
            return writeTable(table, cellText);
        };
        QString error;
        switch (reader) {
        // Ends without a message, unlike the two cases below.
        case ImportReader::XmlUnknown:
            return false;
        case ImportReader::UnknownExtension:
            reporter.error(QCoreApplication::translate("vx::ImportDispatch", "Unknown file extension"));
            return false;
        case ImportReader::NoReader:
            return failed(QCoreApplication::translate(
                "vx::ImportDispatch", "%1 cannot be imported: this program has no reader for this kind of file.")
                              .arg(file));
        case ImportReader::Delimited: {
            // Decoded a piece at a time: the bytes and the text are not held whole together.
            QString text;
            if (!ReadBoundedText(path, FileBound { limits.fileBytes, kLargestFileSetting, nullptr }, text, &error))
                return failed(error);
            QList<QStringList> rows;
            qsizetype cellLine = 0;
            const qsizetype cellLimit = DelimitedCellLimit(limits.fileBytes);
            bool unclosed = false;
            // On failure unclosed picks the message, a missing closing quote or a cell over the
            // limit, and cellLine gives the line where that cell starts. The limit is doubled for
            // the message because a QString takes two bytes for each UTF-16 unit: 1,000,000 units
            // are told as 2,000,000 bytes.
            if (!ParseDelimitedText(text, DelimiterForFile(path, tabChosen), cellLimit, rows, &cellLine, &unclosed))
                return failed(unclosed ? QCoreApplication::translate("vx::ImportDispatch",
                                             "%1 is not read: the quoted cell that starts on line %2 has no closing "
                                             "quote.")
                                             .arg(file, QString::number(cellLine))
                                       : QCoreApplication::translate("vx::ImportDispatch",
                    "%1 is not read: the quoted cell that starts on line %2 is larger than "
                    "%3 MB; a closing quote may be missing.")
                                  .arg(file, QString::number(cellLine), MegabytesText(qint64(cellLimit) * 2)));
            // The text is no longer needed once it is cut into rows; letting it go now keeps it
            // from taking up memory while the table is built and written.
            text = QString();
            const ImportedTable table = TableWithHeaderRow(std::move(rows));
            if (table.names.isEmpty())
                return failed(QCoreApplication::translate("vx::ImportDispatch", "%1 holds no data.").arg(file));
            return writeTable(table, nullptr);
        }
        case ImportReader::Xlsx: {
            XlsxWorkbook book;
            // The limit is set before the file is opened, so that it is in place for all the
            // reading.
            book.setLargestSheet(limits.sheetCells);
            if (!book.openFile(path))
                return failed(book.errorString());
            // The lambda must capture nothing, since importSheet takes a plain function pointer
            // and a capturing one would not convert.
            return importSheet(book, [](QString t) { return UnescapeCellText(std::move(t)); });
        }
        case ImportReader::Xls: {
            XlsWorkbook book;
            book.setLargestSheet(limits.sheetCells);
            if (!book.openFile(path))
                return failed(QCoreApplication::translate(
                                  "vx::ImportDispatch", "This XLS file is not fully Excel compatible!\r\n")
                    + book.errorString());
            return importSheet(book, nullptr);
        }
        case ImportReader::Stata: {
            QString warning;
            if (!ImportStataFile(path, tableBase, &error, &warning))
                return failed(error);
            // A warning does not undo the import: it is shown and the result is still true.
            if (!warning.isEmpty())
                reporter.message(warning);
            return true;
        }
        case ImportReader::Spss:
            if (!ImportSpssFile(path, tableBase, &error))
                return failed(error);
            return true;
        default:
            break;
        }
        const ImportReaderFunction* installed = installedReader(installedReaders, reader);
        // Covers both a kind without a slot and a slot left empty, so that an empty one is not
        // called.
        if (!installed || !*installed)
            return failed(QCoreApplication::translate(
                "vx::ImportDispatch", "%1 files cannot be imported in this version of the program.")
                              .arg(readerName(reader)));
        if (!(*installed)(path, tableBase, &error)) {
            // A reader that gives no error text ends the import silently, which failed would not
            // do.
            if (!error.isEmpty())
                reporter.message(error);
            return false;
        }
        return true;
    }
} // namespace

// The configured temporary folder, or else one under the work folder: "/data/work" gives
// "/data/work/MRW_Temp/". The result ends in a slash, which ImportTablePath relies on when it
// appends a name.
QString ImportFolder(const ProgramState& program)
{
    QString folder = program.WorkTempFolder;
    if (folder.isEmpty())
        folder = IncludeTrailingSlash(program.WorkFolder) + QStringLiteral("MRW_Temp/");
    return IncludeTrailingSlash(folder);
}

// A base path without extension. Its name must stay the same as the MRWProj.DBF that
// BuildImportedProject looks for, or the imported table is not found.
QString ImportTablePath(const ProgramState& program)
{
    return ImportFolder(program) + QStringLiteral("MRWProj");
}

namespace
{
    // One list for both directions, so that OnlineSourceWord and OnlineSourceKind cannot drift
    // apart. The words must differ from each other, since the lookup by word takes the first
    // match; some are shorter than the kind's name, such as "Monkey" and "Gizmo".
    const QList<QPair<int, QString>>& onlineSourceWords()
    {
        static const QList<QPair<int, QString>> words { { ImportKind::Twitter, QStringLiteral("Twitter") },
            { ImportKind::RssFeed, QStringLiteral("RSS") }, { ImportKind::Facebook, QStringLiteral("Facebook") },
            { ImportKind::Reddit, QStringLiteral("Reddit") }, { ImportKind::YouTube, QStringLiteral("YouTube") },
            { ImportKind::SurveyMonkey, QStringLiteral("Monkey") },
            { ImportKind::Qualtrics, QStringLiteral("Qualtrics") }, { ImportKind::Voxco, QStringLiteral("Voxco") },
            { ImportKind::SurveyGizmo, QStringLiteral("Gizmo") },
            { ImportKind::QuestionPro, QStringLiteral("QuestionPro") },
            { ImportKind::Zotero, QStringLiteral("Zotero") }, { ImportKind::Mendeley, QStringLiteral("Mendeley") },
            { ImportKind::Gmail, QStringLiteral("Gmail") }, { ImportKind::OutlookCom, QStringLiteral("Outlook") },
            { ImportKind::Hotmail, QStringLiteral("Hotmail") } };
        return words;
    }
} // namespace

QString OnlineSourceWord(int kind)
{
    for (const auto& [k, word] : onlineSourceWords())
        if (k == kind)
            return word;
    return QString();
}

// The word must match exactly, letter case included; 0 when no entry does.
int OnlineSourceKind(const QString& word)
{
    for (const auto& [k, w] : onlineSourceWords())
        if (w == word)
            return k;
    return 0;
}

// Days since 30 December 1899 by the local date: 1 January 1900 is 2 and 1 January 2000 is 36526.
qint64 MonitorDayNumber()
{
    return QDate(1899, 12, 30).daysTo(QDate::currentDate());
}

// The steps build on each other: the options file must exist before IniFile opens it, its entries
// must be saved before the folder is packed, and the package must be whole before it is opened.
// The result is whether the new package opened.
bool BuildImportedProject(const ProjectContext& open, const QString& importFolder, const QString& sourcePath,
    const QString& package, WorkReporter& reporter, const QList<ProjectOptionValue>& extra)
{
    DataModule& dm = open.data;
    ProjectState& project = open.project;
    const QString folder = IncludeTrailingSlash(importFolder);
    // Not const, unlike table: it begins as the table's path, goes through CreateWPJIfNotExists
    // and is then opened by IniFile as the options file.
    QString options = folder + QStringLiteral("MRWProj.DBF");
    const QString table = FindFileNoCase(folder, QStringLiteral("MRWProj.DBF"));
    // Without its options file the project goes on with the default options.
    if (const QString why = CreateWPJIfNotExists(options); !why.isEmpty())
        reporter.error(why);
    // The table in use until now is closed before the new one is read. A failure before the
    // package is opened returns with it closed.
    dm.CloseTable();

    // The options go into the new project's options file before it is packed, so that the package is
    // written once and an existing package of that name is replaced only by a whole new one.
    QString fields;
    try {
        VfpTable t;
        t.open(table, VfpTable::OpenMode::ReadOnly);
        // Starts at 1, so the first field is left out, and a tab follows each name: fields A, B
        // and C give "B", tab, "C", tab.
        for (int i = 1; i < t.fieldCount(); ++i)
            fields += t.field(i).name + QLatin1Char('\t');
        // Closed before packing, so that the table is not held open here while SaveNewDatafile
        // works on the folder.
        t.close();
        IniFile ini(options);
        // The source as it is named: upper-cased, it names no file on a file system that tells cases apart,
        // and monitoring could never find it.
        const QString source = QFileInfo(sourcePath).absoluteFilePath();
        ini.writeString(QStringLiteral("OPTIONS"), QStringLiteral("SUP Modified"), QStringLiteral("F"));
        // A project with no source file gets neither entry. Otherwise the first holds
        // tab-separated parts, the word File, the path, today's day number and the size in bytes,
        // for example File, /data/survey.csv, 45292 and 2048.
        if (!sourcePath.isEmpty()) {
            ini.writeString(QStringLiteral("MONITOR"), QStringLiteral("Source"),
                QStringLiteral("File\t%1\t%2\t%3")
                    .arg(source)
                    .arg(MonitorDayNumber())
                    .arg(QFileInfo(sourcePath).size()));
            ini.writeString(QStringLiteral("MONITOR"), QStringLiteral("Monitor file"), source);
        }
        ini.writeString(QStringLiteral("MONITOR"), QStringLiteral("Fields"), fields);
        // The caller's options are written after the fixed entries above.
        for (const ProjectOptionValue& o : extra)
            ini.writeString(o.section, o.key, o.value);
        ini.save();
    } catch (const std::exception& e) {
        reporter.message(QCoreApplication::translate("vx::ImportDispatch", "The new project cannot be made: %1")
                             .arg(QString::fromUtf8(e.what())));
        return false;
    }

    const QString target = QFileInfo(package).absoluteFilePath();
    if (QFileInfo::exists(target)) {
        const QString backup = target + QStringLiteral(".bak");
        // QFile::copy does not overwrite, so an older backup has to go first. If the copy then
        // fails, the import stops while the existing package is still untouched.
        QFile::remove(backup);
        if (!QFile::copy(target, backup)) {
            reporter.message(QCoreApplication::translate(
                "vx::ImportDispatch", "File saving failed for %1\r\nThe backup %2 cannot be written.")
                                 .arg(QFileInfo(target).fileName(), backup));
            return false;
        }
    }
    // The package is written beside the old one and renamed over it only when whole.
    if (!SaveNewDatafile(open.project, folder, target, reporter))
        return false;
    const bool opened = OpenTheFile(open, target);
    // Cleared after opening, so whatever OpenTheFile leaves in the flag, the new project starts as
    // unmodified.
    project.ProjectModified = false;
    return opened;
}

} // namespace vx
