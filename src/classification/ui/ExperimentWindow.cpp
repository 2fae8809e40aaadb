// The experiment window and the permutation dialog (see ExperimentWindow.h).
#include "classification/ui/ExperimentWindow.h"

#include "classification/Experiments.h"
#include "classification/ValidationResults.h"
#include "classification/ui/ClassificationControls.h"
#include "classification/ui/ClassificationExperiments.h"
#include "common/environment/ProgramState.h"
#include "common/files/ReadLimits.h"
#include "common/ui/StringGrid.h"
#include "common/userio/Messages.h"
#include "engine/run/Session.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace vx
{

namespace
{

    // Column titles in column order. QT_TRANSLATE_NOOP only marks the strings for the translation
    // tools; ClearTable and LoadTable pass them through tr() when they fill row 0, so they follow
    // the user's language.
    const char* const kHeaders[] = { QT_TRANSLATE_NOOP("vx::ExperimentWindow", "Method"),
        QT_TRANSLATE_NOOP("vx::ExperimentWindow", "Parameters"),
        QT_TRANSLATE_NOOP("vx::ExperimentWindow", "No. of Features"),
        QT_TRANSLATE_NOOP("vx::ExperimentWindow", "Selection method"),
        QT_TRANSLATE_NOOP("vx::ExperimentWindow", "Testing method"),
        QT_TRANSLATE_NOOP("vx::ExperimentWindow", "Executed") };
    // The smallest number of columns the grid ever gets. The elapsed time column lies beyond these
    // and is added by ShowElapsedColumn.
    constexpr int kHeaderCount = int(std::size(kHeaders));

    QComboBox* experimentWindowCombo(QWidget* parent, const char* name, const QStringList& items)
    {
        auto* c = new QComboBox(parent);
        c->setObjectName(QLatin1String(name));
        c->addItems(items);
        return c;
    }

    // The tool tip is optional; without one the button keeps Qt's default of showing none.
    QPushButton* button(QWidget* parent, const char* name, const QString& text, const QString& tip = QString())
    {
        auto* b = new QPushButton(text, parent);
        b->setObjectName(QLatin1String(name));
        if (!tip.isEmpty())
            b->setToolTip(tip);
        return b;
    }

} // namespace

// Builds the controls, the button bar, the grid and the progress line, then connects them. The
// grid is made after the buttons because ClearTable ends in CheckButtons, which reaches DeleteBtn,
// RunBtn, kPanel_ and Method.
ExperimentWindow::ExperimentWindow(ClassificationExperiments& owner, QWidget* parent)
    : QDialog(parent)
    , owner_(owner)
{
    setObjectName(QStringLiteral("BatchAnalysisDlg"));
    setWindowTitle(tr("Experiment"));
    resize(900, 520);
    auto* layout = new QVBoxLayout(this);
    auto* labels = new QHBoxLayout;
    FileLabel = new QLabel(this);
    FileLabel->setObjectName(QStringLiteral("FileLabel"));
    VariableLabel = new QLabel(this);
    VariableLabel->setObjectName(QStringLiteral("VariableLabel"));
    labels->addWidget(FileLabel);
    labels->addWidget(VariableLabel);
    labels->addStretch();
    layout->addLayout(labels);

    auto* controls = new QGridLayout;
    // The lists show the names the table holds, in the user's language; the table keeps them untranslated.
    Method = experimentWindowCombo(this, "Method", { tr("Naive Bayes"), tr("K-Nearest Neighbour") });
    // The order of the entries matters in these lists: AddBtnClick casts the current index
    // straight to the enum and POBtnClick sets the index from it. An entry inserted in the middle
    // would change what the later ones mean.
    LearnUsing = experimentWindowCombo(this, "LearnUsing",
        { tr("Case occurrence"), tr("Keyword frequency"), tr("Percentage of words"), tr("Percentage of keywords") });
    Weighting = experimentWindowCombo(this, "Weighting", { tr("None"), tr("x IDF"), tr("Chi-square"), tr("Max-chi2") });
    // The label and the spin box share a widget of their own so that CheckButtons can show or hide
    // both at once.
    kPanel_ = new QWidget(this);
    auto* kLayout = new QHBoxLayout(kPanel_);
    kLayout->setContentsMargins(0, 0, 0, 0);
    kLayout->addWidget(new QLabel(tr("k:"), kPanel_));
    NbK = new QSpinBox(kPanel_);
    NbK->setObjectName(QStringLiteral("NbK"));
    NbK->setRange(1, 100);
    NbK->setValue(30);
    kLayout->addWidget(NbK);
    Statistic = experimentWindowCombo(
        this, "Statistic", { tr("Global chi-square"), tr("Max chi-square"), tr("Max Biserial r") });
    BaseStat = experimentWindowCombo(this, "BaseStat", { tr("Occurrence"), tr("Frequency"), tr("Pct of words") });
    Samples = new QLineEdit(QStringLiteral("20 60 100 200 400 600 800 1000 1500 2000 2500"), this);
    Samples->setObjectName(QStringLiteral("Samples"));
    // Only digits and white space can be typed, since the text is a list of feature counts that
    // FeatureCountList splits up when the row runs.
    Samples->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9\\s]*")), Samples));
    Optimization = new QCheckBox(tr("Optimization"), this);
    Optimization->setObjectName(QStringLiteral("Optimization"));
    Validation = experimentWindowCombo(this, "Validation", {});
    controls->addWidget(new QLabel(tr("Method:"), this), 0, 0);
    controls->addWidget(Method, 0, 1);
    controls->addWidget(kPanel_, 0, 2);
    controls->addWidget(new QLabel(tr("Learn using:"), this), 0, 3);
    controls->addWidget(LearnUsing, 0, 4);
    controls->addWidget(new QLabel(tr("Feature weighthing:"), this), 0, 5);
    controls->addWidget(Weighting, 0, 6);
    controls->addWidget(new QLabel(tr("Statistic:"), this), 1, 0);
    controls->addWidget(Statistic, 1, 1);
    controls->addWidget(new QLabel(tr("Based on:"), this), 1, 3);
    controls->addWidget(BaseStat, 1, 4);
    controls->addWidget(Optimization, 1, 6);
    controls->addWidget(new QLabel(tr("Select:"), this), 2, 0);
    controls->addWidget(Samples, 2, 1, 1, 4);
    controls->addWidget(new QLabel(tr("Validation:"), this), 2, 5);
    controls->addWidget(Validation, 2, 6);
    layout->addLayout(controls);

    buttons_ = new QWidget(this);
    buttons_->setObjectName(QStringLiteral("ButtonPanel"));
    auto* bar = new QHBoxLayout(buttons_);
    bar->setContentsMargins(0, 0, 0, 0);
    AddBtn = button(buttons_, "AddBtn", tr("Add analysis"));
    PermuteBtn = button(buttons_, "POBtn", tr("Permutation..."), tr("Option permutation"));
    DeleteBtn = button(buttons_, "DeleteBtn", tr("Delete"));
    RunBtn = button(buttons_, "RunBtn", tr("Run"));
    StopBtn = button(buttons_, "StopBtn", tr("Stop"), tr("Stop batch processing"));
    StopBtn->hide();
    SaveBtn = button(buttons_, "SaveBtn", tr("Save..."), tr("Save analysis table"));
    LoadBtn = button(buttons_, "LoadBtn", tr("Load..."), tr("Load analysis table"));
    for (QPushButton* b : { AddBtn, PermuteBtn, DeleteBtn, RunBtn, StopBtn })
        bar->addWidget(b);
    bar->addStretch();
    bar->addWidget(SaveBtn);
    bar->addWidget(LoadBtn);
    // The panel has no double click signal of its own, so eventFilter watches for one there.
    buttons_->installEventFilter(this);
    layout->addWidget(buttons_);

    HGrid = new StringGrid(this);
    HGrid->setObjectName(QStringLiteral("HGrid"));
    layout->addWidget(HGrid, 1);
    ClearTable();

    auto* progress = new QHBoxLayout;
    ProgressLabel = new QLabel(this);
    ProgressLabel->setObjectName(QStringLiteral("ProgressLabel"));
    Gauge = new QProgressBar(this);
    Gauge->setObjectName(QStringLiteral("Gauge1"));
    Gauge->setRange(0, 100);
    Gauge->setValue(0);
    progress->addWidget(ProgressLabel, 1);
    progress->addWidget(Gauge);
    layout->addLayout(progress);

    // The lambdas drop the "checked" argument of clicked(). Connected directly, it would arrive as
    // the "fit" parameter of AddBtnClick.
    connect(AddBtn, &QPushButton::clicked, this, [this] { AddBtnClick(); });
    connect(PermuteBtn, &QPushButton::clicked, this, [this] { POBtnClick(); });
    // Ctrl held during the click deletes all rows instead of the selected ones.
    connect(DeleteBtn, &QPushButton::clicked, this,
        [this] { DeleteBtnClick(QApplication::keyboardModifiers() & Qt::ControlModifier); });
    connect(RunBtn, &QPushButton::clicked, this, [this] { RunBtnClick(); });
    connect(StopBtn, &QPushButton::clicked, this, [this] { StopBtnClick(); });
    connect(SaveBtn, &QPushButton::clicked, this, [this] { SaveBtnClick(); });
    connect(LoadBtn, &QPushButton::clicked, this, [this] { LoadBtnClick(); });
    connect(Method, &QComboBox::currentIndexChanged, this, [this] { CheckButtons(); });
    // The last validation method needs a test database; when its dialog is cancelled the list goes
    // back to "Leave one out". The signal activated() comes only from the user's choice, so
    // neither this reset nor any other setCurrentIndex() opens the dialog.
    connect(Validation, &QComboBox::activated, this, [this] {
        if (Validation->currentIndex() == int(ValidationMethodNames().size()) - 1 && !owner_.chooseTestDatabase())
            Validation->setCurrentIndex(int(ValidationMethod::LeaveOneOut));
    });
    connect(HGrid, &QTableView::clicked, this, [this] { CheckButtons(); });
    // Ties a key sequence to a function; the shortcut belongs to the window. Shortcuts keep
    // working while their buttons are hidden, which is why AddBtnClick and DeleteBtnClick test
    // running_ themselves.
    const auto key = [this](const QKeySequence& k, auto f) {
        auto* s = new QShortcut(k, this);
        connect(s, &QShortcut::activated, this, f);
    };
    key(QKeySequence(Qt::CTRL | Qt::Key_A), [this] { AddBtnClick(); });
    // Passes false outright: Ctrl is necessarily down here, and reading the modifiers as the
    // button does would delete the whole table.
    key(QKeySequence(Qt::CTRL | Qt::Key_D), [this] { DeleteBtnClick(false); });
    key(QKeySequence(Qt::CTRL | Qt::Key_R), [this] { ResetExecuted(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_1),
        [this] { owner_.showHistoryTab(ClassificationControls::HistoryTablePage); });
    key(QKeySequence(Qt::CTRL | Qt::Key_2),
        [this] { owner_.showHistoryTab(ClassificationControls::HistoryGraphPage); });
    key(QKeySequence(Qt::CTRL | Qt::Key_E), [this] { owner_.editHistoryChart(); });
    CheckButtons();
}

// Brings the grid to its empty form: the title row and one blank row. dataRowCount and AddBtnClick
// recognise an empty table by exactly this shape. An elapsed time column shown before is dropped.
void ExperimentWindow::ClearTable()
{
    HGrid->beginUpdate();
    HGrid->setColCount(kHeaderCount);
    HGrid->setRowCount(2);
    HGrid->setFixedRows(1);
    for (int c = 0; c < HGrid->colCount(); ++c) {
        HGrid->setCell(c, 0, tr(kHeaders[c]));
        HGrid->setCell(c, 1, QString());
    }
    HGrid->endUpdate();
    HGrid->autoSizeColumns(10);
    // CheckButtons uses the buttons, so it is left out as long as they do not exist.
    if (RunBtn)
        CheckButtons();
}

// Looks only at the columns that hold settings, up to ExpValidation. A row with nothing but an
// "Executed" mark or an elapsed time therefore counts as empty.
bool ExperimentWindow::rowEmpty(int row) const
{
    for (int c = 0; c <= ExpValidation; ++c)
        if (!HGrid->cell(c, row).isEmpty())
            return false;
    return true;
}

// The single blank row of an empty table is not counted: two grid rows with row 1 blank give 0,
// while four grid rows give 3, whatever they contain.
int ExperimentWindow::dataRowCount() const
{
    const int rows = HGrid->rowCount() - 1;
    return rows == 1 && rowEmpty(1) ? 0 : rows;
}

// All columns of the row, including the "Executed" mark and the elapsed time when shown, so a row
// rebuilt from these texts keeps its state.
QStringList ExperimentWindow::rowTexts(int row) const
{
    QStringList out;
    for (int c = 0; c < HGrid->colCount(); ++c)
        out << HGrid->cell(c, row);
    return out;
}

// Turns the current state of the controls into one table row. With fit false the columns are not
// resized, which lets a caller adding many rows do that once at the end.
void ExperimentWindow::AddBtnClick(bool fit)
{
    if (running_)
        return;
    ExperimentSettings s;
    // An index of -1, meaning nothing is chosen, is raised to 0, so the first entry is taken
    // instead of casting an invalid value to the enum. The lists below are treated the same way.
    s.method = ClassifierMethod(std::max(0, Method->currentIndex()));
    s.k = NbK->value();
    s.learnUsing = vx::LearnUsing(std::max(0, LearnUsing->currentIndex()));
    s.weighting = FeatureWeighting(std::max(0, Weighting->currentIndex()));
    s.statistic = SelectionStatistic(std::max(0, Statistic->currentIndex()));
    s.base = StatBase(std::max(0, BaseStat->currentIndex()));
    s.optimization = Optimization->isChecked();
    s.featureCounts = Samples->text();
    // The validation is stored by its name, not its index. With nothing chosen, value() gives an
    // empty name.
    s.validation = ValidationMethodNames().value(Validation->currentIndex());
    const QStringList texts = ExperimentRowTexts(s);
    // The blank row of an empty table is filled before any row is added. With two grid rows and
    // row 1 blank, the texts go to row 1; with four grid rows a fifth is made and filled as row 4.
    int row = HGrid->rowCount() - 1;
    if (!(HGrid->rowCount() == 2 && rowEmpty(1))) {
        HGrid->setRowCount(HGrid->rowCount() + 1);
        row = HGrid->rowCount() - 1;
    }
    // value() gives an empty text past the end of the list, so extra columns are blanked.
    for (int c = 0; c < HGrid->colCount(); ++c)
        HGrid->setCell(c, row, texts.value(c));
    if (fit)
        HGrid->autoSizeColumns(10);
    CheckButtons();
}

// Adds one row for each combination ticked in the dialog by setting the window's own controls and
// calling AddBtnClick. Method, k, the feature counts and the validation are thus the same in all
// the new rows, as they stand in the window. Afterwards the controls show the last combination.
void ExperimentWindow::POBtnClick()
{
    PermuteDialog dialog(this);
    if (owner_.runDialog(dialog) != QDialog::Accepted)
        return;
    for (const PermutedOptions& o : PermuteOptions(dialog.choice())) {
        BaseStat->setCurrentIndex(int(o.base));
        Statistic->setCurrentIndex(int(o.statistic));
        Optimization->setChecked(o.optimization);
        LearnUsing->setCurrentIndex(int(o.learnUsing));
        Weighting->setCurrentIndex(int(o.weighting));
        AddBtnClick(false);
    }
    HGrid->autoSizeColumns(10);
}

// Removes all rows, or the selected ones; without a selection the current row goes. The rows to
// keep are copied out and written back from row 1. With rows 1 to 4 and row 2 deleted, three texts
// are kept and the grid shrinks to four rows, title included.
void ExperimentWindow::DeleteBtnClick(bool all)
{
    if (running_)
        return;
    QList<int> rows;
    if (all) {
        for (int r = 1; r < HGrid->rowCount(); ++r)
            rows << r;
    } else {
        rows = HGrid->selectedRows();
        if (rows.isEmpty() && HGrid->currentGridRow() >= 1)
            rows << HGrid->currentGridRow();
    }
    // Copied before the grid shrinks, since setRowCount below would cut off the last rows. The
    // title row is never touched, as the loop starts at 1.
    std::vector<QStringList> kept;
    for (int r = 1; r < HGrid->rowCount(); ++r)
        if (!rows.contains(r))
            kept.push_back(rowTexts(r));
    HGrid->beginUpdate();
    // At least two rows remain, so deleting everything leaves the one blank row that stands for an
    // empty table.
    HGrid->setRowCount(std::max(2, int(kept.size()) + 1));
    for (int r = 1; r < HGrid->rowCount(); ++r)
        for (int c = 0; c < HGrid->colCount(); ++c)
            HGrid->setCell(c, r, size_t(r - 1) < kept.size() ? kept[size_t(r - 1)].value(c) : QString());
    HGrid->endUpdate();
    CheckButtons();
}

// Brings the buttons and the k panel in line with the grid and the chosen method. Methods here
// that change the rows call it at their end. Run needs one row with settings, executed or not;
// Delete is also enabled for a selected blank row.
void ExperimentWindow::CheckButtons()
{
    bool data = false;
    for (int r = 1; r < HGrid->rowCount() && !data; ++r)
        data = !rowEmpty(r);
    DeleteBtn->setEnabled(data || !HGrid->selectedRows().isEmpty());
    RunBtn->setEnabled(data);
    kPanel_->setVisible(Method->currentIndex() == int(ClassifierMethod::NearestNeighbours));
}

// Empties the "Executed" cell of the current row, so that the next Run takes the row again. The
// title row is left alone.
void ExperimentWindow::ResetExecuted()
{
    const int row = HGrid->currentGridRow();
    if (row >= 1 && row < HGrid->rowCount())
        HGrid->setCell(ExpExecuted, row, QString());
}

// Adds the column for run times. runRow fills it only when it is there, so rows run earlier have
// no time in it.
void ExperimentWindow::ShowElapsedColumn()
{
    if (HGrid->colCount() <= ExpElapsed)
        HGrid->setColCount(ExpElapsed + 1);
}

bool ExperimentWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The event is not consumed: the base class still gets it below.
    if (watched == buttons_ && event->type() == QEvent::MouseButtonDblClick)
        ShowElapsedColumn();
    return QDialog::eventFilter(watched, event);
}

void ExperimentWindow::keyPressEvent(QKeyEvent* event)
{
    // Alt alone brings the buttons up to date (after a change the window did not see).
    if (event->key() == Qt::Key_Alt)
        CheckButtons();
    // Passed on in every case, as QDialog handles Escape and Enter here.
    QDialog::keyPressEvent(event);
}

// Shows the progress, limited to 0 to 100 and rounded: 49.6 gives 50 and 130 gives 100. Processing
// the events here lets a click on Stop get through while a calculation holds the thread, and with
// it any other user action; hence the running_ tests.
void ExperimentWindow::setMeter(double percent)
{
    Gauge->setValue(int(std::lround(std::clamp(percent, 0.0, 100.0))));
    QApplication::processEvents();
}

// The flag ends the loops of RunBtnClick and RunFeatureCountList, which test it only between rows
// and between counts. The owner is told as well because a calculation may be under way.
void ExperimentWindow::StopBtnClick()
{
    stop_ = true;
    owner_.requestStop();
}

// Runs the table from top to bottom on the calling thread, with Stop shown in place of the editing
// buttons. It returns at the end of the batch, so running_ keeps a second start from nesting
// inside the first when events are processed.
void ExperimentWindow::RunBtnClick()
{
    if (running_)
        return;
    for (QPushButton* b : { AddBtn, PermuteBtn, DeleteBtn, RunBtn })
        b->hide();
    StopBtn->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    running_ = true;
    stop_ = false;
    failures_.clear();
    owner_.setExperimentRunning(true);
    // The total for the progress text counts all grid rows, including those the loop skips: "3 of
    // 5" means the third row of the table.
    const int rows = HGrid->rowCount() - 1;
    // Rows with any text in "Executed" are passed over, so rows can be added after a run and only
    // those are calculated by the next one.
    for (int r = 1; r < HGrid->rowCount() && !stop_; ++r) {
        if (!HGrid->cell(ExpExecuted, r).isEmpty() || rowEmpty(r))
            continue;
        try {
            // Errors from reading the row or applying its settings end up here, under the row
            // number. Those of a single feature count are caught earlier, in RunFeatureCountList.
            runRow(r, rows);
        } catch (const std::exception& e) {
            failures_ << tr("Row %1: %2").arg(r).arg(QString::fromUtf8(e.what()));
        }
    }
    ProgressLabel->clear();
    // Undoes the one setOverrideCursor above, before the message, which would otherwise appear
    // under the wait cursor.
    QApplication::restoreOverrideCursor();
    // The batch goes on past a failed run; the failures are told at its end, one line each.
    if (!failures_.isEmpty())
        ShowErrorMessage(tr("Some runs of the experiment failed:\n") + failures_.join(QLatin1Char('\n')));
    running_ = false;
    owner_.setExperimentRunning(false);
    for (QPushButton* b : { AddBtn, PermuteBtn, DeleteBtn, RunBtn })
        b->show();
    StopBtn->hide();
    CheckButtons();
}

// Runs one table row: its texts are parsed, applied to the owner's learning settings, then tried
// with each feature count. When the settings cannot be applied the row stays unmarked and a later
// Run tries it again.
void ExperimentWindow::runRow(int row, int rows)
{
    QElapsedTimer started;
    started.start();
    const QStringList texts = rowTexts(row);
    const ParsedExperimentRow parsed = ParseExperimentRow(texts);
    if (!owner_.ApplyExperimentRow(parsed))
        return;
    // The three texts go in with a single arg() call, so a "%1" inside one of them is not taken
    // for a place to fill.
    const QString progress = tr("%1 of %2 - %3 %4 %5")
                                 .arg(row)
                                 .arg(rows)
                                 .arg(texts.value(ExpMethod), texts.value(ExpParameters), texts.value(ExpSelection));
    RunFeatureCountList(texts.value(ExpFeatureCounts), progress);
    // Any text here makes RunBtnClick skip the row; the translated word itself is not compared
    // with anything.
    HGrid->setCell(ExpExecuted, row, tr("Yes"));
    // Whole seconds, cut off and not rounded: 2750 ms shows as "2s".
    if (HGrid->colCount() > ExpElapsed)
        HGrid->setCell(ExpElapsed, row, QString::number(started.elapsed() / 1000) + QLatin1Char('s'));
}

// Tries the counts of the list one after the other with the settings already applied by runRow. A
// count that fails is noted and the next one still runs.
void ExperimentWindow::RunFeatureCountList(const QString& text, const QString& progress)
{
    for (int count : FeatureCountList(text)) {
        ProgressLabel->setText(QStringLiteral("  %1 %2  ").arg(progress).arg(count));
        // Comes before the test of stop_, so that a click on Stop waiting in the queue takes
        // effect before the next count starts.
        QApplication::processEvents();
        if (stop_)
            break;
        try {
            owner_.RunExperimentCount(count);
        } catch (const std::exception& e) {
            failures_ << QStringLiteral("%1 %2: %3").arg(progress).arg(count).arg(QString::fromUtf8(e.what()));
        }
    }
}

// Writes the column widths and the cells that have text, from the title row on. "Executed" marks
// are saved too, so rows already run are skipped after the table is loaded again.
bool ExperimentWindow::SaveTable(const QString& file, QString* error)
{
    GridText g;
    g.colCount = HGrid->colCount();
    g.rowCount = HGrid->rowCount();
    for (int c = 0; c < g.colCount; ++c)
        g.widths.push_back(HGrid->colWidth(c));
    for (int r = 0; r < g.rowCount; ++r)
        for (int c = 0; c < g.colCount; ++c)
            if (!HGrid->cell(c, r).isEmpty())
                g.cells.push_back({ c, r, HGrid->cell(c, r) });
    return SaveGridTextFile(file, g, error);
}

// Replaces the table with that of a file. The file is read completely, within the size limit from
// the settings, before the grid is touched, so a failed read leaves the present table as it was.
bool ExperimentWindow::LoadTable(const QString& file, QString* error)
{
    GridText g;
    if (!LoadGridTextFile(file, g, error, ReadLimitsFromSettings(owner_.session().settings()).fileBytes))
        return false;
    HGrid->beginUpdate();
    // A smaller table is widened to the standard columns and given at least one row below the
    // titles, because the other methods address these cells without asking.
    HGrid->setColCount(std::max(g.colCount, kHeaderCount));
    HGrid->setRowCount(std::max(g.rowCount, 2));
    HGrid->setFixedRows(1);
    // Blanked first: the file lists only cells with text, and old contents would show through the
    // others.
    for (int r = 0; r < HGrid->rowCount(); ++r)
        for (int c = 0; c < HGrid->colCount(); ++c)
            HGrid->setCell(c, r, QString());
    for (const GridText::Cell& cell : g.cells)
        HGrid->setCell(cell.col, cell.row, cell.text);
    // Titles from the file are kept; only missing ones are filled in.
    for (int c = 0; c < kHeaderCount; ++c)
        if (HGrid->cell(c, 0).isEmpty())
            HGrid->setCell(c, 0, tr(kHeaders[c]));
    HGrid->endUpdate();
    // A negative width leaves the column as it is.
    for (int c = 0; c < int(g.widths.size()); ++c)
        if (g.widths[size_t(c)] >= 0)
            HGrid->setColWidth(c, g.widths[size_t(c)]);
    CheckButtons();
    return true;
}

void ExperimentWindow::SaveBtnClick()
{
    // Save and Load share the folder: the models folder the first time, afterwards that of the
    // last file chosen in either.
    if (folder_.isEmpty())
        folder_ = owner_.session().program().ModelsFolder;
    const QString caption = tr("Save analysis table");
    const QString filter = tr("Experiment table (*.wxp)");
    // chooseFile, when set, takes the place of the system's file dialog; its first argument is
    // true for saving.
    QString file = chooseFile ? chooseFile(true, caption, filter, folder_)
                              : QFileDialog::getSaveFileName(this, caption, folder_, filter);
    if (file.isEmpty())
        return;
    // Only a name without any suffix gets one: "runs" becomes "runs.wxp", while "runs.txt" stays.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".wxp");
    folder_ = QFileInfo(file).absolutePath();
    QString error;
    if (!SaveTable(file, &error))
        ShowErrorMessage(tr("Cannot save %1: %2").arg(file, error));
}

void ExperimentWindow::LoadBtnClick()
{
    if (folder_.isEmpty())
        folder_ = owner_.session().program().ModelsFolder;
    const QString caption = tr("Load analysis table");
    const QString filter = tr("Experiment table (*.wxp)");
    const QString file = chooseFile ? chooseFile(false, caption, filter, folder_)
                                    : QFileDialog::getOpenFileName(this, caption, folder_, filter);
    if (file.isEmpty())
        return;
    // Remembered before the file is read, so the next dialog opens there even if loading fails.
    folder_ = QFileInfo(file).absolutePath();
    QString error;
    if (!LoadTable(file, &error))
        ShowErrorMessage(tr("Cannot load %1: %2").arg(file, error));
}

// ---------------------------------------------------------------- option permutation

PermuteDialog::PermuteDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PermuteDlg"));
    auto* layout = new QVBoxLayout(this);
    auto* groups = new QHBoxLayout;
    // Makes a titled column of check boxes and collects them in "boxes". Their order is what
    // counts later: choice() reports positions in the list, not texts.
    const auto group = [&](const QString& title, const QStringList& items, QList<QCheckBox*>& boxes) {
        auto* box = new QGroupBox(title, this);
        auto* v = new QVBoxLayout(box);
        for (const QString& item : items) {
            auto* c = new QCheckBox(item, box);
            v->addWidget(c);
            boxes << c;
            // clicked() is sent for the user's clicks but not for setChecked(), so CheckAll can
            // tick every box without refreshing the caption each time.
            connect(c, &QCheckBox::clicked, this, [this] { showChoiceCount(); });
        }
        v->addStretch();
        groups->addWidget(box);
    };
    // The entries follow the order of the window's lists, but the window offers one more statistic
    // and one more "Learn using" entry than can be permuted here.
    group(tr("Statistics:"), { tr("Global Chi-Square"), tr("Max Chi-Square") }, Statistics);
    group(tr("Based on:"), { tr("Occurrence"), tr("Frequency"), tr("Pct of Words") }, Base);
    group(tr("Optimization:"), { tr("Yes"), tr("No") }, Optimization);
    group(tr("Learn using:"), { tr("Case occurrence"), tr("Keyword frequency"), tr("Pct of words") }, LearnUsing);
    group(tr("Weighting:"), { tr("None"), tr("IDF"), tr("Chi-Square"), tr("Max Chi2") }, Weighting);
    layout->addLayout(groups);
    auto* bar = new QHBoxLayout;
    bar->addStretch();
    OkBtn = new QPushButton(tr("OK"), this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    auto* cancel = new QPushButton(tr("Cancel"), this);
    bar->addWidget(OkBtn);
    bar->addWidget(cancel);
    layout->addLayout(bar);
    connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Sets the caption and the OK button for the opening state, with no box ticked.
    showChoiceCount();
}

// For each group, the positions of the ticked boxes in ascending order: with the first and third
// ticked the group gives 0 and 2, with none an empty list.
PermutationChoice PermuteDialog::choice() const
{
    const auto ticked = [](const QList<QCheckBox*>& boxes) {
        std::vector<int> out;
        for (int i = 0; i < boxes.size(); ++i)
            if (boxes[i]->isChecked())
                out.push_back(i);
        return out;
    };
    PermutationChoice c;
    c.statistics = ticked(Statistics);
    c.base = ticked(Base);
    c.optimization = ticked(Optimization);
    c.learnUsing = ticked(LearnUsing);
    c.weighting = ticked(Weighting);
    return c;
}

// Run after each change of the ticks. OK is enabled only when the choice yields at least one
// combination, so an accepted dialog always adds rows.
void PermuteDialog::showChoiceCount()
{
    setWindowTitle(PermutationCaption(choice()));
    OkBtn->setEnabled(!PermuteOptions(choice()).empty());
}

void PermuteDialog::CheckAll()
{
    for (const QList<QCheckBox*>* g : { &Statistics, &Base, &Optimization, &LearnUsing, &Weighting })
        for (QCheckBox* c : *g)
            c->setChecked(true);
    // Needed here because setChecked() does not send the signal that refreshes the caption and OK.
    showChoiceCount();
}

// A double click that no check box or button takes ticks everything.
void PermuteDialog::mouseDoubleClickEvent(QMouseEvent* event)
{
    CheckAll();
    QDialog::mouseDoubleClickEvent(event);
}

} // namespace vx
