// The topic window's drop of a topic into the dictionaries (see TopicDictionaryDrop.h).
#include "topics/ui/TopicDictionaryDrop.h"

#include "common/text/DictionaryLists.h"
#include "common/ui/ProgramProgress.h"
#include "common/ui/ProgramWindows.h"
#include "common/ui/StringGrid.h"
#include "common/userio/Messages.h"
#include "engine/model/CategorizationModel.h"
#include "engine/model/DropTargets.h"
#include "engine/model/ListEditing.h"
#include "engine/run/Session.h"
#include "engine/ui/model/AddWordsDialog.h"
#include "engine/ui/model/DropPanel.h"
#include "mainwindow/ui/FrequencyDrop.h"
#include "mainwindow/ui/MainWindowPort.h"
#include "mainwindow/ui/ProgramSettings.h"
#include "topics/TopicComputation.h"
#include "topics/TopicEditing.h"
#include "topics/TopicRunState.h"
#include "topics/ui/TopicWindowControls.h"

#include <QCoreApplication>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTreeWidget>

#include <utility>

namespace vx
{

namespace
{
    // A topic's name as a category name: the ends' line breaks and blanks removed, lines joined by " & ".
    QString categoryNameOf(const QString& topic)
    {
        // A name applied in the items dialog ends with a line break, so the ends are cleaned
        // before the inner breaks are joined. For example "Tax\r\nBudget\r\n" first loses its
        // final break and then becomes "Tax & Budget"; joining first would leave a stray " & " at
        // the end. A name made only of breaks and blanks comes out empty.
        QString name = topic;
        while (!name.isEmpty() && (name.front() == u'\r' || name.front() == u'\n' || name.front() == u' '))
            name.remove(0, 1);
        while (!name.isEmpty() && (name.back() == u'\r' || name.back() == u'\n' || name.back() == u' '))
            name.chop(1);
        return name.replace(QStringLiteral("\r\n"), QStringLiteral(" & "));
    }

    // Blank pieces are dropped, so an empty list means that the cell holds nothing usable, and the
    // caller can skip the whole group on that test.
    QStringList trimmedItems(const QString& cell)
    {
        QStringList out;
        for (const QString& item : SplitKeywords(cell))
            if (!item.trimmed().isEmpty())
                out << item.trimmed();
        return out;
    }
} // namespace

// The controls, the run and the session are held by reference, so they must outlive this object.
// main may be null, which the methods below check before they reach for the drop panel.
TopicDictionaryDrop::TopicDictionaryDrop(const TopicWindowControls& controls, const TopicRunState& run,
    std::function<void()> deleteTopic, Session& session, MainWindowPort* main)
    : ui_(controls)
    , run_(run)
    , deleteTopic_(std::move(deleteTopic))
    , session_(session)
    , main_(main)
{
}

void TopicDictionaryDrop::OpenDropPanelClick()
{
    // The panel belongs to the main window's frequency drop and is only attached to this window's
    // host, so without a main window or its frequency drop the click does nothing.
    MainWindowPort* form = main_;
    if (form && form->frequencyDrop())
        form->frequencyDrop()->attachTo(ui_.dropHost, true);
}

void TopicDictionaryDrop::DropPanelResize(int width)
{
    MainWindowPort* form = main_;
    if (form && form->frequencyDrop())
        form->frequencyDrop()->hostResized(ui_.dropHost, width);
}

// Returns true only for a move or a release that was taken for the drop panel. The press is merely
// noted and passed on with false, because the drop later works on the grid's current row.
bool TopicDictionaryDrop::topicDragEvent(QEvent* event)
{
    MainWindowPort* form = main_;
    DropPanel* panel = form && form->frequencyDrop() ? form->frequencyDrop()->panel() : nullptr;
    // A closed panel is still 25 pixels wide, so only a greater width counts as docked. The host
    // is compared as well because the panel is shared and may be attached to another window.
    const bool docked = panel && panel->host() == ui_.dropHost && panel->isVisible() && ui_.dropHost->width() > 25;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        topicDragging_ = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        return false;
    case QEvent::MouseMove: {
        auto* move = static_cast<QMouseEvent*>(event);
        if (!docked)
            return false;
        const QPoint global = move->globalPosition().toPoint();
        // This test comes before the one on the button, so leaving the panel restores the normal
        // cursor whether or not the button is still held.
        if (!panel->mouseOverGlobal(global)) {
            ui_.grid->viewport()->unsetCursor();
            return false;
        }
        if (!(move->buttons() & Qt::LeftButton))
            return false;
        // Selecting the item under the mouse has two uses: the result picks the cursor, and the
        // selection shows where a release would drop the topic.
        ui_.grid->viewport()->setCursor(
            panel->selectItemUnderGlobal(global) ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const bool dragging = topicDragging_;
        // The flag is cleared before any return, so a release outside the panel also ends the drag
        // and cannot leave it pending for a later release.
        topicDragging_ = false;
        if (!dragging || !docked)
            return false;
        ui_.grid->viewport()->unsetCursor();
        const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        // The target is selected again at the point of release, since DropTopicIntoDictionary
        // takes no target and reads the panel's selection instead.
        if (!panel->mouseOverGlobal(global) || !panel->selectItemUnderGlobal(global))
            return false;
        DropTopicIntoDictionary(ui_.grid->currentGridRow());
        MarkDictionaryChanged();
        return true;
    }
    default:
        return false;
    }
}

void TopicDictionaryDrop::saveTopicAsCategory()
{
    MainWindowPort* form = main_;
    DropPanel* panel = form && form->frequencyDrop() ? form->frequencyDrop()->panel() : nullptr;
    if (!panel)
        return;
    // The command takes the same path as a drag, by setting the panel's selection first. The
    // category tree must lose its selection and its current item, because DropTopicIntoDictionary
    // adds nothing while a category counts as selected.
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
    DropTopicIntoDictionary(ui_.grid->currentGridRow());
    MarkDictionaryChanged();
}

bool TopicDictionaryDrop::DropTopicIntoDictionary(int row)
{
    MainWindowPort* form = main_;
    FrequencyDrop* drop = form ? form->frequencyDrop() : nullptr;
    // Row 0 holds the headers, so topics start at row 1. Past this test, every way out calls
    // ShowWordList on the panel.
    if (!drop || row < 1 || row >= ui_.grid->rowCount())
        return true;
    DropPanel* panel = drop->panel();
    const QString target = panel->selectedTarget();
    const bool category = panel->categorySelected();
    // The tests run from the targets that take nothing to those that do. What is left after the
    // exclusion list and is not "NEW CATEGORY" is turned away further down.
    if (target.isEmpty() || category || target == kRootTarget) {
        panel->ShowWordList();
        return true;
    }
    if (target == kSubstitutionTarget) {
        ShowProgramMessage(QCoreApplication::translate("TopicDictionaryDrop", "Not allowed"));
        panel->ShowWordList();
        return true;
    }
    const QString number = ui_.grid->cell(ColNo, row);
    if (target == kExclusionTarget) {
        QStringList words;
        // Blanks inside a phrase become underscores, so "income tax" goes to the list as the
        // single entry "income_tax".
        for (const QString& item : trimmedItems(ui_.grid->cell(ColKeywords, row)))
            words << QString(item).replace(QLatin1Char(' '), QLatin1Char('_'));
        AddExclusionWords(session_.dictionaryLists(), form->neighbourServices(), words);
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
    AddWordsDialog dialog(model, form->widget());
    // This value is shared by reference: it is set before the dialog opens and read again after it
    // closes, as the category that receives the lines.
    AddWordsDialog::ChangeToCategory() = QStringLiteral("\\");
    dialog.setMode(AddWordsDialog::Mode::Words);
    dialog.configure(false, true);
    auto* items = new QTreeWidget(dialog.WordPanel);
    items->setObjectName(QStringLiteral("ItemTree"));
    items->setColumnCount(2);
    items->setHeaderLabels({ QCoreApplication::translate("TopicDictionaryDrop", "Item"),
        QCoreApplication::translate("TopicDictionaryDrop", "Weight") });
    dialog.WordPanel->layout()->addWidget(items);
    dialog.FromStr->hide();
    // Every item carries its own weight in the tree, so the dialog's single weight panel stays out
    // of sight. Qt runs slots in the order they were connected, so these hide the panel after any
    // handler the dialog connected in its constructor.
    const auto hideWeight = [&dialog] { dialog.WeightPanel->hide(); };
    QObject::connect(dialog.NewCat, &QLineEdit::textChanged, &dialog, hideWeight);
    QObject::connect(dialog.OpNewCat, &QRadioButton::toggled, &dialog, hideWeight);
    QObject::connect(dialog.OpExistingCat, &QRadioButton::toggled, &dialog, hideWeight);
    const struct {
        int column;
        bool keywords, exceptions;
    } groups[] = { { ColCorrections, false, false }, { ColExceptions, false, true }, { ColKeywords, true, false } };
    // The group captions come from the grid's header row. Corrections get no weight, exceptions
    // get "0", and keywords get their loading in this topic.
    for (const auto& g : groups) {
        const QStringList list = trimmedItems(ui_.grid->cell(g.column, row));
        if (list.isEmpty())
            continue;
        auto* group = new QTreeWidgetItem(items, QStringList { ui_.grid->cell(g.column, 0) });
        group->setFlags(Qt::ItemIsEnabled);
        for (const QString& item : list) {
            QString weight;
            if (g.keywords) {
                const double loading = GetTopicWordLoading(run_.TopicWordTable, item, number);
                // A loading of 0 is replaced by the weight 1; any other is written with four
                // decimals, so 0.45678 becomes "0.4568".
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
    dialog.NewCat->setText(categoryNameOf(ui_.grid->cell(ColTopic, row)));
    // OK stays available although the words memo is empty: the items come from the tree.
    dialog.FromStr->setPlainText(QStringLiteral(" "));
    dialog.ResetButtons();
    // This comes last because the name, the option and ResetButtons have all just touched the
    // dialog's state.
    hideWeight();
    bool accepted;
    // When an answer function is set, it stands in for the modal dialog, and CloseBtnClick must
    // then succeed too, as it would for OK.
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
                // An item with " = " is a correction and becomes a substitution instead of a
                // category line. For "colour = color" the sign is found at 6, so the left part is
                // "colour" and the right part starts at 9 with "color".
                const qsizetype eq = item.indexOf(QStringLiteral(" = "));
                if (eq >= 0) {
                    AddSubstitution(model, item.left(eq).trimmed(), item.mid(eq + 3).trimmed(), true, false);
                    continue;
                }
                lines << QString(item).replace(QLatin1Char(' '), QLatin1Char('_')) + QStringLiteral(" (")
                        + DroppedWeightText(child->text(1)) + QLatin1Char(')');
            }
        // With only corrections ticked there are no lines, and the call for the category is left
        // out.
        if (!lines.isEmpty())
            model.AddAllInclusionWOrds(
                lines.join(QStringLiteral("\r\n")), AddWordsDialog::ChangeToCategory(), QString());
        drop->dictionariesChanged();
        // The topic is now a category: it leaves the grid.
        ui_.grid->selectGridRow(row);
        // deleteTopic_ takes no row and works on the selected one, so the selection above has to
        // come first; row need not have been the current row.
        deleteTopic_();
        panel->LoadDropDict();
    }
    panel->ShowWordList();
    return true;
}

} // namespace vx
