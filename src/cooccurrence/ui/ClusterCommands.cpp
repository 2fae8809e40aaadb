// The cluster charts, the crosstab of the clusters and the ways clusters leave the co-occurrence window.
#include "cooccurrence/ui/ClusterCommands.h"
#include "common/text/DictionaryLists.h"
#include "engine/options/TextProcessingOptions.h"

#include "clustering/ui/ClusterDialogs.h"
#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/strings/StringUtils.h"
#include "common/ui/Chart.h"
#include "common/ui/ProgramProgress.h"
#include "common/ui/ProgramReporter.h"
#include "common/userio/Messages.h"
#include "cooccurrence/ClusterDictionary.h"
#include "cooccurrence/ClusterNaming.h"
#include "cooccurrence/CooccurrenceRules.h"
#include "cooccurrence/ui/CooccurrenceWindow.h"
#include "crosstab/ui/ComparisonChart.h"
#include "crosstab/ui/CrosstabLink.h"
#include "crosstab/ui/CrosstabWindow.h"
#include "crosstab/ui/VariableDialogs.h"
#include "data/filter/CaseFilter.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectFiles.h"
#include "data/project/ProjectTableScopes.h"
#include "data/project/TableStructure.h"
#include "data/table/DbfLayout.h"
#include "data/text/FieldText.h"
#include "data/variables/VariableInfo.h"
#include "engine/ZV_Common_Interface.h"
#include "engine/dictionary/CategoryTree.h"
#include "engine/dictionary/WordCharacterSets.h"
#include "engine/model/CategorizationModel.h"
#include "engine/model/ModelCommands.h"
#include "engine/model/ModelFile.h"
#include "engine/run/AnalysisRun.h"
#include "engine/run/RunWindow.h"
#include "engine/run/Session.h"
#include "engine/ui/model/AddWordsDialog.h"
#include "engine/ui/model/CategoryTreeWidget.h"
#include "engine/ui/model/DictionaryTreePanel.h"
#include "engine/wordlists/WordLists.h"
#include "mainwindow/ui/CrosstabPort.h"
#include "mainwindow/ui/MainWindowPort.h"
#include "mainwindow/ui/OutputCommands.h"
#include "mainwindow/ui/ProgramSettings.h"
#include "mainwindow/ui/RetrievalPort.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <set>

namespace vx
{

namespace
{
    // Carries out the cluster commands of the co-occurrence window: comparison charts, a crosstab,
    // a dictionary file, a new category in the open model and a case variable.
    // installClusterCommands hangs them on the window's command hooks, and the static-like helpers
    // here do the work. A selection is a text of items separated by character 31. The crosstab and
    // the dictionary file share BuildClusterDictionary, which names clusters by asking the
    // engine's default analysis for hits. That analysis and the data module's current record are
    // shared state, so code that changes them for a while puts them back.
    constexpr QChar kSeparator = QChar(31);

    // The hook takes the place of exec() when it is set, and has to return the same codes, since
    // the callers compare the result with QDialog::Accepted.
    int runDialog(const CooccurrenceWindow& owner, QDialog& dialog)
    {
        if (owner.commands.runDialog)
            return owner.commands.runDialog(dialog);
        return dialog.exec();
    }

    // Waits for a window that has no exec() of its own: it is shown application-modal, and a
    // nested event loop runs until the window is no longer visible. The call therefore returns
    // only after the user has closed or hidden it.
    void showUntilHidden(const CooccurrenceWindow& owner, QWidget* window)
    {
        // The hook comes before the null test, so it can be called with a null window;
        // crosstabOfClusters passes one when there is no crosstab window.
        if (owner.commands.runUntilHidden) {
            owner.commands.runUntilHidden(window);
            return;
        }
        if (!window)
            return;
        window->setWindowModality(Qt::ApplicationModal);
        window->show();
        QEventLoop loop;
        QTimer poll;
        // Visibility is polled ten times a second, so the loop ends however the window was hidden,
        // at most about 100 ms later.
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (!window->isVisible())
                loop.quit();
        });
        poll.start(100);
        loop.exec();
        // The window lives on after this call, so its modality is taken back for the next ordinary
        // showing.
        window->setWindowModality(Qt::NonModal);
    }

    // The engine's unit code of "Occurrence:": "R" same case, "D" same document, "P" same paragraph, "S"
    // same sentence and the word window.
    QString unitCode(int occurrenceIndex)
    {
        // Indexes 0, 1 and 2 give "R", "D" and "P". Everything else gives "S", including the -1 of
        // a combo box without a choice.
        switch (occurrenceIndex) {
        case 0:
            return QStringLiteral("R");
        case 1:
            return QStringLiteral("D");
        case 2:
            return QStringLiteral("P");
        default:
            return QStringLiteral("S");
        }
    }

    // The record's text unit of a hit: record, document variable, paragraph and sentence.
    QString unitKey(const EngineExpressionLocation& l)
    {
        // Record 12, variable 1, paragraph 3, sentence 2 give "12-1-3-2". The record number has to
        // stay first, because FindClusterName cuts it out again up to the first dash.
        return QStringLiteral("%1-%2-%3-%4")
            .arg(l.RecordNumber)
            .arg(l.DocumentVariable)
            .arg(l.ParagraphNumber)
            .arg(l.SentenceNumber);
    }

    // Runs the analysis on an engine session of its own, made the default, with the dictionary lines.
    void runClusterSession(Session& session, RunWindow& runs, WorkReporter& reporter, const QStringList& lines)
    {
        // The main analysis is not brought back here; the caller has to do it, as
        // crosstabOfClusters does through its Back object.
        RunDictionarySession(session, runs, reporter, EngineInstance::Secondary, lines);
        session.runs().SecondaryDictionaryLines.clear();
    }

    // A chart showing "<none>" keeps only its tool bar.
    void fitPanel(ComparisonChart* chart)
    {
        QWidget* panel = chart->parentWidget();
        if (!panel)
            return;
        const bool none = chart->indepList()->currentIndex() <= 0;
        panel->setMaximumHeight(none ? 40 : QWIDGETSIZE_MAX);
    }

    void drawCharts(CooccurrenceWindow& window)
    {
        // Without the ClusterWord choice nothing is touched, so the charts keep what they last
        // showed.
        if (!window.ClusterWord->isChecked())
            return;
        const QStringList items = ClusterSelectionItems(window.ClusterSelection);
        if (items.isEmpty()) {
            // No cluster chosen (a new clustering or cut): the charts of the last one would mislead.
            for (int n : { 3, 4 }) {
                ComparisonChart* chart = clusterChart(window, n);
                chart->chart()->clearSeries();
                chart->chart()->hide();
            }
            return;
        }
        ComparisonSource source;
        source.panel = 1;
        source.items = items;
        source.hits = [](const QStringList& words) { return ComparisonHits(words, false); };
        // A single item sets this without asking the engine; with several items the engine's
        // answer decides.
        source.oneLocationPerCase = items.size() == 1 || ContentAnalysis_LeftoverToCategoryIsFinished(0);
        for (int n : { 3, 4 }) {
            ComparisonChart* chart = clusterChart(window, n);
            QStringList listed;
            for (int i = 1; i + 1 < chart->indepList()->count(); ++i)
                listed << chart->indepList()->itemText(i);
            // The list is rebuilt only when its variables or their order differ from the
            // project's. The count is tested as well, because an unfilled list and a project
            // without variables would compare equal and the fixed entries would never be added.
            if (chart->indepList()->count() == 0 || listed != window.session().project().IndependentVariables)
                chart->SetIndepList();
            chart->ShowBarChart(source);
            // The height follows the current entry, which a rebuilt list can have changed, so this
            // comes last.
            fitPanel(chart);
        }
    }

    // " Select variables...": the chosen variables need the analysis again; the clustering follows and the
    // cluster clicked last is chosen again.
    bool selectVariables(CooccurrenceWindow& window)
    {
        // Set by the dialog function when the choice brought in a variable; only then are the
        // project's settings marked as changed. The lists are refreshed for any accepted choice.
        bool added = false;
        if (!ChooseIndependentVariables(window.session(), &window, window.commands.runDialog, &added))
            return false;
        if (CrosstabPort* crosstab = crosstabPort())
            crosstab->resetIndependentLists();
        for (int n : { 3, 4 })
            clusterChart(window, n)->SetIndepList();
        if (added)
            window.session().project().SettingsChanged = true;
        // The results are marked invalid before the page change, so that it does not take the old
        // ones for current. The last click is replayed after it, on the new tree.
        window.ClusterResultsValid = false;
        window.DendroNotebookChange(window.DendroNotebook->currentIndex());
        window.WTreeMouseDown(window.lastClickPoint);
        return true;
    }

    void crosstabOfClusters(CooccurrenceWindow& window)
    {
        SaveClusterDialog dialog(window.results().itemClusters(), window.NbCluster3->value(), &window);
        if (runDialog(window, dialog) != QDialog::Accepted)
            return;
        // Noted now, because the refresh of the window at the end can change the spin box; Back
        // writes this number in again.
        const int clusterCount = window.NbCluster3->value();
        // The dictionary is built before the cluster session starts: naming the clusters queries
        // the default analysis, and runClusterSession puts another one in its place.
        const QStringList dictionary = BuildClusterDictionary(window, dialog.MinItems->value());
        // Null when there is no crosstab or the port is another kind of object; the steps below
        // then skip it. The host is remembered before Detach so that Back can attach the window to
        // it again.
        auto* crosstab = dynamic_cast<CrosstabWindow*>(crosstabPort());
        QWidget* host = crosstab ? crosstab->host() : nullptr;
        // Whatever happens in between, the main analysis and the window come back.
        struct Back {
            CooccurrenceWindow& window;
            CrosstabWindow* crosstab;
            QWidget* host;
            int clusterCount;
            ~Back()
            {
                // This runs in a destructor, where an escaping exception would end the program, so
                // errors are shown here instead. The main analysis is restored before the notebook
                // page is refreshed, since that page has to be built from it.
                try {
                    if (crosstab && host)
                        crosstab->Attach(host);
                    ProgramReporter reporter(window.session().progress());
                    RestoreMainAnalysis(window.session(), window.runs, reporter);
                    window.ClusterWord->setChecked(true);
                    window.SetAllButtons(true);
                    window.DendroNotebookChange(window.DendroNotebook->currentIndex());
                    // Set last, so that the refresh before it cannot leave another cluster count
                    // in the box.
                    window.NbCluster3->setValue(clusterCount);
                } catch (const std::exception& e) {
                    ShowErrorMessage(QString::fromUtf8(e.what()));
                }
            }
        } back { window, crosstab, host, clusterCount };
        // An error is shown at once and does not leave the function, and Back then runs at the
        // closing brace. It is also still pending while showUntilHidden waits, so the crosstab
        // works on the cluster session for as long as it is open.
        try {
            ProgramReporter reporter(window.session().progress());
            runClusterSession(window.session(), window.runs, reporter, TemporaryDictionaryLines(dictionary));
            if (crosstab) {
                crosstab->SortTableListDropDown();
                crosstab->SortTableListChange();
                crosstab->Detach();
                // Qt applies a changed modality only to a hidden window, so the crosstab is closed
                // before showUntilHidden makes it modal and shows it again.
                crosstab->close();
                // Any table computed so far belongs to the main analysis, so the computed state is
                // dropped before the page is prepared for the cluster session.
                crosstab->resetCrosstabComputed();
                crosstab->crosstabPageShown();
            }
            showUntilHidden(window, crosstab);
        } catch (const std::exception& e) {
            ShowErrorMessage(QString::fromUtf8(e.what()));
        }
    }

    void saveClusters(CooccurrenceWindow& window)
    {
        SaveClusterDialog dialog(window.results().itemClusters(), window.NbCluster3->value(), &window);
        MainWindowPort* form = window.mainWindowPort();
        DictionaryTreePanel* panel = form ? form->dictionaryTreePanel() : nullptr;
        // SaveClusterDictionary replaces the tree of the open model, so the user is first offered
        // to save it. The question is skipped for an empty tree or a model without a file name.
        if (form && panel && !form->model().tree.isEmpty() && !panel->commands().currentModel().isEmpty())
            panel->commands().AskSaveCategorizationModel();
        if (runDialog(window, dialog) != QDialog::Accepted)
            return;
        const QString current = panel ? panel->commands().currentModel() : QString();
        // The dialog starts in the folder of the current model, or in the dictionaries folder when
        // no model is open.
        QFileDialog save(&window, QCoreApplication::translate("ClusterCommands", "Save cluster as dictionary"),
            current.isEmpty() ? window.session().program().DictionariesFolder : QFileInfo(current).path(),
            QCoreApplication::translate("ClusterCommands", "Categorisation model file (*.wmodel)"));
        save.setAcceptMode(QFileDialog::AcceptSave);
        save.setDefaultSuffix(QStringLiteral("wmodel"));
        int filter = 1;
        const QString file = AskSaveFile(save, filter);
        if (file.isEmpty())
            return;
        ProgramReporter scratchReporter(window.session().progress());
        // Stands in for the open model when there is no main window. It is built with the
        // reporter, which is declared first and so outlives it.
        CategorizationModel scratch { window.session().options(), window.session().dictionaryLists(), scratchReporter };
        SaveClusterDictionary(window, file, dialog.MinItems->value(), form ? form->model() : scratch,
            panel ? &panel->commands() : nullptr);
        if (panel)
            panel->refresh();
    }

    void saveClusterAsCategory(CooccurrenceWindow& window, const QString& selection)
    {
        MainWindowPort* form = window.mainWindowPort();
        if (!form)
            return;
        CategorizationModel& model = form->model();
        // The texts of all tree nodes go to NewCategoryItems along with the selection; when
        // nothing new remains, the user is told and no dialog opens.
        QStringList texts;
        for (const CategoryTreeNode& node : model.tree.nodes)
            texts << node.text;
        const QStringList items = NewCategoryItems(selection, texts, window.session().wordCase());
        if (items.isEmpty()) {
            ShowProgramMessage(QCoreApplication::translate("ClusterCommands", "No new items to categorize"));
            return;
        }
        AddWordsDialog dialog(model, &window);
        // The target category is static and shared by all dialogs of this class. It is emptied
        // before the run, so a category chosen in an earlier one cannot be read as the answer
        // below.
        AddWordsDialog::ChangeToCategory().clear();
        dialog.setMode(AddWordsDialog::Mode::Words);
        dialog.OpNewCat->setChecked(true);
        dialog.FromStr->setPlainText(items.join(QLatin1Char('\n')));
        dialog.configure(true, true);
        dialog.NewCat->setFocus();
        if (runDialog(window, dialog) != QDialog::Accepted)
            return;
        // The words are read back from the dialog, not from `items`, because the user can edit the
        // list there. An emptied list ends the command.
        const QString memo = dialog.FromStr->toPlainText();
        if (memo.trimmed().isEmpty())
            return;
        QString target = AddWordsDialog::ChangeToCategory();
        // A lone backslash stands for no particular category and is passed on as an empty target.
        if (target == QLatin1String("\\"))
            target.clear();
        // The tree display and the changed marks follow only when at least one word was added. The
        // panel is optional, but the model is marked with or without it.
        if (model.AddAllInclusionWOrds(memo, target, QString()) > 0) {
            if (DictionaryTreePanel* panel = form->dictionaryTreePanel()) {
                panel->tree()->refresh(model.lastAddedItem);
                panel->RefreshButtons();
            }
            model.markChanged();
            MarkDictionaryChanged();
        }
    }

    void saveCaseClusters(CooccurrenceWindow& window)
    {
        SaveCaseClusterDialog dialog(&window);
        if (runDialog(window, dialog) != QDialog::Accepted)
            return;
        // The name is trimmed and put in capitals before the lookup, so " clus1 " is searched for
        // and stored as "CLUS1".
        const QString name = dialog.VarName->text().trimmed().toUpper();
        bool replace = false;
        if (window.session().data().fields().FieldExists(name)) {
            if (!AskYesNo(QCoreApplication::translate(
                    "ClusterCommands", "Variable name already exists!\nDo you want to overwrite %1?")
                              .arg(name)))
                return;
            // StoreCaseClusters refuses an existing name unless told to replace it, so the user's
            // consent is handed on.
            replace = true;
        }
        StoreCaseClusters(window, name, replace);
    }

} // namespace

QString FindClusterName(Session& session, const QString& selection, int occurrenceIndex)
{
    // One separator is taken off each end. If none remains, the selection is a single item and is
    // its own name, with no query to the engine.
    QString text = selection;
    if (text.startsWith(kSeparator))
        text.remove(0, 1);
    if (text.endsWith(kSeparator))
        text.chop(1);
    if (!text.contains(kSeparator))
        return text;
    const QStringList items = ClusterSelectionItems(text);
    const QString unit = unitCode(occurrenceIndex);
    QStringList hitLines;
    for (const QString& item : items) {
        EngineExpressionLocations locations;
        // Each item is looked up as a category first, and among the leftover words only when that
        // finds nothing.
        ContentAnalysis_CategoryLocationDefault(item, unit, 0, locations);
        if (locations.isEmpty())
            ContentAnalysis_LeftoverLocationDefault(item, unit, 0, locations);
        // One line per hit, the unit key and the item with a tab between, such as "12-1-3-2", tab,
        // "tax". Items found in the same unit share the key, which lets NamingUnits bring them
        // together.
        for (const EngineExpressionLocation& l : locations)
            hitLines << unitKey(l) + QLatin1Char('\t') + item;
    }
    const std::vector<NamingUnit> units = NamingUnits(hitLines);
    // Phrases are searched in the first document variable only; without one the finder below
    // returns an empty phrase.
    const QString document = session.project().TextVariables.value(0);
    // The word characters of the last run's compilation.
    const CharacterClass& wordChars = session.dictionaries().sets.WordCharSet;
    // Looks for the phrase that joins two words, reading only cases where both were hit in one
    // unit. ClusterNameFromUnits receives it as a callback.
    const PhraseFinder phrase = [&](const QString& word1, const QString& word2) -> QString {
        if (document.isEmpty())
            return {};
        // The cases of the units holding both words, each read once.
        QList<qint64> cases;
        std::set<qint64> seen;
        for (const NamingUnit& u : units)
            if (u.items.contains(word1) && u.items.contains(word2)) {
                // The record number is the part before the first dash: "12-1-3-2" gives 12. The
                // set drops repeats, while the list keeps the order of the units.
                const qint64 c = u.key.section(QLatin1Char('-'), 0, 0).toLongLong();
                if (seen.insert(c).second)
                    cases << c;
            }
        if (cases.isEmpty())
            return {};
        DataModule& dm = session.data();
        const CaseReading reading = session.caseReading();
        // The callback below moves the current record, so the position is noted here and put back
        // after the search, also when a read has failed.
        const qint64 here = dm.DataRecNo();
        QString found;
        try {
            found = FindPhraseInTexts(
                word1, word2,
                [&](int k) {
                    dm.DataGoTo(cases[k]);
                    return GetFieldPlainText(dm, document, reading);
                },
                int(cases.size()), [&wordChars](QChar c) { return wordChars.contains(c); });
        } catch (const std::exception&) {
            // A case text that cannot be read gives no phrase: the name keeps the single word, nothing is
            // stored from the failed read.
            found.clear();
        }
        if (here > 0)
            dm.DataGoTo(here);
        return found;
    };
    return ClusterNameFromUnits(items, units, phrase);
}

QStringList CategoryMatchedWords(const QString& item)
{
    QString lines;
    ContentAnalysis_CategoryListOfExpressions(item, 0, lines);
    QStringList words;
    // Both line endings are accepted, and blank lines are dropped. An empty result tells the
    // caller that the item is a plain word and not a category.
    for (const QString& line : lines.split(QRegularExpression(QStringLiteral("\r\n|\n")), Qt::SkipEmptyParts))
        if (!line.trimmed().isEmpty())
            words << line.trimmed();
    // A word the run added to the included items matches only itself: it stays a word.
    if (words.size() == 1 && words.first().compare(item, Qt::CaseInsensitive) == 0)
        words.clear();
    return words;
}

QStringList BuildClusterDictionary(CooccurrenceWindow& window, int minItems)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor clears the progress display and the wait cursor on every way out, including
    // an exception from a callback.
    struct Restore {
        ~Restore()
        {
            ShowProgress(QString(), false, 0);
            QApplication::restoreOverrideCursor();
        }
    } restore;
    const ClusterResults& r = window.results();
    const int occurrence = window.OccIndicator->currentIndex();
    ClusterDictionarySources sources;
    sources.wordsOf = [](const QString& item) { return CategoryMatchedWords(item); };
    // The occurrence index is copied, so every cluster is named by the same unit even if the combo
    // box changes meanwhile. The window is held by reference, which is enough because the sources
    // are used only within this call.
    sources.nameOf = [&window, occurrence](
                         const QString& selection) { return FindClusterName(window.session(), selection, occurrence); };
    sources.progress = [](int c, int k) {
        // With c = 3 and k = 12 this shows 25 percent; the maximum avoids a division by zero when
        // k is 0.
        ShowProgress(
            QCoreApplication::translate("ClusterCommands", "Saving dictionary"), false, 100.0 * c / std::max(1, k));
    };
    // This is the overload that works on plain labels and cluster numbers, not a call to itself.
    // Only the first itemCount labels are passed.
    return vx::BuildClusterDictionary(
        r.itemLabels().mid(0, r.itemCount()), r.itemClusters(), window.NbCluster3->value(), minItems, sources);
}

QString SaveClusterDictionary(
    CooccurrenceWindow& window, const QString& file, int minItems, CategorizationModel& model, ModelCommands* commands)
{
    const QStringList lines = BuildClusterDictionary(window, minItems);
    model.tree = CategoryTree::fromLines(lines);
    // The name that was really written is used from here on, and an empty one means that nothing
    // was saved; the current model and the list are then left alone.
    const QString written = SaveCategorizationModel(model, file, true);
    if (written.isEmpty())
        return written;
    model.setModified(false);
    // Null when there is no dictionary panel; then there is no list to bring up to date.
    if (commands) {
        commands->setCurrentModel(written);
        commands->FillCategorizationList(written);
        commands->CategorizationListChange(QFileInfo(written).fileName());
    }
    return written;
}

bool StoreCaseClusters(CooccurrenceWindow& window, const QString& variable, bool replaceExisting)
{
    Session& session = window.session();
    DataModule& dm = session.data();
    // Refused without a message, before anything is changed; the caller has to settle the question
    // of overwriting first.
    if (!replaceExisting && dm.fields().FieldExists(variable))
        return false;
    // The map goes from record number to cluster number, which is what the loop over the table
    // looks up.
    const QMap<qint64, int> values = CaseClusterValues(window.CaseDescriptionList, window.results().itemClusters());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        ClearFieldDefinitions(session.project().PendingFieldDefinitions);
        AddFieldDefinition(session.project().PendingFieldDefinitions, variable, QStringLiteral("I"), 4, 0);
        const bool exists = dm.fields().FieldExists(variable);
        // A source that cannot be restructured only has a missing variable added; an existing one
        // is used with the type it has.
        if (!dm.Records().offers().canRestructure) {
            if (!exists && !dm.AddStataVariables(QString(), false, {}))
                throw std::runtime_error(QCoreApplication::translate(
                    "ClusterCommands", "The variable %1 could not be added to the data file.")
                                             .arg(variable)
                                             .toStdString());
        } else if (!exists || dm.fields().GetFieldTypeByName(variable) != int(FieldKind::Integer)) {
            // A new integer variable, or the existing one of that name made an integer variable.
            const QString definition = variable + QStringLiteral(",Integer,4,NULL");
            // An existing variable is given as its old name followed by the new definition:
            // "CLUS1,CLUS1,Integer,4,NULL". A new one is passed as the definition alone, in the
            // other list.
            if (exists)
                RestructureProjectTable(dm, session.project(), {}, { variable + QLatin1Char(',') + definition });
            else
                RestructureProjectTable(dm, session.project(), { definition });
        }
        // Every case of the table, the filter set aside: a clustered case gets its cluster in its own
        // record, any other case a missing value.
        const AllCasesScope allCases(dm, session.project(), AllCasesScope::SortIndex::SetAside);
        // The position is looked up after the restructuring, because that can add or move fields.
        const int index = dm.fields().GetFieldIndex(variable);
        for (dm.DataFirst(); !dm.DataEof(); dm.DataNext()) {
            const auto it = values.constFind(dm.DataRecNo());
            dm.DataEdit();
            // Clearing the cases outside the map matters when a variable is overwritten: their old
            // values would otherwise stay and look like cluster numbers.
            if (it == values.constEnd())
                dm.ClearValue(index);
            else
                dm.SetInteger(index, it.value());
            dm.DataPost();
        }
        // A source that keeps its edits waiting (a Stata file) writes them now.
        QString why;
        // A failed save is turned into an exception, so that it ends in the same message and the
        // same false result as the other errors.
        if (!dm.SaveChanges(&why))
            throw std::runtime_error(why.toStdString());
        if (dm.Records().offers().keepsStructureFile)
            SaveVariableStructure(dm.variables(), session.project());
    } catch (const std::exception& e) {
        // The wait cursor goes before the message opens, so the user does not face the box with a
        // busy pointer.
        QApplication::restoreOverrideCursor();
        ShowErrorMessage(QString::fromUtf8(e.what()));
        return false;
    }
    QApplication::restoreOverrideCursor();
    // Reached only when all cases were written and saved, so a failed attempt does not set these
    // marks.
    session.project().ProjectModified = true;
    session.project().SettingsChanged = true;
    return true;
}

// Gives the chart of a panel and creates it on the first call; later calls find it as a direct
// child of the panel, so each panel keeps one chart. Number 4 is the middle panel, and any other
// number the top one.
ComparisonChart* clusterChart(CooccurrenceWindow& window, int number)
{
    QWidget* panel = number == 4 ? window.MiddleRightPanel : window.TopRightPanel;
    auto* chart = panel->findChild<ComparisonChart*>(QString(), Qt::FindDirectChildrenOnly);
    if (!chart) {
        chart = new ComparisonChart(window.session(), number, panel);
        if (!panel->layout())
            new QVBoxLayout(panel);
        panel->layout()->setContentsMargins(0, 0, 0, 0);
        panel->layout()->addWidget(chart);
        // The callbacks stay with the chart after this call, so they hold a copied pointer to the
        // window, which has to outlive the chart.
        CooccurrenceWindow* w = &window;
        chart->redraw = [w] { drawCharts(*w); };
        chart->selectVariables = [w] { return selectVariables(*w); };
        // The current selection is searched within one bar: the variable and its label are passed
        // as one text with a tab between. Without a retrieval window the click does nothing.
        chart->search = [w](const QString& variable, const QString& label) {
            if (RetrievalPort* retrieval = retrievalPort())
                retrieval->RetrieveCodes(w->ClusterSelection, RetrievalUnit(w->OccIndicator->currentIndex()), QString(),
                    3, variable + QLatin1Char('\t') + label, 1);
        };
        chart->SetIndepList();
    }
    return chart;
}

void installClusterCommands(CooccurrenceWindow* window)
{
    window->commands.showClusterCharts = [window](QWidget*, QWidget*, const QString&) { drawCharts(*window); };
    window->commands.crosstabOfClusters = [window] { crosstabOfClusters(*window); };
    window->commands.saveClusters = [window] { saveClusters(*window); };
    window->commands.saveClusterAsCategory
        = [window](const QString& selection) { saveClusterAsCategory(*window, selection); };
    window->commands.saveCaseClusters = [window] { saveCaseClusters(*window); };
    // Both charts are created at once, so their variable lists are filled before a cluster is
    // clicked for the first time.
    clusterChart(*window, 3);
    clusterChart(*window, 4);
}

} // namespace vx
