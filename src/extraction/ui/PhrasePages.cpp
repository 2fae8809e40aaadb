// The phrase window's right pages (see PhrasePages.h).
#include "extraction/ui/PhrasePages.h"

#include "common/strings/StringUtils.h"
#include "common/ui/ProgramWindows.h"
#include "common/ui/StringGrid.h"
#include "crosstab/ui/ChartPanel.h"
#include "engine/run/Session.h"
#include "extraction/FoundPhrases.h"
#include "extraction/PhraseWorkFiles.h"
#include "mainwindow/ui/DictionaryAdding.h"
#include "mainwindow/ui/KwicPort.h"
#include "mainwindow/ui/WindowRegistry.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <exception>
#include <utility>

namespace vx
{

// Drives the two right-hand pages of the phrase window: a chart panel fed with grid rows, and a
// tree of overlaps with check boxes and a menu. What concerns the phrases comes through the
// callbacks of view_, so finding them and deleting their rows stays with the window. The tree's
// item texts put counts in parentheses after the phrase, and the menu commands read the phrase
// back from that text. The menu's states are worked out just before it pops up.
PhrasePages::PhrasePages(PhraseView view, Session& session, StringGrid* grid, QTabWidget* notebook,
    QWidget* comparisonPage, QTreeWidget* tree)
    : view_(std::move(view))
    , session_(session)
    , grid_(grid)
    , notebook_(notebook)
    , comparisonPage_(comparisonPage)
    , tree_(tree)
{
    menu_ = new QMenu(tree_);
    menu_->setObjectName(QStringLiteral("PhraseOverlapPopup"));
    toCategorizationAction_
        = menu_->addAction(QCoreApplication::translate("PhrasePages", "To categorization dictionary..."), tree_,
            [this] { addCheckedToCategorization(); });
    toCategorizationAction_->setObjectName(QStringLiteral("ToCategorizationDictionary1"));
    removeAction_ = menu_->addAction(
        QCoreApplication::translate("PhrasePages", "Remove from the list"), tree_, [this] { removeChecked(); });
    removeAction_->setObjectName(QStringLiteral("Remove2"));
    kwicAction_ = menu_->addAction(
        QCoreApplication::translate("PhrasePages", "Keyword-In-Context..."), tree_, [this] { showCurrentInContext(); });
    kwicAction_->setObjectName(QStringLiteral("KeywordinContext3"));
    QObject::connect(tree_, &QWidget::customContextMenuRequested, tree_, [this](const QPoint& at) {
        updateOverlapMenu();
        menu_->popup(tree_->viewport()->mapToGlobal(at));
    });
}

void PhrasePages::showComparisons()
{
    // The panel belongs to the program, not to this page; when there is none, the page is left as
    // it is.
    auto* panel = programWindowAs<ChartPanel>(WindowKey::ChartPanel);
    if (!panel)
        return;
    // The bottom part charts the grid's first phrases.
    panel->setPhraseHost(
        comparisonPage_,
        [this](int n) {
            QStringList rows;
            // Row 0 holds the headings. A blank phrase ends the list, which covers the blank row
            // of an empty grid. With n = 3 and ten phrases, rows 1 to 3 are given.
            for (int r = 1; r < grid_->rowCount() && rows.size() < n; ++r) {
                if (grid_->cell(0, r).isEmpty())
                    break;
                QStringList cells;
                for (int c = 0; c < grid_->colCount(); ++c)
                    cells << grid_->cell(c, r);
                rows << cells.join(u'\t');
            }
            return rows;
        },
        grid_->colCount());
    // Docking only when the panel is elsewhere keeps repeated calls, such as those made on
    // selection changes, from attaching it again.
    if (panel->host() != comparisonPage_)
        panel->Attach(comparisonPage_);
    panel->phraseRecords = [this](const QStringList& phrases) {
        std::vector<std::vector<int>> records;
        for (const QString& phrase : phrases) {
            const FoundPhrase* p = view_.found.find(phrase);
            // Case numbers are read on first need and kept in the phrase's entry. The test for
            // empty matters because the window's loader appends: a second load would list the
            // cases twice. The pointer p sees the result, as the entry is filled in place.
            if (p && p->records.isEmpty())
                view_.loadRecords(phrase);
            // A phrase that is not found still gets an empty list, so the records stay parallel to
            // the phrases asked for.
            std::vector<int> cases;
            if (p)
                for (qint64 r : p->records)
                    cases.push_back(int(r));
            records.push_back(std::move(cases));
        }
        return records;
    };
    drawComparisons();
}

void PhrasePages::phrasesChanged()
{
    // The panel can be docked on another page; it is refreshed from here only while this page is
    // its host.
    if (auto* panel = programWindowAs<ChartPanel>(WindowKey::ChartPanel); panel && panel->host() == comparisonPage_)
        panel->refreshPhrasesFrequencies();
}

void PhrasePages::drawComparisons()
{
    if (auto* panel = programWindowAs<ChartPanel>(WindowKey::ChartPanel); panel && panel->host() == comparisonPage_)
        panel->ShowBarCharts(2, view_.selectedPhrases());
}

void PhrasePages::fillOverlapTree()
{
    // The old tree goes first, so the early returns below leave it empty instead of showing
    // another phrase's overlaps.
    tree_->clear();
    const int row = grid_->currentGridRow();
    if (row < 1)
        return;
    const QString phrase = grid_->cell(0, row);
    if (phrase.isEmpty())
        return;
    try {
        const QStringList lines = view_.overlaps(phrase);
        if (lines.isEmpty())
            return;
        // A line starts with a kind character and one more character, which mid(2) drops. The
        // first line becomes the root.
        auto* root = new QTreeWidgetItem(tree_, { lines.first().mid(2) });
        QFont bold = root->font(0);
        bold.setBold(true);
        root->setFont(0, bold);
        QTreeWidgetItem* heading = nullptr;
        QChar previous = lines.first().front();
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QChar kind = lines[i].front();
            // A heading opens when the kind changes, so lines must come grouped: kinds A, A, B
            // give two headings, but A, B, A would give three. The null test gives the first item
            // a heading even when its kind equals the root line's.
            if (!heading || kind != previous) {
                heading = new QTreeWidgetItem(root, { overlapHeading(kind) });
                heading->setFont(0, bold);
            }
            previous = kind;
            auto* item = new QTreeWidgetItem(heading, { lines[i].mid(2) });
            // Only these items get a check state. The root and the headings have none, so the
            // iterator over checked items passes them by.
            item->setCheckState(0, Qt::Unchecked);
        }
        // This text has no parenthesis, so the menu commands do not take it for a phrase.
        if (root->childCount() == 0)
            new QTreeWidgetItem(root, { QStringLiteral("*** No overlap ***") });
        tree_->expandAll();
    } catch (const std::exception&) {
        // The overlap tree shows what could be found; the phrases are not touched.
    }
}

QList<QTreeWidgetItem*> PhrasePages::checkedOverlaps() const
{
    // Every checked item but the root whose text names a phrase with its counts.
    QList<QTreeWidgetItem*> items;
    for (QTreeWidgetItemIterator it(tree_, QTreeWidgetItemIterator::Checked); *it; ++it)
        if ((*it)->parent() && (*it)->text(0).contains(u'('))
            items << *it;
    return items;
}

QStringList PhrasePages::checkedOverlapPhrases() const
{
    QStringList phrases;
    for (const QTreeWidgetItem* item : checkedOverlaps())
        phrases << overlapPhrase(*item);
    return phrases;
}

QString PhrasePages::overlapPhrase(const QTreeWidgetItem& item)
{
    // "data base (12)" gives "data base". Without a parenthesis indexOf returns -1, and left then
    // returns the whole text.
    const QString text = item.text(0);
    return text.left(text.indexOf(u'(')).trimmed();
}

void PhrasePages::updateOverlapMenu()
{
    // Two commands work on the checked items, while the context command works on the current item,
    // checked or not.
    const bool checked = !checkedOverlaps().isEmpty();
    const QTreeWidgetItem* current = tree_->currentItem();
    toCategorizationAction_->setEnabled(checked);
    removeAction_->setEnabled(checked);
    kwicAction_->setEnabled(current && current->text(0).contains(u'('));
}

void PhrasePages::addCheckedToCategorization()
{
    QStringList words;
    // The words are joined by underscores, so "data base" goes out as the single entry
    // "data_base".
    for (const QTreeWidgetItem* item : checkedOverlaps())
        words << CaseFold(overlapPhrase(*item), session_.wordCase()).replace(u' ', u'_');
    if (!words.isEmpty())
        AddWordsToCategorization(&view_.widget, words.join(QLatin1Char('\n')));
}

void PhrasePages::removeChecked()
{
    const QList<QTreeWidgetItem*> items = checkedOverlaps();
    for (auto it = items.crbegin(); it != items.crend(); ++it) {
        const QString phrase = overlapPhrase(**it);
        QList<int> rows;
        for (int r = grid_->fixedRows(); r < grid_->rowCount(); ++r)
            if (grid_->cell(0, r) == phrase)
                rows << r;
        view_.deleteRows(rows);
        delete *it;
    }
}

void PhrasePages::showCurrentInContext()
{
    const QTreeWidgetItem* item = tree_->currentItem();
    // The menu's own condition is tested again, because this method is public and can be called
    // without the menu.
    if (!item || !item->text(0).contains(u'('))
        return;
    if (KwicPort* k = kwicPort())
        k->showContexts(2, overlapPhrase(*item).replace(u' ', u'_'), true);
}

} // namespace vx
