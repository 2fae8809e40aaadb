// The Apply page's dialogs (see ApplyDialogs.h).
#include "classification/ui/ApplyDialogs.h"

#include "classification/StoreResults.h"
#include "common/environment/ProjectState.h"
#include "common/files/FileUtils.h"
#include "common/strings/StringUtils.h"
#include "common/userio/Messages.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectPackage.h"
#include "data/table/VfpTable.h"
#include "data/variables/VariableInfo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QTreeView>
#include <QVBoxLayout>

namespace vx
{

// ---------------------------------------------------------------- File List

FileListDialog::FileListDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("File List"));
    setObjectName(QStringLiteral("FileListDlg"));
    resize(760, 520);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        tr("Select the file(s) you want to classify, then click the Add button to add those files to the list."),
        this));
    auto* top = new QHBoxLayout;
    model_ = new QFileSystemModel(this);
    // The tree offers folders and drives only; the files of the highlighted folder are listed by
    // showFolder.
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    model_->setRootPath(QDir::rootPath());
    Folders = new QTreeView(this);
    Folders->setObjectName(QStringLiteral("Folders"));
    // setModel gives the view a new selection model, so the currentChanged connection at the end
    // of the constructor has to come after it.
    Folders->setModel(model_);
    for (int c = 1; c < model_->columnCount(); ++c)
        Folders->hideColumn(c);
    Folders->setHeaderHidden(true);
    top->addWidget(Folders, 1);
    auto* files = new QVBoxLayout;
    Mask = new QComboBox(this);
    Mask->setObjectName(QStringLiteral("Mask"));
    // MaskShows reads these entries as extensions parted by ";". The first entry becomes current
    // here, before the combo's signal is connected, so showFolder does not run while ShellList and
    // Chosen are still unset pointers.
    Mask->addItems({ QStringLiteral("*.txt;*.rtf;*.doc;*.htm;*.html;*.wpd;*.pdf"), QStringLiteral("*.txt"),
        QStringLiteral("*.rtf"), QStringLiteral("*.doc"), QStringLiteral("*.html;*.htm"), QStringLiteral("*.wpd"),
        QStringLiteral("*.pdf"), QStringLiteral("*.*") });
    files->addWidget(Mask);
    ShellList = new QListWidget(this);
    ShellList->setObjectName(QStringLiteral("ShellList"));
    ShellList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    files->addWidget(ShellList, 1);
    top->addLayout(files, 1);
    layout->addLayout(top, 1);
    auto* buttons = new QHBoxLayout;
    AddBtn = new QPushButton(tr("Add"), this);
    AddBtn->setObjectName(QStringLiteral("AddBtn"));
    RemoveBtn = new QPushButton(tr("Remove"), this);
    RemoveBtn->setObjectName(QStringLiteral("RemoveBtn"));
    buttons->addWidget(AddBtn);
    buttons->addWidget(RemoveBtn);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addWidget(new QLabel(tr("To remove files from this list, select them and click the Delete button."), this));
    Chosen = new QListWidget(this);
    Chosen->setObjectName(QStringLiteral("Chosen"));
    Chosen->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(Chosen, 1);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    OkBtn = box->button(QDialogButtonBox::Ok);
    layout->addWidget(box);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(AddBtn, &QPushButton::clicked, this, [this] { AddBtnClick(); });
    connect(RemoveBtn, &QPushButton::clicked, this, [this] { RemoveBtnClick(); });
    connect(Mask, &QComboBox::currentIndexChanged, this, [this] { showFolder(folder_); });
    connect(ShellList, &QListWidget::itemSelectionChanged, this, [this] { CheckButtons(); });
    connect(Chosen, &QListWidget::itemSelectionChanged, this, [this] { CheckButtons(); });
    QString start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QDir(start).exists())
        start = QDir::homePath();
    Folders->setCurrentIndex(model_->index(start));
    Folders->scrollTo(model_->index(start));
    // Called directly because the tree's currentChanged is connected only below. By now the lists
    // and buttons that showFolder and CheckButtons use all exist.
    showFolder(start);
    // The list follows the highlighted folder however it was reached (a click, the arrow keys, typing
    // its name): Add must take files from the folder the user sees chosen.
    connect(Folders->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
        // When the tree has no current folder, the files of the last one stay listed.
        if (i.isValid())
            showFolder(model_->filePath(i));
    });
}

bool FileListDialog::MaskShows(const QString& mask, const QString& fileName)
{
    // The suffix is what follows the last dot, "gz" for "a.tar.gz". A name without one is not
    // shown under any mask, not even "*.*".
    const QString suffix = QFileInfo(fileName).suffix();
    if (suffix.isEmpty())
        return false;
    const QString m = mask.toUpper() + QLatin1Char(';');
    if (m.contains(QLatin1String("*.*;")))
        return true;
    // The ";" on both sides makes the whole extension count: "page.htm" looks for ".HTM;", which
    // is in "*.HTML;*.HTM;" but not in "*.HTML;" alone.
    return m.contains(QLatin1Char('.') + suffix.toUpper() + QLatin1Char(';'));
}

void FileListDialog::showFolder(const QString& folder)
{
    // Kept so that a new mask, an added file or a removed one can list the same folder again.
    folder_ = folder;
    ShellList->clear();
    // Read once before the loop; the chosen texts are compared as absolute paths, so a file of the
    // same name in another folder is still offered.
    const QStringList chosen = files();
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& f : entries)
        if (MaskShows(Mask->currentText(), f.fileName()) && !chosen.contains(f.absoluteFilePath())) {
            // The item shows the bare name and carries the absolute path in UserRole, which
            // AddBtnClick puts into Chosen. Constructing it with ShellList as parent also inserts
            // it there.
            auto* item = new QListWidgetItem(f.fileName(), ShellList);
            item->setData(Qt::UserRole, f.absoluteFilePath());
        }
    // Refilling the list drops its selection, so Add has to be switched off again.
    CheckButtons();
}

void FileListDialog::setFiles(const QStringList& files)
{
    Chosen->clear();
    Chosen->addItems(files);
    // Lists the folder anew so that files now chosen disappear from it. That works for entries
    // given as absolute paths with "/" separators, the form showFolder compares with.
    showFolder(folder_);
}

QStringList FileListDialog::files() const
{
    QStringList out;
    for (int i = 0; i < Chosen->count(); ++i)
        out << Chosen->item(i)->text();
    return out;
}

void FileListDialog::AddBtnClick()
{
    for (QListWidgetItem* item : ShellList->selectedItems())
        Chosen->addItem(item->data(Qt::UserRole).toString());
    // Must follow the loop, since showFolder clears ShellList and so deletes the selected items.
    // The added files leave the list, which keeps them from being added twice.
    showFolder(folder_);
}

void FileListDialog::RemoveBtnClick()
{
    // Deleting a QListWidgetItem also takes it out of its list, and selectedItems returns a
    // separate list of pointers, so the loop is not disturbed by the removals.
    qDeleteAll(Chosen->selectedItems());
    // A removed file comes back into the folder's list if it lies in the folder shown and the mask
    // lets it through.
    showFolder(folder_);
}

void FileListDialog::CheckButtons()
{
    AddBtn->setEnabled(!ShellList->selectedItems().isEmpty());
    RemoveBtn->setEnabled(!Chosen->selectedItems().isEmpty());
}

// ---------------------------------------------------------------- Text Selection

SelectTextDialog::SelectTextDialog(
    ProjectVariables& variables, VfpTable& table, const QStringList& chosen, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Text Selection"));
    setObjectName(QStringLiteral("SelectTextDlg"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Select document or text variables you would like to analyze:"), this));
    Fields = new QListWidget(this);
    Fields->setObjectName(QStringLiteral("Fields"));
    layout->addWidget(Fields, 1);
    for (int i = 0; i < table.fieldCount(); ++i) {
        const TableField& f = table.field(i);
        const FieldKind k = f.kind();
        // Numbers, dates and other kinds hold no text to analyze and are passed over.
        if (k != FieldKind::String && k != FieldKind::Memo && k != FieldKind::Blob)
            continue;
        if (f.name.compare(QLatin1String("R3C_N0"), Qt::CaseInsensitive) == 0)
            continue;
        bool picture = false;
        try {
            // Only binary fields are asked about, as the test of the kind comes first; string and
            // memo fields are taken as text without a look at the project's variables.
            picture = k == FieldKind::Blob && IsImageVariable(variables, table, f.name);
        } catch (const std::exception&) {
            // A field that cannot be read is not taken for an image: it is offered as text.
        }
        if (picture)
            continue;
        auto* item = new QListWidgetItem(f.name, Fields);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Here chosen is the constructor's parameter, the names to tick at the start. They are
        // compared with case, so a name must be written as the table has it.
        item->setCheckState(chosen.contains(f.name) ? Qt::Checked : Qt::Unchecked);
    }
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    OkBtn = box->button(QDialogButtonBox::Ok);
    layout->addWidget(box);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The this-> is needed to reach the method, because the parameter chosen hides it.
    const auto check = [this] { OkBtn->setEnabled(!this->chosen().isEmpty()); };
    // Connected after the list is filled and OkBtn is set, so building the items does not run the
    // check too early; the call below sets the first state instead.
    connect(Fields, &QListWidget::itemChanged, this, check);
    check();
}

QStringList SelectTextDialog::chosen() const
{
    QStringList out;
    // The names come back in the table's field order, whatever the order in which they were
    // ticked.
    for (int i = 0; i < Fields->count(); ++i)
        if (Fields->item(i)->checkState() == Qt::Checked)
            out << Fields->item(i)->text();
    return out;
}

// ---------------------------------------------------------------- Save classification data

SaveClassDialog::SaveClassDialog(const QString& variable, QWidget* parent)
    : QDialog(parent)
    , variable_(variable)
{
    setWindowTitle(tr("Save classification data"));
    setObjectName(QStringLiteral("SaveClassDlg"));
    auto* layout = new QFormLayout(this);
    SavePrediction = new QCheckBox(tr("Save predicted class"), this);
    SavePrediction->setObjectName(QStringLiteral("SavePrediction"));
    SavePrediction->setChecked(true);
    VarName = new QLineEdit(this);
    VarName->setObjectName(QStringLiteral("VarName"));
    SaveScores = new QCheckBox(tr("Save scores"), this);
    SaveScores->setObjectName(QStringLiteral("SaveScores"));
    VarPrefix = new QLineEdit(this);
    VarPrefix->setObjectName(QStringLiteral("VarPrefix"));
    layout->addRow(SavePrediction);
    layout->addRow(tr("Variable name:"), VarName);
    layout->addRow(SaveScores);
    layout->addRow(tr("Variable prefix:"), VarPrefix);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    OkBtn = box->button(QDialogButtonBox::Ok);
    layout->addRow(box);
    // OK goes through OKBtnClick and not straight to accept, so a refused name leaves the dialog
    // open.
    connect(box, &QDialogButtonBox::accepted, this, [this] { OKBtnClick(); });
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Only letters, digits and "_", upper case, as they are typed.
    const auto clean = [this](QLineEdit* edit, int length) {
        // textEdited is sent for the user's typing but not for setText, so correcting the text
        // here does not start the handler again.
        connect(edit, &QLineEdit::textEdited, this, [this, edit, length](const QString& text) {
            const QString c = CleanTypedName(text, length);
            // setText moves the cursor to the end, so it is called only when the cleaning changed
            // something; otherwise typing in the middle of a name would be disturbed.
            if (c != text)
                edit->setText(c);
            CheckButtons();
        });
    };
    clean(VarName, 10);
    // A prefix of 7 characters leaves room for three digits within the 10 characters a prediction
    // name may have: 7 + 3 = 10, enough for class 999.
    clean(VarPrefix, 7);
    connect(SavePrediction, &QCheckBox::toggled, this, [this] { CheckButtons(); });
    connect(SaveScores, &QCheckBox::toggled, this, [this] { CheckButtons(); });
    CheckButtons();
}

void SaveClassDialog::CheckButtons()
{
    const bool prediction = SavePrediction->isChecked();
    const bool scores = SaveScores->isChecked();
    VarName->setEnabled(prediction);
    VarPrefix->setEnabled(scores);
    // At least one option must be on, and each one that is on needs a text of two characters or
    // more: with both ticked, "PRED" and "S" keep OK disabled. The text of an option that is off
    // does not matter.
    OkBtn->setEnabled((prediction || scores) && (!prediction || VarName->text().size() >= 2)
        && (!scores || VarPrefix->text().size() >= 2));
}

void SaveClassDialog::OKBtnClick()
{
    if (SavePrediction->isChecked()) {
        QString name = VarName->text();
        if (!MakeVariableName(name)) {
            ShowProgramMessage(tr("Invalid var name"));
            return;
        }
        // Written back before the comparison and before accept, because predictionName reads the
        // edit: the name stored is the one checked here.
        VarName->setText(name);
        // Compared without regard to case, so the variable to predict cannot be named as the
        // target in another spelling either.
        if (name.compare(variable_, Qt::CaseInsensitive) == 0) {
            ShowProgramMessage(tr("Cannot overwrite this variable"));
            return;
        }
    }
    accept();
}

QString SaveClassDialog::predictionName() const
{
    // An edit keeps its text while its option is off, so the check box decides whether the name
    // counts.
    return SavePrediction->isChecked() ? VarName->text() : QString();
}

QString SaveClassDialog::scorePrefix() const
{
    return SaveScores->isChecked() ? VarPrefix->text() : QString();
}

// ---------------------------------------------------------------- test database

TestDatabaseDialog::TestDatabaseDialog(const QStringList& preferredText, const QString& preferredClass, QWidget* parent)
    : QDialog(parent)
    , preferredText_(preferredText)
    , preferredClass_(preferredClass)
{
    setWindowTitle(tr("Test database"));
    setObjectName(QStringLiteral("SplitDlg"));
    auto* form = new QFormLayout(this);
    auto* fileRow = new QHBoxLayout;
    Filename = new QLineEdit(this);
    Filename->setObjectName(QStringLiteral("Filename"));
    // The path changes only through OpenFile, so it cannot be typed over to differ from the table
    // whose fields are listed.
    Filename->setReadOnly(true);
    Filename->setMinimumWidth(320);
    OpenInclusionL = new QPushButton(QStringLiteral("..."), this);
    OpenInclusionL->setObjectName(QStringLiteral("OpenInclusionL"));
    fileRow->addWidget(Filename, 1);
    fileRow->addWidget(OpenInclusionL);
    form->addRow(tr("File:"), fileRow);
    TextList = new QComboBox(this);
    TextList->setObjectName(QStringLiteral("TextList"));
    form->addRow(tr("Text:"), TextList);
    ClassList = new QComboBox(this);
    ClassList->setObjectName(QStringLiteral("ClassList"));
    form->addRow(tr("Class:"), ClassList);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    OkBtn = box->button(QDialogButtonBox::Ok);
    form->addRow(box);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(OpenInclusionL, &QPushButton::clicked, this, [this] { OpenInclusionLClick(); });
    connect(TextList, &QComboBox::currentIndexChanged, this, [this] { CheckButtons(); });
    connect(ClassList, &QComboBox::currentIndexChanged, this, [this] { CheckButtons(); });
    CheckButtons();
}

QString TestDatabaseDialog::textField() const
{
    return TextList->currentText();
}

QString TestDatabaseDialog::classField() const
{
    return ClassList->currentText();
}

void TestDatabaseDialog::CheckButtons()
{
    // table_ is set at the very end of a successful OpenFile, so OK stays disabled while no file
    // has been read, even when the lists already hold fields.
    OkBtn->setEnabled(!table_.isEmpty() && TextList->currentIndex() >= 0 && ClassList->currentIndex() >= 0);
}

void TestDatabaseDialog::OpenInclusionLClick()
{
    const QString caption = tr("Open");
    const QString filter = tr("Marrowby or Ferrolt data file (*.qpj);;Ferrolt 1.0 to 2.5 file (*.dbf)");
    const QString file = chooseOpenFile ? chooseOpenFile(caption, filter)
                                        : QFileDialog::getOpenFileName(this, caption, openFolder, filter);
    if (file.isEmpty()) {
        reject();
        return;
    }
    // The result is not needed: after a failure the dialog stays open with OK disabled, and
    // another file can be picked.
    OpenFile(file, workFolder);
}

bool TestDatabaseDialog::OpenFile(const QString& file, const QString& folder)
{
    // Cleared first, so the CheckButtons calls set off by emptying and filling the lists find no
    // table and keep OK disabled until the end.
    table_.clear();
    TextList->clear();
    ClassList->clear();
    Filename->setText(QDir::toNativeSeparators(file));
    QString table;
    if (file.toLower().contains(QLatin1String(".qpj"))) {
        // The folder is deleted with all its contents before unpacking, so nothing from an earlier
        // package is mixed in; it must be a folder kept for such working files alone.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        QString detail;
        // When the package is missing or cannot be unpacked, table stays empty and the check below
        // reports it like a missing file.
        if (QFile::exists(file) && UnpackPackage(file, folder, &detail) == UnpackResult::Done) {
            for (const QString ext : { "dbf", "fpt", "str", "vlb", "wpj", "sup" }) {
                // The lookup ignores case because the names in the folder may be spelled in upper
                // or lower case. The files found all get the same new base name and so still
                // belong together; an extension that is absent is skipped.
                const QString from = FindFileNoCase(folder, QStringLiteral("MRWProj.") + ext);
                if (!from.isEmpty())
                    QFile::rename(from, QDir(folder).filePath(QStringLiteral("MRWSplit.") + ext));
            }
            // Set whether or not a "dbf" was among the files; the existence test below catches a
            // package without one.
            table = QDir(folder).filePath(QStringLiteral("MRWSplit.dbf"));
        }
    } else {
        table = file;
    }
    if (table.isEmpty() || !QFile::exists(table)) {
        ShowProgramMessage(tr("File not found!"));
        CheckButtons();
        return false;
    }
    try {
        VfpTable t;
        t.open(table);
        for (int i = 0; i < t.fieldCount(); ++i) {
            const TableField& f = t.field(i);
            if (f.name.compare(QLatin1String("R3C_N0"), Qt::CaseInsensitive) == 0)
                continue;
            // A field goes into exactly one list: string, memo and binary fields are offered as
            // text, all others as class. The first item added to an empty combo becomes its
            // current one, so both lists start with a selection if they get any field.
            const FieldKind k = f.kind();
            (k == FieldKind::String || k == FieldKind::Memo || k == FieldKind::Blob ? TextList : ClassList)
                ->addItem(f.name);
        }
        t.close();
    } catch (const std::exception& e) {
        // The error may come halfway through the fields; emptying both lists keeps the user from
        // seeing part of a table that was not accepted.
        TextList->clear();
        ClassList->clear();
        ShowProgramMessage(QString::fromUtf8(e.what()));
        CheckButtons();
        return false;
    }
    // The order of preferredText_ decides, not that of the table. MatchFixedString ignores case,
    // and without a match the first field stays selected.
    for (const QString& name : preferredText_) {
        const int at = TextList->findText(name, Qt::MatchFixedString);
        if (at >= 0) {
            TextList->setCurrentIndex(at);
            break;
        }
    }
    const int at = ClassList->findText(preferredClass_, Qt::MatchFixedString);
    if (at >= 0)
        ClassList->setCurrentIndex(at);
    // Set last, once the fields have been read without an error; the CheckButtons call after it is
    // the one that can enable OK.
    table_ = table;
    CheckButtons();
    return true;
}

} // namespace vx
