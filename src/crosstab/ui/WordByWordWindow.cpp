// Word-by-word crosstab window.
#include "crosstab/ui/WordByWordWindow.h"

#include "common/environment/ProjectState.h"
#include "common/richtext/HtmlNesting.h"
#include "common/ui/CheckListEdit.h"
#include "common/ui/ProgramReporter.h"
#include "common/ui/StringGrid.h"
#include "data/casedesc/CaseDescription.h"
#include "data/project/DataModule.h"
#include "data/text/FieldText.h"
#include "engine/ZV_Common_Interface.h"
#include "engine/run/EngineSession.h"
#include "engine/run/Session.h"
#include "engine/wordlists/WordLists.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace vx
{

// Shows a grid of counts for pairs of items and, for a chosen pair, the sentences both items
// share. This constructor fills source_ with the functions of programSource, through which the
// window reaches the engine and the project. The items are loaded when the window is first shown,
// a search fills CGrid, a cell chosen there fills HitGrid, and a row chosen there appears in
// RecMemo. marked_ ties the last two together, as it holds the marked sentences in the order of
// the rows.
WordByWordWindow::WordByWordWindow(Session& session, QWidget* parent)
    : QDialog(parent)
    , source_(programSource(session))
{
    setWindowTitle(tr("CrosswordsDlg"));
    resize(900, 640);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(tr("Target Items:")));
    KeywordList = new CheckListEdit(this);
    KeywordList->setObjectName(QStringLiteral("KeywordList"));
    KeywordList->setMinimumWidth(260);
    bar->addWidget(KeywordList);
    auto* search = new QPushButton(tr("&Search"));
    search->setObjectName(QStringLiteral("RetrieveBtn"));
    search->setToolTip(tr("Seach text for keywords"));
    connect(search, &QPushButton::clicked, this, &WordByWordWindow::RetrieveBtnClick);
    bar->addWidget(search);
    bar->addStretch();
    layout->addLayout(bar);

    auto* split = new QSplitter(Qt::Vertical, this);
    CGrid = new StringGrid(split);
    CGrid->setObjectName(QStringLiteral("CGrid"));
    CGrid->setColCount(1);
    CGrid->setRowCount(1);
    CGrid->setFixedRows(1);
    CGrid->setFixedCols(1);
    // Model rows start below the heading, so the fixed rows are added to get the grid's row.
    // Without a current cell the row is -1 + 1 = 0, which CGridSelectCell ignores.
    connect(CGrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this](const QModelIndex& at) { CGridSelectCell(at.column(), at.row() + CGrid->fixedRows()); });
    auto* lower = new QSplitter(Qt::Horizontal, split);
    HitGrid = new StringGrid(lower);
    HitGrid->setObjectName(QStringLiteral("HitGrid"));
    HitGrid->setColCount(2);
    HitGrid->setRowCount(1);
    HitGrid->setFixedRows(1);
    HitGrid->setFixedCols(0);
    HitGrid->setCell(0, 0, tr("Case"));
    HitGrid->setCell(1, 0, tr("Text"));
    HitGrid->setColumnWidth(0, 52);
    HitGrid->setWordWrap(true);
    connect(HitGrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this](const QModelIndex& at) { HitGridSelectCell(at.row() + HitGrid->fixedRows()); });
    RecMemo = new QTextBrowser(lower);
    RecMemo->setObjectName(QStringLiteral("RecMemo"));
    RecMemo->document()->setDocumentMargin(20);
    layout->addWidget(split, 1);
}

// The functions hold the session by reference and read it when called, not now, so the session
// must outlive the returned Source.
WordByWordWindow::Source WordByWordWindow::programSource(Session& session)
{
    Source s;
    s.items = [&session] {
        QStringList items;
        const FastStringList& included = *session.lastOutcome().included;
        for (int i = 0; i < included.count(); ++i)
            items.append(included.at(i));
        return items;
    };
    s.matrix = [&session](const QStringList& items) {
        EngineUIntMatrix matrix;
        // Each name ends with a line break: A and B are passed as "A\nB\n".
        ContentAnalysis_CreateOccurrenceMatrix(
            items.join(QLatin1Char('\n')) + QLatin1Char('\n'), matrix, QStringLiteral("S"), 0, 0);
        ProgramReporter reporter(session.progress());
        // The matrix is read only after this wait; the copying below must stay behind it.
        WaitForCooccurrences(reporter);
        QList<QList<quint32>> rows;
        for (int i = 0; i < matrix.rowCount(); ++i) {
            QList<quint32> row;
            // Rows may differ in length, so each is copied with its own column count.
            for (int j = 0; j < matrix.columnCount(i); ++j)
                row.append(matrix.at(i, j));
            rows.append(row);
        }
        return rows;
    };
    s.locations = [](const QString& item) {
        EngineExpressionLocations found;
        ContentAnalysis_CategoryLocationDefault(item, QStringLiteral("W"), 0, found);
        QList<SentenceKey> keys;
        // The engine's fields are converted to SentenceKey, the form in which CGridSelectCell
        // compares the places of two items.
        for (const EngineExpressionLocation& l : found)
            keys.append({ qint64(l.RecordNumber), int(l.DocumentVariable), qint64(l.ParagraphNumber),
                qint64(l.SentenceNumber) });
        return keys;
    };
    s.expressions = [](const QString& item) {
        QString text;
        ContentAnalysis_CategoryListOfExpressions(item, 0, text);
        QString t = text;
        // With the line ends made uniform, no carriage return stays attached to an expression:
        // "cat\r\ndog\r\n" gives cat and dog.
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        return t.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    };
    s.caseDescription
        = [&session](qint64 record) { return GetDesc(session.data(), session.project(), int(record), true); };
    // The record number is not used here: the text is read from the session's data as it stands at
    // the call.
    s.sentences = [&session](qint64, int documentVariable) {
        const QStringList& variables = session.project().TextVariables;
        // Document variables count from 1, so 1 reads variables[0]. A number outside the list
        // gives no sentences.
        if (documentVariable < 1 || documentVariable > variables.size())
            return QStringList();
        const QString text = GetFieldPlainText(session.data(), variables[documentVariable - 1], session.caseReading())
            + QStringLiteral("\r\n(empty)\r\n(empty)");
        QString result;
        ContentAnalysis_Sentences(text, 0, 0, result);
        // Splitting an empty text would give one empty sentence instead of none.
        return result.isEmpty() ? QStringList() : result.split(QStringLiteral("\r\n"));
    };
    return s;
}

void WordByWordWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Show events come again when a hidden window reappears; loading a second time would replace
    // the list the user has been ticking.
    if (loaded_)
        return;
    loaded_ = true;
    KeywordList->setItems(source_.items ? source_.items() : QStringList());
}

void WordByWordWindow::RetrieveBtnClick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A copy of the list as searched: the indexes in the layout and in the matrix refer to it.
    items_ = KeywordList->items();
    QList<bool> ticked;
    for (int i = 0; i < items_.size(); ++i)
        ticked.append(KeywordList->isItemChecked(i));
    // The layout holds indexes into items_ for the columns and rows, derived from the ticks.
    const WordByWordLayout layout = LayOutWordByWord(ticked);
    // One more than the items, for the heading column; the row count likewise includes the heading
    // row.
    CGrid->setColCount(int(layout.columns.size()) + 1);
    CGrid->setRowCount(int(layout.rows.size()) + 1);
    for (int k = 0; k < layout.columns.size(); ++k) {
        CGrid->setCell(k + 1, 0, items_[layout.columns[k]]);
        CGrid->setColumnWidth(k + 1, std::max(50, CGrid->columnWidth(k + 1)));
        CGrid->gridModel()->setColAlignment(k + 1, Qt::AlignRight | Qt::AlignVCenter);
    }
    for (int l = 0; l < layout.rows.size(); ++l)
        CGrid->setCell(0, l + 1, items_[layout.rows[l]]);
    const QList<QList<quint32>> matrix = source_.matrix ? source_.matrix(items_) : QList<QList<quint32>>();
    // The engine fills the upper triangle: a cell is read from whichever half holds it.
    const auto at = [&matrix](int i, int j) -> quint32 {
        const int a = std::min(i, j), b = std::max(i, j);
        // A missing row or cell counts as 0, so without a matrix function the whole grid shows
        // zeros. Items 5 and 2 are read from matrix[2][5].
        return a < matrix.size() && b < matrix[a].size() ? matrix[a][b] : 0;
    };
    const QList<QList<quint32>> cells = WordByWordCells(layout, at);
    // The cells are ordered by column first, then by row, and both move by one past the headings.
    for (int k = 0; k < cells.size(); ++k)
        for (int l = 0; l < cells[k].size(); ++l)
            CGrid->setCell(k + 1, l + 1, QString::number(cells[k][l]));
    QApplication::restoreOverrideCursor();
}

void WordByWordWindow::CGridSelectCell(int col, int row)
{
    // Headings and positions outside the grid are ignored. This return comes before the wait
    // cursor is set, since every override needs its own restore.
    if (col < 1 || row < 1 || col >= CGrid->colCount() || row >= CGrid->rowCount() || !source_.locations)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The items are identified by their heading texts, so the headings must stay the exact names
    // the engine knows.
    const QString columnItem = CGrid->cell(col, 0);
    const QString rowItem = CGrid->cell(0, row);
    const QList<SentenceKey> common = CommonSentenceKeys(source_.locations(columnItem), source_.locations(rowItem));
    const QStringList columnWords = source_.expressions ? source_.expressions(columnItem) : QStringList();
    const QStringList rowWords = source_.expressions ? source_.expressions(rowItem) : QStringList();
    HitGrid->setRowCount(int(common.size()) + 1);
    marked_.clear();
    QString description;
    QStringList sentences;
    // Points into common, which does not change during the loop, so the pointer stays valid.
    const SentenceKey* previous = nullptr;
    for (int i = 0; i < common.size(); ++i) {
        const SentenceKey& key = common[i];
        // Description and sentences are fetched again only when the case or document variable
        // changes. For case 3 variable 1 twice, case 3 variable 2 and case 4 variable 1, there are
        // two descriptions and three sentence lists.
        const bool newCase = !previous || previous->record != key.record;
        if (newCase && source_.caseDescription)
            description = source_.caseDescription(key.record);
        // previous is null only when newCase is true, and the test then stops before using it.
        if ((newCase || previous->documentVariable != key.documentVariable) && source_.sentences)
            sentences = source_.sentences(key.record, key.documentVariable);
        previous = &key;
        QString marked;
        // Sentences count from 1. If 14 is wanted where 12 exist, the row reads "**** NOT FOUND
        // **** 12 14" and the others are still listed.
        if (key.sentence >= 1 && key.sentence <= sentences.size())
            marked = MarkCrosswordSentence(sentences[key.sentence - 1].trimmed(), columnWords, rowWords);
        else
            marked = QStringLiteral("**** NOT FOUND **** %1 %2").arg(sentences.size()).arg(key.sentence);
        // One entry per hit, also for those not found, so that grid row i + 1 always belongs to
        // marked_[i].
        marked_.append(marked);
        HitGrid->setCell(0, i + 1, description);
        HitGrid->setCell(1, i + 1, CrosswordPlainText(marked));
    }
    HitGrid->resizeRowsToContents();
    // The preview still showed a sentence of the cell chosen before.
    RecMemo->clear();
    QApplication::restoreOverrideCursor();
}

void WordByWordWindow::HitGridSelectCell(int row)
{
    // Row 1 shows marked_[0]; row 0 is the heading or no current row. The nesting is bounded
    // before the browser parses the HTML.
    if (row >= 1 && row <= marked_.size())
        RecMemo->setHtml(BoundHtmlNesting(CrosswordPreviewHtml(marked_[row - 1])));
}

// exec returns only when the window is closed, so the caller's session stays available to the
// window throughout.
void ShowWordByWordCrosstab(Session& session, QWidget* parent)
{
    WordByWordWindow window(session, parent);
    window.exec();
}

} // namespace vx
