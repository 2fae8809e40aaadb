// The topic window's work on one topic's items: the items dialog, the split, sending a topic to the
// drop panel, taking suggestions into a topic, and the suggestion page's keyword-in-context display.
#include "topics/ui/TopicWindow.h"

#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/text/DictionaryLists.h"
#include "common/userio/Messages.h"
#include "common/userio/ProgramWindows.h"
#include "common/userio/Progress.h"
#include "common/ui/StringGrid.h"
#include "data/project/DataModule.h"
#include "engine/model/CategorizationModel.h"
#include "engine/model/DropTargets.h"
#include "engine/model/ListEditing.h"
#include "engine/ui/model/AddWordsDialog.h"
#include "engine/ui/model/DropPanel.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/Session.h"
#include "kwic/KwicRetrieval.h"
#include "mainwindow/ui/FrequencyDrop.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/ProgramSettings.h"
#include "topics/ExternalFactoriser.h"
#include "topics/TopicComputation.h"
#include "topics/TopicEditing.h"
#include "topics/TopicRunState.h"
#include "topics/TopicWorkFiles.h"
#include "topics/ui/TopicItemsDialog.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QThread>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vx
{

namespace
{
    const QString kSuggestedPhrases = QStringLiteral("SUGGESTED PHRASES");
    const QString kExceptionsGroup = QStringLiteral("EXCEPTIONS ???");
    const QString kCorrectionsGroup = QStringLiteral("SPELLING CORRECTIONS");

    // Moves the rows from `row` down by one, leaving `row` empty.
    void insertGridRow(StringGrid& g, int row)
    {
        g.setRowCount(g.rowCount() + 1);
        for (int r = g.rowCount() - 1; r > row; --r) {
            for (int c = 0; c < g.colCount(); ++c)
                g.setCell(c, r, g.cell(c, r - 1));
            g.setRowHeight(r, g.rowHeight(r - 1));
        }
        for (int c = 0; c < g.colCount(); ++c)
            g.setCell(c, row, QString());
    }

    // A topic's name as a category name: the ends' line breaks and blanks removed, lines joined by " & ".
    QString categoryNameOf(const QString& topic)
    {
        QString name = topic;
        while (!name.isEmpty() && (name.front() == u'\r' || name.front() == u'\n' || name.front() == u' '))
            name.remove(0, 1);
        while (!name.isEmpty() && (name.back() == u'\r' || name.back() == u'\n' || name.back() == u' '))
            name.chop(1);
        return name.replace(QStringLiteral("\r\n"), QStringLiteral(" & "));
    }

    QStringList trimmedItems(const QString& cell)
    {
        QStringList out;
        for (const QString& item : SplitKeywords(cell))
            if (!item.trimmed().isEmpty())
                out << item.trimmed();
        return out;
    }

    // Paints a cell's text as rich text (the hit grid's rows).
    class RichTextDelegate : public QStyledItemDelegate
    {
    public:
        using QStyledItemDelegate::QStyledItemDelegate;
        void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
        {
            QTextDocument doc;
            doc.setDefaultFont(option.font);
            doc.setHtml(index.data(Qt::DisplayRole).toString());
            doc.setTextWidth(option.rect.width());
            painter->save();
            painter->fillRect(option.rect, option.palette.base());
            painter->translate(option.rect.topLeft());
            painter->setClipRect(QRect(QPoint(0, 0), option.rect.size()));
            QAbstractTextDocumentLayout::PaintContext context;
            context.palette = option.palette;
            doc.documentLayout()->draw(painter, context);
            painter->restore();
        }
    };

    // The default hits of a typed pattern: the keyword-in-context engine on the chosen document variables.
    QList<QStringList> engineKwicHits(Session& session, const OptionStore& store, const QString& pattern)
    {
        KwicTable table;
        table.setVariables(session.project().TextVariables, {});
        KwicRequest request;
        request.source = KwicSource::UserDefined;
        request.keyword = pattern;
        // The contexts as the keyword-in-context window cuts them.
        const QVariant rule = store.value(QStringLiteral("KwicDlg.ContextDelimitor"));
        if (rule.isValid())
            request.contexts.rule = ContextRule(std::clamp(rule.toInt(), 0, 3));
        const int words = store.intValue(QStringLiteral("KwicWindowWords"));
        request.contexts.windowWords = words > 0 ? words : 5;
        request.contexts.withinSentence = store.boolValue(QStringLiteral("KwicWithinSentence"));
        request.contexts.paragraphMarks = store.boolValue(QStringLiteral("ParagraphMarks"));
        request.contexts.caseFolds = session.options().caseInsensitive();
        KwicRetrieval retrieval;
        retrieval.suppressNoHitMessage = true;
        request.resultsStale = session.project().SettingsChanged;
        request.includeMissingCases = session.caseText().IncludeMissingCases;
        request.reading = session.caseReading();
        request.requiredVariables = session.project().IndependentVariables;
        retrieval.retrieve(
            session.data(), session.options(), request, table, session.progress(), session.sampleRandom());
        QList<QStringList> rows;
        for (int i = 0; i < table.rowCount(); ++i)
            rows.append({ table.left(i), table.keyword(i), table.right(i) });
        return rows;
    }
} // namespace

QString TopicHitRowHtml(const QStringList& hit, const QStringList& topicItems);

// One hit as the suggestion page shows it: left context, keyword and right context joined by blanks;
// every occurrence of a topic item on light green, every occurrence of the hit's keyword bold on yellow.
// Occurrences are whole words (an item "art" does not mark "start"), without regard to case.
QString TopicHitRowHtml(const QStringList& hit, const QStringList& topicItems)
{
    QString text = hit.value(0) + u' ' + hit.value(1) + u' ' + hit.value(2);
    while (text.endsWith(u'\r') || text.endsWith(u'\n'))
        text.chop(1);
    std::vector<char> mark(std::size_t(text.size()), 0); // 1 topic item, 2 the hit
    const auto markAll = [&](const QString& what, char kind) {
        if (what.isEmpty())
            return;
        const auto wordChar = [&](qsizetype i) { return i >= 0 && i < text.size() && text.at(i).isLetterOrNumber(); };
        for (qsizetype at = text.indexOf(what, 0, Qt::CaseInsensitive); at >= 0;
             at = text.indexOf(what, at + 1, Qt::CaseInsensitive)) {
            if (wordChar(at - 1) || wordChar(at + what.size()))
                continue;
            for (qsizetype k = at; k < at + what.size(); ++k)
                mark[std::size_t(k)] = std::max(mark[std::size_t(k)], kind);
        }
    };
    for (const QString& item : topicItems)
        markAll(item.trimmed(), 1);
    markAll(hit.value(1).trimmed(), 2);
    QString html;
    char open = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const char kind = i < text.size() ? mark[std::size_t(i)] : 0;
        if (kind != open) {
            if (open)
                html += open == 2 ? QStringLiteral("</b></span>") : QStringLiteral("</span>");
            if (kind == 1)
                html += QStringLiteral("<span style=\"background-color:#8fff80\">");
            else if (kind == 2)
                html += QStringLiteral("<span style=\"background-color:#ffff00\"><b>");
            open = kind;
        }
        if (i < text.size())
            html += QString(text.at(i)).toHtmlEscaped();
    }
    return html;
}

MainWindow* TopicWindow::mainForm() const
{
    if (auto* form = qobject_cast<MainWindow*>(mainWindow_))
        return form;
    return qobject_cast<MainWindow*>(dialogOwnerWindow());
}

// ---- The items dialog

void TopicWindow::EditTopicClick()
{
    const int row = grid_->currentGridRow();
    if (row < 1 || row >= grid_->rowCount() || grid_->cell(ColKeywords, row).isEmpty())
        return;
    TopicItemsDialog dialog(this);
    dialog.fill(grid_->cell(ColTopic, row),
        TopicItemGroups(grid_->cell(ColKeywords, row), grid_->cell(ColExceptions, row), grid_->cell(ColCorrections, row)));
    dialog.apply = [this, row](const QString& name) {
        grid_->setCell(ColTopic, row, name);
        FitRowHeights();
    };
    dialog.remove = [this, row](const QList<QPair<QString, QString>>& items, bool exclude) {
        RemoveTopicItems(row, items, exclude);
    };
    if (showItemsDialog)
        showItemsDialog(dialog);
    else
        dialog.exec();
}

void TopicWindow::RemoveTopicItems(int row, const QList<QPair<QString, QString>>& groupAndItems, bool exclude)
{
    if (row < 1 || row >= grid_->rowCount())
        return;
    QStringList excluded;
    for (const auto& [group, item] : groupAndItems) {
        const int column = group == kCorrectionsGroup ? ColCorrections
            : group == QLatin1String("EXCEPTIONS")      ? ColExceptions
                                                        : ColKeywords;
        QString cell = grid_->cell(column, row);
        if (!RemoveTopicItem(cell, item))
            continue;
        grid_->setCell(column, row, cell);
        // A correction excludes the corrected word, not the misspelling.
        if (exclude)
            excluded << (column == ColCorrections ? item.mid(item.indexOf(QLatin1Char('=')) + 1).trimmed()
                                                  : QString(item).replace(QLatin1Char(' '), QLatin1Char('_')));
    }
    if (!excluded.isEmpty())
        AddExclusionWords(session_.dictionaryLists(), excluded);
    UpdateFrequencies(row);
    currentRow_ = -1;
    TopicGridSelectCell(row);
}

// ---- The split

std::vector<QString> TopicWindow::Splittopic1Click()
{
    const int row = grid_->currentGridRow();
    const QString work = session_.program().WorkFolder;
    if (row < 1 || row >= grid_->rowCount() || work.isEmpty())
        return {};
    const QStringList items = SplitKeywords(grid_->cell(ColKeywords, row));
    QStringList names;
    RealMatrix similarity;
    QString error;
    if (!LoadLabelledMatrix(names, similarity, work + QStringLiteral("NMF.COR"), &error)) {
        ShowErrorMessage(error);
        return {};
    }
    // The topic's items among the matrix's names (an enrichment phrase has no row there and is left out).
    std::vector<int> at;
    QStringList kept;
    for (const QString& item : items) {
        int found = -1;
        for (int i = 0; i < names.size() && found < 0; ++i)
            if (names[i].compare(item.trimmed(), Qt::CaseInsensitive) == 0)
                found = i;
        if (found >= 0 && std::find(at.begin(), at.end(), found) == at.end()) {
            at.push_back(found);
            kept << names[found];
        }
    }
    if (at.size() < 2) {
        ShowProgramMessage(QStringLiteral("This topic has too few items to be split."));
        return {};
    }
    RealMatrix part;
    part.resize(int(at.size()));
    for (int i = 0; i < part.n; ++i)
        for (int j = 0; j < part.n; ++j)
            part(i, j) = similarity(at[std::size_t(i)], at[std::size_t(j)]);
    if (!SaveLabelledMatrix(kept, part, work + QStringLiteral("Temp.cor"), &error)) {
        ShowErrorMessage(error);
        return {};
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FactoriserRun run;
    run.programFolder = session_.program().ProgramFolder;
    run.workFolder = work;
    run.arguments = splitArguments(work);
    session_.progress().StopRequested = false;
    run.shouldStop = [this] {
        QApplication::processEvents();
        return session_.progress().StopRequested;
    };
    const FactoriserOutcome outcome = RunExternalNMF(run, &error);
    QApplication::restoreOverrideCursor();
    FactorTable table;
    if (outcome != FactoriserOutcome::Finished || !LoadFactorTable(table, work + QStringLiteral("temp.out"), &error)) {
        if (outcome != FactoriserOutcome::Stopped)
            ShowErrorMessage(error.isEmpty() ? QStringLiteral("The topic could not be split.") : error);
        return {};
    }
    std::vector<QString> halves = SplitKeywordTexts(table, topicMinWeight_);
    if (halves.size() < 2 || halves[0].isEmpty() || halves[1].isEmpty()) {
        ShowProgramMessage(QStringLiteral("The topic could not be split."));
        return halves;
    }
    // The row keeps the first half; the second becomes a topic of its own below it (same number, so
    // the items keep their loadings).
    grid_->beginUpdate();
    grid_->setCell(ColKeywords, row, halves[0]);
    insertGridRow(*grid_, row + 1);
    grid_->setCell(ColNo, row + 1, grid_->cell(ColNo, row));
    grid_->setCell(ColKeywords, row + 1, halves[1]);
    grid_->endUpdate();
    UpdateFrequencies(row);
    UpdateFrequencies(row + 1);
    FitRowHeights();
    currentRow_ = -1;
    TopicGridSelectCell(row);
    CheckButtons();
    return halves;
}

// ---- The drop panel

void TopicWindow::OpenDropPanelClick()
{
    MainWindow* form = mainForm();
    if (form && form->frequencyDrop())
        form->frequencyDrop()->attachTo(dropHost_, true);
}

void TopicWindow::DropPanelResize(int width)
{
    MainWindow* form = mainForm();
    if (form && form->frequencyDrop())
        form->frequencyDrop()->hostResized(dropHost_, width);
}

bool TopicWindow::topicDragEvent(QEvent* event)
{
    MainWindow* form = mainForm();
    DropPanel* panel = form && form->frequencyDrop() ? form->frequencyDrop()->panel() : nullptr;
    const bool docked = panel && panel->host() == dropHost_ && panel->isVisible() && dropHost_->width() > 25;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        topicDragging_ = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        return false;
    case QEvent::MouseMove: {
        auto* move = static_cast<QMouseEvent*>(event);
        if (!docked)
            return false;
        const QPoint global = move->globalPosition().toPoint();
        if (!panel->mouseOverGlobal(global)) {
            grid_->viewport()->unsetCursor();
            return false;
        }
        if (!(move->buttons() & Qt::LeftButton))
            return false;
        grid_->viewport()->setCursor(panel->selectItemUnderGlobal(global) ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const bool dragging = topicDragging_;
        topicDragging_ = false;
        if (!dragging || !docked)
            return false;
        grid_->viewport()->unsetCursor();
        const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        if (!panel->mouseOverGlobal(global) || !panel->selectItemUnderGlobal(global))
            return false;
        DropTopicIntoDictionary(grid_->currentGridRow());
        MarkDictionaryChanged();
        return true;
    }
    default:
        return false;
    }
}

void TopicWindow::Savefactorintoacategory1Click()
{
    MainWindow* form = mainForm();
    DropPanel* panel = form && form->frequencyDrop() ? form->frequencyDrop()->panel() : nullptr;
    if (!panel)
        return;
    panel->categoryTree()->collapseAll();
    panel->categoryTree()->clearSelection();
    panel->categoryTree()->setCurrentItem(nullptr);
    QTreeWidget* targets = panel->targetTree();
    targets->clearSelection();
    QTreeWidgetItem* newCategory = nullptr;
    for (int i = 0; i < targets->topLevelItemCount() && !newCategory; ++i)
        if (targets->topLevelItem(i)->text(0) == kNewCategoryTarget)
            newCategory = targets->topLevelItem(i);
    if (!newCategory)
        return;
    targets->setCurrentItem(newCategory);
    newCategory->setSelected(true);
    DropTopicIntoDictionary(grid_->currentGridRow());
    MarkDictionaryChanged();
}

bool TopicWindow::DropTopicIntoDictionary(int row)
{
    MainWindow* form = mainForm();
    FrequencyDrop* drop = form ? form->frequencyDrop() : nullptr;
    if (!drop || row < 1 || row >= grid_->rowCount())
        return true;
    DropPanel* panel = drop->panel();
    const QString target = panel->selectedTarget();
    const bool category = panel->categorySelected();
    if (target.isEmpty() || category || target == kRootTarget) {
        panel->ShowWordList();
        return true;
    }
    if (target == kSubstitutionTarget) {
        ShowProgramMessage(QStringLiteral("Not allowed"));
        panel->ShowWordList();
        return true;
    }
    const QString number = grid_->cell(ColNo, row);
    if (target == kExclusionTarget) {
        QStringList words;
        for (const QString& item : trimmedItems(grid_->cell(ColKeywords, row)))
            words << QString(item).replace(QLatin1Char(' '), QLatin1Char('_'));
        AddExclusionWords(session_.dictionaryLists(), words);
        drop->dictionariesChanged();
        panel->ShowWordList();
        return true;
    }
    if (target != kNewCategoryTarget) {
        panel->ShowWordList();
        return true;
    }
    // "NEW CATEGORY": the add dialog lists the topic's corrections, exceptions and keywords, ticked, with
    // their weights, for a new category named after the topic.
    CategorizationModel& model = drop->model();
    AddWordsDialog dialog(model, form);
    AddWordsDialog::ChangeToCategory() = QStringLiteral("\\");
    dialog.setMode(AddWordsDialog::Mode::Words);
    dialog.configure(false, true);
    auto* items = new QTreeWidget(dialog.WordPanel);
    items->setObjectName(QStringLiteral("ItemTree"));
    items->setColumnCount(2);
    items->setHeaderLabels({ QStringLiteral("Item"), QStringLiteral("Weight") });
    dialog.WordPanel->layout()->addWidget(items);
    dialog.FromStr->hide();
    const auto hideWeight = [&dialog] { dialog.WeightPanel->hide(); };
    connect(dialog.NewCat, &QLineEdit::textChanged, &dialog, hideWeight);
    connect(dialog.OpNewCat, &QRadioButton::toggled, &dialog, hideWeight);
    connect(dialog.OpExistingCat, &QRadioButton::toggled, &dialog, hideWeight);
    const struct {
        int column;
        bool keywords, exceptions;
    } groups[] = { { ColCorrections, false, false }, { ColExceptions, false, true }, { ColKeywords, true, false } };
    for (const auto& g : groups) {
        const QStringList list = trimmedItems(grid_->cell(g.column, row));
        if (list.isEmpty())
            continue;
        auto* group = new QTreeWidgetItem(items, QStringList { grid_->cell(g.column, 0) });
        group->setFlags(Qt::ItemIsEnabled);
        for (const QString& item : list) {
            QString weight;
            if (g.keywords) {
                const double loading = GetTopicWordLoading(runState_.TopicWordTable, item, number);
                weight = loading == 0 ? QStringLiteral("1") : QString::number(loading, 'f', 4);
            } else if (g.exceptions) {
                weight = QStringLiteral("0");
            }
            auto* child = new QTreeWidgetItem(group, QStringList { item, weight });
            child->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            child->setCheckState(0, Qt::Checked);
        }
    }
    items->expandAll();
    items->resizeColumnToContents(0);
    dialog.OpNewCat->setChecked(true);
    dialog.NewCat->setText(categoryNameOf(grid_->cell(ColTopic, row)));
    // OK stays available although the words memo is empty: the items come from the tree.
    dialog.FromStr->setPlainText(QStringLiteral(" "));
    dialog.ResetButtons();
    hideWeight();
    bool accepted;
    if (FrequencyDrop::newCategoryAnswer())
        accepted = FrequencyDrop::newCategoryAnswer()(dialog) && dialog.CloseBtnClick();
    else
        accepted = dialog.exec() == QDialog::Accepted;
    if (accepted) {
        QStringList lines;
        for (int g = 0; g < items->topLevelItemCount(); ++g)
            for (int c = 0; c < items->topLevelItem(g)->childCount(); ++c) {
                const QTreeWidgetItem* child = items->topLevelItem(g)->child(c);
                if (child->checkState(0) != Qt::Checked)
                    continue;
                const QString item = child->text(0);
                const qsizetype eq = item.indexOf(QStringLiteral(" = "));
                if (eq >= 0) {
                    AddSubstitution(model, item.left(eq).trimmed(), item.mid(eq + 3).trimmed(), true, false);
                    continue;
                }
                lines << QString(item).replace(QLatin1Char(' '), QLatin1Char('_')) + QStringLiteral(" (")
                        + DroppedWeightText(child->text(1)) + QLatin1Char(')');
            }
        if (!lines.isEmpty())
            model.AddAllInclusionWOrds(lines.join(QStringLiteral("\r\n")), AddWordsDialog::ChangeToCategory(), QString());
        drop->dictionariesChanged();
        // The topic is now a category: it leaves the grid.
        grid_->selectGridRow(row);
        DeleteFactorBtnClick();
        panel->LoadDropDict();
    }
    panel->ShowWordList();
    return true;
}

// ---- Suggestions

void TopicWindow::AddSuggestionsToTopic(QTreeWidgetItem* item)
{
    const int row = grid_->currentGridRow();
    if (!item || !item->parent() || row < 1 || row >= grid_->rowCount())
        return;
    const QString group = item->parent()->text(0);
    const QString text = item->text(0);
    if (group == kSuggestedPhrases)
        grid_->setCell(ColKeywords, row, grid_->cell(ColKeywords, row) + QStringLiteral("; ") + text);
    else if (group == kExceptionsGroup)
        grid_->setCell(ColExceptions, row, grid_->cell(ColExceptions, row) + text + QStringLiteral("; "));
    else if (group == kCorrectionsGroup)
        grid_->setCell(ColCorrections, row, grid_->cell(ColCorrections, row) + text + QStringLiteral("; "));
    QTreeWidgetItem* parent = item->parent();
    delete item;
    if (parent->childCount() == 0)
        delete parent;
}

void TopicWindow::AddAllCheckedItems()
{
    const int row = grid_->currentGridRow();
    kwicSuppressed_ = true;
    QList<QTreeWidgetItem*> checked;
    for (int i = 0; i < suggestTree_->topLevelItemCount(); ++i)
        for (int c = 0; c < suggestTree_->topLevelItem(i)->childCount(); ++c)
            if (suggestTree_->topLevelItem(i)->child(c)->checkState(0) == Qt::Checked)
                checked << suggestTree_->topLevelItem(i)->child(c);
    for (qsizetype i = checked.size(); i-- > 0;)
        AddSuggestionsToTopic(checked[i]);
    FitRowHeights();
    if (row >= 1 && row < grid_->rowCount())
        UpdateFrequencies(row);
    kwicSuppressed_ = false;
    UpdateColumnVisibility();
}

void TopicWindow::SuggestPopupPopup()
{
    QTreeWidgetItem* item = suggestTree_->currentItem();
    bool anyChecked = false;
    for (int i = 0; i < suggestTree_->topLevelItemCount() && !anyChecked; ++i)
        for (int c = 0; c < suggestTree_->topLevelItem(i)->childCount() && !anyChecked; ++c)
            anyChecked = suggestTree_->topLevelItem(i)->child(c)->checkState(0) == Qt::Checked;
    const bool enabled = item && anyChecked;
    for (QAction* a : { suggestKwic_, addCurrent_, addChecked_, addCurrentMenu_->menuAction() })
        a->setEnabled(enabled);
    const bool exception = item && item->parent() && item->parent()->text(0) == kExceptionsGroup;
    addCurrentMenu_->menuAction()->setVisible(exception);
    addCurrent_->setVisible(!exception);
}

void TopicWindow::Currentitem1Click()
{
    QTreeWidgetItem* item = suggestTree_->currentItem();
    const int row = grid_->currentGridRow();
    if (!item || !item->parent() || row < 1 || row >= grid_->rowCount())
        return;
    const QString group = item->parent()->text(0);
    if (group == kSuggestedPhrases) {
        AddSuggestionsToTopic(item);
        UpdateFrequencies(row);
    } else if (group == kExceptionsGroup) {
        grid_->setCell(ColExceptions, row, grid_->cell(ColExceptions, row) + item->text(0) + QStringLiteral("; "));
    } else if (group == kCorrectionsGroup) {
        grid_->setCell(ColCorrections, row, grid_->cell(ColCorrections, row) + item->text(0) + QStringLiteral("; "));
        QTreeWidgetItem* parent = item->parent();
        delete item;
        if (parent->childCount() == 0)
            delete parent;
    }
    FitRowHeights();
    UpdateColumnVisibility();
}

void TopicWindow::Anexception1Click()
{
    QTreeWidgetItem* item = suggestTree_->currentItem();
    const int row = grid_->currentGridRow();
    if (!item || !item->parent() || row < 1 || row >= grid_->rowCount())
        return;
    grid_->setCell(ColExceptions, row, grid_->cell(ColExceptions, row) + item->text(0) + QStringLiteral("; "));
    FitRowHeights();
    QTreeWidgetItem* parent = item->parent();
    delete item;
    if (parent->childCount() == 0)
        delete parent;
    UpdateColumnVisibility();
}

void TopicWindow::Asatopicphrase1Click()
{
    // The suspected exception belongs to the topic after all: it joins the keywords as a phrase does.
    QTreeWidgetItem* item = suggestTree_->currentItem();
    const int row = grid_->currentGridRow();
    if (!item || !item->parent() || row < 1 || row >= grid_->rowCount())
        return;
    grid_->setCell(ColKeywords, row, grid_->cell(ColKeywords, row) + QStringLiteral("; ") + item->text(0));
    QTreeWidgetItem* parent = item->parent();
    delete item;
    if (parent->childCount() == 0)
        delete parent;
    FitRowHeights();
    UpdateFrequencies(row);
    UpdateColumnVisibility();
}

void TopicWindow::KeywordinContext1Click()
{
    QStringList items;
    for (int i = 0; i < suggestTree_->topLevelItemCount(); ++i)
        for (int c = 0; c < suggestTree_->topLevelItem(i)->childCount(); ++c)
            if (suggestTree_->topLevelItem(i)->child(c)->checkState(0) == Qt::Checked)
                items << suggestTree_->topLevelItem(i)->child(c)->text(0).replace(QLatin1Char(' '), QLatin1Char('_'));
    if (!items.isEmpty())
        ShowTopicKwic(items.join(QLatin1Char(';')));
}

void TopicWindow::installSuggestionHandlers()
{
    kwicHits = [this](const QString& pattern) { return engineKwicHits(session_, settings_, pattern); };
    hitGrid_->setItemDelegate(new RichTextDelegate(hitGrid_));
    hitGrid_->setGridLines(true, 1, QColor(Qt::lightGray));
    hitGrid_->setSelectionMode(QAbstractItemView::NoSelection);
    hitGrid_->horizontalHeader()->hide();
    connect(suggestTree_, &QTreeWidget::currentItemChanged, this, [this] {
        if (hitGrid_->isVisible())
            kwicPending_ = true;
    });
    suggestTree_->viewport()->installEventFilter(this);
    suggestTree_->installEventFilter(this);
    hitGrid_->installEventFilter(this);
}

void TopicWindow::ShowTopicKwic(const QString& shown)
{
    if (kwicSuppressed_ || !kwicHits)
        return;
    QString item = shown;
    // A correction "misspelling = word" (blanks as "_") shows its misspelling.
    const qsizetype eq = item.indexOf(QStringLiteral("_=_"));
    if (eq >= 0) {
        item = item.left(eq);
        while (item.endsWith(QLatin1Char('_')))
            item.chop(1);
    }
    if (item == lastKwicItem_)
        return;
    lastKwicItem_ = item;
    const int row = grid_->currentGridRow();
    const QStringList topicItems = row >= 1 && row < grid_->rowCount() ? SplitKeywords(grid_->cell(ColKeywords, row)) : QStringList();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    hitGrid_->beginUpdate();
    QList<QStringList> hits;
    try {
        hits = kwicHits(item);
    } catch (const std::exception& e) {
        hitGrid_->endUpdate();
        QApplication::restoreOverrideCursor();
        ShowErrorMessage(QString::fromUtf8(e.what()));
        return;
    }
    hitGrid_->setRowCount(std::max<int>(1, int(hits.size())));
    hitGrid_->setCell(0, 0, QString());
    for (int i = 0; i < hits.size(); ++i)
        hitGrid_->setCell(0, i, TopicHitRowHtml(hits[i], topicItems));
    hitGrid_->endUpdate();
    fitHitRows();
    QApplication::restoreOverrideCursor();
}

void TopicWindow::fitHitRows()
{
    const int width = std::max(20, hitGrid_->width() - 22);
    hitGrid_->setColWidth(0, width);
    QTextDocument doc;
    doc.setDefaultFont(hitGrid_->font());
    for (int r = 0; r < hitGrid_->rowCount(); ++r) {
        doc.setHtml(hitGrid_->cell(0, r));
        doc.setTextWidth(width);
        hitGrid_->setRowHeight(r, std::min(500, std::max(hitGrid_->defaultRowHeight(), int(doc.size().height()) + 4)));
    }
}

} // namespace vx
