// Opening the project named on the command line or handed over by a sibling product.
#include "mainwindow/open/ProjectOpening.h"

#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/environment/ServiceSlot.h"
#include "common/files/FileUtils.h"
#include "common/settings/IniFile.h"
#include "common/settings/Settings.h"
#include "common/strings/StringUtils.h"
#include "common/userio/Progress.h"
#include "common/userio/WorkReporter.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectFiles.h"
#include "data/table/TableError.h"
#include "data/table/VfpTable.h"
#include "data/variables/VariableInfo.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/Session.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace vx
{

namespace
{

    QString withExtension(const QString& path, const QString& extension)
    {
        const QFileInfo fi(path);
        const QString folder = path.contains(QLatin1Char('/')) ? fi.path() + QLatin1Char('/') : QString();
        return folder + fi.completeBaseName() + extension;
    }

    // The sibling's wrapping of a user filter in an index condition: "(" filter " AND !DELETED() )".
    const QString kDeletedClause = QStringLiteral("AND !DELETED() ");

} // namespace

ProjectOpeningWindow::~ProjectOpeningWindow() = default;

bool ProjectOpening::OpenAtCreation(const QStringList& argumentList, WorkReporter& reporter)
{
    m_failed = false;
    if (argumentList.size() <= 1)
        return true;
    m_working = argumentList.at(1);
    // The sibling's own options file, whatever the case of its extension: a second one of another case
    // must not appear beside the user's table.
    m_session.project().ProjectOptionsFile = SideFilePath(m_working, QStringLiteral(".wpj"));
    m_session.data().setDataMode(DataMode::Table);
    if (!m_session.program().WorkFolder.isEmpty())
        ForceDeleteFile(m_session.program().WorkFolder + QStringLiteral("VERBARIX.OUT"));
    // Our table engine reads Visual FoxPro tables only, so IsVisualFoxProTable chooses nothing here.

    m_public = m_working;
    if (m_working.toUpper().contains(QLatin1String("MRWPROJ.DBF"))) {
        // The sibling's working copy of a project: the name the user knows is in its options file.
        const IniFile ini(SideFilePath(m_working, QStringLiteral(".wpj")));
        m_public = ini.readString(QStringLiteral("OPTIONS"), QStringLiteral("Public File Name"), QString());
    }
    if (m_working.toUpper().contains(QLatin1String(".DTA"))) {
        m_session.data().setDataMode(DataMode::Stata);
        m_public = ReadStataDescription(m_working);
        m_session.project().ProjectOptionsFile = withExtension(m_public, QStringLiteral(".opt"));
        const QString copy = m_session.program().WorkFolder + QStringLiteral("tempfile.dta");
        if (!CopyFileOver(m_working, copy)) {
            reporter.message(
                QCoreApplication::translate("ProjectOpening", "%1 cannot be copied to %2").arg(m_working, copy));
            abandonHandover();
            return false;
        }
        m_working = copy;
    }

    m_session.project().DataFileName = m_working;
    try {
        DataModule& dm = m_session.data();
        dm.OpenDataFile(m_working);
        m_caseCount = dm.DataRecordCount();
        m_session.progress().TotalCaseCount = m_caseCount;
        m_session.progress().FilteredCaseCount = m_caseCount;
    } catch (const TableError& e) {
        reporter.message(QCoreApplication::translate("ProjectOpening", "%1 cannot be opened: Error #%2 - %3")
                             .arg(QFileInfo(m_public).fileName())
                             .arg(e.code())
                             .arg(e.message()));
        abandonHandover();
        return false;
    } catch (const std::exception& e) {
        reporter.message(QCoreApplication::translate("ProjectOpening", "%1 cannot be opened: %2")
                             .arg(QFileInfo(m_public).fileName(), QString::fromUtf8(e.what())));
        abandonHandover();
        return false;
    }
    OpenHandoverIndex(reporter);
    return true;
}

void ProjectOpening::abandonHandover()
{
    // Nothing of a failed hand-over stays: no data file, no options file to write at the end.
    m_session.project().DataFileName.clear();
    m_session.project().ProjectOptionsFile.clear();
    m_working.clear();
    m_public.clear();
    m_failed = true;
}

QString ProjectOpening::ReadStataDescription(const QString& workingDataFile)
{
    const QString inf = SideFilePath(workingDataFile, QStringLiteral(".inf"));
    if (!QFileInfo::exists(inf))
        return workingDataFile;
    QStringList lines;
    try {
        LoadUnicodeStrings(lines, inf);
    } catch (const FileError&) {
        // Without its description the file is shown by its name.
        return workingDataFile;
    }
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.isEmpty())
        return workingDataFile;
    qsizetype chosen = 0;
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (!lines.at(i).contains(QLatin1String("TempFile.dta"), Qt::CaseInsensitive)) {
            chosen = i;
            break;
        }
    }
    const QString result = lines.at(chosen);
    if (chosen > 0) {
        try {
            SaveUnicodeStrings({ result }, inf, QStringLiteral("UTF8"));
        } catch (const std::exception&) {
            // The description keeps its older lines; the name found is still right.
        }
    }
    return result;
}

QString ProjectOpening::UserFilterFromCondition(const QString& condition, bool* on)
{
    const QString c = condition.trimmed();
    *on = false;
    if (c == QLatin1String("!DELETED()") || c.size() <= 14)
        return QString();
    *on = true;
    if (!c.contains(kDeletedClause))
        return c;
    return c.mid(1, c.size() - 1 - 16).trimmed();
}

void ProjectOpening::OpenHandoverIndex(WorkReporter& reporter)
{
    m_userFilter.clear();
    m_userFilterOn = false;
    m_indexFile.clear();
    VfpTable* engine = m_session.data().Records().tableEngine();
    if (engine && m_session.data().Records().offers().hasSortIndex) {
        VfpTable& table = *engine;
        const QString dataFolder = QFileInfo(m_session.project().DataFileName).path() + QLatin1Char('/');
        const IniFile ferro(m_session.program().MakerDataFolder + QStringLiteral("Ferro32.ini"));
        const QString key
            = ferro.readString(QStringLiteral("Verbarix"), QStringLiteral("IndexName"), QString()).trimmed();
        QString index;
        if (!key.isEmpty()) {
            // Only a name: the index lies in the data file's folder, whatever the key says of folders.
            const QString name = QFileInfo(key).completeBaseName() + QStringLiteral(".IDX");
            index = FindFileNoCase(dataFolder, name);
        }
        if (index.isEmpty())
            index = SideFilePath(m_session.project().DataFileName, QStringLiteral(".IDX"));
        try {
            try {
                if (QFileInfo::exists(index))
                    table.index().open(index);
                else
                    table.index().create(index, QStringLiteral("MAIN"), QStringLiteral("RECNO()"), false);
            } catch (const TableError&) {
                // An index our table engine cannot read stays as the sibling left it; the record order
                // is indexed in the work folder instead.
                index = m_session.program().WorkFolder + QStringLiteral("handover.idx");
                QFile::remove(index);
                table.index().create(index, QStringLiteral("MAIN"), QStringLiteral("RECNO()"), false);
            }
            table.index().reindex();
            const QStringList tags = table.index().tags();
            if (!tags.isEmpty()) {
                table.index().setOrder(tags.first());
                m_userFilter = UserFilterFromCondition(table.index().tagCondition(tags.first()), &m_userFilterOn);
            }
            m_indexFile = index;
        } catch (const TableError& e) {
            reporter.message(QCoreApplication::translate("ProjectOpening", "The index %1 cannot be used: %2")
                                 .arg(index, e.message()));
        }
    }
}

void ProjectOpening::ClearDictionariesAndOptions(ProjectOpeningWindow& w, TextProcessingOptions& options)
{
    w.clearExclusionList();
    w.clearSubstitutionRows();
    w.clearCategorizationTree();
    options.ClearOptions();
}

CommandLineOutcome ProjectOpening::OpenCommandLineProject(
    ProjectOpeningWindow& w, const QStringList& commandLine, const QStringList& argumentList)
{
    CommandLineOutcome out;
    const CommandLineProject p = ParseCommandLineProject(commandLine, argumentList);
    if (p.kind == CommandLineProject::Kind::Package) {
        out.standaloneProject = true;
        w.markStartDialogShown();
        OpenTheFile(m_session.projectContext(), p.package);
        w.refreshDataButtons();
        return out;
    }
    // A hand-over read from "stata.cfg" has its data file open but applies no variables.
    if (p.kind != CommandLineProject::Kind::Handover)
        return out;
    // A data file that could not be opened at creation was reported then; nothing more is done with it.
    if (m_failed)
        return out;

    out.standaloneProject = false;
    m_working = p.dataFile;
    m_session.options().ResetDictionaryPage();
    w.resetDictionaryPage();
    if (p.explorer) {
        out.explorerMode = true;
        ClearDictionariesAndOptions(w, m_session.options());
    } else {
        w.loadProjectSettings(w.screenSetting() == 1);
    }
    w.appendToCaption(QFileInfo(m_public.isEmpty() ? p.dataFile : m_public).fileName());
    QCoreApplication::processEvents();

    try {
        QStringList names;
        m_session.data().fields().GetFieldNames(names);
        LoadVariableInfo(m_session.data(), m_session.project().DataFileName, names);
    } catch (const std::exception&) {
        // The variables then have no definitions.
    }

    m_session.project().TextVariables = p.textVariables;
    out.textVariableCount = int(p.textVariables.size());
    m_session.project().IndependentVariables = p.independentVariables;
    for (const QString& name : p.independentVariables) {
        w.addCrossWithVariable(name);
        ++out.crosstabVariablesAdded;
    }
    out.variablesApplied = true;

    w.FillIndepList();
    w.openReportStore(SideFilePath(m_session.project().ProjectOptionsFile, QStringLiteral(".sup")));
    w.setDataTabVisible(false);
    if (!p.explorer) {
        w.showTextProcessingPage();
    } else {
        w.SetExplorerMode(true);
        w.setDataTabVisible(true);
        w.exploreButtonClick();
    }
    return out;
}

} // namespace vx
