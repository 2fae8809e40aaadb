// The categorization model commands of the model bar and the Categorization sheet.
#include "engine/model/ModelCommands.h"

#include "common/environment/ProgramState.h"
#include "common/environment/Startup.h"
#include "common/files/FileUtils.h"
#include "common/strings/StringUtils.h"
#include "common/text/DictionaryLists.h"
#include "common/userio/WorkReporter.h"
#include "engine/model/CategorizationModel.h"
#include "engine/model/ModelFile.h"
#include "engine/model/ScrambledList.h"
#include "engine/options/TextProcessingOptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

namespace vx
{

namespace
{

    // Moves the categorization model in memory between files: it loads, saves, creates, deletes
    // and merges, and can put the model aside while a temporary one takes its place. Opening a
    // model first offers to save the present one, then reads the new file, writes its initial
    // version, and last offers back the changes its log holds from after the last save. The
    // current path, the change log's model file and the name in the options are kept in step by
    // setCurrentModel. The model's modified flag decides whether a save is offered, so commands
    // that drop changes on purpose clear it first.
    QString folderOf(const QString& file)
    {
        const QString p = QFileInfo(file).path();
        return p.endsWith(u'/') ? p : p + u'/';
    }

    // Lets ConvertCodebook tell a plain number in the keyword field from real keywords.
    // Surrounding blanks are ignored; an empty text does not count as a number.
    bool isInteger(const QString& text)
    {
        bool ok = false;
        text.trimmed().toLongLong(&ok);
        return ok;
    }

    // A read failure is reported here and becomes an empty list, so to the caller it looks the
    // same as a file without lines.
    QStringList loadLines(const QString& file, WorkReporter& reporter)
    {
        QStringList lines;
        try {
            LoadUnicodeStrings(lines, file);
        } catch (const FileError& e) {
            reporter.error(QString::fromUtf8(e.what()));
            return {};
        }
        return lines;
    }

} // namespace

ModelCommands::ModelCommands(
    CategorizationModel& model, ModelCommandsHost& host, ProgramState& program, const Settings& settings)
    : model_(model)
    , host_(host)
    , program_(program)
    , settings_(settings)
{
    // Paths are built as modelFolder + name with no separator added, so the folder has to end with
    // a slash. Folders that come from folderOf do.
    modelFolder = program_.DictionariesFolder;
}

// While a model is put aside (kept_), the change log stays tied to that model's path and the
// listener is not told, so the temporary file is not taken for the project's model.
void ModelCommands::setCurrentModel(const QString& file)
{
    current_ = file;
    model_.changes().setModelFile(kept_ ? keptPath_ : file);
    model_.options().CategorizationList = file;
    if (currentModelChanged && !kept_)
        currentModelChanged(file);
}

// An existing file supplies the folder; otherwise the remembered one is listed again. When the
// folder cannot be read, the list is left empty with nothing selected, and modelFolder keeps its
// value.
void ModelCommands::FillCategorizationList(const QString& file)
{
    const QString folder = !file.isEmpty() && QFileInfo::exists(file) ? folderOf(file) : modelFolder;
    modelList.clear();
    selectedModel = -1;
    if (folder.isEmpty() || !QDir(folder).exists()) {
        model_.reporter().message(QCoreApplication::translate("ModelCommands", "Cannot read dictionary"));
        return;
    }
    const QString listing = ListFilesInFolder(folder + QStringLiteral("*.wmodel"), false);
    for (const QString& name : listing.split(QRegularExpression(QStringLiteral("\r\n|\n")), Qt::SkipEmptyParts))
        modelList << name;
    modelFolder = folder;
    // The selection compares bare file names with regard to case. An empty file name leaves it at
    // -1.
    const QString name = QFileInfo(file).fileName();
    for (int i = 0; i < modelList.size() && !name.isEmpty(); ++i)
        if (modelList[i] == name)
            selectedModel = i;
}

// A model without a file is not asked about, as there is no path to save it to.
void ModelCommands::AskSaveCategorizationModel()
{
    // The exclusion routines of the shared layer mark the program-wide flag, the model's commands and
    // options the model's own: either is a change worth saving.
    if (current_.isEmpty() || !(model_.modified() || model_.shared().ModelChanged))
        return;
    if (model_.reporter().askYesNo(
            QCoreApplication::translate("ModelCommands", "Do you want to save changes to the categorization model %1?")
                .arg(QFileInfo(current_).fileName()))) {
        saveTo(current_);
    } else {
        model_.setModified(false);
        // The model stays as saved: its change log must not offer these changes back at the next start.
        model_.changes().discardUnsaved();
    }
}

// Expects the model to be loaded already, because the changes the user takes back are applied to
// what is in memory.
void ModelCommands::offerUnsavedChanges()
{
    restoredOnOpen_ = false;
    DictionaryChangeLog& log = model_.changes();
    log.startSession();
    const QStringList unsaved = log.unsavedChanges();
    if (unsaved.isEmpty())
        return;
    // The program ended while these changes were made (they were logged as made, the model was not
    // saved after them): the user decides whether they come back.
    QStringList described;
    // The question describes ten changes at most: with 12 unsaved, ten are listed and "..."
    // follows; with exactly ten there is no "...".
    for (const QString& line : unsaved.mid(0, 10)) {
        QString list, description;
        DictionaryChangeLog::GetUndoDescription(line, list, description);
        described << QStringLiteral("%1: %2").arg(list, description);
    }
    if (unsaved.size() > described.size())
        described << QStringLiteral("...");
    const QString name = QFileInfo(current_).fileName();
    const bool restore = model_.reporter().askYesNo(QCoreApplication::translate("ModelCommands",
        "%1 change(s) to the categorization model %2 were made after it was last saved and were "
        "not saved:\n%3\nDo you want to restore them?")
                                                        .arg(unsaved.size())
                                                        .arg(name, described.join(u'\n')));
    // Called on either answer, since the log has to settle the unsaved lines on No as well;
    // restore tells it which way.
    const int applied = log.takeUnsaved(model_, unsaved, restore);
    // Restored changes make the model differ from its file, so it is marked as changed. The size
    // of the change list is noted here so that asRestored can later tell whether anything was
    // added or undone.
    if (restore && applied > 0) {
        model_.markChanged();
        restoredOnOpen_ = true;
        restoredEntries_ = int(log.entries().size());
    }
    // A partial restore is reported by what is lacking: 5 unsaved and 3 applied gives "2 of the
    // 5".
    if (restore && applied < unsaved.size())
        model_.reporter().message(
            QCoreApplication::translate("ModelCommands", "%1 of the %2 changes to %3 could not be restored.")
                .arg(unsaved.size() - applied)
                .arg(unsaved.size())
                .arg(name));
}

void ModelCommands::CategorizationListChange(const QString& name)
{
    if (name.isEmpty()) {
        setCurrentModel(QString());
        return;
    }
    restoredOnOpen_ = false;
    // Has to run while current_ still names the old model, because that is the path it saves to. A
    // save also refills modelList and resets selectedModel, so the index of the new name is looked
    // up afterwards.
    AskSaveCategorizationModel();
    selectedModel = int(modelList.indexOf(name));
    setCurrentModel(modelFolder + name);
    if (LoadCategorizationModel(model_, current_, false, ReadLimitsFromSettings(settings_).fileBytes)) {
        if (modelLoaded)
            modelLoaded(current_);
        // Written before the unsaved changes are offered, so that the initial version holds the
        // tree as read from the file and not with restored changes in it.
        writeInitialVersion(current_);
        offerUnsavedChanges();
    }
}

bool ModelCommands::OpenCategorizationBtnClick()
{
    QString start = current_;
    if (start.isEmpty() || QFileInfo(start).path().isEmpty())
        start = program_.DictionariesFolder;
    const QString file = host_.chooseModelToOpen(start);
    return !file.isEmpty() && openModel(file);
}

// The entry count shows whether the list has moved on: if it held 3 entries after the restore and
// holds 4 now, the answer is false and openModel reads the file again.
bool ModelCommands::asRestored(const QString& file) const
{
    // Every change since is in the change list the restore took the changes into. A page saved or
    // emptied since (it is then no longer modified) is not the restored model.
    return restoredOnOpen_ && model_.modified() && !current_.isEmpty() && QFileInfo(file) == QFileInfo(current_)
        && int(model_.changes().entries().size()) == restoredEntries_;
}

bool ModelCommands::openModel(const QString& file)
{
    // The model the start-up just read again (the project's settings name the model the program's
    // settings named), holding the changes the user chose to take back from its change log and nothing
    // since: it is what the user decided to have. Reading it again would ask to save those changes at
    // once, and drop them on No.
    if (asRestored(file))
        return true;
    restoredOnOpen_ = false;
    // The question comes before the load, which replaces the lists that would be saved.
    AskSaveCategorizationModel();
    // A file refused by the reader does not become the current model (a later save would overwrite it).
    if (!LoadCategorizationModel(model_, file, false, ReadLimitsFromSettings(settings_).fileBytes))
        return false;
    setCurrentModel(file);
    FillCategorizationList(file);
    program_.ModelDialogFolder = folderOf(file);
    if (modelLoaded)
        modelLoaded(file);
    writeInitialVersion(file);
    offerUnsavedChanges();
    return true;
}

// The path that counts is the one the writer returns, not the one asked for. An empty path means
// failure, and the current model and the list then stay as they were.
bool ModelCommands::saveTo(const QString& file)
{
    const QString written = SaveCategorizationModel(model_, file, false);
    if (written.isEmpty())
        return false;
    setCurrentModel(written);
    FillCategorizationList(written);
    return true;
}

bool ModelCommands::SaveCategorizationDlgClick()
{
    QString file = current_;
    if (file.isEmpty()) {
        file = host_.chooseModelToSave(modelFolder);
        if (file.isEmpty())
            return false;
    }
    return saveTo(file);
}

bool ModelCommands::SaveCategorizationAsBtnClick()
{
    QString start = current_.isEmpty() ? modelFolder : folderOf(current_);
    // The name proposed for a new project's model holds for this one save, whatever model the project
    // before left current.
    if (!proposedName.isEmpty())
        start = QDir(start).filePath(proposedName + QStringLiteral(".wmodel"));
    // Cleared before the dialog is shown, so a Cancel uses the proposed name up as well.
    proposedName.clear();
    const QString file = host_.chooseModelToSave(start);
    if (file.isEmpty())
        return false;
    program_.ModelDialogFolder = folderOf(file);
    return saveTo(file);
}

bool ModelCommands::NewCategorizationBtnClick()
{
    const int exclusionCount = int(model_.exclusion.size());
    const int categories = model_.categoryCount();
    // The tree holds categories and items together, so the items are the remainder: 12 nodes with
    // 3 categories leave 9 items.
    const int items = model_.tree.count() - categories;
    const int substitutions = model_.substitutionCount();
    const bool skipDialog = exclusionCount == 0 && model_.tree.isEmpty() && substitutions == 0;
    ModelCommandsHost::KeepChoice keep;
    if (!skipDialog && !host_.chooseListsToKeep(exclusionCount, items, categories, substitutions, keep))
        return false;
    const QString file = host_.chooseModelToSave(modelFolder);
    if (file.isEmpty())
        return false;
    // Nothing is cleared until both dialogs are confirmed; a Cancel in either leaves the model
    // untouched. The choice says what to keep while clearLists takes what to clear, hence the
    // negations.
    if (!skipDialog) {
        model_.clearLists(!keep.exclusion, !keep.categorization, !keep.substitution);
        model_.info.Clear();
    }
    return saveTo(file);
}

bool ModelCommands::DeleteCategorizationDlgClick()
{
    if (current_.isEmpty() || !QFileInfo::exists(current_))
        return false;
    const QString name = QFileInfo(current_).fileName();
    if (!model_.reporter().askYesNo(
            QCoreApplication::translate("ModelCommands", "Are you sure you want to delete %1?").arg(name)))
        return false;
    const QFileInfo fi(current_);
    // completeBaseName drops just the last extension: "a.b.wmodel" gives "a.b", to which the
    // companion files' extensions are added.
    const QString base = fi.path() + u'/' + fi.completeBaseName();
    QFile::remove(current_);
    // Both spellings are tried because a case-sensitive file system treats them as different
    // files.
    for (const char* ext : { ".~at", ".~AT", ".chg", ".CHG" })
        QFile::remove(base + QString::fromLatin1(ext));
    model_.setModified(false);
    model_.changes().removeCategorizationEntries();
    if (model_.changes().checkIfCanUndo)
        model_.changes().checkIfCanUndo();
    model_.tree.clear();
    model_.options().CategorizationActive = false;
    // The entry that moves into the deleted one's place is opened next. Deleting index 2 of 3
    // leaves two entries, so at falls back to 1; deleting the sole entry gives -1, and the empty
    // name then leaves no current model.
    int at = int(modelList.indexOf(name));
    if (at >= 0)
        modelList.removeAt(at);
    if (at >= modelList.size())
        at = int(modelList.size()) - 1;
    selectedModel = at;
    // The flag has to be off here: current_ still names the deleted file, and with it set the list
    // change below would offer to save the model there again.
    model_.setModified(false);
    CategorizationListChange(at >= 0 ? modelList[at] : QString());
    return true;
}

bool ModelCommands::MergeBtnClick()
{
    if (model_.info.locks.LockInclusion)
        return false;
    int filter = 1;
    const QString file = host_.chooseFileToMerge(current_.isEmpty() ? modelFolder : folderOf(current_), filter);
    if (file.isEmpty())
        return false;
    bool merged = false;
    static const QStringList tableKinds = { QStringLiteral("tab"), QStringLiteral("tsv"), QStringLiteral("csv"),
        QStringLiteral("xls"), QStringLiteral("xlsx"), QStringLiteral("xml"), QStringLiteral("mdb") };
    // The extension is tested besides the filter, so that a table picked under another filter
    // still goes through the import dialog.
    if (filter >= 5 || tableKinds.contains(QFileInfo(file).suffix().toLower())) {
        const QString temp = program_.WorkFolder + QStringLiteral("Temp.cat");
        // A leftover from an earlier import is removed first; otherwise the existence check after
        // the import could pass on the old file. The ".cat" extension matters too, since it makes
        // the merge read the file as plain dictionary lines.
        QFile::remove(temp);
        if (host_.importTable(file, temp) && QFileInfo::exists(temp)) {
            merged = MergeCategorizationFiles(temp);
            QFile::remove(temp);
        }
    } else {
        merged = MergeCategorizationFiles(file);
    }
    if (model_.options().notify.markDictionaryChanged)
        model_.options().notify.markDictionaryChanged();
    // The merged tree may be deeper than before, so the range of the include level is fitted to
    // its deepest level.
    model_.options().AdjustIncludeLevelRange(model_.deepestLevel());
    return merged;
}

// Walks the file's nodes in order. A chosen category sets the place (insertion) where the items
// after it go, and each item is then added or counted as a duplicate.
bool ModelCommands::MergeCategorizationFiles(const QString& file)
{
    mergedItems = mergedCategories = mergedDuplicates = 0;
    const bool overlap = model_.options().Overlap;
    // Compared as absolute paths without regard to case, so that another spelling of the current
    // file's path is recognized too.
    if (!current_.isEmpty()
        && QFileInfo(file).absoluteFilePath().compare(QFileInfo(current_).absoluteFilePath(), Qt::CaseInsensitive)
            == 0) {
        model_.reporter().message(
            QCoreApplication::translate("ModelCommands", "Cannot append a dictionary to itself!"));
        return false;
    }
    const QString ext = QFileInfo(file).suffix().toUpper();
    QStringList lines;
    if (ext == QLatin1String("WPJ") || ext == QLatin1String("MCB") || ext == QLatin1String("QPJ"))
        lines = ConvertCodebook(file, program_.WorkFolder, model_.reporter());
    else if (ext == QLatin1String("CAT"))
        lines = loadLines(file, model_.reporter());
    else
        lines = ReadModelSection(loadLines(file, model_.reporter()), QStringLiteral("[CATEGORIZATION]"));
    const CategoryTree incoming = CategoryTree::fromLines(lines);
    // An empty tree takes the file whole: there is no choice of categories and no summary, and the
    // three counts stay 0.
    if (model_.tree.isEmpty()) {
        model_.tree = incoming;
        model_.markChanged();
        return true;
    }
    QStringList chosen;
    if (!host_.chooseCategoriesToMerge(incoming, chosen))
        return false;
    auto isChosen = [&](const QString& path) { return chosen.contains(path); };

    // The existing items: first tree index of each word (case-folded); a category counts as "##"
    // and its tree line so that it never equals a word.
    QHash<QString, int> existing;
    auto rebuild = [&] {
        existing.clear();
        for (int i = 0; i < model_.tree.count(); ++i) {
            const QString key = model_.isItem(i)
                ? CategorizationModel::itemWord(model_.text(i)).toCaseFolded()
                : QStringLiteral("##") + QString(model_.level(i), u'\t') + model_.text(i);
            if (!existing.contains(key))
                existing.insert(key, i);
        }
    };
    rebuild();
    bool stale = false;
    int insertion = -1;
    for (int s = 0; s < incoming.count(); ++s) {
        const QString& text = incoming.nodes[s].text;
        // An item is known by " (" in its text, as in "cost (1)"; a text without it is a category.
        // ConvertCodebook adds " (1)" to keywords for this reason.
        if (!text.contains(QStringLiteral(" ("))) {
            if (!isChosen(incoming.fullPath(s)))
                continue;
            // The category is looked up by its exact name at any level, and the first match is
            // used.
            insertion = -1;
            for (int i = 0; i < model_.tree.count() && insertion < 0; ++i)
                if (model_.text(i) == text)
                    insertion = i;
            if (insertion < 0) {
                // A new category goes under the first model category that bears the name of its
                // parent in the file. Without such a parent, under stays -1.
                int under = -1;
                const int fileParent = incoming.parent(s);
                if (fileParent >= 0)
                    for (int i = 0; i < model_.tree.count() && under < 0; ++i)
                        if (model_.text(i) == incoming.nodes[fileParent].text)
                            under = i;
                insertion = model_.appendChild(under, text);
                ++mergedCategories;
                stale = true;
            }
            continue;
        }
        // An item without a category in the file, or under one the user did not choose, is passed
        // over without being counted.
        const int fileParent = incoming.parent(s);
        if (fileParent < 0 || !isChosen(incoming.fullPath(fileParent)) || insertion < 0)
            continue;
        const QString word = CategorizationModel::itemWord(text).toCaseFolded();
        auto add = [&] {
            model_.appendChild(insertion, text);
            ++mergedItems;
            stale = true;
        };
        if (!existing.contains(word)) {
            add();
            continue;
        }
        // Without overlap a word may stand in one category, so finding it anywhere in the model
        // makes the incoming item a duplicate.
        if (!overlap) {
            ++mergedDuplicates;
            continue;
        }
        // Additions can shift the indexes the map holds. It is rebuilt when a position is about to
        // be read rather than after each addition, which would walk the whole tree every time.
        if (stale) {
            rebuild();
            stale = false;
        }
        const int present = existing.value(word, -1);
        if (present >= 0 && model_.parent(present) == insertion) {
            ++mergedDuplicates;
            continue;
        }
        // The map knows just the first place of a word. If "tax" stands under Finance and again
        // under Politics, a merge into Politics finds the Finance entry, and it takes this search
        // of the children to see the second one.
        bool inInsertion = false;
        for (int child : model_.children(insertion))
            if (CategorizationModel::itemWord(model_.text(child)).toCaseFolded() == word)
                inInsertion = true;
        if (inInsertion)
            ++mergedDuplicates;
        else
            add();
    }
    QString message = QStringLiteral("%1 items(s) and %2 categories(s) added.").arg(mergedItems).arg(mergedCategories);
    if (mergedDuplicates > 0)
        message
            += QCoreApplication::translate("ModelCommands", "\n%1 duplicated items(s) ignored.").arg(mergedDuplicates);
    model_.reporter().message(message);
    model_.markChanged();
    return true;
}

// Refuses a second call until the model is restored, as there is one set of kept values. The flags
// are set before the write and taken back when it fails, so a failure leaves the model in normal
// use.
bool ModelCommands::SaveCurrentDict()
{
    if (kept_)
        return false;
    // Noted before the save, which could otherwise change the flag that RestoreCurrentDict has to
    // put back.
    keptModified_ = model_.modified();
    kept_ = true;
    model_.temporaryModelInPlace = true;
    model_.changes().paused = true;
    if (SaveCategorizationModel(model_, program_.WorkFolder + QStringLiteral("current.wmodel"), true).isEmpty()) {
        kept_ = false;
        model_.temporaryModelInPlace = false;
        model_.changes().paused = false;
        return false;
    }
    keptPath_ = current_;
    keptChanges_.clear();
    for (const StringListItem& e : model_.changes().entries())
        keptChanges_.append({ e.text, e.object });
    // Assigned directly instead of through setCurrentModel, so that the options and the change log
    // go on naming the model put aside.
    current_ = program_.WorkFolder + QStringLiteral("temporary.wmodel");
    return true;
}

bool ModelCommands::RestoreCurrentDict()
{
    if (!kept_)
        return false;
    model_.temporaryModelInPlace = false;
    model_.changes().paused = false;
    const bool loaded = LoadCategorizationModel(model_, program_.WorkFolder + QStringLiteral("current.wmodel"), true);
    // Has to be cleared before setCurrentModel, which would otherwise withhold the notice of the
    // current model.
    kept_ = false;
    setCurrentModel(keptPath_);
    StringItemList& list = model_.changes().entries();
    // The entries are put back from the copies taken in SaveCurrentDict, replacing whatever the
    // list holds after the load.
    list.clear();
    for (const auto& e : keptChanges_)
        list.append({ e.first, e.second });
    // Changes made before the model was put aside are still unsaved.
    model_.setModified(keptModified_);
    return loaded;
}

CategorizationButtons ModelCommands::RefreshButtons(bool focus, bool selectionEditable)
{
    const bool chosen = modelChosen();
    const int n = model_.tree.count();
    const bool inclusion = !model_.info.locks.LockInclusion;
    CategorizationButtons b;
    // The states build on one another: remove needs add and edit needs remove, so the inclusion
    // lock or a missing model turns all three off.
    b.add = chosen && inclusion;
    b.remove = n > 0 && focus && b.add;
    b.edit = b.remove && selectionEditable;
    // Sorting needs at least two nodes to have an effect.
    b.sort = b.suggest = inclusion && n > 1 && focus && chosen;
    b.print = n > 0 && focus && chosen;
    b.merge = chosen && inclusion;
    b.comment = chosen && focus;
    b.import = true;
    b.dragDrop = b.add;
    // A side effect beyond the buttons: an empty exclusion list switches the exclusion option off.
    if (model_.options().ExclusionActive && model_.exclusion.isEmpty())
        model_.options().ExclusionActive = false;
    return b;
}

// An initial version that exists is kept, so it goes on holding the earliest tree. Nothing is
// written while a temporary model is in place, whose tree is not that of the file.
void ModelCommands::writeInitialVersion(const QString& modelFile) const
{
    const QString initial = DictionaryChangeLog::initialVersionFileName(modelFile);
    if (modelFile.isEmpty() || QFileInfo::exists(initial) || model_.temporaryModelInPlace)
        return;
    try {
        SaveUnicodeStrings(model_.tree.toLines(), initial, QStringLiteral("UTF8"));
    } catch (const FileError&) {
        // Without an initial version a deleted category cannot be restored; nothing else depends on it.
    }
}

QStringList ConvertCodebook(const QString& file, const QString& workFolder, WorkReporter& reporter)
{
    const QString upper = file.toUpper();
    const bool mcb = upper.contains(QStringLiteral(".MCB"));
    QStringList lines;
    try {
        if (mcb) {
            LoadScrambledList(lines, file);
        } else if (upper.contains(QStringLiteral(".QPJ"))) {
            const QString folder = workFolder + QStringLiteral("TT/");
            QDir().mkpath(folder);
            if (ExtractZipArchive(file, folder, QStringLiteral("MRWProj.wpj"), true, false)) {
                const QString extracted = folder + QStringLiteral("MRWProj.wpj");
                if (QFileInfo::exists(extracted))
                    LoadUnicodeStrings(lines, extracted);
                QFile::remove(extracted);
            }
        } else {
            LoadUnicodeStrings(lines, file);
        }
    } catch (const FileError& e) {
        reporter.error(QString::fromUtf8(e.what()));
        return {};
    }
    int start = int(lines.indexOf(QStringLiteral("[CODES]")));
    // The older reader missed a "[CODES]" on the very first line, except in ".MCB" codebooks,
    // which may also lack the line and then start at once.
    if (mcb)
        start = start < 0 ? 0 : start + 1;
    else
        start = start > 0 ? start + 1 : int(lines.size());
    QStringList out;
    for (int i = start; i < lines.size(); ++i) {
        const QString& line = lines[i];
        // The next section's header ends the codes.
        if (line.startsWith(u'['))
            break;
        if (line.isEmpty())
            continue;
        // Leading tabs give the level, and the same number is written out again, so the codebook's
        // nesting carries over.
        int depth = 0;
        while (depth < line.size() && line[depth] == u'\t')
            ++depth;
        const QString rest = line.mid(depth);
        out << QString(depth, u'\t') + GetField(rest, 1, u'\t');
        // The fourth field holds keywords unless it is empty or a number. Each becomes an item one
        // level below its code: a code at depth 1 with "cost" and "fee" gives two lines at depth
        // 2, "cost (1)" and "fee (1)". The split also accepts U+2020, which is what byte 0x86
        // becomes when read as Windows-1252.
        const QString keywords = GetField(rest, 4, u'\t');
        if (keywords.isEmpty() || isInteger(keywords))
            continue;
        // Keywords are separated by the character 0x86 of the 8-bit code page.
        for (const QString& k :
            keywords.split(QRegularExpression(QStringLiteral("[\\x{0086}\\x{2020}]")), Qt::SkipEmptyParts))
            out << QString(depth + 1, u'\t') + k + QStringLiteral(" (1)");
    }
    if (!workFolder.isEmpty()) {
        try {
            SaveUnicodeStrings(out, workFolder + QStringLiteral("TEMP.CAT"), QStringLiteral("UTF8"));
        } catch (const FileError&) {
            // The merge takes the lines returned; TEMP.CAT is only their copy in the work folder.
        }
    }
    return out;
}

} // namespace vx
