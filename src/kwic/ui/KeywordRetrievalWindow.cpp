// The "Keyword Retrieval" window.
#include "kwic/ui/KeywordRetrievalWindow.h"

#include "common/SmallRoutines.h"
#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/files/ReadLimits.h"
#include "common/ui/CheckListEdit.h"
#include "common/ui/GridPrinting.h"
#include "common/ui/ProgramProgress.h"
#include "common/ui/ProgramReporter.h"
#include "common/ui/StringGrid.h"
#include "common/userio/Messages.h"
#include "data/casedesc/CaseDescription.h"
#include "data/filter/CaseFilter.h"
#include "data/labels/ValueLabels.h"
#include "data/periods/DatePeriods.h"
#include "data/project/DataModule.h"
#include "data/text/FieldText.h"
#include "data/ui/reports/ReportStores.h"
#include "data/ui/writers/SaveTableCommand.h"
#include "data/variables/VariableInfo.h"
#include "engine/model/CategorizationModel.h"
#include "engine/run/AnalysisRun.h"
#include "engine/run/Session.h"
#include "engine/wordlists/WordLists.h"
#include "kwic/ui/AutocodingDialog.h"
#include "kwic/ui/CodeDefinitionDialog.h"
#include "kwic/ui/ReportOptionsDialog.h"
#include "kwic/ui/ReportWindow.h"
#include "mainwindow/ui/DataWindowPort.h"
#include "mainwindow/ui/DictionaryAdding.h"
#include "mainwindow/ui/KwicPort.h"
#include "mainwindow/ui/MainWindowPort.h"
#include "mainwindow/ui/WindowRegistry.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QUrl>
#include <QVBoxLayout>

namespace vx
{

namespace
{

    // Searches the project's texts for documents, paragraphs or sentences by keyword and by up to
    // two variable conditions, then lets the user read, sort, code and report the hits. A search
    // turns the controls into one request, and the retriever's rows land in hits_, which is copied
    // into the grid. The row handlers use the grid's current row as an index into hits_, so both
    // must keep the same order. Showing the window notes the case filter before anything is
    // searched, and leaving it puts that filter back. Openers from other windows leave presets
    // that are applied at the next showing.
    const QString kNone = QStringLiteral("<none>");

    // How the second keyword set combines with the first, as the retrieval reads it.
    const char* const kBooleans[] = { QT_TRANSLATE_NOOP("vx::KeywordRetrievalWindow", "And "),
        QT_TRANSLATE_NOOP("vx::KeywordRetrievalWindow", "Or"), QT_TRANSLATE_NOOP("vx::KeywordRetrievalWindow", "Not") };

    // The comparisons of a filter row, listed for translation; the filter is built from the English key.
    [[maybe_unused]] const char* const kOperatorTexts[] = { QT_TRANSLATE_NOOP("FilterOp", "contains"),
        QT_TRANSLATE_NOOP("FilterOp", "does not contain"), QT_TRANSLATE_NOOP("FilterOp", "is empty"),
        QT_TRANSLATE_NOOP("FilterOp", "is not empty"), QT_TRANSLATE_NOOP("FilterOp", "is true"),
        QT_TRANSLATE_NOOP("FilterOp", "is false"), QT_TRANSLATE_NOOP("FilterOp", "equals"),
        QT_TRANSLATE_NOOP("FilterOp", "does not equal"), QT_TRANSLATE_NOOP("FilterOp", "is greater than"),
        QT_TRANSLATE_NOOP("FilterOp", "is lower than"), QT_TRANSLATE_NOOP("FilterOp", "is greater or equal to"),
        QT_TRANSLATE_NOOP("FilterOp", "is lower or equal to") };

    // Each item shows the translated comparison and carries the English key as its data. Code that
    // builds or tests a condition therefore works the same in every interface language, as long as
    // it goes through operatorKey and not the visible text.
    void addOperators(QComboBox& box, const QStringList& keys)
    {
        for (const QString& key : keys)
            box.addItem(QCoreApplication::translate("FilterOp", key.toUtf8().constData()), key);
    }

    // The comparison chosen, by its English key.
    QString operatorKey(const QComboBox& box)
    {
        // No selection is a normal state: variableChanged leaves the box at index -1 until the
        // user picks a comparison. The empty key then tells CheckButtons and ShowCriteria that
        // nothing is chosen.
        return box.currentIndex() < 0 ? QString() : box.currentData().toString();
    }

    // Gives the names offered in the condition rows and in the list of variables to show. The
    // field R3C_N0 is left out whatever its case, and so are fields of type 15 and 16; type 15 is
    // the one codingPossible asks of the text variables.
    QStringList projectVariablesForLists(DataModule& dm)
    {
        QStringList out;
        QStringList names;
        try {
            dm.fields().GetFieldNames(names);
        } catch (const std::exception&) {
            // Without an open table there are no variables to offer.
            return out;
        }
        for (const QString& n : names) {
            if (n.compare(QLatin1String("R3C_N0"), Qt::CaseInsensitive) == 0)
                continue;
            const int type = dm.fields().GetFieldTypeByName(n);
            if (type == 15 || type == 16)
                continue;
            out << n;
        }
        return out;
    }

    // A well-formed http or https address, or an empty URL.
    QUrl webAddress(const QString& text)
    {
        const QUrl url(text.trimmed(), QUrl::StrictMode);
        // Strict parsing refuses malformed text instead of repairing it. A bare host name with no
        // scheme parses as a path, so its host is empty and it is refused here.
        if (!url.isValid() || url.host().isEmpty())
            return QUrl();
        // QUrl gives the scheme in lower case, so an address typed with capitals passes this test
        // too. Other schemes, such as file, are turned away and so are not handed to the desktop.
        if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
            return QUrl();
        return url;
    }

} // namespace

// The session, main state and spelling objects are held by reference and must outlive the window,
// while form may be null. Both pages are built before the menus and connections, which attach to
// their widgets, and CheckButtons comes last because it reads and sets controls on both pages.
KeywordRetrievalWindow::KeywordRetrievalWindow(
    Session& session, const MainState& main, ProgramSpellChecker& spelling, QWidget* parent, MainWindowPort* form)
    : QDialog(parent)
    , session_(session)
    , main_(main)
    , spelling_(spelling)
    , form_(form)
{
    setObjectName(QStringLiteral("KeywordRetrieveDlg"));
    setWindowTitle(tr("Keyword Retrieval"));
    // The editor call is kept in a callable member, and ViewEditClick goes through it. The
    // lambda's own parent parameter hides the constructor's, so the editor opens over whatever
    // widget the caller passes.
    openEditor = [this](QWidget* parent, const QString& word, const QString& context, const QString& variable) {
        return openDocumentEditor(session_, spelling_, form_, parent, word, context, nullptr, variable);
    };
    resize(1000, 680);
    auto* top = new QVBoxLayout(this);
    CRNotebook = new QTabWidget(this);
    CRNotebook->setObjectName(QStringLiteral("CRNotebook"));
    top->addWidget(CRNotebook, 1);
    buildCriterionPage();
    QWidget* results = buildResultsPage();
    buildMemoMenu();
    addMemoFontKeys(results);
    buildGridMenu();
    connectControls();
    CheckButtons();
}

// The Criterion page: what to retrieve, the keywords, the two variable conditions, the variables shown.
void KeywordRetrievalWindow::buildCriterionPage()
{
    auto* criterion = new QWidget(CRNotebook);
    criterion->setObjectName(QStringLiteral("PageCriterion"));
    auto* grid = new QGridLayout(criterion);
    RetrieveWhat = new QComboBox(criterion);
    RetrieveWhat->setObjectName(QStringLiteral("RetrieveWhat"));
    // The order matters: RetrieveBtnClick converts the index straight to a HitUnit. Inserting or
    // moving an entry here without changing that type would search for another unit than the one
    // shown.
    RetrieveWhat->addItems({ tr("Documents"), tr("Paragraphs"), tr("Sentences") });
    RetrieveWhat->setCurrentIndex(1);
    RetrieveIf = new QComboBox(criterion);
    RetrieveIf->setObjectName(QStringLiteral("RetrieveIf"));
    // Index 1 is tested as "no keyword" by CheckButtons and RetrieveBtnClick, so these two entries
    // must keep their places.
    RetrieveIf->addItems({ tr("Include at least"), tr("No keyword") });
    SpinNbCat = new QSpinBox(criterion);
    SpinNbCat->setObjectName(QStringLiteral("SpinNbCat"));
    // Nine is the upper limit throughout. CheckButtons lowers the maximum further to the number of
    // keywords ticked.
    SpinNbCat->setRange(1, 9);
    KeywordList = new CheckListEdit(criterion);
    KeywordList->setObjectName(QStringLiteral("KeywordList"));
    MoreBtn = new QPushButton(tr("More \u00BB"), criterion);
    MoreBtn->setObjectName(QStringLiteral("MoreBtn"));
    // A hidden check box that holds whether the second keyword set is in use. MoreBtn toggles it,
    // and CheckButtons shows or hides the second set's controls from it.
    IsSecond = new QCheckBox(criterion);
    IsSecond->setObjectName(QStringLiteral("IsSecond"));
    IsSecond->hide();
    TheBoolean = new QComboBox(criterion);
    TheBoolean->setObjectName(QStringLiteral("TheBoolean"));
    // The combination is passed on by its English key; the list shows it translated.
    for (const char* key : kBooleans)
        TheBoolean->addItem(tr(key));
    SpinNbCat2 = new QSpinBox(criterion);
    SpinNbCat2->setObjectName(QStringLiteral("SpinNbCat2"));
    SpinNbCat2->setRange(1, 9);
    KeywordList2 = new CheckListEdit(criterion);
    KeywordList2->setObjectName(QStringLiteral("KeywordList2"));
    int r = 0;
    grid->addWidget(new QLabel(tr("Retrieve"), criterion), r, 0);
    grid->addWidget(RetrieveWhat, r, 1);
    grid->addWidget(RetrieveIf, r, 2);
    grid->addWidget(SpinNbCat, r, 3);
    grid->addWidget(new QLabel(tr("of these keywords:"), criterion), r, 4);
    grid->addWidget(KeywordList, r, 5);
    grid->addWidget(MoreBtn, r, 6);
    ++r;
    grid->addWidget(TheBoolean, r, 2);
    grid->addWidget(SpinNbCat2, r, 3);
    grid->addWidget(KeywordList2, r, 5);
    ++r;
    // Both rows are members of the window because the handlers connected in buildFilterRow keep
    // references to them. A local row would leave those handlers pointing at nothing.
    buildFilterRow(Row1, 1, criterion);
    buildFilterRow(Row2, 2, criterion);
    // The text, date and value editors of a row share one grid cell. This works because
    // ShowCriteria leaves at most one of them visible. The first row has no joint, so it gets the
    // label "Where" in that place.
    for (FilterRowControls* row : { &Row1, &Row2 }) {
        if (row->join)
            grid->addWidget(row->join, r, 0);
        else
            grid->addWidget(new QLabel(tr("Where"), criterion), r, 0);
        grid->addWidget(row->variable, r, 1);
        grid->addWidget(row->op, r, 2);
        grid->addWidget(row->criteria, r, 3, 1, 3);
        grid->addWidget(row->date, r, 3, 1, 3);
        grid->addWidget(row->values, r, 3, 1, 3);
        ++r;
    }
    VarList = new CheckListEdit(criterion);
    VarList->setObjectName(QStringLiteral("VarList"));
    grid->addWidget(new QLabel(tr("Show variables:"), criterion), r, 0);
    grid->addWidget(VarList, r, 1, 1, 2);
    isSourceVar = new QCheckBox(tr("Source variable"), criterion);
    isSourceVar->setObjectName(QStringLiteral("isSourceVar"));
    isSourceVar->setChecked(true);
    isSourceVar->hide();
    // The doubled ampersand shows as one; a single one would be taken as the mark of a keyboard
    // shortcut.
    IsParagraphOrSentence = new QCheckBox(tr("Paragraph && sentence numbers"), criterion);
    IsParagraphOrSentence->setObjectName(QStringLiteral("IsParagraphOrSentence"));
    IsParagraphOrSentence->setChecked(true);
    isWordCount = new QCheckBox(tr("Word count"), criterion);
    isWordCount->setObjectName(QStringLiteral("isWordCount"));
    isWordCount->setChecked(true);
    grid->addWidget(IsParagraphOrSentence, r, 3);
    grid->addWidget(isWordCount, r, 4);
    ++r;
    RetrieveBtn = new QPushButton(tr("&Search"), criterion);
    RetrieveBtn->setObjectName(QStringLiteral("RetrieveBtn"));
    grid->addWidget(RetrieveBtn, r, 5);
    // The empty row below the last control takes all the spare height, which keeps the controls
    // together at the top of the page.
    grid->setRowStretch(r + 1, 1);
    CRNotebook->addTab(criterion, tr("Criterion"));
}

// The Results page: the hits beside the text of the selected one, the coding strip and the status line.
QWidget* KeywordRetrievalWindow::buildResultsPage()
{
    auto* results = new QWidget(CRNotebook);
    results->setObjectName(QStringLiteral("PageResults"));
    auto* rl = new QVBoxLayout(results);
    auto* splitter = new QSplitter(Qt::Horizontal, results);
    HitGrid = new StringGrid(splitter);
    HitGrid->setObjectName(QStringLiteral("HitGrid"));
    RecMemo = new QTextEdit(splitter);
    RecMemo->setObjectName(QStringLiteral("RecMemo"));
    RecMemo->setReadOnly(true);
    // Needs RecMemo to exist, since it sets the font on it. It also gives memoFontSize_ its first
    // value, from which the font keys count.
    setMemoFontSize(9);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    rl->addWidget(splitter, 1);
    auto* strip = new QHBoxLayout;
    CodeLabel = new QLabel(tr("CODE:"), results);
    CodeList = new QComboBox(results);
    CodeList->setObjectName(QStringLiteral("CodeList"));
    CodeList->setEditable(true);
    // A new code is what is typed, not an existing code it begins.
    CodeList->setCompleter(nullptr);
    CodeList->setMinimumWidth(220);
    CodeBtn = new QPushButton(tr("Code selected hit"), results);
    CodeBtn->setObjectName(QStringLiteral("CodeBtn"));
    codeallbtn = new QPushButton(tr("Code all hits"), results);
    codeallbtn->setObjectName(QStringLiteral("codeallbtn"));
    AddCatBtn = new QPushButton(tr("Define new code"), results);
    AddCatBtn->setObjectName(QStringLiteral("AddCatBtn"));
    DelBtn = new QPushButton(tr("Delete hit from the list"), results);
    DelBtn->setObjectName(QStringLiteral("DelBtn"));
    Keep1 = new QPushButton(tr("Append table to report"), results);
    Keep1->setObjectName(QStringLiteral("Keep1"));
    ReportBtn = new QPushButton(tr("Create coded segments report"), results);
    ReportBtn->setObjectName(QStringLiteral("ReportBtn"));
    // A left click on the button makes the report, a right click opens this menu with its options.
    auto* reportMenu = new QMenu(ReportBtn);
    reportMenu->addAction(tr("Setup..."), this, [this] { SetupClick(); });
    ReportBtn->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ReportBtn, &QWidget::customContextMenuRequested, this,
        [this, reportMenu](const QPoint& p) { reportMenu->popup(ReportBtn->mapToGlobal(p)); });
    isMultiLines = new QCheckBox(tr("Multilines grid"), results);
    isMultiLines->setObjectName(QStringLiteral("isMultiLines"));
    isMultiLines->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*> { CodeLabel, CodeList, CodeBtn, codeallbtn, AddCatBtn })
        strip->addWidget(w);
    strip->addStretch(1);
    for (QWidget* w : std::initializer_list<QWidget*> { isMultiLines, DelBtn, Keep1, ReportBtn })
        strip->addWidget(w);
    rl->addLayout(strip);
    StatusBar = new QLabel(results);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    rl->addWidget(StatusBar);
    CRNotebook->addTab(results, tr("Results"));
    // Page 1 stays closed until a search brings hits; RetrieveBtnClick opens it, and prepare and
    // showNoHits close it again. The number 1 is relied on wherever the Results page is tested or
    // selected, so the order of the tabs is fixed.
    CRNotebook->setTabEnabled(1, false);
    return results;
}

// The memo's menu: the word at the cursor to the dictionaries or to keyword-in-context.
void KeywordRetrievalWindow::buildMemoMenu()
{
    RecMemo->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* memoMenu = new QMenu(RecMemo);
    memoMenu->setObjectName(QStringLiteral("PopupMenu1"));
    // The memo shows the unit and is never edited: "Cut" copies the selection as "Copy" does.
    QAction* cut = memoMenu->addAction(tr("Cut"), RecMemo, &QTextEdit::copy);
    QAction* copy = memoMenu->addAction(tr("Copy"), RecMemo, &QTextEdit::copy);
    memoMenu->addSeparator();
    // The word is read when the entry is chosen, from the memo's text cursor or selection, and not
    // when the menu is built.
    QAction* toCategorization = memoMenu->addAction(tr("To &Categorization dictionary..."), this,
        [this] { AddWordsToCategorization(this, DictionaryWordForm(memoWord(), false)); });
    QAction* toExclusion = memoMenu->addAction(tr("To &Exclusion list..."), this, [this] {
        if (form_)
            AddWordsToExclusionList(session_, form_->neighbourServices(), this, DictionaryWordForm(memoWord(), false));
    });
    memoMenu->addAction(tr("&Keyword-In-Context"), this, [this] {
        // Without a keyword-in-context port the entry does nothing. Spaces inside a phrase become
        // underscores, so "new york" is passed as "new_york"; ViewEditClick makes the opposite
        // change when it reads a matched keyword.
        if (KwicPort* kwic = kwicPort())
            kwic->showContexts(2, memoWord().trimmed().replace(u' ', u'_'), true);
    });
    connect(RecMemo, &QWidget::customContextMenuRequested, this,
        [this, memoMenu, cut, copy, toCategorization, toExclusion](const QPoint& p) {
            const bool selected = RecMemo->textCursor().hasSelection();
            cut->setEnabled(selected);
            copy->setEnabled(selected);
            // The locks are asked for each time the menu opens, so a change made meanwhile is
            // respected. Where no callback was set, a default DictionaryLocks decides.
            const DictionaryLocks locks = dictionaryLocks ? dictionaryLocks() : DictionaryLocks();
            toCategorization->setEnabled(!locks.LockInclusion);
            toExclusion->setEnabled(!locks.LockExclusion);
            memoMenu->popup(RecMemo->viewport()->mapToGlobal(p));
        });
}

// Ctrl with "+" or "-" (main or numeric keyboard) on the Results page: the memo's font 2 points larger or
// smaller, not below 6 points.
void KeywordRetrievalWindow::addMemoFontKeys(QWidget* results)
{
    // On many keyboards plus is the shifted equals key, so Ctrl with equals is listed too and
    // works without Shift. The numeric pad needs entries of its own because its keys arrive with
    // the keypad modifier.
    const struct {
        QKeyCombination keys;
        int delta;
    } fontKeys[] = {
        { Qt::ControlModifier | Qt::Key_Plus, 2 },
        { Qt::ControlModifier | Qt::Key_Equal, 2 },
        { Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Plus, 2 },
        { Qt::ControlModifier | Qt::Key_Minus, -2 },
        { Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Minus, -2 },
    };
    for (const auto& k : fontKeys) {
        auto* shortcut = new QShortcut(QKeySequence(k.keys), results);
        // Limits the keys to the Results page and the widgets in it, so they do nothing while the
        // focus is on the Criterion page.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        const int delta = k.delta;
        connect(shortcut, &QShortcut::activated, this, [this, delta] {
            if (delta > 0 || memoFontSize_ > 6)
                setMemoFontSize(memoFontSize_ + delta);
        });
    }
}

// The grid's menu: sorts, copy, delete, print, save, and the document of the hit.
void KeywordRetrievalWindow::buildGridMenu()
{
    HitGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* gridMenu = new QMenu(HitGrid);
    gridMenu->addAction(tr("Sort by Relevance"), this, [this] { SortByRelevance(true); });
    gridMenu->addAction(tr("Sort in Natural Order"), this, [this] { SortByRelevance(false); });
    gridMenu->addAction(tr("Copy Table"), this, [this] {
        // The copy is taken from hits_ and not from the grid, so it also holds the position
        // columns that fillGrid may have hidden. Rows are in the order of the last sort, without
        // the deleted ones.
        QStringList lines { hits_.headers.join(u'\t') };
        for (const QStringList& row : hits_.rows)
            lines << row.join(u'\t');
        QApplication::clipboard()->setText(lines.join(u'\n'));
    });
    gridMenu->addAction(tr("Delete hit from the list"), this, [this] { DelBtnClick(); });
    gridMenu->addSeparator();
    gridMenu->addAction(tr("Print table"), this, [this] { PrintTheGrid(tr("Keyword Retrieval hits"), HitGrid); });
    gridMenu->addAction(tr("Save table to disk"), this, [this] {
        SaveTableToDisk(session_.settings(), session_.project(), session_.progress(), true,
            tr("Keyword retrieval table"), false, *HitGrid);
    });
    ViewEditAction = gridMenu->addAction(tr("View/Edit..."), this, [this] { ViewEditClick(); });
    ViewEditAction->setObjectName(QStringLiteral("ViewEdit1"));
    connect(HitGrid, &QWidget::customContextMenuRequested, this, [this, gridMenu](const QPoint& p) {
        // The document editor edits documents kept as rich text only.
        ViewEditAction->setVisible(session_.data().Records().offers().supportsRichText);
        // The view's current row counts hits from 0 and fits hits_ directly. With no current row
        // it is -1, which the range test refuses.
        const int row = HitGrid->currentIndex().row();
        ViewEditAction->setEnabled(row >= 0 && row < hits_.rowCount());
        gridMenu->popup(HitGrid->viewport()->mapToGlobal(p));
    });
}

void KeywordRetrievalWindow::connectControls()
{
    // State is not adjusted piece by piece: a change in any of these controls runs CheckButtons,
    // which works out every dependent control afresh.
    for (QComboBox* c : { RetrieveWhat, RetrieveIf, TheBoolean })
        connect(c, &QComboBox::currentIndexChanged, this, [this] { CheckButtons(); });
    for (CheckListEdit* c : { KeywordList, KeywordList2 })
        connect(c, &CheckListEdit::checksChanged, this, [this] { CheckButtons(); });
    connect(MoreBtn, &QPushButton::clicked, this, [this] {
        IsSecond->setChecked(!IsSecond->isChecked());
        MoreBtn->setText(IsSecond->isChecked() ? tr("\u00AB Less") : tr("More \u00BB"));
        CheckButtons();
    });
    connect(RetrieveBtn, &QPushButton::clicked, this, [this] { RetrieveBtnClick(); });
    // The connection belongs to the selection model the grid has at this moment. Giving the grid
    // another model later would create a new selection model, and the memo would stop following
    // the current row.
    connect(
        HitGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
            showRow(current.row());
            CheckButtons();
        });
    connect(HitGrid, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        // Ctrl+click on a web address opens it with the desktop's handler.
        if (!(QApplication::keyboardModifiers() & Qt::ControlModifier))
            return;
        const QUrl url = webAddress(HitGrid->cell(i.column(), i.row()));
        if (url.isValid())
            QDesktopServices::openUrl(url);
    });
    connect(CodeList, &QComboBox::currentTextChanged, this, [this] { CheckButtons(); });
    connect(CodeList, &QComboBox::activated, this, [this](int index) {
        // A category stands for its first code; without codes it is refused.
        const int entry = CodeList->itemData(index).toInt();
        if (entry >= 0 && entry < codebook_.count() && !codebook_.at(entry).isCode) {
            const QList<int> children = codebook_.children(entry);
            int code = -1;
            for (int c : children)
                if (codebook_.at(c).isCode) {
                    code = c;
                    break;
                }
            if (code < 0) {
                ShowProgramMessage(tr("No code!"));
                CodeList->setEditText(QString());
            } else {
                CodeList->setEditText(codebook_.at(code).name);
            }
        }
        CheckButtons();
    });
    connect(CodeBtn, &QPushButton::clicked, this, [this] { CodeBtnClick(); });
    connect(codeallbtn, &QPushButton::clicked, this, [this] { codeallbtnClick(); });
    connect(AddCatBtn, &QPushButton::clicked, this, [this] { AddCatBtnClick(); });
    connect(DelBtn, &QPushButton::clicked, this, [this] { DelBtnClick(); });
    connect(Keep1, &QPushButton::clicked, this, [this] { KeepClick(); });
    connect(ReportBtn, &QPushButton::clicked, this, [this] { ReportBtnClick(); });
    // The columns are fitted once for each search, when the page comes to the front, because the
    // fit depends on the width of the grid's viewport. fitPending_ keeps later visits from undoing
    // widths the user has set.
    connect(CRNotebook, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 1 && fitPending_)
            FitResultColumns();
    });
    // Turning the wrap off brings the rows back to 19 pixels, the same height FitResultColumns
    // uses as its least. Without this, rows measured for wrapped text would stay tall.
    connect(isMultiLines, &QCheckBox::toggled, this, [this](bool on) {
        HitGrid->setWordWrap(on);
        if (!on)
            HitGrid->setDefaultRowHeight(19);
    });
}

// Builds the controls of one condition row, with the row number in the object names. Only row 2
// gets a joint; for row 1 the join pointer is left untouched, and the page builder and condition()
// test it for null.
void KeywordRetrievalWindow::buildFilterRow(FilterRowControls& row, int number, QWidget* parent)
{
    const QString n = QString::number(number);
    if (number == 2) {
        row.join = new QComboBox(parent);
        row.join->setObjectName(QStringLiteral("Bool2"));
        row.join->addItems({ "AND", "OR" }); // untranslated: the filter language's joints, written into the filter
    }
    row.variable = new QComboBox(parent);
    row.variable->setObjectName(QStringLiteral("Var") + n);
    row.op = new QComboBox(parent);
    row.op->setObjectName(QStringLiteral("Operator") + n);
    row.criteria = new QLineEdit(parent);
    row.criteria->setObjectName(QStringLiteral("Criteria") + n);
    row.date = new QDateEdit(parent);
    row.date->setObjectName(QStringLiteral("Date") + n);
    row.date->setCalendarPopup(true);
    row.date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    row.values = new CheckListEdit(parent);
    row.values->setObjectName(QStringLiteral("ValueList") + n);
    row.date->hide();
    row.values->hide();
    // The activated signal comes from a choice by the user, not from setCurrentIndex. Code that
    // selects a variable itself, as prepare and applyPreset do, must therefore call
    // variableChanged.
    connect(row.variable, &QComboBox::activated, this, [this, &row] {
        variableChanged(row);
        CheckButtons();
    });
    connect(row.op, &QComboBox::currentIndexChanged, this, [this] { CheckButtons(); });
    connect(row.criteria, &QLineEdit::textChanged, this, [this] { CheckButtons(); });
    connect(row.values, &CheckListEdit::checksChanged, this, [this, &row] {
        const QString text = row.values->checkListText();
        // The list's text has one enclosing character at each end, and these are cut off: from a
        // text of 10 characters the 8 in the middle remain. Setting the criterion makes the
        // condition complete for the tests in CheckButtons.
        row.criteria->setText(text.mid(1, text.size() - 2));
        CheckButtons();
    });
    connect(row.date, &QDateEdit::dateChanged, this, [this, &row](const QDate& d) {
        // The date goes into the hidden text criterion as an expression: 5 March 2024 becomes
        // STOD('20240305').
        const QString literal
            = QStringLiteral("STOD('") + d.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("')");
        row.criteria->setText(literal); // untranslated: a date literal of the filter language
        // A date set in the editor takes the place of a period handed over by an opener, so the
        // stored period expression is dropped.
        row.variable->setProperty("presetPeriod", QString());
        CheckButtons();
    });
}

// Rebuilds a row for the variable now selected. The old values, codes, criterion and period are
// cleared first, so nothing entered for the previous variable can end up in a condition on the new
// one.
void KeywordRetrievalWindow::variableChanged(FilterRowControls& row)
{
    try {
        row.values->setItems({});
        row.codes.clear();
        row.criteria->clear();
        row.variable->setProperty("presetPeriod", QString());
        const QString v = row.variable->currentText();
        row.op->clear();
        // With no variable the comparison box is left empty and disabled. The early return also
        // leaves the row without values, so ShowCriteria hides all three editors.
        if (v.isEmpty() || v == kNone) {
            row.op->setEnabled(false);
            return;
        }
        row.op->setEnabled(true);
        const int type = session_.data().fields().GetFieldTypeByName(v);
        using namespace FilterOp;
        const QStringList comparisons
            = { Equals, NotEquals, Greater, Lower, GreaterOrEqual, LowerOrEqual, IsEmpty, IsNotEmpty };
        // The order of the tests decides. Value labels are looked at only after types 1, 5 and 9
        // to 11, so a labelled variable of type 1 still gets the "contains" comparisons and no
        // list of values.
        if (type == 1)
            addOperators(*row.op, { Contains, NotContains, IsEmpty, IsNotEmpty });
        else if (type == 5)
            addOperators(*row.op, { IsTrue, IsFalse });
        else if (type >= 9 && type <= 11)
            addOperators(*row.op, comparisons);
        else if (HasValueLabels(session_.data().variables(), v)) {
            addOperators(*row.op, { Equals, NotEquals, IsEmpty, IsNotEmpty });
            QStringList lines;
            GetValueLabelList(session_.data().variables(), v, lines, false);
            QStringList labels;
            // Each line is a code, a tab and a label: "1", tab, "Male" gives the label "Male" and
            // the code "1". The two lists must stay the same length and order, because condition()
            // finds the code by the label's position.
            for (const QString& line : lines) {
                labels << line.section(u'\t', 1);
                row.codes << line.section(u'\t', 0, 0);
            }
            row.values->setItems(labels);
        } else
            addOperators(*row.op, comparisons);
        // Leaves the choice open on purpose: until a comparison is picked the operator key is
        // empty. applyPreset selects the first one itself.
        row.op->setCurrentIndex(-1);
    } catch (const std::exception&) {
        // A variable that cannot be read offers no comparisons: no criterion can be set on it.
    }
}

// Chooses the editor each row shows: the date editor for types 9 to 11, else the value list if it
// has items, else the text field. True/false variables and the two "empty" comparisons need no
// operand and show none.
void KeywordRetrievalWindow::ShowCriteria()
{
    for (FilterRowControls* row : { &Row1, &Row2 }) {
        const QString v = row->variable->currentText();
        // The test for "empty" in the key covers both "is empty" and "is not empty". It works on
        // the English key, so translation does not affect it.
        const bool none = v.isEmpty() || v == kNone || operatorKey(*row->op).contains(QLatin1String("empty"));
        int type = 0;
        try {
            if (!none)
                type = session_.data().fields().GetFieldTypeByName(v);
        } catch (const std::exception&) {
            // A variable that cannot be read is taken as text.
        }
        const bool date = !none && type >= 9 && type <= 11;
        const bool values = !none && !date && row->values->itemCount() > 0;
        const bool logical = type == 5;
        row->date->setVisible(date);
        row->values->setVisible(values);
        row->criteria->setVisible(!none && !date && !values && !logical);
        // A true/false variable has no editor, so its comparison also serves as the criterion
        // text. Changing the text calls CheckButtons and through it this method again; the second
        // pass sets the same text, which sends no signal, and so the chain ends.
        if (logical && !operatorKey(*row->op).isEmpty())
            row->criteria->setText(operatorKey(*row->op));
    }
}

// Takes a snapshot of the row's controls as plain data, so that the filter can be built and
// checked without the widgets.
RetrievalCondition KeywordRetrievalWindow::condition(const FilterRowControls& row, bool first) const
{
    RetrievalCondition c;
    c.variable = row.variable->currentText();
    c.op = operatorKey(*row.op);
    c.criterion = row.criteria->text();
    c.join = row.join ? row.join->currentText() : QString();
    // isHidden tells whether this editor itself was hidden. isVisible would also be false whenever
    // the window or its page is not on screen, and conditions read at such a time would lose their
    // date.
    c.dateShown = !row.date->isHidden();
    c.date = row.date->date();
    // Only the first row can carry a period from an opener, since applyPreset stores one only when
    // it is told to fill in the criterion, and for row 2 it is not.
    if (first)
        c.presetPeriod = row.variable->property("presetPeriod").toString();
    c.valueListShown = !row.values->isHidden();
    // The condition gets the codes stored in the data, not the labels the user ticked.
    for (int i = 0; i < row.values->itemCount(); ++i)
        if (row.values->isItemChecked(i))
            c.checkedCodes << row.codes.value(i);
    return c;
}

QString KeywordRetrievalWindow::GetKWFilterString()
{
    // Every search starts from the filter noted when the window was shown, not from the previous search's.
    const QString base = notedFilterOn_ ? notedFilter_ : QString();
    // Joins the base with both rows, in the filter language the open records offer. A filter that
    // was noted but switched off counts as no filter, so the conditions then stand alone.
    return CombinedRetrievalFilter(
        base, condition(Row1, true), condition(Row2, false), session_.data().Records().offers().filterLanguage);
}

// The one place that derives the state of the controls from the choices made. It may be called at
// any time and as often as needed, and it runs again while its own changes send signals, so each
// step must give the same result when repeated.
void KeywordRetrievalWindow::CheckButtons()
{
    const bool keywordMode = RetrieveIf->currentIndex() != 1;
    const int row = HitGrid->currentIndex().row();
    // The range test must come before the cell is read: the current row is -1 for an empty grid
    // and can lie past the end after deletions.
    const bool hasText = row >= 0 && row < hits_.rowCount() && !hits_.cell(hits_.colText, row).isEmpty();
    CodeBtn->setEnabled(hasText && !CodeList->currentText().trimmed().isEmpty() && codingPossible());
    codeallbtn->setEnabled(CodeBtn->isEnabled());
    DelBtn->setEnabled(hasText);
    for (QWidget* w : std::initializer_list<QWidget*> { SpinNbCat, KeywordList, MoreBtn })
        w->setVisible(keywordMode);
    // A second set makes no sense once the first is switched off. Without this step a set opened
    // earlier would stay in force with no button left to close it.
    if (IsSecond->isChecked() && MoreBtn->isHidden())
        IsSecond->setChecked(false);
    const int checked = int(KeywordList->checkedItems().size());
    // A unit cannot hold more of the keywords than are ticked. 3 ticked give a maximum of 3, 12
    // give 9, and none gives 1. The spin box lowers its value by itself when the maximum falls
    // below it.
    SpinNbCat->setMaximum(qBound(1, checked, 9));
    bool enabled = !keywordMode || checked > 0;
    for (QWidget* w : std::initializer_list<QWidget*> { TheBoolean, SpinNbCat2, KeywordList2 })
        w->setVisible(IsSecond->isChecked());
    if (IsSecond->isChecked()) {
        const int checked2 = int(KeywordList2->checkedItems().size());
        SpinNbCat2->setMaximum(qBound(1, checked2, 9));
        enabled = enabled && checked2 > 0;
    }
    RetrieveBtn->setEnabled(enabled);
    // The second row opens once the first is complete. The date editor always shows some date, so
    // for a date variable a chosen comparison is enough, even if the user has not touched the
    // date.
    const bool row1
        = ConditionIsComplete(condition(Row1, true)) || (!Row1.date->isHidden() && !operatorKey(*Row1.op).isEmpty());
    for (QWidget* w :
        std::initializer_list<QWidget*> { Row2.join, Row2.variable, Row2.op, Row2.criteria, Row2.date, Row2.values })
        w->setEnabled(row1);
    ShowCriteria();
    const bool coding = codingPossible();
    // Where coding is not possible the whole strip disappears instead of being greyed out. CodeBtn
    // and codeallbtn were already disabled above by the same test.
    for (QWidget* w : std::initializer_list<QWidget*> { CodeLabel, CodeList, CodeBtn, codeallbtn, AddCatBtn })
        w->setVisible(coding);
    CodeList->setEnabled(coding && !codebook_.isEmpty());
}

bool KeywordRetrievalWindow::codingPossible() const
{
    DataModule& dm = session_.data();
    // An empty list of text variables must be refused here, because the loop below would find
    // nothing to object to and allow coding. In the loop, one variable of another type is enough
    // to rule coding out for all of them.
    if (!dm.Records().offers().supportsRichText || session_.project().TextVariables.isEmpty())
        return false;
    try {
        for (const QString& v : session_.project().TextVariables)
            if (dm.fields().GetFieldTypeByName(v) != 15)
                return false;
    } catch (const std::exception&) {
        // A variable that cannot be read is not taken for a document variable: coding is not offered.
        return false;
    }
    return true;
}

// Refills both keyword lists from the items included in the last analysis outcome, so one must
// exist. The ticks are read beforehand and set again by name; a keyword that is no longer included
// loses its tick silently.
void KeywordRetrievalWindow::GetCodes()
{
    const QString previous1 = KeywordList->checkListText();
    const QString previous2 = KeywordList2->checkListText();
    QStringList items;
    const FastStringList& included = *session_.lastOutcome().included;
    for (int i = 0; i < included.count(); ++i)
        items << included.at(i);
    KeywordList->setItems(items);
    KeywordList2->setItems(items);
    auto recheck = [](CheckListEdit* list, const QString& text) {
        // The enclosing characters are cut off, semicolons become commas, and a comma is put at
        // both ends. "CAT;DOG" becomes ",CAT,DOG,", so the item CAT is found as ",CAT," while
        // CATTLE does not match.
        const QString inner = u',' + text.mid(1, text.size() - 2).replace(u';', u',') + u',';
        for (int i = 0; i < list->itemCount(); ++i)
            if (inner.contains(u',' + list->items()[i] + u','))
                list->setItemChecked(i, true);
    };
    recheck(KeywordList, previous1);
    recheck(KeywordList2, previous2);
}

// Loads the codebook, passes its coder on to coder_ so that codings carry that user, and rebuilds
// the drop-down from the new entries.
void KeywordRetrievalWindow::LoadCode(const QString& fileName)
{
    codebook_.loadFile(fileName);
    coder_.user = codebook_.coder();
    refreshCodeList();
}

void KeywordRetrievalWindow::refreshCodeList()
{
    // Clearing an editable box also clears what was typed in it, so the text is kept and put back
    // after the refill.
    const QString text = CodeList->currentText();
    CodeList->clear();
    for (int i = 0; i < codebook_.count(); ++i) {
        const CodebookEntry& e = codebook_.at(i);
        // Two spaces for each level show the tree in a flat list. The codebook index goes along as
        // data, since the indented text would not serve to find the entry again.
        CodeList->addItem(QString(e.level * 2, u' ') + e.name, i);
        if (e.isCode) {
            // The lowest byte of the colour is red, then green, then blue: 0xFF8040 gives red 64,
            // green 128 and blue 255.
            CodeList->setItemData(CodeList->count() - 1,
                QColor(e.colour & 0xFF, (e.colour >> 8) & 0xFF, (e.colour >> 16) & 0xFF), Qt::DecorationRole);
            CodeList->setItemData(CodeList->count() - 1, e.description, Qt::ToolTipRole);
        }
    }
    CodeList->setEditText(text);
}

// Turns the text of the box into a plain code name. The indentation of a chosen item is trimmed,
// and of a path the part after the last backslash is used: "Animals\Dog" gives "Dog". Without a
// backslash the search gives -1, and the whole text is kept.
QString KeywordRetrievalWindow::currentCode() const
{
    QString text = CodeList->currentText().trimmed();
    return text.mid(text.lastIndexOf(u'\\') + 1).trimmed();
}

void KeywordRetrievalWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The filter must be noted before prepare, which may run a search at once. That search builds
    // on the noted filter, and done() later restores it.
    notedFilter_ = session_.project().FilterExpression;
    notedFilterOn_ = CaseFilterIsActive(session_.project());
    prepare();
}

void KeywordRetrievalWindow::prepare()
{
    if (codingPossible())
        LoadCode(session_.project().ProjectOptionsFile);
    CRNotebook->setTabEnabled(1, false);
    // The lists and rows are refilled only while a preset waits. At other showings the user's
    // earlier choices stay as they were.
    if (presetPending) {
        // Ticking keywords in GetCodes runs CheckButtons, which can lower the maximum and with it
        // the value. The number is saved here and put back after the maximum has been set for the
        // final ticks.
        const int spin = SpinNbCat->value();
        Keep1->setVisible(session_.data().Reports().isSupplementOpen());
        GetCodes();
        const QStringList variables = projectVariablesForLists(session_.data());
        const QString varText = VarList->checkListText();
        VarList->setItems(variables);
        for (int i = 0; i < variables.size(); ++i)
            if (varText.contains(variables[i]) || session_.project().IndependentVariables.contains(variables[i]))
                VarList->setItemChecked(i, true);
        for (FilterRowControls* row : { &Row1, &Row2 }) {
            row->variable->clear();
            row->variable->addItem(kNone);
            row->variable->addItems(variables);
            row->variable->setCurrentIndex(0);
            variableChanged(*row);
        }
        Row2.join->setCurrentIndex(0);
        // A preset is a variable and a value with a tab between them, and it can hold a second
        // pair: "Gender", "Female", "Region", "North" fills row 1 with the first pair and row 2
        // with the second. A preset2 of its own goes before the second pair.
        const QStringList p1 = preset1.split(u'\t');
        if (!preset1.isEmpty())
            applyPreset(Row1, p1.value(0), p1.value(1), true);
        QString second = preset2;
        if (second.isEmpty() && p1.size() > 2)
            second = p1.value(2) + u'\t' + p1.value(3);
        if (!second.isEmpty())
            applyPreset(Row2, second.section(u'\t', 0, 0), second.section(u'\t', 1), false);
        SpinNbCat->setMaximum(qBound(1, int(KeywordList->checkedItems().size()), 9));
        SpinNbCat->setValue(spin);
        presetPending = false;
        // Both flags are cleared before the search, so a later showing does not repeat it. The
        // search runs inside the show event, which RetrieveCodes relies on for caller 4.
        if (searchOnActivation) {
            searchOnActivation = false;
            RetrieveBtnClick();
            if (openerMode == 3)
                SortByRelevance(true);
        }
    }
    CheckButtons();
}

void KeywordRetrievalWindow::applyPreset(
    FilterRowControls& row, const QString& variable, const QString& value, bool criterionToo)
{
    // MatchFixedString compares whole names without regard to case. A variable that is not in the
    // list leaves the row as it was.
    const int index = row.variable->findText(variable, Qt::MatchFixedString);
    if (index < 0)
        return;
    row.variable->setCurrentIndex(index);
    variableChanged(row);
    // The first comparison is "equals" for most kinds, "contains" for type 1 and "is true" for
    // type 5, following the order in which variableChanged adds them.
    if (row.op->count() > 0)
        row.op->setCurrentIndex(0);
    // The tests below ask which editor is hidden, so the choice of editor must be settled first.
    ShowCriteria();
    if (criterionToo && !row.criteria->isHidden())
        row.criteria->setText(value);
    if (criterionToo && !row.date->isHidden()) {
        const DatePeriodState& periods = session_.project().DatePeriods;
        row.variable->setProperty("presetPeriod",
            PeriodFilterExpression(value, variable, periods.PeriodKind, periods.PeriodIsDateTime,
                session_.data().dateSettings().TableDates));
        const QDateTime d = QDateTime::fromString(value, Qt::ISODate);
        if (d.isValid())
            row.date->setDate(d.date());
    }
    // With a semicolon at both ends, the value "North;South" ticks the labels North and South,
    // while a label "Nor" is not taken for a part of either.
    const QString listed = u';' + value + u';';
    for (int i = 0; i < row.values->itemCount(); ++i) {
        const QString label = row.values->items()[i];
        if (label == value || listed.contains(u';' + label + u';'))
            row.values->setItemChecked(i, true);
    }
}

// Runs one search: gathers the request, lets the retriever fill hits_, then brings the grid,
// status line and pages up to date. An exception or an unusable filter ends in showNoHits, so no
// failed search leaves old rows behind.
void KeywordRetrievalWindow::RetrieveBtnClick()
{
    RetrievalRequest r;
    // An index of -1, when nothing is selected, is read as the first unit, documents.
    r.unit = HitUnit(qMax(0, RetrieveWhat->currentIndex()));
    r.noKeyword = RetrieveIf->currentIndex() == 1;
    r.keywords = KeywordList->checkedItems();
    r.n = SpinNbCat->value();
    r.second = IsSecond->isChecked();
    r.boolean = QLatin1String(kBooleans[std::clamp(TheBoolean->currentIndex(), 0, 2)]);
    r.keywords2 = KeywordList2->checkedItems();
    r.n2 = SpinNbCat2->value();
    r.filter = GetKWFilterString();
    r.extraVariables = VarList->checkedItems();
    r.positionNumbers = IsParagraphOrSentence->isChecked();
    r.wordCount = isWordCount->isChecked();
    r.datesAsNumbers = openerMode == 4;
    r.reading = session_.caseReading();
    // Kept in a member because showRow needs the expressions each time another hit is shown. A
    // search for units without keywords has nothing to mark.
    highlights_ = r.noKeyword ? QStringList() : KeywordRetriever::highlightExpressions(r);
    StatusBar->clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ProgramReporter reporter(session_.progress());
    // A Stop pressed for earlier work must not end this search at its first look at the flag.
    session_.progress().StopRequested = false;
    KeywordRetriever retriever(session_.data(), session_.project(), reporter);
    // The return value tells the retriever whether to stop. The flag is read after ShowProgress,
    // so a Stop pressed up to that moment counts at this step.
    retriever.progress = [this](int percent, int) {
        ShowProgress(tr("Retrieving"), true, percent);
        return session_.progress().StopRequested;
    };
    try {
        outcome_ = retriever.run(r, hits_);
    } catch (const std::exception& e) {
        // The wait cursor is taken back before the message, which would otherwise come up under
        // it. Every way out of the search must restore it once, since override cursors are
        // stacked.
        QApplication::restoreOverrideCursor();
        ShowProgress(QString(), false, 0);
        ShowErrorMessage(QString::fromUtf8(e.what()));
        showNoHits();
        return;
    }
    QApplication::restoreOverrideCursor();
    ShowProgress(QString(), false, 0);
    if (outcome_.badFilter) {
        ShowErrorMessage(tr("The variable conditions give a filter the project cannot use: %1").arg(r.filter));
        showNoHits();
        return;
    }
    if (outcome_.limited)
        ShowProgramMessage(tr("Results limited to the first 300,000 hits!"));
    // The grid is filled and the fit marked as pending before the page is turned, because turning
    // the page is what triggers the fit.
    fillGrid();
    fitPending_ = true;
    StatusBar->setText(QStringLiteral("\u00A0\u00A0%1 %2 (%3s)")
                           .arg(hits_.rowCount())
                           .arg(RetrieveWhat->currentText())
                           .arg(QLocale().toString(outcome_.seconds, 'f', 1))
        + (outcome_.stopped ? QStringLiteral(" - ") + tr("stopped") : QString()));
    CRNotebook->setTabEnabled(1, hits_.rowCount() > 0);
    if (hits_.rowCount() > 0) {
        // Turning to the Results page fits the columns; a search made from that page fits them here.
        CRNotebook->setCurrentIndex(1);
        if (fitPending_)
            FitResultColumns();
    } else {
        ShowProgramMessage(tr("No hit!"));
    }
    CheckButtons();
}

void KeywordRetrievalWindow::showNoHits()
{
    // A search that failed leaves no hits: the rows of the one before would be taken for its results
    // (and appended to the report or coded).
    hits_.rows.clear();
    // The headers are kept, so the grid shrinks to its header row.
    fillGrid();
    StatusBar->clear();
    CRNotebook->setTabEnabled(1, false);
    CheckButtons();
}

// Copies all of hits_ into the grid and is called after each change to its rows or their order.
// Changing the grid alone would make the row handlers act on other hits than the ones on screen.
void KeywordRetrievalWindow::fillGrid()
{
    HitGrid->beginUpdate();
    HitGrid->setColCount(int(hits_.headers.size()));
    // The grid's own cell calls count the header as row 0, so hit r stands in grid row r + 1. The
    // selection model counts without the header.
    HitGrid->setRowCount(hits_.rowCount() + 1);
    HitGrid->setFixedRows(1);
    HitGrid->setFixedCols(1);
    for (int c = 0; c < hits_.headers.size(); ++c) {
        HitGrid->setCell(c, 0, hits_.headers[c]);
        // Column 1 keeps its alignment because it is the wide one: FitResultColumns gives it the
        // remaining width and wraps its text.
        if (c != 1)
            HitGrid->setColAlignment(c, Qt::AlignCenter);
    }
    for (int r = 0; r < hits_.rowCount(); ++r)
        for (int c = 0; c < hits_.headers.size(); ++c) {
            // Each hit must have as many cells as there are headers, since the columns are counted
            // from the headers.
            HitGrid->setCell(c, r + 1, hits_.rows[r][c]);
            // Cells that begin with "http" are coloured like links, as a hint that they respond to
            // Ctrl+click.
            if (hits_.rows[r][c].startsWith(QLatin1String("http"), Qt::CaseInsensitive))
                HitGrid->setCellColors(c, r + 1, QColor(), Qt::blue);
        }
    HitGrid->endUpdate();
    // The paragraph column of sentence hits stays for coding, hidden without position numbers.
    for (int c = 0; c < hits_.headers.size(); ++c)
        HitGrid->setColumnHidden(c, !hits_.positionsShown && (c == hits_.colParagraph || c == hits_.colSentence));
    HitGrid->setWordWrap(isMultiLines->isChecked());
}

void KeywordRetrievalWindow::FitResultColumns()
{
    fitPending_ = false;
    // The mapping opener harvests the hits without showing them.
    if (openerMode == 4)
        return;
    const int columns = int(hits_.headers.size());
    HitGrid->autoSizeColumns(8);
    int others = 0;
    for (int c = 0; c < columns; ++c) {
        // Automatic sizing can make a column as wide as its longest text. Column 2 is held to 100
        // pixels and later ones to 200, which leaves room for column 1.
        if (c >= 2)
            HitGrid->setColWidth(c, qMin(HitGrid->colWidth(c), c == 2 ? 100 : 200));
        if (c != 1 && !HitGrid->isColumnHidden(c))
            others += HitGrid->colWidth(c);
    }
    const int least = hits_.unit == HitUnit::Documents ? 120 : 300;
    // Column 1 gets what the visible others leave. With a viewport of 900 and 380 for the others
    // it is 900 - 380 - 20 = 500; with a viewport of 500 only 100 would remain, so the minimum of
    // 300 applies, or 120 for documents.
    HitGrid->setColWidth(1, qMax(least, HitGrid->viewport()->width() - others - 20));
    if (!isMultiLines->isChecked())
        return;
    // Rows as high as their text in column 1 needs, at most 400 pixels; the first rows only on very long
    // lists, where measuring every row would keep the user waiting.
    const QFontMetrics metrics(HitGrid->font());
    const int width = qMax(20, HitGrid->colWidth(1) - 8);
    const int rows = qMin(hits_.rowCount(), 5000);
    // No line holds more than the column's width of the narrowest letters: a text longer than the
    // highest row holds of them takes the highest row without being laid out (whole documents took
    // seconds each).
    int narrowest = metrics.horizontalAdvance(QLatin1Char(' '));
    for (const QChar c : QStringLiteral("il.,'|!:;"))
        narrowest = qMin(narrowest, metrics.horizontalAdvance(c));
    // With a line spacing of 16, a width of 492 and a narrowest letter of 3 pixels, this is (25 +
    // 1) lines of (164 + 1) letters, or 4290 characters. Longer text cannot fit in 400 pixels. The
    // qMax calls keep odd fonts from causing a division by zero.
    const qsizetype mostCharacters
        = qsizetype(400 / qMax(1, metrics.lineSpacing()) + 1) * (width / qMax(1, narrowest) + 1);
    for (int r = 0; r < rows; ++r) {
        QString text = hits_.cell(1, r);
        // The markers around keywords are removed first, so that they do not count as text in the
        // measurement.
        text.remove(QStringLiteral("<B>"));
        text.remove(QStringLiteral("</B>"));
        if (text.size() > mostCharacters) {
            HitGrid->setRowHeight(r + 1, 400);
            continue;
        }
        // The 6 pixels are added before the limits apply: text 10 pixels high gives 16 and is
        // raised to 19, and anything above 400 is cut to 400.
        const int height = metrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text).height() + 6;
        HitGrid->setRowHeight(r + 1, qBound(19, height, 400));
    }
}

// Puts the text of one hit in the memo and marks its keywords. A row out of range, such as the -1
// of an empty grid, just leaves the memo empty. The report also uses this method to get each hit's
// text and marks.
void KeywordRetrievalWindow::showRow(int row)
{
    RecMemo->clear();
    if (row < 0 || row >= hits_.rowCount())
        return;
    QString text;
    if (hits_.unit == HitUnit::Documents) {
        try {
            // For document hits the text is read again from the case whose number is in column 0.
            // This moves the data module's current case, which callers must allow for.
            session_.data().DataGoTo(hits_.cell(0, row).toInt());
            text = GetFieldPlainText(session_.data(), hits_.cell(hits_.colVariable, row), session_.caseReading());
            // Drops characters with codes below 10, tabs included, and keeps line feeds, whose
            // code is 10. It happens before the spans are computed, so their positions fit the
            // text shown.
            text.removeIf([](QChar c) { return c.unicode() < 10; });
        } catch (const std::exception&) {
            // The text stays empty for a case that cannot be read.
        }
    } else {
        text = hits_.cell(hits_.colText, row);
        text.remove(QStringLiteral("<B>"));
        text.remove(QStringLiteral("</B>"));
    }
    RecMemo->setPlainText(text);
    // The keywords highlighted: the words the checked items stand for, not every text that holds them.
    QList<QTextEdit::ExtraSelection> marks;
    for (const KeywordRetriever::Span& span :
        KeywordRetriever::highlightSpans(text, highlights_, session_.options().WordCharacters)) {
        QTextEdit::ExtraSelection s;
        s.cursor = QTextCursor(RecMemo->document());
        // The first call sets both ends of the cursor, the second moves one end and keeps the
        // anchor, which selects the span.
        s.cursor.setPosition(int(span.start));
        s.cursor.setPosition(int(span.start + span.length), QTextCursor::KeepAnchor);
        s.format.setBackground(Qt::yellow);
        marks << s;
    }
    // Extra selections only colour the view and leave the document's text and the user's selection
    // alone. ReportBtnClick reads them back to carry the marks into the report.
    RecMemo->setExtraSelections(marks);
}

// Gives the text the memo's menu works on. A selection of a single character counts as none, and
// the word at the cursor is taken instead, cut to 100 characters.
QString KeywordRetrievalWindow::memoWord() const
{
    QTextCursor c = RecMemo->textCursor();
    if (c.hasSelection() && c.selectedText().size() > 1) {
        // The selection widened to whole words, at most 200 characters.
        const int end = c.selectionEnd();
        // A second cursor does the widening, so the selection on screen does not change. With
        // "eywor" selected in "keyword search", the start moves back and the end forward, and the
        // result is "keyword".
        QTextCursor w(RecMemo->document());
        w.setPosition(c.selectionStart());
        w.movePosition(QTextCursor::StartOfWord);
        w.setPosition(end, QTextCursor::KeepAnchor);
        w.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
        return w.selectedText().left(200);
    }
    c.select(QTextCursor::WordUnderCursor);
    return c.selectedText().left(100);
}

void KeywordRetrievalWindow::SortByRelevance(bool relevance)
{
    // The hits themselves are sorted, not the grid's rows, so that a row number still means the
    // same hit in both.
    SortHits(hits_, relevance);
    fillGrid();
}

void KeywordRetrievalWindow::DelBtnClick()
{
    QList<int> rows;
    for (const QModelIndex& i : HitGrid->selectionModel()->selectedRows())
        if (i.row() >= 0)
            rows << i.row();
    // selectedRows lists rows that are selected across their full width. With fewer than two of
    // these, the row of the current cell is meant, so a click in one cell is enough to delete its
    // hit.
    if (rows.size() < 2) {
        rows.clear();
        const int current = HitGrid->currentIndex().row();
        if (current >= 0)
            rows << current;
    }
    // Rows are removed from the bottom up, because each removal shifts the rows below it. With
    // rows 2 and 5, removing 2 first would turn 5 into 4, and the wrong hit would go.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int r : rows)
        if (r < hits_.rowCount())
            hits_.rows.removeAt(r);
    fillGrid();
    CheckButtons();
}

void KeywordRetrievalWindow::setMemoFontSize(int points)
{
    memoFontSize_ = points;
    QFont f = RecMemo->font();
    f.setPointSize(points);
    RecMemo->setFont(f);
}

void KeywordRetrievalWindow::ViewEditClick()
{
    const int row = HitGrid->currentIndex().row();
    // The menu already hides or disables the entry in these cases; the test is repeated because
    // the method relies on a valid row.
    if (row < 0 || row >= hits_.rowCount() || !session_.data().Records().offers().supportsRichText)
        return;
    bool ok = false;
    const int caseNumber = hits_.cell(0, row).toInt(&ok);
    if (!ok)
        return;
    try {
        // The editor is not told the case number, so the data module must stand on the right case
        // before it opens.
        session_.data().DataGoTo(caseNumber);
    } catch (const std::exception&) {
        ShowErrorMessage(tr("Case #%1 not found!").arg(caseNumber));
        return;
    }
    // The editor opens at the row's first keyword, in the row's paragraph or sentence when the keyword
    // is a word of it (a category name is not).
    QString word;
    if (hits_.colMatching >= 0) {
        // Several matches are separated by "; " and the first is used: "new_york*; boston" gives
        // "new_york*" and then "new york", the form in which it can be found in the text.
        word = hits_.cell(hits_.colMatching, row).section(QStringLiteral("; "), 0, 0);
        word.replace(u'_', u' ');
        word.remove(u'*');
        word = word.trimmed();
    }
    QString context;
    if (hits_.unit != HitUnit::Documents && !word.isEmpty()) {
        QString text = hits_.cell(hits_.colText, row);
        text.remove(QStringLiteral("<B>"));
        text.remove(QStringLiteral("</B>"));
        // The context starts at the keyword and runs for up to 100 characters, which lets the
        // editor tell this place from others with the same word. If the word is not in the text
        // the context stays empty.
        const qsizetype at = text.indexOf(word, 0, Qt::CaseInsensitive);
        if (at >= 0)
            context = text.mid(at, 100);
    }
    const QString variable = hits_.colVariable >= 0 ? hits_.cell(hits_.colVariable, row) : QString();
    openEditor(this, word, context, variable);
}

// The grid is passed on as it stands, so deleted hits are left out and the current order is kept.
// An error from the report store is shown and the window stays usable.
void KeywordRetrievalWindow::KeepClick()
{
    try {
        session_.data().Reports().AddGridPage(tr("Keyword retrieval"), QString(), false, *HitGrid);
    } catch (const std::exception& e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
}

void KeywordRetrievalWindow::CodeBtnClick()
{
    const int row = HitGrid->currentIndex().row();
    if (row < 0 || row >= hits_.rowCount())
        return;
    ProgramReporter tagging(session_.progress());
    if (!CheckMarrowbyForTags(session_.program().ProgramFolder, tagging))
        return;
    // The coder is reset before its fields are set, so that nothing from the previous command,
    // such as the count of failures, carries over into this one.
    coder_.reset();
    coder_.code = currentCode();
    coder_.date = QDate::currentDate();
    coder_.largestDocument = ReadLimitsFromSettings(session_.settings()).editorBytes;
    try {
        coder_.codeRow(session_.data(), hits_, row);
    } catch (const std::exception& e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
    // The grid holds copies, so after coding the paragraph number is taken again from hits_. One
    // cell is enough here, and refilling the whole grid is avoided; the + 1 steps over the header.
    if (hits_.colParagraph >= 0)
        HitGrid->setCell(hits_.colParagraph, row + 1, hits_.cell(hits_.colParagraph, row));
}

void KeywordRetrievalWindow::codeallbtnClick()
{
    // The question about the sibling program comes once for the command, not once per hit.
    ProgramReporter tagging(session_.progress());
    if (!CheckMarrowbyForTags(session_.program().ProgramFolder, tagging))
        return;
    if (!AskYesNo(tr("Are you sure you want to code all %1 hits?").arg(hits_.rowCount())))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // One reset serves the whole command, so the failures of all hits add up to the number
    // reported at the end.
    coder_.reset();
    coder_.code = currentCode();
    coder_.date = QDate::currentDate();
    coder_.largestDocument = ReadLimitsFromSettings(session_.settings()).editorBytes;
    QElapsedTimer shown;
    shown.start();
    // The try block surrounds the whole loop. An exception ends the command at that hit and the
    // rest are not attempted, while hits the coder merely counts as failures do not stop it.
    try {
        for (int r = 0; r < hits_.rowCount(); ++r) {
            // Progress is drawn at most about five times a second, so that drawing does not slow
            // the coding of long lists.
            if (shown.elapsed() > 200) {
                shown.start();
                ShowProgress(tr("Coding"), false, r * 100.0 / hits_.rowCount());
            }
            coder_.codeRow(session_.data(), hits_, r);
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
    ShowProgress(QString(), false, 0);
    QApplication::restoreOverrideCursor();
    fillGrid();
    if (coder_.failures > 0)
        ShowProgramMessage(tr("Could not apply codes to %1 segment(s)").arg(coder_.failures));
}

void KeywordRetrievalWindow::AddCatBtnClick()
{
    CodeDefinitionDialog dialog(codebook_, session_.project().ProjectOptionsFile, this);
    if (dialog.exec() == QDialog::Accepted) {
        // The refill puts the old text back into the box, so the new code's name must be set after
        // it.
        refreshCodeList();
        CodeList->setEditText(dialog.codeName());
    }
    CheckButtons();
}

void KeywordRetrievalWindow::SetupClick()
{
    // The dialog works on heldReportOptions_, a member, so the options are still there when the
    // report is made.
    ReportOptionsDialog dialog(session_.settings(), heldReportOptions_, this);
    dialog.exec();
}

void KeywordRetrievalWindow::ReportBtnClick()
{
    // This dialog is never shown. It is created to turn the settings and the held options into a
    // ReportOptions value, by the same rules the setup uses.
    const ReportOptions options = ReportOptionsDialog(session_.settings(), heldReportOptions_, this).options();
    // Whether the hits come from several variables or match several keywords is found once for the
    // whole list. BuildHitReference gets both answers for each hit.
    const bool severalDocuments = ColumnHoldsSeveralTexts(hits_, hits_.colVariable);
    const bool severalMatches = ColumnHoldsSeveralTexts(hits_, hits_.colMatching);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ReportWindow report(session_.data(), session_.settings(), this);
    report.ClearText();
    const int current = HitGrid->currentIndex().row();
    QElapsedTimer shown;
    shown.start();
    QString lastCase;
    QString description;
    int failed = 0;
    QString why;
    for (int r = 0; r < hits_.rowCount(); ++r) {
        if (shown.elapsed() > 250) {
            shown.start();
            ShowProgress(tr("Retrieving"), false, r * 100.0 / hits_.rowCount());
        }
        try {
            // The case description is read again only when the case number differs from the row
            // before. Sorted in natural order, the hits of one case can share one reading.
            if (hits_.cell(0, r) != lastCase) {
                lastCase = hits_.cell(0, r);
                description = GetDesc(session_.data(), session_.project(), lastCase.toInt(), true);
            }
            showRow(r);
            // Each hit is first composed in a document of its own, with the report's font, so text
            // and marks can be inserted as one formatted fragment.
            QTextDocument segment;
            segment.setDefaultFont(report.RtfMemo->document()->defaultFont());
            QTextCursor c(&segment);
            const QString text = RecMemo->toPlainText();
            c.insertText(text);
            if (options.highlight)
                for (const QTextEdit::ExtraSelection& s : RecMemo->extraSelections()) {
                    QTextCursor m(&segment);
                    m.setPosition(s.cursor.selectionStart());
                    m.setPosition(s.cursor.selectionEnd(), QTextCursor::KeepAnchor);
                    m.mergeCharFormat(s.format);
                }
            const QString reference
                = BuildHitReference(hits_, r, options, description, severalMatches, severalDocuments);
            const QTextDocumentFragment fragment(&segment);
            // Layout 1 puts the text first and the reference after it, on a line begun with
            // AddRightText. Any other layout puts the reference above the text.
            if (options.layout == 1) {
                report.AddFragment(fragment, 0);
                report.AddText(QString(), 0);
                report.AddRightText(QString());
                report.AppendText(reference, 1);
                report.AddText(QString(), 0);
            } else {
                report.AddText(QString(), 0);
                report.AppendText(reference, 1);
                report.AddText(QString(), 0);
                report.AddFragment(fragment, 300);
            }
            report.AddText(QString(), 0);
        } catch (const std::exception& e) {
            // One bad hit does not stop the report. The failures are counted, and the reason for
            // the first is kept for the single message after the loop.
            if (failed++ == 0)
                why = QString::fromUtf8(e.what());
        }
    }
    ShowProgress(QString(), false, 0);
    if (failed > 0)
        ShowErrorMessage(
            tr("%1 of the %2 hits could not be put in the report: %3").arg(failed).arg(hits_.rowCount()).arg(why));
    QApplication::restoreOverrideCursor();
    report.RtfMemo->moveCursor(QTextCursor::Start);
    report.exec();
    if (current >= 0)
        HitGrid->setCurrentIndex(HitGrid->model()->index(current, 1));
}

void KeywordRetrievalWindow::restoreNotedFilter()
{
    try {
        DataModule& dm = session_.data();
        dm.filter().SetFilterText(notedFilter_);
        bool on = notedFilterOn_;
        dm.filter().SetFiltered(on);
        // The project's copy of the filter is changed only after the data module has accepted it.
        // If that throws, the project is left as it is and the user is told which filter was
        // meant.
        session_.project().FilterExpression = notedFilter_;
        session_.project().FilterOn = notedFilterOn_;
    } catch (const std::exception& e) {
        ShowErrorMessage(tr("The filter %1 could not be set again: %2").arg(notedFilter_, QString::fromUtf8(e.what())));
    }
}

void KeywordRetrievalWindow::closeEvent(QCloseEvent* event)
{
    // The dialog's base class turns closing into a rejection, which ends in done(), so the
    // clean-up there also runs when the window is closed by its frame.
    QDialog::closeEvent(event);
}

// Every way of leaving the window comes through here. The memo and status line are emptied and the
// noted filter is restored, but hits_ and the grid stay filled, so hitCells can still read them
// afterwards.
void KeywordRetrievalWindow::done(int result)
{
    RecMemo->clear();
    StatusBar->clear();
    restoreNotedFilter();
    CRNotebook->setCurrentIndex(0);
    // The opener's special treatment, such as skipping the column fit in mode 4, must not last
    // into the next opening.
    openerMode = 0;
    QDialog::done(result);
}

// ---- RetrievalPort

void KeywordRetrievalWindow::RetrieveCodes(
    const QString& words, int unit, const QString& variables, int caller, const QString& filter, int categories)
{
    const QString presetFilter = ExpandChartLabelFilter(filter, chartLabels);
    // The words can be separated by semicolons or by character 31, and the list gets character 31
    // at both ends. Each keyword then has a separator on both sides, and the four tests below
    // cover the possible pairs, so parts of longer names do not match.
    const QString wrapped = QChar(31) + words + QChar(31);
    // The dictionaries are not compiled for the lists; the results' stale mark is kept.
    const bool changed = session_.project().SettingsChanged;
    session_.project().SettingsChanged = false;
    openerMode = caller;
    GetCodes();
    KeywordList->uncheckAll();
    KeywordList2->uncheckAll();
    const QStringList items = KeywordList->items();
    for (int i = 0; i < items.size(); ++i) {
        const QString& item = items[i];
        if (wrapped.contains(u';' + item + u';') || wrapped.contains(QChar(31) + item + QChar(31))
            || wrapped.contains(QChar(31) + item + u';') || wrapped.contains(u';' + item + QChar(31)))
            KeywordList->setItemChecked(i, true);
    }
    RetrieveIf->setCurrentIndex(0);
    // A negative unit means the opener has no preference, and the last choice stays.
    if (unit >= 0)
        RetrieveWhat->setCurrentIndex(unit);
    const QStringList all = projectVariablesForLists(session_.data());
    VarList->setItems(all);
    const QString extra = u';' + variables + u';';
    for (int i = 0; i < all.size(); ++i)
        if (session_.project().IndependentVariables.contains(all[i]) || extra.contains(u';' + all[i] + u';'))
            VarList->setItemChecked(i, true);
    IsSecond->setChecked(false);
    preset1 = presetFilter;
    preset2.clear();
    presetPending = true;
    searchOnActivation = caller == 4;
    // CheckButtons may have narrowed the maximum while the keywords were being ticked. It is
    // opened to 9 so the requested number is not cut here; prepare then limits it to the keywords
    // ticked.
    SpinNbCat->setMaximum(9);
    SpinNbCat->setValue(qBound(1, categories, 9));
    // Caller 4 wants the hits and not the dialog. show() delivers the show event before it
    // returns, and prepare runs the search in it, so the results are in the grid when close()
    // follows. Other callers wait in exec().
    if (caller == 4) {
        show();
        close();
    } else {
        exec();
    }
    // Reached after the window has closed in either branch, so settings marked as changed before
    // the call are marked so again.
    session_.project().SettingsChanged = changed;
}

void KeywordRetrievalWindow::setSourceVariable(bool on)
{
    isSourceVar->setChecked(on);
    isSourceVar->show();
}

// While the window is open, the filter noted at its showing remains the base, and what has
// happened to the project's filter since then does not enter the result.
QString KeywordRetrievalWindow::combinedFilter()
{
    // Outside the window (autocoding) the conditions join the filter in force now.
    if (!isVisible()) {
        notedFilter_ = session_.project().FilterExpression;
        notedFilterOn_ = CaseFilterIsActive(session_.project());
    }
    return GetKWFilterString();
}

// Read from the grid, which keeps its contents after done(), so an opener can collect the hits
// once RetrieveCodes has returned.
QList<QStringList> KeywordRetrievalWindow::hitCells() const
{
    return gridCells(*HitGrid);
}

void KeywordRetrievalWindow::showRetrieval()
{
    CRNotebook->setCurrentIndex(0);
    // Brings the keyword lists up to date with the last analysis before the window appears. It is
    // needed here because prepare does so only when a preset waits.
    GetCodes();
    exec();
}

void KeywordRetrievalWindow::showAutocoding()
{
    AutocodingDialog dialog(session_, main_, this);
    dialog.exec();
}

void registerRetrievalWindows(ProgramSpellChecker& spelling)
{
    // The window is created by this factory when the registry calls it, with the main window's
    // widget as its Qt parent, which therefore deletes it. The spelling object is captured by
    // reference and must outlive the registration.
    registerWindow(WindowKey::KeywordRetrieval, [&spelling](MainWindowPort& main, Session& session) -> QObject* {
        auto* w = new KeywordRetrievalWindow(session, main.state(), spelling, main.widget(), &main);
        // The callback reads the model each time it is called, so the memo's menu sees the locks
        // as they are then and not as they were when the window was created.
        w->dictionaryLocks = [&main] { return main.model().info.locks; };
        w->hide();
        return w;
    });
}

} // namespace vx
