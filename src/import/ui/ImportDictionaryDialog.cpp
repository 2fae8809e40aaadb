// The dictionary import dialog.
#include "import/ui/ImportDictionaryDialog.h"

#include "common/environment/TraceLog.h"
#include "common/files/ReadLimits.h"
#include "common/strings/StringUtils.h"
#include "common/ui/StringGrid.h"
#include "common/userio/Messages.h"
#include "engine/options/TextProcessingOptions.h"
#include "import/DictionarySource.h"
#include "import/ui/XlsxImportDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx
{

// Builds dictionary lines from chosen columns of a table and saves them to a file. ImportFromFile
// drives the work: a workbook is read through a grid, other sources through ReadDictionarySource,
// then the dialog takes the column choices and OkBtnClick writes the lines. In the combo boxes
// index 0 means no column and index n means column n - 1; the constructor and columns() convert
// between the two. boxes_ and labels_ keep the order of creation, which the preselection and
// RefreshButtons rely on.
std::function<QString(const QStringList& tables)>& ImportDictionaryDialog::chooseTable()
{
    static std::function<QString(const QStringList&)> choose = [](const QStringList& tables) {
        bool ok = false;
        const QString t = QInputDialog::getItem(nullptr, tr("Import Dictionary"), tr("Table:"), tables, 0, false, &ok);
        return ok ? t : QString();
    };
    return choose;
}

std::function<bool(ImportDictionaryDialog& dialog)>& ImportDictionaryDialog::answer()
{
    // Starts out empty; ImportFromFile tests for that and runs the real dialog when nothing is
    // set.
    static std::function<bool(ImportDictionaryDialog&)> f;
    return f;
}

// Keeps a copy of the rows if rows_ is to outlive the caller's list, but options_ is a reference,
// so the options must live as long as the dialog.
ImportDictionaryDialog::ImportDictionaryDialog(
    const QList<QStringList>& rows, const TextProcessingOptions& options, QWidget* parent)
    : QDialog(parent)
    , rows_(rows)
    , options_(options)
{
    setWindowTitle(tr("Import Dictionary"));
    auto* form = new QFormLayout;
    // The tag numbers don't follow the position in boxes_: Sub3CatList has tag 5 but position 2.
    // Code that indexes boxes_ must go by the order of the add() calls below.
    auto add = [&](const QString& caption, int tag) {
        auto* box = new QComboBox(this);
        box->setProperty("tag", tag);
        auto* label = new QLabel(caption, this);
        label->setBuddy(box);
        form->addRow(label, box);
        boxes_ << box;
        labels_ << label;
        return box;
    };
    CatList = add(tr("Main Categories"), 1);
    SubCatList = add(tr("Subcategories Level 2 (optional)"), 2);
    Sub3CatList = add(tr("Subcategories Level 3 (optional)"), 5);
    Sub4CatList = add(tr("Subcategories Level 4 (optional)"), 6);
    ItemList = add(tr("Words && Phrases"), 3);
    WeightList = add(tr("Weight (optional)"), 4);
    isSparse = new QCheckBox(tr("Sparse entry of categories"), this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    OkBtn = buttons->button(QDialogButtonBox::Ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(isSparse);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    filling_ = true;
    // value(0) gives an empty list when there are no rows, where at(0) would fail.
    const QStringList headers = rows_.value(0);
    const QStringList entries = DictionaryColumnEntries(headers);
    const DictionaryColumns pre = PreselectDictionaryColumns(headers);
    // Same order as the add() calls, because the loop pairs preset[i] with boxes_[i].
    const int preset[] = { pre.category, pre.sub2, pre.sub3, pre.sub4, pre.item, pre.weight };
    for (int i = 0; i < boxes_.size(); ++i) {
        boxes_[i]->addItems(entries);
        // A column that was not found is -1 and selects index 0; column 2 selects index 3.
        boxes_[i]->setCurrentIndex(preset[i] + 1);
        connect(boxes_[i], &QComboBox::currentIndexChanged, this, [this, i] { SelectionChange(boxes_[i]); });
    }
    filling_ = false;
    RefreshButtons();
}

void ImportDictionaryDialog::SelectionChange(QComboBox* box)
{
    // Putting the box back to 0 below changes its index again and comes back here; the flag ends
    // that nested call.
    if (filling_)
        return;
    // Index 0 may be shown by several boxes at once, so just real columns are compared. On a clash
    // the box changed last loses its choice and the earlier one keeps the column.
    if (box->currentIndex() > 0) {
        for (QComboBox* other : boxes_) {
            if (other != box && other->currentIndex() == box->currentIndex()) {
                ShowProgramMessage(tr("Column already used!"));
                filling_ = true;
                box->setCurrentIndex(0);
                filling_ = false;
                break;
            }
        }
    }
    RefreshButtons();
}

void ImportDictionaryDialog::RefreshButtons()
{
    // A main category and an item column are the least an import needs; the other columns are
    // optional.
    OkBtn->setEnabled(CatList->currentIndex() > 0 && ItemList->currentIndex() > 0);
    const bool levels[]
        = { CatList->currentIndex() > 0, SubCatList->currentIndex() > 0, Sub3CatList->currentIndex() > 0 };
    // Each subcategory box opens once the level directly above has a column: levels[0] is the main
    // category and controls boxes_[1], the level 2 box.
    for (int k = 0; k < 3; ++k) {
        boxes_[k + 1]->setEnabled(levels[k]);
        labels_[k + 1]->setEnabled(levels[k]);
    }
}

DictionaryColumns ImportDictionaryDialog::columns() const
{
    DictionaryColumns c;
    // Undoes the shift of the constructor: index 0 becomes -1 for no column, index 3 becomes
    // column 2.
    c.category = CatList->currentIndex() - 1;
    c.sub2 = SubCatList->currentIndex() - 1;
    c.sub3 = Sub3CatList->currentIndex() - 1;
    c.sub4 = Sub4CatList->currentIndex() - 1;
    c.item = ItemList->currentIndex() - 1;
    c.weight = WeightList->currentIndex() - 1;
    return c;
}

QStringList ImportDictionaryDialog::dictionaryLines() const
{
    return ImportedDictionaryLines(rows_, columns(), isSparse->isChecked(), options_.CaseSensitive);
}

bool ImportDictionaryDialog::OkBtnClick(const QString& dictionaryFile)
{
    // A failed save is shown and reported as false, so the caller doesn't go on with a file that
    // was not written.
    try {
        SaveUnicodeStrings(dictionaryLines(), dictionaryFile, QStringLiteral("UTF8"));
    } catch (const std::exception& e) {
        ShowProgramMessage(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

bool ImportDictionaryDialog::ImportFromFile(const QString& fileName, const QString& dictionaryFile,
    const TextProcessingOptions& options, const Settings& settings, const MdbTools& tools,
    const SheetChooser& chooseSheet, QWidget* parent)
{
    QList<QStringList> rows;
    if (QFileInfo(fileName).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) == 0) {
        StringGrid grid;
        if (!LoadWorkbookIntoGrid(fileName, grid, chooseSheet, settings))
            return false;
        // Copies the grid into the same list of rows the other sources give, so the dialog need
        // not know where they came from. cell() takes the column before the row.
        for (int r = 0; r < grid.rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < grid.colCount(); ++c)
                row << grid.cell(c, r);
            rows << row;
        }
    } else {
        QString error;
        try {
            if (!ReadDictionarySource(
                    fileName, rows, &error, tools, chooseTable(), ReadLimitsFromSettings(settings).fileBytes)) {
                // Reading can fail without an error text; the import then ends without a message.
                if (!error.isEmpty())
                    ShowProgramMessage(error);
                return false;
            }
        } catch (const std::bad_alloc&) {
            // The rows read so far are given back; the dictionary is not touched.
            ShowProgramMessage(OutOfMemoryMessage(fileName));
            return false;
        }
    }
    ImportDictionaryDialog dialog(rows, options, parent);
    const bool ok = answer() ? answer()(dialog) : dialog.exec() == QDialog::Accepted;
    // The enabled state of OK is checked again because answer() can accept without a click, even
    // when the category or item column is missing.
    return ok && dialog.OkBtn->isEnabled() && dialog.OkBtnClick(dictionaryFile);
}

ImportDictionaryDialog::~ImportDictionaryDialog()
{
    WriteTraceLog(QStringLiteral("ID Start"));
}

} // namespace vx
