// "Import from a database query".
#include "import/ui/QueryImportDialog.h"

#include "engine/run/Session.h"

#include "common/files/ReadLimits.h"
#include "common/ui/ProgramProgress.h"
#include "common/ui/StringGrid.h"
#include "common/userio/Messages.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vx
{

namespace
{
    // Runs a query on an SQLite file or an ODBC source and either previews its first rows or
    // writes its result to the import table. Preview and import each build a fresh connection from
    // the input fields, so neither needs Connect, whose database_ only serves the table list and
    // the query text made from it. Both run under the same kind of budget, with a stop flag shared
    // through the session's progress state. Execute returns true only after CreateBtnClick has set
    // written_. The small guard structs restore the cursor and the progress window on every way
    // out of a block.
    struct Hourglass {
        Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
        ~Hourglass() { QApplication::restoreOverrideCursor(); }
    };

    // Only the preview is held to this number; the import passes -1 in its place. The size and
    // time limits come from the settings in both cases.
    constexpr int kPreviewRows = 100;

    // A query within the limits of the settings; once it has run half a second the progress window shows
    // the rows read and its Stop button.
    QueryBudget settingsBudget(const Settings& settings, const ProgressState& progress, int rows)
    {
        const ReadLimits limits = ReadLimitsFromSettings(settings);
        QueryBudget budget;
        budget.rows = rows;
        budget.bytes = limits.fileBytes;
        budget.seconds = limits.querySeconds;
        QElapsedTimer started;
        started.start();
        // The timer is copied while running and keeps its start time. The progress state is held
        // by pointer so that a later change of the flag is seen, which means it must outlive the
        // budget.
        budget.keepGoing = [started, state = &progress](qint64 rowsRead) {
            // During the first half second the stop flag is not looked at, since no Stop button
            // has been shown yet.
            if (started.elapsed() < 500)
                return true;
            ShowProgress(QCoreApplication::translate("vx::QueryImportDialog", "Running the query: %1 rows read")
                             .arg(QLocale().toString(rowsRead)),
                true, 0);
            return !state->StopRequested;
        };
        return budget;
    }

    // The query's progress window, taken down however the query ends.
    struct QueryProgress {
        // Clears a stop left over from earlier work, which would otherwise end this query at its
        // first check after half a second. So the guard has to be made before the query starts.
        explicit QueryProgress(ProgressState& progress) { progress.StopRequested = false; }
        ~QueryProgress() { ShowProgress(QString(), false, 0); }
    };
} // namespace

QueryImportDialog::QueryImportDialog(Session& session, QWidget* parent)
    : QDialog(parent)
    , session_(session)
{
    setObjectName(QStringLiteral("QueryImportDlg"));
    setWindowTitle(tr("Import from a database query"));
    auto* layout = new QVBoxLayout(this);

    auto* kinds = new QHBoxLayout;
    SqliteChoice = new QRadioButton(tr("SQLite database file"), this);
    SqliteChoice->setObjectName(QStringLiteral("SqliteChoice"));
    SqliteChoice->setChecked(true);
    OdbcChoice = new QRadioButton(tr("ODBC data source"), this);
    OdbcChoice->setObjectName(QStringLiteral("OdbcChoice"));
    kinds->addWidget(SqliteChoice);
    kinds->addWidget(OdbcChoice);
    kinds->addStretch(1);
    layout->addLayout(kinds);

    auto* form = new QFormLayout;
    auto* fileRow = new QHBoxLayout;
    DatabaseFile = new QLineEdit(this);
    DatabaseFile->setObjectName(QStringLiteral("DatabaseFile"));
    auto* browseBtn = new QToolButton(this);
    browseBtn->setObjectName(QStringLiteral("BrowseBtn"));
    browseBtn->setText(QStringLiteral("..."));
    fileRow->addWidget(DatabaseFile, 1);
    fileRow->addWidget(browseBtn);
    form->addRow(tr("Database file:"), fileRow);
    DataSource = new QLineEdit(this);
    DataSource->setObjectName(QStringLiteral("DataSource"));
    form->addRow(tr("Data source name:"), DataSource);
    UserName = new QLineEdit(this);
    UserName->setObjectName(QStringLiteral("UserName"));
    form->addRow(tr("User:"), UserName);
    Password = new QLineEdit(this);
    Password->setObjectName(QStringLiteral("Password"));
    Password->setEchoMode(QLineEdit::Password);
    form->addRow(tr("Password:"), Password);
    auto* tableRow = new QHBoxLayout;
    ConnectBtn = new QPushButton(tr("Connect"), this);
    ConnectBtn->setObjectName(QStringLiteral("ConnectBtn"));
    TableNames = new QComboBox(this);
    TableNames->setObjectName(QStringLiteral("TableNames"));
    tableRow->addWidget(ConnectBtn);
    tableRow->addWidget(TableNames, 1);
    form->addRow(tr("Table:"), tableRow);
    layout->addLayout(form);

    layout->addWidget(new QLabel(tr("Query:"), this));
    QueryText = new QPlainTextEdit(this);
    QueryText->setObjectName(QStringLiteral("QueryText"));
    QueryText->setMinimumHeight(90);
    layout->addWidget(QueryText);

    auto* buttons = new QHBoxLayout;
    PreviewBtn = new QPushButton(tr("Preview >>"), this);
    PreviewBtn->setObjectName(QStringLiteral("PreviewBtn"));
    CreateBtn = new QPushButton(tr("Import"), this);
    CreateBtn->setObjectName(QStringLiteral("CreateBtn"));
    CreateBtn->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    buttons->addWidget(PreviewBtn);
    buttons->addStretch(1);
    buttons->addWidget(CreateBtn);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    PreviewGrid = new StringGrid(this);
    PreviewGrid->setObjectName(QStringLiteral("PreviewGrid"));
    PreviewGrid->setColCount(2);
    PreviewGrid->setRowCount(2);
    PreviewGrid->hide();
    layout->addWidget(PreviewGrid, 1);

    // One connection is enough: the two buttons share a parent and exclude each other, so choosing
    // either one toggles this one.
    connect(SqliteChoice, &QRadioButton::toggled, this, &QueryImportDialog::kindChanged);
    connect(browseBtn, &QToolButton::clicked, this, &QueryImportDialog::browse);
    connect(ConnectBtn, &QPushButton::clicked, this, &QueryImportDialog::ConnectClick);
    connect(TableNames, &QComboBox::currentIndexChanged, this, &QueryImportDialog::TableNamesChange);
    connect(PreviewBtn, &QPushButton::clicked, this, [this] {
        // isHidden() tells whether the grid itself was hidden, while isVisible() would also be
        // false whenever the dialog is not on screen.
        if (!PreviewGrid->isHidden()) {
            PreviewGrid->hide();
            PreviewBtn->setText(tr("Preview >>"));
            resize(width(), 360);
        } else {
            PreviewClick();
        }
    });
    connect(CreateBtn, &QPushButton::clicked, this, &QueryImportDialog::CreateBtnClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The SQLite button was checked before its signal was connected, so the first enabling of the
    // fields is done by hand.
    kindChanged();
    resize(600, 360);
}

QueryImportDialog::~QueryImportDialog() = default;

// Returned by reference so that the modal run can be replaced by a function that works the dialog
// without an event loop.
std::function<int(QueryImportDialog&)>& QueryImportDialog::runner()
{
    static std::function<int(QueryImportDialog&)> run = [](QueryImportDialog& d) { return d.exec(); };
    return run;
}

// written_ is cleared so that a second run of the same dialog does not report the first one's
// import. Both conditions are needed: a replaced runner may return Accepted although nothing was
// imported.
bool QueryImportDialog::Execute(const QString& tableBase)
{
    tableBase_ = tableBase;
    written_ = false;
    return runner()(*this) == QDialog::Accepted && written_;
}

// Reads the fields afresh at each call, so edits made after Connect count for the next preview or
// import. User and password are passed untrimmed, as spaces may belong to them. The SQLite branch
// leaves the kind at its default.
QueryConnection QueryImportDialog::connection() const
{
    QueryConnection c;
    if (OdbcChoice->isChecked()) {
        c.kind = QueryConnection::Kind::Odbc;
        c.database = DataSource->text().trimmed();
        c.user = UserName->text();
        c.password = Password->text();
    } else {
        c.database = DatabaseFile->text().trimmed();
    }
    return c;
}

void QueryImportDialog::kindChanged()
{
    const bool odbc = OdbcChoice->isChecked();
    DatabaseFile->setEnabled(!odbc);
    DataSource->setEnabled(odbc);
    UserName->setEnabled(odbc);
    Password->setEnabled(odbc);
    // The open connection and its table names belong to the kind just left. The query text and the
    // field contents are kept.
    database_.reset();
    const QSignalBlocker block(TableNames);
    TableNames->clear();
}

// Replaces any earlier connection, even when the new one fails; then database_ is null and the
// table list is empty, so the two never disagree.
bool QueryImportDialog::ConnectClick()
{
    Hourglass wait;
    database_ = std::make_unique<QueryDatabase>();
    QString error;
    const bool opened = database_->open(connection(), &error);
    // Adding items to an empty combo box selects the first one. Without the block,
    // TableNamesChange would overwrite the user's query as soon as the list is filled.
    const QSignalBlocker block(TableNames);
    TableNames->clear();
    if (!opened) {
        database_.reset();
        ShowErrorMessage(error);
        return false;
    }
    TableNames->addItems(database_->tables());
    // With nothing selected, picking even the first table is a change and fills in its query.
    TableNames->setCurrentIndex(-1);
    return true;
}

// Picking a table replaces the whole query text, including anything typed by hand. Without a
// connection or a selected table the text stays.
void QueryImportDialog::TableNamesChange()
{
    if (!database_ || TableNames->currentIndex() < 0)
        return;
    QueryText->setPlainText(database_->selectAllFrom(TableNames->currentText()));
}

bool QueryImportDialog::PreviewClick()
{
    Hourglass wait;
    QueryDatabase db;
    ImportedTable table;
    QString error;
    bool ran = db.open(connection(), &error);
    if (ran) {
        // Scoped to this block so that the progress window is gone before an error message or the
        // grid is shown.
        const QueryProgress progress(session_.progress());
        ran = db.run(QueryText->toPlainText(), settingsBudget(session_.settings(), session_.progress(), kPreviewRows),
            table, &error);
    }
    if (!ran) {
        ShowErrorMessage(error);
        return false;
    }
    // The header row names the columns; each row shows its number.
    PreviewGrid->setColCount(int(table.names.size()) + 1);
    // Row 0 and column 0 are extra, for the names and the row numbers: a result of 3 columns and
    // 20 rows makes a grid of 4 columns and 21 rows, with its first value at column 1, row 1.
    PreviewGrid->setRowCount(int(table.rows.size()) + 1);
    for (int c = 0; c < table.names.size(); ++c)
        PreviewGrid->setCell(c + 1, 0, table.names[c]);
    for (int r = 0; r < table.rows.size(); ++r) {
        PreviewGrid->setCell(0, r + 1, QString::number(r + 1));
        for (int c = 0; c < table.rows[r].size(); ++c)
            PreviewGrid->setCell(c + 1, r + 1, table.rows[r][c]);
    }
    // A query without rows leaves the heading row alone, and it is then not fixed.
    if (PreviewGrid->rowCount() > 1)
        PreviewGrid->setFixedRows(1);
    PreviewGrid->show();
    PreviewBtn->setText(tr("Preview <<"));
    // Makes room for the grid without shrinking a window the user has enlarged: a height of 360
    // becomes 620, one of 700 stays.
    resize(width(), std::max(height(), 620));
    return true;
}

// The inner block ends before the outcome is handled, so the cursor and the progress window are
// already restored when the message appears. On failure the window stays open with its entries,
// ready for another try.
void QueryImportDialog::CreateBtnClick()
{
    QString error;
    bool ok = false;
    {
        Hourglass wait;
        const QueryProgress progress(session_.progress());
        ok = ImportQuery(connection(), QueryText->toPlainText(), tableBase_, &error,
            settingsBudget(session_.settings(), session_.progress(), -1));
    }
    if (!ok) {
        ShowProgramMessage(tr("Not successful\r\n") + error);
        return;
    }
    written_ = true;
    accept();
}

void QueryImportDialog::browse()
{
    const QString start = DatabaseFile->text().isEmpty() ? QString() : QFileInfo(DatabaseFile->text()).absolutePath();
    const QString file = QFileDialog::getOpenFileName(
        this, tr("SQLite database"), start, tr("SQLite database (*.sqlite *.sqlite3 *.db *.db3);;All files (*)"));
    if (file.isEmpty())
        return;
    DatabaseFile->setText(QDir::toNativeSeparators(file));
    // Connects at once so that the table list is filled. The path has to be in its field first,
    // because connection() reads it from there.
    ConnectClick();
}

} // namespace vx
