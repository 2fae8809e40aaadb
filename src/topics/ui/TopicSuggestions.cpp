// The topic window's suggestion page (see TopicSuggestions.h).
#include "topics/ui/TopicSuggestions.h"

#include "common/environment/ProjectState.h"
#include "common/richtext/HtmlNesting.h"
#include "common/ui/ProgramReporter.h"
#include "common/ui/StringGrid.h"
#include "common/userio/Messages.h"
#include "engine/options/OptionStore.h"
#include "engine/run/Session.h"
#include "kwic/KwicRetrieval.h"
#include "topics/TopicEditing.h"
#include "topics/TopicEnrichment.h"
#include "topics/ui/TopicWindowControls.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QResizeEvent>
#include <QSlider>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <utility>

namespace vx
{

namespace
{
    // Fills the suggestion tree and the hit grid for the topic row current in the window's grid,
    // and moves suggestions from the tree into that row's cells. showRow and ConfidenceLevelChange
    // both rebuild the tree through FillSuggestionTree, and check marks flow back to the
    // enrichment through SuggestTreeItemChecked. The menu commands write the keyword, exception or
    // correction cell and then call the GridUpdates functions to refresh the window's grid.
    // Contexts go through ShowTopicKwic, which fetches hits with kwicHits and marks them up with
    // TopicHitRowHtml. fillingTree_ separates marks set by code from the user's own.
    const QString kSuggestedPhrases = QStringLiteral("SUGGESTED PHRASES");
    const QString kExceptionsGroup = QStringLiteral("EXCEPTIONS ???");
    const QString kCorrectionsGroup = QStringLiteral("SPELLING CORRECTIONS");

    // The groups' captions as the tree shows them; each group item keeps its English caption as data,
    // which the commands compare.
    [[maybe_unused]] const char* const kGroupCaptions[] = { QT_TRANSLATE_NOOP("TopicSuggestions", "SUGGESTED PHRASES"),
        QT_TRANSLATE_NOOP("TopicSuggestions", "SUGGESTED WORDS"),
        QT_TRANSLATE_NOOP("TopicSuggestions", "EXCEPTIONS ???"),
        QT_TRANSLATE_NOOP("TopicSuggestions", "SPELLING CORRECTIONS"),
        QT_TRANSLATE_NOOP("TopicSuggestions", "NO SUGGESTION!") };
    // Holds the untranslated caption of a group. The commands compare captions in English, so
    // without it they would fail to recognise a group whose shown text is translated.
    constexpr int kGroupRole = Qt::UserRole + 1;

    // Gives the caption of the group a suggestion stands under. No item, or a group row itself,
    // gives an empty string, which matches none of the caption constants.
    QString groupOf(const QTreeWidgetItem* item)
    {
        if (!item || !item->parent())
            return QString();
        // A group put in without its caption as data (by a caller that fills the tree itself) is its text.
        const QVariant caption = item->parent()->data(0, kGroupRole);
        return caption.isValid() ? caption.toString() : item->parent()->text(0);
    }

    // Paints a cell's text as rich text (the hit grid's rows).
    class RichTextDelegate : public QStyledItemDelegate
    {
    public:
        using QStyledItemDelegate::QStyledItemDelegate;
        // Lays the cell out as a document of its own at the cell's width, on which fitHitRows also
        // bases the row heights. The background is the palette's base colour, so the state of the
        // row does not show.
        void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
        {
            QTextDocument doc;
            doc.setDefaultFont(option.font);
            SetBoundedHtml(doc, index.data(Qt::DisplayRole).toString());
            doc.setTextWidth(option.rect.width());
            painter->save();
            painter->fillRect(option.rect, option.palette.base());
            // From here on the origin is the cell's corner, so the clip rectangle below starts at
            // 0,0. Without the clip a text taller than its row would run over the rows beneath.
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
        // An option that was not stored leaves the request's own rule. A stored number outside 0
        // to 3 is brought to the nearer end before it becomes a ContextRule, so 7 is taken as 3.
        if (rule.isValid())
            request.contexts.rule = ContextRule(std::clamp(rule.toInt(), 0, 3));
        // A count of zero or less falls back to 5 words.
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
        ProgramReporter reporter(session.progress());
        retrieval.retrieve(
            session.data(), session.options(), request, table, session.progress(), reporter, session.sampleRandom());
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
    // One mark for each character of the plain text. The HTML is built from the marks afterwards,
    // so the positions found by the search are not shifted by tags or escapes.
    std::vector<char> mark(std::size_t(text.size()), 0); // 1 topic item, 2 the hit
    const auto markAll = [&](const QString& what, char kind) {
        if (what.isEmpty())
            return;
        const auto wordChar = [&](qsizetype i) { return i >= 0 && i < text.size() && text.at(i).isLetterOrNumber(); };
        for (qsizetype at = text.indexOf(what, 0, Qt::CaseInsensitive); at >= 0;
             at = text.indexOf(what, at + 1, Qt::CaseInsensitive)) {
            // In "start" the item "art" is found at position 2, but the letter before it makes it
            // part of a longer word and it is passed over. The edges of the text count as word
            // ends.
            if (wordChar(at - 1) || wordChar(at + what.size()))
                continue;
            // The greater mark stays, so where a topic item and the hit cover the same characters,
            // 1 and 2 give 2 and the yellow wins over the green.
            for (qsizetype k = at; k < at + what.size(); ++k)
                mark[std::size_t(k)] = std::max(mark[std::size_t(k)], kind);
        }
    };
    for (const QString& item : topicItems)
        markAll(item.trimmed(), 1);
    markAll(hit.value(1).trimmed(), 2);
    QString html;
    char open = 0;
    // The loop runs one step past the last character. There the kind is 0, which closes a span
    // still open when the text ends on a marked word.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const char kind = i < text.size() ? mark[std::size_t(i)] : 0;
        // Tags are written where the kind changes. With the marks 0 1 1 2 a green span opens at
        // index 1, gives way to the yellow one at index 3, and that one closes at index 4.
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

TopicSuggestions::TopicSuggestions(QWidget& window, const TopicWindowControls& controls,
    const std::unique_ptr<TopicEnrichment>& enrichment, GridUpdates grid, Session& session, OptionStore& settings)
    : ui_(controls)
    , enrichment_(enrichment)
    , grid_(std::move(grid))
    , session_(session)
    , settings_(settings)
{
    // The default captures this object and reads the session and the options at the time of a
    // search, so the object must stay at its address while kwicHits is in use.
    kwicHits = [this](const QString& pattern) { return engineKwicHits(session_, settings_, pattern); };
    ui_.hitGrid->setItemDelegate(new RichTextDelegate(ui_.hitGrid));
    ui_.hitGrid->setGridLines(true, 1, QColor(Qt::lightGray));
    ui_.hitGrid->setSelectionMode(QAbstractItemView::NoSelection);
    ui_.hitGrid->horizontalHeader()->hide();
    QObject::connect(ui_.suggestTree, &QTreeWidget::currentItemChanged, &window, [this] {
        if (ui_.hitGrid->isVisible())
            kwicPending_ = true;
    });
    // Mouse releases arrive at the tree's viewport and key releases at the tree itself, so both
    // need the filter. The window hands these events to handleEvent.
    ui_.suggestTree->viewport()->installEventFilter(&window);
    ui_.suggestTree->installEventFilter(&window);
    ui_.hitGrid->installEventFilter(&window);
}

void TopicSuggestions::showRow(int row)
{
    FillSuggestionTree(row, ui_.confidence->value());
    // The contexts of the first suggestion.
    lastKwicItem_.clear();
    // Groups without suggestions are passed over; the first child found supplies the contexts and
    // ends the loop. Clearing lastKwicItem_ before makes the search run even when the new topic
    // starts with the suggestion shown last.
    for (int i = 0; i < ui_.suggestTree->topLevelItemCount(); ++i)
        if (ui_.suggestTree->topLevelItem(i)->childCount() > 0) {
            ShowTopicKwic(
                ui_.suggestTree->topLevelItem(i)->child(0)->text(0).replace(QLatin1Char(' '), QLatin1Char('_')));
            break;
        }
}

void TopicSuggestions::clear()
{
    ui_.suggestTree->clear();
    ui_.hitGrid->setRowCount(1);
    ui_.hitGrid->setCell(0, 0, QString());
    lastKwicItem_.clear();
}

void TopicSuggestions::handleEvent(QObject* watched, QEvent* event, bool enrichmentRunning)
{
    // A selection change waits for the release of the mouse or key.
    if ((watched == ui_.suggestTree->viewport() && event->type() == QEvent::MouseButtonRelease)
        || (watched == ui_.suggestTree && event->type() == QEvent::KeyRelease)) {
        // The flag is dropped before the search, so a release without a new selection does not
        // repeat it.
        if (kwicPending_ && ui_.suggestTree->currentItem()) {
            kwicPending_ = false;
            ShowTopicKwic(ui_.suggestTree->currentItem()->text(0).replace(QLatin1Char(' '), QLatin1Char('_')));
        }
    } else if (watched == ui_.hitGrid && event->type() == QEvent::Resize && !enrichmentRunning) {
        const auto* resize = static_cast<QResizeEvent*>(event);
        if (resize->size().width() != resize->oldSize().width())
            fitHitRows();
    }
}

void TopicSuggestions::FillSuggestionTree(int row, int perMille)
{
    if (row < 1 || row >= ui_.grid->rowCount())
        return;
    const std::vector<TopicSuggestionGroup> groups
        = enrichment_->suggestionTree(ui_.grid->cell(ColNo, row), ui_.grid->cell(ColKeywords, row),
            ui_.grid->cell(ColExceptions, row), ui_.grid->cell(ColCorrections, row), perMille);
    // Setting check states below raises itemChanged. The flag keeps SuggestTreeItemChecked from
    // writing those marks back to the enrichment as the user's choices.
    fillingTree_ = true;
    ui_.suggestTree->setUpdatesEnabled(false);
    ui_.suggestTree->clear();
    QFont bold = ui_.suggestTree->font();
    bold.setBold(true);
    for (const TopicSuggestionGroup& g : groups) {
        auto* root = new QTreeWidgetItem(ui_.suggestTree,
            QStringList { QCoreApplication::translate("TopicSuggestions", g.caption.toUtf8().constData()) });
        root->setData(0, kGroupRole, g.caption);
        root->setFont(0, bold);
        // A caption without suggestions under it stays a plain row: it is not made checkable and
        // gets no check state.
        if (g.items.empty())
            continue;
        root->setFlags(root->flags() | Qt::ItemIsUserCheckable);
        root->setCheckState(0, g.checked ? Qt::Checked : Qt::Unchecked);
        for (const SuggestionItem& i : g.items) {
            auto* child = new QTreeWidgetItem(root, QStringList { i.text });
            child->setFlags(child->flags() | Qt::ItemIsUserCheckable);
            child->setCheckState(0, i.checked ? Qt::Checked : Qt::Unchecked);
        }
    }
    ui_.suggestTree->expandAll();
    ui_.suggestTree->setUpdatesEnabled(true);
    fillingTree_ = false;
}

void TopicSuggestions::ConfidenceLevelChange()
{
    const int p = ui_.confidence->value();
    // A limit belongs to the lower word: 20 is still Lower and 21 is Moderate, while values above
    // 80 are Highest.
    ui_.levelStr->setText(p <= 20 ? QCoreApplication::translate("TopicSuggestions", "Lower")
            : p <= 40             ? QCoreApplication::translate("TopicSuggestions", "Moderate")
            : p <= 60             ? QCoreApplication::translate("TopicSuggestions", "High")
            : p <= 80             ? QCoreApplication::translate("TopicSuggestions", "Higher")
                                  : QCoreApplication::translate("TopicSuggestions", "Highest"));
    // Before suggestions exist just the level word changes. After that a slider position of 50
    // asks for 50 x 1.2 + 80 = 140 per mille.
    if (enrichment_->suggestionsReady())
        FillSuggestionTree(ui_.grid->currentGridRow(), int(std::lround(p * 1.2 + 80)));
}

void TopicSuggestions::SuggestTreeItemChecked(QTreeWidgetItem* item)
{
    if (fillingTree_ || !item)
        return;
    const int row = ui_.grid->currentGridRow();
    if (row < 1 || row >= ui_.grid->rowCount())
        return;
    const QString number = ui_.grid->cell(ColNo, row);
    const bool checked = item->checkState(0) == Qt::Checked;
    // The flag covers the loop, whose setCheckState calls would otherwise come back into this
    // method through itemChanged. That is why the enrichment is told directly for each child.
    fillingTree_ = true;
    if (!item->parent()) {
        // A group gives its state to all its children.
        for (int i = 0; i < item->childCount(); ++i) {
            item->child(i)->setCheckState(0, item->checkState(0));
            enrichment_->setUnchecked(number, item->child(i)->text(0), !checked);
        }
    } else {
        enrichment_->setUnchecked(number, item->text(0), !checked);
    }
    fillingTree_ = false;
}

void TopicSuggestions::AddSuggestionsToTopic(QTreeWidgetItem* item)
{
    const int row = ui_.grid->currentGridRow();
    if (!item || !item->parent() || row < 1 || row >= ui_.grid->rowCount())
        return;
    const QString group = groupOf(item);
    const QString text = item->text(0);
    // The keyword cell gets its separator in front of the new phrase, while the other two cells
    // end in one: "price; cost" becomes "price; cost; good value", but "price tag; " becomes
    // "price tag; list price; ".
    if (group == kSuggestedPhrases)
        ui_.grid->setCell(ColKeywords, row, ui_.grid->cell(ColKeywords, row) + QStringLiteral("; ") + text);
    else if (group == kExceptionsGroup)
        ui_.grid->setCell(ColExceptions, row, ui_.grid->cell(ColExceptions, row) + text + QStringLiteral("; "));
    else if (group == kCorrectionsGroup)
        ui_.grid->setCell(ColCorrections, row, ui_.grid->cell(ColCorrections, row) + text + QStringLiteral("; "));
    QTreeWidgetItem* parent = item->parent();
    // Deleting a tree item takes it out of its parent, so the child count below is already without
    // it. A group left empty goes too.
    delete item;
    if (parent->childCount() == 0)
        delete parent;
}

void TopicSuggestions::AddAllCheckedItems()
{
    const int row = ui_.grid->currentGridRow();
    kwicSuppressed_ = true;
    // The items are collected before the first is taken over, since AddSuggestionsToTopic deletes
    // them and drops emptied groups, which would shift the indices of a running loop.
    QList<QTreeWidgetItem*> checked;
    for (int i = 0; i < ui_.suggestTree->topLevelItemCount(); ++i)
        for (int c = 0; c < ui_.suggestTree->topLevelItem(i)->childCount(); ++c)
            if (ui_.suggestTree->topLevelItem(i)->child(c)->checkState(0) == Qt::Checked)
                checked << ui_.suggestTree->topLevelItem(i)->child(c);
    // The pointers still to come stay valid, because a call deletes its own item and, if that was
    // the last child, the group, but no sibling.
    for (qsizetype i = checked.size(); i-- > 0;)
        AddSuggestionsToTopic(checked[i]);
    grid_.fitRowHeights();
    if (row >= 1 && row < ui_.grid->rowCount())
        grid_.updateFrequencies(row);
    kwicSuppressed_ = false;
    grid_.updateColumnVisibility();
}

void TopicSuggestions::SuggestPopupPopup()
{
    QTreeWidgetItem* item = ui_.suggestTree->currentItem();
    bool anyChecked = false;
    for (int i = 0; i < ui_.suggestTree->topLevelItemCount() && !anyChecked; ++i)
        for (int c = 0; c < ui_.suggestTree->topLevelItem(i)->childCount() && !anyChecked; ++c)
            anyChecked = ui_.suggestTree->topLevelItem(i)->child(c)->checkState(0) == Qt::Checked;
    const bool enabled = item && anyChecked;
    for (QAction* a : { ui_.suggestKwic, ui_.addCurrent, ui_.addChecked, ui_.addCurrentMenu->menuAction() })
        a->setEnabled(enabled);
    // The two entries exclude each other: under the exceptions group the submenu shows, elsewhere
    // the plain command.
    const bool exception = item && groupOf(item) == kExceptionsGroup;
    ui_.addCurrentMenu->menuAction()->setVisible(exception);
    ui_.addCurrent->setVisible(!exception);
}

void TopicSuggestions::addCurrentItem()
{
    QTreeWidgetItem* item = ui_.suggestTree->currentItem();
    const int row = ui_.grid->currentGridRow();
    if (!item || !item->parent() || row < 1 || row >= ui_.grid->rowCount())
        return;
    const QString group = groupOf(item);
    if (group == kSuggestedPhrases) {
        // The call deletes the item, so it must not be used after this line; the refreshes below
        // work from the row.
        AddSuggestionsToTopic(item);
        grid_.updateFrequencies(row);
    } else if (group == kExceptionsGroup) {
        ui_.grid->setCell(
            ColExceptions, row, ui_.grid->cell(ColExceptions, row) + item->text(0) + QStringLiteral("; "));
    } else if (group == kCorrectionsGroup) {
        ui_.grid->setCell(
            ColCorrections, row, ui_.grid->cell(ColCorrections, row) + item->text(0) + QStringLiteral("; "));
        QTreeWidgetItem* parent = item->parent();
        delete item;
        if (parent->childCount() == 0)
            delete parent;
    }
    grid_.fitRowHeights();
    grid_.updateColumnVisibility();
}

void TopicSuggestions::addItemAsException()
{
    QTreeWidgetItem* item = ui_.suggestTree->currentItem();
    const int row = ui_.grid->currentGridRow();
    if (!item || !item->parent() || row < 1 || row >= ui_.grid->rowCount())
        return;
    ui_.grid->setCell(ColExceptions, row, ui_.grid->cell(ColExceptions, row) + item->text(0) + QStringLiteral("; "));
    grid_.fitRowHeights();
    QTreeWidgetItem* parent = item->parent();
    delete item;
    if (parent->childCount() == 0)
        delete parent;
    grid_.updateColumnVisibility();
}

void TopicSuggestions::addItemAsTopicPhrase()
{
    // The suspected exception belongs to the topic after all: it joins the keywords as a phrase does.
    QTreeWidgetItem* item = ui_.suggestTree->currentItem();
    const int row = ui_.grid->currentGridRow();
    if (!item || !item->parent() || row < 1 || row >= ui_.grid->rowCount())
        return;
    ui_.grid->setCell(ColKeywords, row, ui_.grid->cell(ColKeywords, row) + QStringLiteral("; ") + item->text(0));
    QTreeWidgetItem* parent = item->parent();
    delete item;
    if (parent->childCount() == 0)
        delete parent;
    grid_.fitRowHeights();
    grid_.updateFrequencies(row);
    grid_.updateColumnVisibility();
}

void TopicSuggestions::showSuggestionInContext()
{
    QStringList items;
    for (int i = 0; i < ui_.suggestTree->topLevelItemCount(); ++i)
        for (int c = 0; c < ui_.suggestTree->topLevelItem(i)->childCount(); ++c)
            if (ui_.suggestTree->topLevelItem(i)->child(c)->checkState(0) == Qt::Checked)
                items << ui_.suggestTree->topLevelItem(i)->child(c)->text(0).replace(
                    QLatin1Char(' '), QLatin1Char('_'));
    // Checked items go to the search as one pattern, such as good_value;low_price. With nothing
    // checked the hit grid keeps what it shows.
    if (!items.isEmpty())
        ShowTopicKwic(items.join(QLatin1Char(';')));
}

void TopicSuggestions::ShowTopicKwic(const QString& shown)
{
    if (kwicSuppressed_ || !kwicHits)
        return;
    QString item = shown;
    // A correction "misspelling = word" (blanks as "_") shows its misspelling.
    const qsizetype eq = item.indexOf(QStringLiteral("_=_"));
    // The text recieve_=_receive is cut at position 7 and leaves recieve. Further blanks before
    // the equals sign, by now underscores, are trimmed as well.
    if (eq >= 0) {
        item = item.left(eq);
        while (item.endsWith(QLatin1Char('_')))
            item.chop(1);
    }
    if (item == lastKwicItem_)
        return;
    lastKwicItem_ = item;
    const int row = ui_.grid->currentGridRow();
    const QStringList topicItems
        = row >= 1 && row < ui_.grid->rowCount() ? SplitKeywords(ui_.grid->cell(ColKeywords, row)) : QStringList();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ui_.hitGrid->beginUpdate();
    QList<QStringList> hits;
    try {
        hits = kwicHits(item);
    } catch (const std::exception& e) {
        // The update bracket and the wait cursor are undone before the message opens, so both stay
        // balanced and the message does not appear under a wait cursor.
        ui_.hitGrid->endUpdate();
        QApplication::restoreOverrideCursor();
        ShowErrorMessage(QString::fromUtf8(e.what()));
        return;
    }
    // The grid keeps at least one row. Emptying the first cell next removes the previous item's
    // text when there are no hits; otherwise the loop overwrites it.
    ui_.hitGrid->setRowCount(std::max<int>(1, int(hits.size())));
    ui_.hitGrid->setCell(0, 0, QString());
    for (int i = 0; i < hits.size(); ++i)
        ui_.hitGrid->setCell(0, i, TopicHitRowHtml(hits[i], topicItems));
    ui_.hitGrid->endUpdate();
    fitHitRows();
    QApplication::restoreOverrideCursor();
}

void TopicSuggestions::fitHitRows()
{
    // The floor of 20 keeps the layout below from getting a zero or negative width when the grid
    // is narrower than the 22 pixels taken off.
    const int width = std::max(20, ui_.hitGrid->width() - 22);
    ui_.hitGrid->setColWidth(0, width);
    QTextDocument doc;
    doc.setDefaultFont(ui_.hitGrid->font());
    for (int r = 0; r < ui_.hitGrid->rowCount(); ++r) {
        SetBoundedHtml(doc, ui_.hitGrid->cell(0, r));
        doc.setTextWidth(width);
        // A text 60 pixels high gives a row of 64, unless the default height is greater. Long
        // texts stop at 500, where the delegate clips the rest.
        ui_.hitGrid->setRowHeight(
            r, std::min(500, std::max(ui_.hitGrid->defaultRowHeight(), int(doc.size().height()) + 4)));
    }
}

} // namespace vx
