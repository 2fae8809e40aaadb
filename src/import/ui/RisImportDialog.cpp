// "Import RIS Data File".
#include "import/ui/RisImportDialog.h"

#include "common/files/ReadLimits.h"
#include "common/settings/Settings.h"
#include "common/ui/ProgramProgress.h"
#include "common/userio/Messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx
{

// Lets the user choose which categories of a RIS file become variables and writes the import table
// from them. Execute reads and scans the file into lines_ and scan_, fills the list and runs the
// dialog; okClicked writes the table from those same members, so Execute has to come first. Each
// list item carries its category number under Qt::UserRole, and refreshButtons derives the state
// of OK and of the option boxes from the check marks. The dialog accepts itself only after the
// table was written.
RisImportDialog::RisImportDialog(Settings& settings, QWidget* parent)
    : QDialog(parent)
    , settings_(settings)
{
    setObjectName(QStringLiteral("ImportRISDlg"));
    setWindowTitle(tr("Import RIS Data File"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Select variables to import:"), this));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("FieldsAvailable"));
    layout->addWidget(list_);
    pubYearDate_ = new QCheckBox(tr("Transform publication year into a date"), this);
    pages_ = new QCheckBox(tr("Merge start and end pages"), this);
    // Offered once; documents are not made from these categories.
    authorsDocument_ = new QCheckBox(tr("Import authors in a document variable"), this);
    titleDocument_ = new QCheckBox(tr("Import title in a document variable"), this);
    authorsDocument_->setVisible(false);
    titleDocument_->setVisible(false);
    for (QCheckBox* b : { pubYearDate_, pages_, authorsDocument_, titleDocument_ })
        layout->addWidget(b);
    ok_ = new QPushButton(tr("OK"), this);
    ok_->setDefault(true);
    cancel_ = new QPushButton(tr("Cancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);
    // This also fires while fillList sets up its items, so refreshButtons has to cope with a
    // half-filled list.
    connect(list_, &QListWidget::itemChanged, this, [this] { refreshButtons(); });
    connect(ok_, &QPushButton::clicked, this, [this] { okClicked(); });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    resize(360, 460);
}

QString& RisImportDialog::rememberedSelection()
{
    static QString selection;
    return selection;
}

std::function<int(RisImportDialog&)>& RisImportDialog::runner()
{
    static std::function<int(RisImportDialog&)> run = [](RisImportDialog& d) { return d.exec(); };
    return run;
}

bool RisImportDialog::Execute(const QString& file, const QString& tableBase)
{
    tableBase_ = tableBase;
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool read = false;
    try {
        read = ReadRisLines(file, lines_, &error, ReadLimitsFromSettings(settings_).fileBytes);
        if (read)
            scan_ = ScanRisLines(lines_);
    } catch (const std::bad_alloc&) {
        // What was read is given back; the file is refused below with the reason.
        read = false;
        lines_ = QStringList();
        error = OutOfMemoryMessage(file);
    }
    // Reached after the catch above as well, so the wait cursor is gone before a message or the
    // dialog appears.
    QApplication::restoreOverrideCursor();
    if (!read) {
        ShowProgramMessage(error);
        return false;
    }
    fillList();
    return runner()(*this) == QDialog::Accepted;
}

void RisImportDialog::fillList()
{
    list_->clear();
    for (int c : scan_.present) {
        // Category numbers start at 1 and the table at 0: category 1 is entry 0.
        const RisCategory& cat = RisCategories().at(c - 1);
        // The first two characters of the label are dropped, and the shortened text is also what
        // okClicked remembers, so both places must cut alike.
        auto* item = new QListWidgetItem(cat.label.mid(2), list_);
        item->setData(Qt::UserRole, c);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(rememberedSelection().contains(cat.label.mid(2)) ? Qt::Checked : Qt::Unchecked);
    }
    // With no categories found no item signal fires, and OK would stay enabled.
    refreshButtons();
}

// A category that the file does not have is not in the list and counts as unchecked.
bool RisImportDialog::isChecked(int category) const
{
    for (int i = 0; i < list_->count(); ++i)
        if (list_->item(i)->data(Qt::UserRole).toInt() == category)
            return list_->item(i)->checkState() == Qt::Checked;
    return false;
}

void RisImportDialog::refreshButtons()
{
    bool any = false;
    for (int i = 0; i < list_->count(); ++i)
        any = any || list_->item(i)->checkState() == Qt::Checked;
    ok_->setEnabled(any);
    pubYearDate_->setEnabled(isChecked(RisCat::PubYear));
    // Merging needs both page categories, so unchecking either one disables the option.
    pages_->setEnabled(isChecked(RisCat::StartPage) && isChecked(RisCat::EndPage));
}

void RisImportDialog::okClicked()
{
    RisChoice choice;
    // Each label is followed by a semicolon: the labels A and B give ";A;B;".
    QString remembered = QStringLiteral(";");
    for (int i = 0; i < list_->count(); ++i) {
        if (list_->item(i)->checkState() != Qt::Checked)
            continue;
        choice.categories << list_->item(i)->data(Qt::UserRole).toInt();
        remembered += list_->item(i)->text() + QLatin1Char(';');
    }
    if (choice.categories.isEmpty())
        return;
    // Kept before the write, so the selection is remembered even when writing the table fails.
    rememberedSelection() = remembered;
    settings_.writeString(QStringLiteral("OPTIONS"), QStringLiteral("RIS"), remembered);
    // A disabled box keeps its check mark. Testing isEnabled too keeps the option out when its
    // category was unchecked afterwards.
    choice.pubYearAsDate = pubYearDate_->isEnabled() && pubYearDate_->isChecked();
    choice.mergePages = pages_->isEnabled() && pages_->isChecked();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    const QString caption = windowTitle();
    const bool done = WriteRisTable(lines_, scan_, choice, tableBase_, &error,
        [&caption](double percent) { ShowProgress(caption, false, percent); });
    ShowProgress(QString(), false, 0);
    QApplication::restoreOverrideCursor();
    if (!done) {
        ShowProgramMessage(error);
        // The dialog stays open with lines_ and scan_ intact, so OK can be tried again without
        // reading the file anew.
        return;
    }
    accept();
}

} // namespace vx
