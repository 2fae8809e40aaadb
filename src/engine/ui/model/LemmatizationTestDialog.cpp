// The lemmatization test dialog.
#include "engine/ui/model/LemmatizationTestDialog.h"
#include "common/ui/ProgramReporter.h"

#include "common/environment/ProgramState.h"
#include "common/grid/StringGridModel.h"
#include "common/text/DictionaryLists.h"
#include "common/ui/FindInLists.h"
#include "common/ui/GridPrinting.h"
#include "common/ui/StringGrid.h"
#include "common/userio/Messages.h"
#include "common/userio/WorkReporter.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectFiles.h"
#include "data/ui/reports/ReportStores.h"
#include "data/ui/writers/SaveTableCommand.h"
#include "engine/model/CategorizationModel.h"
#include "engine/model/LemmaExceptions.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/Session.h"
#include "engine/ui/model/ModelDialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vx
{

namespace
{
    // The exception file of the lemmatization list chosen in the options.
    QString chosenExceptionFile(const Session& session)
    {
        // Worked out from the current options at each call. AddEntry uses it directly when there
        // is no open dialog; an open dialog keeps the path it took at construction in LexFilePath.
        return LemmaExceptionFile(session.program().DictionariesFolder, session.options().LemmatizationList);
    }
} // namespace

// Collects the two texts and leaves the checks to the caller: OK stays enabled with empty fields,
// and AddEntry refuses an empty original or replacement after the dialog closes.
EnterExceptionDialog::EnterExceptionDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Add Substitution"));
    FromS = new QLineEdit(this);
    ToS = new QLineEdit(this);
    // The pattern matches the empty text and anything free of the space character, so typing a
    // space or pasting text that holds one is refused. A validator judges the user's input only;
    // text put in by setText passes it by.
    auto* noBlanks = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^ ]*")), this);
    for (QLineEdit* e : { FromS, ToS }) {
        e->setValidator(noBlanks);
        // textEdited is sent for the user's edits and not for setText, so the handler does not
        // call itself. setText moves the cursor to the end, hence the saved position: typing x
        // between A and B gives "AxB" with the cursor at 2, which becomes "AXB" with the cursor at
        // 2 again.
        connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            const int at = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(at);
        });
    }
    auto* form = new QFormLayout;
    form->addRow(tr("Original:"), FromS);
    form->addRow(tr("Replace with:"), ToS);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    OkBtn = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

// The function-local static is one callback for the whole program, returned by reference so that
// it can be assigned. While it is empty AddEntry shows the real dialog; once set, it stays in
// force until it is replaced or emptied.
std::function<bool(QString& from, QString& to)>& LemmatizationTestDialog::askSubstitution()
{
    static std::function<bool(QString&, QString&)> ask;
    return ask;
}

LemmatizationTestDialog::LemmatizationTestDialog(
    Session& session, CategorizationModel& model, const QString& transformations, QWidget* parent)
    : QDialog(parent)
    , session_(session)
    , model_(model)
{
    setWindowTitle(tr("Lemmatization"));
    setSizeGripEnabled(true);
    pages = new QTabWidget(this);

    Grid1 = new StringGrid(this);
    // The rows are taken once, from the run that produced the transformations. Substitutions added
    // or removed while the dialog is open change ExList and leave this grid as it is.
    const QList<QStringList> rows = TokenTransformationRows(transformations);
    Grid1->setColCount(5);
    // One more row than there are transformations, because row 0 holds the headings: 3
    // transformations give 4 grid rows, and rows[0] lands in grid row 1.
    Grid1->setRowCount(int(rows.size()) + 1);
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(0);
    Grid1->gridModel()->setRowTexts(0, { tr("Original"), tr("Substituted"), tr("Length"), tr("Freq"), tr("Inverted") });
    for (int r = 0; r < rows.size(); ++r)
        Grid1->gridModel()->setRowTexts(r + 1, rows[r]);
    Grid1->setColAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    Grid1->setColAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    Grid1->setSortOnHeaderClick(true);
    Grid1->autoSizeColumns(12);
    Grid1->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* menu = new QMenu(this);
    menu->addAction(tr("Substitute with..."), this, &LemmatizationTestDialog::substituteWith);
    menu->addAction(tr("Keep invariant"), this, &LemmatizationTestDialog::keepInvariant);
    menu->addSeparator();
    menu->addAction(tr("Find..."), this, &LemmatizationTestDialog::findWord);
    QMenu* copy = menu->addMenu(tr("Copy"));
    copy->addAction(tr("Selected rows"), this, [this] { QApplication::clipboard()->setText(TableText(true)); });
    copy->addAction(tr("Table"), this, [this] { QApplication::clipboard()->setText(TableText(false)); });
    menu->addSeparator();
    menu->addAction(tr("Save table"), this, &LemmatizationTestDialog::SaveCrossBtnClick);
    // A lambda and not the method pointer, since the method has a parameter that the signal cannot
    // supply; called this way it gets its default, a null device.
    menu->addAction(tr("Print table"), this, [this] { PrintCrossBtnClick(); });
    QAction* keep = menu->addAction(tr("Append table to report"), this, &LemmatizationTestDialog::appendTableToReport);
    connect(Grid1, &QWidget::customContextMenuRequested, this, [this, menu, keep](const QPoint& at) {
        // Asked at each popup and not at construction, so the entry follows the state of the
        // report store at that moment.
        keep->setVisible(session_.data().projectFiles().reportStore().isOpen());
        menu->popup(Grid1->viewport()->mapToGlobal(at));
    });
    auto* substituted = new QWidget(this);
    auto* sLayout = new QVBoxLayout(substituted);
    sLayout->addWidget(Grid1);
    auto* sBar = new QHBoxLayout;
    auto* substitute = new QPushButton(tr("Substitute with..."), substituted);
    auto* invariant = new QPushButton(tr("Keep invariant"), substituted);
    auto* save = new QPushButton(tr("Save table"), substituted);
    for (QPushButton* b : { substitute, invariant, save })
        sBar->addWidget(b);
    sBar->addStretch(1);
    sLayout->addLayout(sBar);
    connect(substitute, &QPushButton::clicked, this, &LemmatizationTestDialog::substituteWith);
    connect(invariant, &QPushButton::clicked, this, &LemmatizationTestDialog::keepInvariant);
    connect(save, &QPushButton::clicked, this, &LemmatizationTestDialog::SaveCrossBtnClick);
    pages->addTab(substituted, tr("Substituted Words"));

    auto* process = new QWidget(this);
    auto* pLayout = new QHBoxLayout(process);
    auto* listSide = new QVBoxLayout;
    listSide->addWidget(new QLabel(tr("Manual Substitutions:"), process));
    ExList = new QListWidget(process);
    ExList->setSortingEnabled(true);
    ExList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    listSide->addWidget(ExList);
    pLayout->addLayout(listSide, 1);
    auto* buttons = new QVBoxLayout;
    AddBtn = new QPushButton(tr(" Add"), process);
    DelExcBtn = new QPushButton(tr(" Remove"), process);
    Undobtn = new QPushButton(tr("Undo"), process);
    for (QPushButton* b : { AddBtn, DelExcBtn, Undobtn })
        buttons->addWidget(b);
    buttons->addStretch(1);
    pLayout->addLayout(buttons);
    pages->addTab(process, tr("Substitution Process"));
    // Passing the dialog makes AddEntry write to this dialog's LexFilePath and reload its list
    // afterwards.
    connect(AddBtn, &QPushButton::clicked, this, [this] { AddEntry(session_, QString(), this); });
    connect(DelExcBtn, &QPushButton::clicked, this, &LemmatizationTestDialog::DelExcBtnClick);
    connect(Undobtn, &QPushButton::clicked, this, &LemmatizationTestDialog::UndobtnClick);
    connect(ExList, &QListWidget::itemSelectionChanged, this, &LemmatizationTestDialog::RefreshButtons);

    auto* close = new QPushButton(tr("Close editor"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(close);
    layout->addLayout(bottom);
    resize(640, 480);

    // The path must be set before LoadList, which reads the file and, through RefreshButtons,
    // enables Add by whether the path is empty. The three buttons and ExList must exist by then
    // too.
    LexFilePath = chosenExceptionFile(session_);
    LoadList();
    // Without substituted words the first page is disabled and the dialog opens on page 1, the
    // manual substitutions. The indexes rest on the order of the two addTab calls above.
    pages->setTabEnabled(0, !rows.isEmpty());
    pages->setCurrentIndex(rows.isEmpty() ? 1 : 0);
}

// Reads the file again instead of patching the list, so after an add, a removal or an undo the
// list shows what is stored. The selection is lost with the old items, which also leaves Remove
// disabled.
void LemmatizationTestDialog::LoadList()
{
    ExList->clear();
    ExList->addItems(LoadLemmaExceptions(LexFilePath));
    // Called directly because the Undo button depends on the model's change entries, and a change
    // there sends no selection signal.
    RefreshButtons();
}

void LemmatizationTestDialog::RefreshButtons()
{
    // Without a lemmatization list there is no file to keep substitutions in.
    AddBtn->setEnabled(!LexFilePath.isEmpty());
    DelExcBtn->setEnabled(!ExList->selectedItems().isEmpty());
    // An entry counts when the second character of its text is S, the same letter UndobtnClick
    // puts into the filter. The size test comes first so that an empty or one-character text is
    // not indexed beyond its end.
    bool substitution = false;
    for (const StringListItem& e : model_.changes().entries())
        substitution = substitution || (e.text.size() > 1 && e.text[1] == u'S');
    Undobtn->setEnabled(substitution);
}

// Returns false when the user cancels or leaves a side blank; otherwise the result of
// AddLemmaException. An open list is reloaded whatever that result is.
bool LemmatizationTestDialog::AddEntry(Session& session, const QString& word, LemmatizationTestDialog* list)
{
    QString from = word.toUpper();
    QString to;
    bool ok;
    if (askSubstitution()) {
        ok = askSubstitution()(from, to);
    } else {
        EnterExceptionDialog d(list);
        d.FromS->setText(from);
        // With the original already filled in, the replacement is what remains to be typed.
        if (!from.isEmpty())
            d.ToS->setFocus();
        ok = d.exec() == QDialog::Accepted;
        from = d.FromS->text();
        to = d.ToS->text();
    }
    // The texts may come from the callback or from a prefilled word, neither of which goes through
    // the validator, so outer blanks are cut here: " RAN " is stored as "RAN", and a text of
    // blanks counts as empty.
    from = from.trimmed();
    to = to.trimmed();
    if (!ok || from.isEmpty() || to.isEmpty())
        return false;
    // Built from the session and not taken from a model, because this static method also runs
    // without a dialog.
    ProgramReporter reporter(session.progress());
    const bool done = AddLemmaException(from, to, list ? list->LexFilePath : chosenExceptionFile(session), reporter);
    if (list)
        list->LoadList();
    return done;
}

void LemmatizationTestDialog::DelExcBtnClick()
{
    // The item pointers stay valid during the loop because the list is reloaded only after it. The
    // key is the part before the first equals sign: "RAN=RUN" removes "RAN". The change entries
    // handed over are the ones RefreshButtons scans for Undo.
    for (QListWidgetItem* item : ExList->selectedItems())
        RemoveLemmaException(
            item->text().section(u'=', 0, 0), LexFilePath, model_.reporter(), &model_.changes().entries());
    LoadList();
}

void LemmatizationTestDialog::UndobtnClick()
{
    // The filter belongs to the model's shared change list, which the exclusion and substitution
    // sheets also open in an UndoDialog. It must be set before the dialog is built and cleared
    // afterwards, or it would still be in force there; the inner block destroys the dialog before
    // the clearing.
    model_.changes().ChangeListFilter = QStringLiteral("S");
    {
        UndoDialog dialog(model_, this);
        dialog.exec();
    }
    model_.changes().ChangeListFilter.clear();
    LoadList();
}

QString LemmatizationTestDialog::currentWord() const
{
    // Row 0 is the heading, so a current row below 1 yields an empty word, which both callers take
    // as nothing to do.
    const int row = Grid1->currentGridRow();
    return row >= 1 ? Grid1->cell(0, row) : QString();
}

void LemmatizationTestDialog::keepInvariant()
{
    const QString word = currentWord();
    if (word.isEmpty())
        return;
    // A word is kept as it is by entering it as its own replacement: WAS is replaced with WAS.
    AddLemmaException(word, word, LexFilePath, model_.reporter());
    LoadList();
}

void LemmatizationTestDialog::substituteWith()
{
    const QString word = currentWord();
    if (!word.isEmpty())
        AddEntry(session_, word, this);
}

void LemmatizationTestDialog::SaveCrossBtnClick()
{
    SaveTableToDisk(session_.settings(), session_.project(), session_.progress(), true, tr("Save lemmatization table"),
        false, *Grid1);
}

QString LemmatizationTestDialog::TableText(bool selectedOnly) const
{
    QList<int> rows;
    if (selectedOnly) {
        rows = Grid1->selectedRows();
        // Puts the rows into grid order, whatever order they were selected in: rows 5 and 2 are
        // copied as 2, 5.
        std::sort(rows.begin(), rows.end());
    } else {
        for (int r = Grid1->fixedRows(); r < Grid1->rowCount(); ++r)
            rows << r;
    }
    // The heading goes first in both modes, so a copy without selected rows holds the heading
    // alone. The rectangle is one row high and as wide as the grid.
    QStringList lines { Grid1->blockToText(QRect(0, 0, Grid1->colCount(), 1)).trimmed() };
    for (int r : rows)
        if (r >= Grid1->fixedRows())
            lines << Grid1->blockToText(QRect(0, r, Grid1->colCount(), 1)).trimmed();
    return lines.join(QLatin1Char('\n'));
}

void LemmatizationTestDialog::findWord()
{
    constexpr int kLemmatizationFindTag = 5;
    showFindDialog(this, kLemmatizationFindTag, session_.options().CaseSensitive,
        [this](const FindRequest& request) { FindInTableView(*Grid1, request, false); });
}

void LemmatizationTestDialog::PrintCrossBtnClick(QPagedPaintDevice* device)
{
    PrintTheGrid(tr("Lemmatization table"), Grid1, device);
}

void LemmatizationTestDialog::appendTableToReport()
{
    // Runs as a menu handler, and Qt does not support exceptions passing through its event loop,
    // so a failure must end here as a message.
    try {
        session_.data().Reports().AddGridPage(tr("Lemmatization table"), QString(), false, *Grid1);
    } catch (const std::exception& e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
}

} // namespace vx
