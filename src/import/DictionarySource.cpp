// Reading a dictionary table by the source file's kind.
#include "import/DictionarySource.h"

#include "common/files/BoundedTextFile.h"
#include "common/files/ReadLimits.h"
#include "common/strings/StringUtils.h"
#include "data/spreadsheet/XlsReader.h"
#include "engine/model/DictionaryTables.h"
#include "import/DelimitedText.h"
#include "import/ImportText.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <new>

namespace vx
{

// Runs a tool with an argument vector (no shell, no command text built from names) within the time limit;
// its standard output, or false with *error.
bool RunMdbTool(const QString& program, const QStringList& arguments, int timeoutMs, QByteArray& out, QString* error)
{
    QProcess p;
    p.setProgram(program);
    p.setArguments(arguments);
    p.start();
    // Starting has its own limit of 10 seconds; timeoutMs counts only from here on.
    if (!p.waitForStarted(10000)) {
        if (error)
            *error = QCoreApplication::translate("vx::DictionarySource", "Cannot run %1: %2")
                         .arg(program, p.errorString());
        return false;
    }
    if (!p.waitForFinished(timeoutMs)) {
        // After the kill a short wait lets the process end before the QProcess is destroyed.
        p.kill();
        p.waitForFinished(2000);
        if (error)
            *error = QCoreApplication::translate("vx::DictionarySource", "%1 did not finish in time.").arg(program);
        return false;
    }
    // Taken before the exit code is tested, so after a failed run out can hold part of the output;
    // callers use it only on true.
    out = p.readAllStandardOutput();
    // A crash and an exit code other than 0 both count as failure, and the tool's error output
    // becomes the message.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (error)
            *error = QStringLiteral("%1 failed: %2")
                         .arg(program, QString::fromLocal8Bit(p.readAllStandardError()).trimmed());
        return false;
    }
    return true;
}

bool ListMdbTables(const MdbTools& tools, const QString& fileName, QStringList& tables, QString* error)
{
    QByteArray out;
    tables.clear();
    // With "-1" mdb-tables prints one name a line, which keeps names containing blanks whole.
    if (!RunMdbTool(tools.tablesProgram, { QStringLiteral("-1"), fileName }, tools.timeoutMs, out, error))
        return false;
    // Trimming also takes off the CR of a CR LF line end. The names are listed as the tool prints
    // them, with no filter for system tables.
    for (const QString& line : Utf8ToAnsiOrRaw(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (!line.trimmed().isEmpty())
            tables << line.trimmed();
    return true;
}

bool ReadMdbTable(
    const MdbTools& tools, const QString& fileName, const QString& table, QList<QStringList>& rows, QString* error)
{
    QByteArray out;
    rows.clear();
    // The name chosen from the listed tables goes to the tool as its own argument.
    if (!RunMdbTool(tools.exportProgram, { fileName, table }, tools.timeoutMs, out, error))
        return false;
    // The tool's output takes the same way as a delimited file, so quoted cells may hold commas
    // and line ends.
    rows = DictionaryRowsFromText(out, QLatin1Char(','));
    return true;
}

QList<QStringList> DictionaryRowsFromText(const QByteArray& bytes, QChar separator)
{
    // Decodes the bytes whole; ReadDictionarySource reads text files through ReadBoundedText
    // instead.
    return ParseDelimitedText(DecodeTextFile(bytes), separator);
}

bool ReadDictionarySource(const QString& fileName, QList<QStringList>& rows, QString* error, const MdbTools& tools,
    const std::function<QString(const QStringList& tables)>& chooseTable, qint64 largestFile)
{
    // Both results are emptied first, because false with an empty error is how a cancelled choice
    // is told from a failure.
    rows.clear();
    if (error)
        error->clear();
    const QString ext = QFileInfo(fileName).suffix().toLower();
    if (ext == QLatin1String("xls"))
        return ReadXlsRows(fileName, rows, error);
    if (ext == QLatin1String("mdb")) {
        QStringList tables;
        if (!ListMdbTables(tools, fileName, tables, error))
            return false;
        if (tables.isEmpty()) {
            if (error)
                *error = QCoreApplication::translate("vx::DictionarySource", "The database holds no table.");
            return false;
        }
        // A single table is taken without asking, and the first one when no chooser was given.
        const QString table = tables.size() == 1 || !chooseTable ? tables.first() : chooseTable(tables);
        // A name that is not in the list is treated like a cancelled choice: false, with error
        // left empty. Only listed names thus reach mdb-export.
        if (table.isEmpty() || !tables.contains(table))
            return false;
        return ReadMdbTable(tools, fileName, table, rows, error);
    }
    const bool tab = ext == QLatin1String("tab") || ext == QLatin1String("tsv");
    // Other kinds are refused by their extension, before the file is opened. A file without an
    // extension ends here too, with "" in the message.
    if (!tab && ext != QLatin1String("csv") && ext != QLatin1String("xml")) {
        if (error)
            *error
                = QCoreApplication::translate("vx::DictionarySource", "Cannot import a dictionary from \"%1\" files.")
                      .arg(ext);
        return false;
    }
    // One bound serves both branches below: XML is checked against it before it is read, and text
    // while it is read.
    const FileBound bound = BoundWithin(kDictionaryTableBound, largestFile, kLargestFileSetting);
    if (ext == QLatin1String("xml")) {
        // The XML reader takes the bytes: it finds the encoding in them.
        QFile file(fileName);
        // Checked before readAll, which would otherwise take a file of any size into memory.
        if (!CheckFileBound(fileName, bound, error))
            return false;
        if (!file.open(QIODevice::ReadOnly)) {
            if (error)
                *error = QCoreApplication::translate("vx::DictionarySource", "Cannot read %1: %2")
                             .arg(fileName, file.errorString());
            return false;
        }
        return ReadXmlTable(file.readAll(), rows, error);
    }
    // Decoded a piece at a time: the bytes and the text are not held whole together.
    QString text;
    if (!ReadBoundedText(fileName, bound, text, error))
        return false;
    try {
        // This form of the parser sets no limit of its own on a cell, so a quote never closed
        // takes the rest of the text; the bound on the file is what keeps the size down.
        rows = ParseDelimitedText(text, tab ? QLatin1Char('\t') : QLatin1Char(','));
    } catch (const std::bad_alloc&) {
        // The rows are made anew and dropped whole: the dictionary is not touched.
        rows.clear();
        if (error)
            *error = OutOfMemoryMessage(fileName);
        return false;
    }
    return true;
}

} // namespace vx
