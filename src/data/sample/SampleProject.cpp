// The sample project: the State of the Union addresses read from the data set's JSON files and written
// as a project package through the table, variable-file and package code of the program.
#include "data/sample/SampleProject.h"

#include "common/environment/ProjectState.h"
#include "common/richtext/RtfWriter.h"
#include "common/settings/IniFile.h"
#include "common/settings/Settings.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectFiles.h"
#include "data/table/TableError.h"
#include "data/table/VfpTable.h"
#include "data/table/VfpTableFiles.h"
#include "data/variables/VariableInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextDocument>

#include <algorithm>
#include <stdexcept>

namespace vx
{

namespace
{

    // Turns a folder of JSON addresses into a project package. ReadSampleAddresses parses the
    // files and gives up entirely if one is bad. BuildSampleProject then codes presidents and
    // parties as numbers, writes a table in the work folder, has the data module open it to add
    // descriptions and value labels, and packs the result. The data module and project state are
    // shared with the rest of the program, so they are borrowed for the build and handed back by a
    // destructor. Error texts go through an optional pointer, which may be null.
    void setError(QString* error, const QString& text)
    {
        if (error)
            *error = text;
    }

    // A plain text as the rich-text document a document variable holds.
    QByteArray textToRtf(const QString& text)
    {
        QTextDocument document;
        document.setPlainText(text);
        return writeRtf(document);
    }

    // Files of a project table left in the folder by an earlier, interrupted build.
    void removeProjectFiles(const QString& folder)
    {
        const QDir dir(folder);
        // The pattern has to match the table name used in BuildSampleProject, which also calls
        // this to clean up after a failed build.
        const QStringList old = dir.entryList({ QStringLiteral("MRWProj.*") }, QDir::Files, QDir::Name);
        for (const QString& name : old)
            QFile::remove(dir.filePath(name));
    }

    VariableInfo* requireVariable(ProjectVariables& variables, const QString& name)
    {
        VariableInfo* v = FindVariableInfo(variables, name);
        // Throws instead of returning null, so callers can use the pointer at once.
        if (!v)
            throw VariableFileError(QStringLiteral("The sample table lacks the variable ") + name);
        return v;
    }

    // The project values the build borrows, given back when it ends.
    struct BorrowedProjectState {
        DataModule& dm;
        ProjectState& project;
        // Members are initialized in the order declared, so dm and project must stand above the
        // values read through them.
        QString dataFile = project.DataFileName;
        QString optionsFile = project.ProjectOptionsFile;
        // Switches to table mode and keeps the call's result as the mode to set again at the end.
        DataMode dataMode = dm.setDataMode(DataMode::Table);
        ~BorrowedProjectState()
        {
            // An exception leaving a destructor would end the program, so a table error is
            // swallowed here. On the successful path the table has already been closed once.
            try {
                dm.CloseTable();
            } catch (const TableError&) {
                // Closing can only fail on writing the sort index, which is rebuilt when needed; the cases are written
                // at each post.
            }
            // The variable list is emptied, not restored, unlike the file names and the mode.
            dm.variables().VariableList.clear();
            project.DataFileName = dataFile;
            project.ProjectOptionsFile = optionsFile;
            dm.setDataMode(dataMode);
        }
    };

} // namespace

bool ParseSampleAddress(const QByteArray& json, SampleAddress& address, QString* error)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (doc.isNull() || !doc.isObject()) {
        setError(error, QStringLiteral("not a JSON object: ") + parseError.errorString());
        return false;
    }
    const QJsonObject o = doc.object();
    const QJsonValue year = o.value(QLatin1String("year"));
    const QJsonValue name = o.value(QLatin1String("name"));
    const QJsonValue party = o.value(QLatin1String("party"));
    const QJsonValue text = o.value(QLatin1String("text"));
    if (!year.isDouble() || !name.isString() || !party.isString() || !text.isString()) {
        setError(error, QStringLiteral("\"year\" (a number), \"name\", \"party\" and \"text\" (texts) are expected"));
        return false;
    }
    const double y = year.toDouble();
    // The range is tested before the conversion to int, so the conversion cannot overflow. The
    // last test refuses fractions: 1999.5 would become 1999 and no longer be equal.
    if (y < 1000 || y > 9999 || y != double(int(y))) {
        setError(error, QStringLiteral("the year %1 is not a year").arg(y));
        return false;
    }
    // Filled before the last check, so the address may already be changed when the answer is
    // false.
    address.year = int(y);
    // Trimmed so that stray spaces do not make a second president or party in the coding. The text
    // of the address is kept as it is.
    address.president = name.toString().trimmed();
    address.party = party.toString().trimmed();
    address.text = text.toString();
    if (address.president.isEmpty() || address.party.isEmpty()) {
        setError(error, QStringLiteral("the president or the party is empty"));
        return false;
    }
    return true;
}

QList<SampleAddress> ReadSampleAddresses(const QString& dataFolder, QString* error)
{
    const QDir dir(dataFolder);
    // Sorted by name, because the order of the files decides the case numbers and the codes given
    // to presidents and parties.
    const QStringList files = dir.entryList({ QStringLiteral("*.json") }, QDir::Files, QDir::Name);
    QList<SampleAddress> result;
    if (files.isEmpty()) {
        setError(error, QStringLiteral("No address (*.json) in ") + dataFolder);
        return result;
    }
    for (const QString& name : files) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly)) {
            setError(error, QStringLiteral("%1 cannot be read: %2").arg(f.fileName(), f.errorString()));
            return {};
        }
        SampleAddress a;
        QString why;
        // One bad file drops the addresses already read, so an empty list is the sign of failure.
        if (!ParseSampleAddress(f.readAll(), a, &why)) {
            setError(error, QStringLiteral("%1: %2").arg(f.fileName(), why));
            return {};
        }
        result.append(a);
    }
    return result;
}

SampleCoding CodeSampleAddresses(const QList<SampleAddress>& addresses)
{
    // Names are listed in the order they first appear, compared exactly. With A, B, A the list is
    // A, B, and the value labels written later number them 1 and 2.
    SampleCoding c;
    for (const SampleAddress& a : addresses) {
        if (!c.presidents.contains(a.president))
            c.presidents.append(a.president);
        if (!c.parties.contains(a.party))
            c.parties.append(a.party);
    }
    return c;
}

// Changes only the label shown. The coding goes on using the party as it stands in the file.
QString SamplePartyLabel(const QString& party)
{
    return party.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0 ? QStringLiteral("No party") : party;
}

bool BuildSampleProject(DataModule& dm, ProjectState& project, const QList<SampleAddress>& addresses,
    const QString& workFolder, const QString& package, QString* error)
{
    if (addresses.isEmpty()) {
        setError(error, QStringLiteral("No address to put in the sample"));
        return false;
    }
    // The closing slash lets file names be appended directly.
    const QString folder = QDir(workFolder).absolutePath() + QLatin1Char('/');
    if (!QDir().mkpath(folder)) {
        setError(error, QStringLiteral("The folder %1 cannot be made").arg(folder));
        return false;
    }
    // Leftovers must be gone before the new table is created under the same name.
    removeProjectFiles(folder);
    const SampleCoding coding = CodeSampleAddresses(addresses);
    // Declared outside the try block, so the sample's file names are still set when
    // SaveNewDatafile runs below. Each return from here on restores the borrowed values.
    BorrowedProjectState borrowed { dm, project };
    try {
        const QString table = folder + QStringLiteral("MRWProj.dbf");
        // The column names must agree with those filled for each case and those looked up as
        // variables further down.
        VfpTableFiles::create(table,
            QStringLiteral("R3C_N0,CHAR,12;SPEECH,BINARY,10,NULL;YEAR,INTEGER,4,NULL;DECADE,INTEGER,4,NULL;"
                           "PRESIDENT,INTEGER,4,NULL;PARTY,INTEGER,4,NULL"));
        {
            // Lives in its own block, so this table is closed and destroyed before the data module
            // opens the same file.
            VfpTable t;
            t.open(table);
            // Raised before use, so the first case is SOTU0001 and the twelfth SOTU0012.
            int n = 0;
            for (const SampleAddress& a : addresses) {
                t.append();
                // Fixed identifiers keep two builds of the sample alike.
                t.setValue(QStringLiteral("R3C_N0"), QStringLiteral("SOTU%1").arg(++n, 4, 10, QLatin1Char('0')));
                t.setValue(QStringLiteral("SPEECH"), textToRtf(a.text));
                t.setValue(QStringLiteral("YEAR"), a.year);
                // Takes off the last digit: 1946 - 6 = 1940. The decade labels below use the same
                // formula and must go on matching these values.
                t.setValue(QStringLiteral("DECADE"), a.year - a.year % 10);
                t.setValue(QStringLiteral("PRESIDENT"), coding.presidentCode(a.president));
                t.setValue(QStringLiteral("PARTY"), coding.partyCode(a.party));
                t.post();
            }
            t.close();
        }

        dm.setDataMode(DataMode::Table);
        project.DataFileName = table;
        QString options = table;
        // The call gets the table path in options, and what it leaves there is used as the options
        // file. A text in the answer is the reason for a failure.
        if (const QString why = CreateWPJIfNotExists(options); !why.isEmpty())
            throw std::runtime_error(why.toStdString());
        project.ProjectOptionsFile = options;
        {
            IniFile ini(options);
            ini.writeString(
                QStringLiteral("OPTIONS"), QStringLiteral("Description"), QStringLiteral("{PRESIDENT}, {YEAR}"));
            ini.save();
        }

        dm.OpenDataFile(table);
        // The variable list has to be loaded before requireVariable can find anything in it.
        LoadMainTableVariableInfo(dm, project);
        VariableInfo* speech = requireVariable(dm.variables(), QStringLiteral("SPEECH"));
        // Kind 1 makes ImageTestByVariableKind answer at once, without looking at a value.
        speech->decimals = 1; // a document, not a picture
        speech->shortDescription = QStringLiteral("Text of the address");
        requireVariable(dm.variables(), QStringLiteral("YEAR"))->shortDescription
            = QStringLiteral("Year of the address");
        VariableInfo* decade = requireVariable(dm.variables(), QStringLiteral("DECADE"));
        decade->shortDescription = QStringLiteral("Decade of the address");
        QList<int> decades;
        for (const SampleAddress& a : addresses)
            if (!decades.contains(a.year - a.year % 10))
                decades.append(a.year - a.year % 10);
        // The addresses come in file name order, which need not follow the years, so the decades
        // are sorted for the labels.
        std::sort(decades.begin(), decades.end());
        // A single arg call fills both places: 1940 gives "1940 = '1940s'".
        for (int d : decades)
            decade->valueLabels.append(QStringLiteral("%1 = '%1s'").arg(d));
        VariableInfo* president = requireVariable(dm.variables(), QStringLiteral("PRESIDENT"));
        president->shortDescription = QStringLiteral("President who gave the address");
        // The number is the list position plus one and must equal the code stored in the PRESIDENT
        // column. The name is inserted last, so a percent sign in it is not taken for a
        // placeholder.
        for (int i = 0; i < coding.presidents.size(); ++i)
            president->valueLabels.append(QStringLiteral("%1 = '%2'").arg(i + 1).arg(coding.presidents.at(i)));
        VariableInfo* party = requireVariable(dm.variables(), QStringLiteral("PARTY"));
        party->shortDescription = QStringLiteral("Party of the president");
        for (int i = 0; i < coding.parties.size(); ++i)
            party->valueLabels.append(
                QStringLiteral("%1 = '%2'").arg(i + 1).arg(SamplePartyLabel(coding.parties.at(i))));
        // The descriptions and labels set above exist only in memory until these two calls. The
        // table is then closed before the package is made.
        SaveVariableStructure(dm.variables(), project);
        SaveValueLabelsFile(dm.variables(), project);
        dm.CloseTable();
    } catch (const std::exception& e) {
        setError(error, QStringLiteral("The sample project cannot be built: ") + QString::fromUtf8(e.what()));
        // The half-built files are removed, while the borrowed values are given back by the
        // destructor on return.
        removeProjectFiles(folder);
        return false;
    }
    // On success this function leaves the work files in the folder; only a failure removes them.
    if (!SaveNewDatafile(project, folder, package, dm.reporter())) {
        setError(error, QStringLiteral("The sample project cannot be written to ") + package);
        removeProjectFiles(folder);
        return false;
    }
    return true;
}

} // namespace vx
