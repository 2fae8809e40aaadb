// Create Categorization: the choice between an existing model and a new one with a default exclusion
// list, and the steps that create the new model.
#include "mainwindow/choosevars/CreateCategorization.h"

#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/files/FileUtils.h"
#include "common/settings/Settings.h"
#include "common/strings/StringUtils.h"
#include "common/text/DictionaryLists.h"
#include "common/text/NeighbourServices.h"
#include "common/userio/WorkReporter.h"
#include "data/project/DataModule.h"
#include "data/table/DbfLayout.h"
#include "data/text/FieldText.h"
#include "engine/ZV_Common_Interface.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/Session.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace vx
{

namespace
{

    const QString kDefaultLanguage = QStringLiteral("English");
    const QString kModelExtension = QStringLiteral(".wmodel");

    // The exclusion list picked with "Browse" earlier in the process.
    QString& pickedExclusion()
    {
        static QString file;
        return file;
    }

    QString withTrailingSlash(const QString& folder)
    {
        return folder.isEmpty() || folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    }

    // "Default.wmodel" in the folder; when a model of that name is there already (the user's own, made the
    // same way before), "Default 2.wmodel" and so on: the new, empty model never writes over it.
    QString defaultModelFile(const QString& dictionariesFolder)
    {
        QString file = dictionariesFolder + QStringLiteral("Default") + kModelExtension;
        for (int n = 2; QFileInfo::exists(file); ++n)
            file = dictionariesFolder + QStringLiteral("Default %1").arg(n) + kModelExtension;
        return file;
    }

    // Raised by a step of the creation that did not go through.
    struct StepFailed {
    };

} // namespace

CategorizationHost::~CategorizationHost() = default;

bool CategorizationHost::saveCategorizationModel(const QString& file)
{
    Q_UNUSED(file);
    return false;
}

QString CategorizationHost::publicDataFile(const ProjectState& project) const
{
    return project.ProjectFileName;
}

QString GuessTextLanguage(const QString& text, const QString& proofFolder)
{
    QString answer;
    LanguageDetector_Create(proofFolder);
    LanguageDetector_Guess(text, 500, answer);
    LanguageDetector_Destroy();
    const QString language = answer.section(QLatin1Char('\t'), 0, 0).trimmed();
    return language.isEmpty() ? kDefaultLanguage : language;
}

QString& CreateCategorization::exclusionFolder()
{
    static QString folder;
    return folder;
}

bool& CreateCategorization::firstShowing()
{
    static bool first = true;
    return first;
}

void CreateCategorization::resetProcessState()
{
    exclusionFolder().clear();
    firstShowing() = true;
    pickedExclusion().clear();
}

QString CreateCategorization::chosenExclusionFile() const
{
    if (exclusionIndex < 0 || exclusionIndex >= exclusionItems.size())
        return QString();
    return withTrailingSlash(exclusionFolder()) + exclusionItems.at(exclusionIndex);
}

void CreateCategorization::fillExclusionItems(const QString& folder)
{
    exclusionItems = QDir(folder).entryList({ QStringLiteral("*.exc") }, QDir::Files, QDir::Name | QDir::IgnoreCase);
    exclusionIndex = -1;
}

void CreateCategorization::FormActivate()
{
    if (!m_session.program().DictionariesFolder.isEmpty())
        QDir::setCurrent(m_session.program().DictionariesFolder);
    // The dialog is made anew for each showing: its lists are filled at its first activation (filling them
    // only at the first showing of the process would leave a later dialog without models or lists).
    if (!m_activated) {
        m_activated = true;
        if (firstShowing() || exclusionFolder().isEmpty())
            exclusionFolder() = m_session.program().DictionariesFolder;
        firstShowing() = false;
        CategorizationHost& host = m_host;
        processItems = host.modelList();
        processIndex = -1;
        fillExclusionItems(exclusionFolder());
        const QString picked = pickedExclusion();
        const qsizetype pickedAt = exclusionItems.indexOf(QFileInfo(picked).fileName());
        if (!picked.isEmpty() && QFileInfo::exists(picked) && pickedAt >= 0)
            exclusionIndex = int(pickedAt);
        else
            GuessDefaultExclusion();
        const QString projectModel
            = QFileInfo(host.publicDataFile(m_session.project())).completeBaseName() + kModelExtension;
        for (int i = 0; i < processItems.size(); ++i) {
            if (QFileInfo(processItems.at(i)).fileName().compare(projectModel, Qt::CaseInsensitive) == 0) {
                isExisting = true;
                processIndex = i;
                break;
            }
        }
        host.clearTreeAndSubstitution();
    }
    RefreshButtons();
}

CreateCategorization::Buttons CreateCategorization::RefreshButtons() const
{
    Buttons b;
    b.modelBrowse = isExisting;
    b.exclusionBrowse = !isExisting;
    b.ok = isExisting ? processIndex >= 0 && processIndex < processItems.size()
                      : exclusionIndex >= 0 && exclusionIndex < exclusionItems.size();
    return b;
}

void CreateCategorization::GuessDefaultExclusion()
{
    DataModule& dm = m_session.data();
    QStringList documents, strings;
    try {
        const int n = dm.fields().DataFieldCount();
        for (int i = 0; i < n; ++i) {
            const FieldKind kind = FieldKind(dm.fields().GetFieldType(i));
            if (kind == FieldKind::Blob)
                documents.append(dm.fields().GetFieldName(i));
            else if (kind == FieldKind::String)
                strings.append(dm.fields().GetFieldName(i));
        }
    } catch (const std::exception&) {
        // Without an open table there is nothing to guess from: the exclusion list stays as it is.
        return;
    }
    const QStringList& variables = documents.isEmpty() ? strings : documents;
    if (variables.isEmpty())
        return;
    QStringList lines;
    qsizetype length = 0;
    const CaseReading reading = m_session.caseReading();
    try {
        for (dm.DataFirst(); !dm.DataEof(); dm.DataNext()) {
            for (const QString& name : variables) {
                const QString text = GetFieldPlainText(dm, name, reading);
                if (!text.isEmpty()) {
                    lines.append(text);
                    length += text.size();
                }
            }
            if (length > 1000 && lines.size() > 10)
                break;
        }
    } catch (const std::exception&) {
        // What was read so far still tells the language.
    }
    if (lines.isEmpty())
        return;
    const qsizetype at = exclusionItems.indexOf(
        GuessTextLanguage(lines.join(QLatin1Char('\n')), m_session.program().ProgramProofFolder)
        + QStringLiteral(".exc"));
    if (at >= 0)
        exclusionIndex = int(at);
}

void CreateCategorization::SelectExclusionFolder(const QString& file)
{
    const QString folder = QFileInfo::exists(file) ? QFileInfo(file).absolutePath() + QLatin1Char('/')
                                                   : m_session.program().DictionariesFolder;
    m_session.program().DictionaryDialogFolder = folder;
    fillExclusionItems(folder);
    exclusionFolder() = folder;
    const qsizetype at = exclusionItems.indexOf(QFileInfo(file).fileName());
    if (at >= 0)
        exclusionIndex = int(at);
}

void CreateCategorization::OpenCategorizationBtnClick()
{
    CategorizationHost& host = m_host;
    host.openModelCommand();
    processItems = host.modelList();
    processIndex = host.modelListIndex();
    RefreshButtons();
}

void CreateCategorization::OpenExclusionBtnClick(const QString& chosenFile)
{
    if (!chosenFile.isEmpty() && QFileInfo::exists(chosenFile)) {
        SelectExclusionFolder(chosenFile);
        pickedExclusion() = chosenFile;
    }
    RefreshButtons();
}

void CreateCategorization::loadChosenExclusionList(const QString& folder)
{
    m_host.clearExclusionList();
    if (exclusionIndex < 0 || exclusionIndex >= exclusionItems.size())
        return;
    QStringList words;
    LoadUnicodeStrings(words, withTrailingSlash(folder) + exclusionItems.at(exclusionIndex));
    AddExclusionWords(m_session.dictionaryLists(), m_neighbours, words);
}

int CreateCategorization::OkBtnClick(WorkReporter& reporter)
{
    m_session.project().ProjectModified = true;
    CategorizationHost& host = m_host;
    TextProcessingOptions& options = m_session.options();
    if (isExisting) {
        options.ForceInclude = CheckState::Unchecked;
        host.selectExistingModel(processIndex);
        m_session.dictionaryLists().ModelChanged = false;
        return 0;
    }
    int step = 1;
    try {
        host.prepareModelSaveDialog(m_session.program().DictionariesFolder,
            QFileInfo(host.publicDataFile(m_session.project())).completeBaseName());
        step = 2;
        host.saveModelAs();
        step = 3;
        if (host.currentModelFile().isEmpty())
            host.setCurrentModelFile(defaultModelFile(m_session.program().DictionariesFolder));
        step = 4;
        if (!host.saveCategorizationModel(host.currentModelFile()))
            throw StepFailed();
        step = 5;
        host.saveProgramSettingsToProject();
        step = 6;
        host.refillModelList();
        step = 7;
        host.clearExclusionList();
        step = 8;
        QStringList words;
        LoadUnicodeStrings(words, chosenExclusionFile());
        step = 9;
        AddExclusionWords(m_session.dictionaryLists(), m_neighbours, words);
        step = 11;
        // "Active" stays as the user left it: unticking it here would give words instead of the new
        // model's categories to a user who does not tick it again.
        options.ExclusionActive = true;
        // The model file takes the exclusion list too: a model nobody has edited yet has nothing to save.
        if (!host.saveCategorizationModel(host.currentModelFile()))
            throw StepFailed();
        step = 12;
        QCoreApplication::processEvents();
        step = 14;
    } catch (...) {
        reporter.message(QCoreApplication::translate("CreateCategorization", "Warning #%1").arg(step));
        return step;
    }
    return 0;
}

void CreateCategorization::FormCloseQuery(bool closedByOk, WorkReporter& reporter)
{
    if (closedByOk)
        return;
    CategorizationHost& host = m_host;
    try {
        host.setCurrentModelFile(defaultModelFile(m_session.program().DictionariesFolder));
        host.saveCategorizationModel(host.currentModelFile());
        host.saveProgramSettingsToProject();
        host.refillModelList();
        // The list chosen is read from the folder it was listed from (a list picked with "Browse" lies
        // outside the Dictionaries folder).
        loadChosenExclusionList(
            exclusionFolder().isEmpty() ? m_session.program().DictionariesFolder : exclusionFolder());
        m_session.options().ExclusionActive = true;
        host.saveCategorizationModel(host.currentModelFile());
    } catch (const std::exception& e) {
        reporter.message(QString::fromUtf8(e.what()));
    }
    m_session.options().ExclusionActive = true;
}

} // namespace vx
