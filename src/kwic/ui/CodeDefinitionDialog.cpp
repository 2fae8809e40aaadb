// "Code definition" and "Create Subcategory".
#include "kwic/ui/CodeDefinitionDialog.h"

#include "common/userio/Messages.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vx
{

namespace
{
    // Lets the user define a code with its category, description and colour and hands it to
    // AddCode, with a second dialog that picks the parent of a new category from a tree. Edits to
    // the name or category run through checkButtons, which decides whether OK and the tree button
    // are available. Colours are kept as one integer with red in the lowest byte, then green, then
    // blue, so 255 is pure red; they become a QColor only for display and for the colour picker.
    // The codebook is held by reference and must outlive the code dialog.
    QColor fromWindowsColour(int c)
    {
        return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    }
} // namespace

CodeDefinitionDialog::CodeDefinitionDialog(Codebook& codebook, QString optionsFile, QWidget* parent)
    : QDialog(parent)
    , codebook_(codebook)
    , optionsFile_(std::move(optionsFile))
{
    setObjectName(QStringLiteral("EditCodeDlg"));
    setWindowTitle(tr("Code definition"));
    auto* form = new QFormLayout(this);
    CodeName = new QLineEdit(this);
    CodeName->setObjectName(QStringLiteral("CodeName"));
    // The separators of the coded-segment tag are refused while typing.
    CodeName->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^%&:;|\u00A6]*")), CodeName));
    CodeDescription = new QTextEdit(this);
    CodeDescription->setObjectName(QStringLiteral("CodeDescription"));
    CodeDescription->setAcceptRichText(false);
    CodeDescription->setMaximumHeight(90);
    CategoryName = new QComboBox(this);
    CategoryName->setObjectName(QStringLiteral("CategoryName"));
    CategoryName->setEditable(true);
    // The category typed is taken as typed (a new one is made), not an existing one whose name it begins.
    CategoryName->setCompleter(nullptr);
    TreeButton = new QPushButton(QStringLiteral("..."), this);
    TreeButton->setObjectName(QStringLiteral("TreeButton"));
    TreeButton->setToolTip(tr("Select under which category the new category will be stored"));
    CodeColor = new QPushButton(this);
    CodeColor->setObjectName(QStringLiteral("CodeColor"));
    auto* under = new QHBoxLayout;
    under->addWidget(CategoryName, 1);
    under->addWidget(TreeButton);
    form->addRow(tr("Code name:"), CodeName);
    form->addRow(tr("Description:"), CodeDescription);
    form->addRow(tr("Under:"), under);
    form->addRow(tr("Color:"), CodeColor);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    OKBtn = buttons->button(QDialogButtonBox::Ok);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    form->addRow(buttons);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(CodeName, &QLineEdit::textChanged, this, [this] { checkButtons(); });
    connect(CategoryName, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        // Setting the text without its leading backslash fires this same handler again, so several
        // leading backslashes are removed one by one.
        if (text.startsWith(u'\\'))
            CategoryName->setEditText(text.mid(1));
        checkButtons();
    });
    connect(CodeColor, &QPushButton::clicked, this, [this] {
        const QColor c = QColorDialog::getColor(fromWindowsColour(colour_), this);
        // A cancelled picker returns an invalid colour, and the earlier one then stays.
        if (c.isValid()) {
            // Packs the colour the way fromWindowsColour unpacks it: red 255, green 128, blue 0
            // gives 255 + 32768 = 33023.
            colour_ = c.red() | (c.green() << 8) | (c.blue() << 16);
            CodeColor->setStyleSheet(QStringLiteral("background:%1").arg(c.name()));
        }
    });
    connect(TreeButton, &QPushButton::clicked, this, [this] {
        SubcategoryDialog tree(codebook_, this);
        tree.move(TreeButton->mapToGlobal(QPoint(0, TreeButton->height())));
        if (tree.exec() != QDialog::Accepted)
            return;
        QString text = CategoryName->currentText();
        // Only the last part of the typed path is kept and put under the chosen parent:
        // "Pets\Dogs" with "Animals\" becomes "Animals\Dogs", and with the root just "Dogs".
        // Without a backslash lastIndexOf gives -1, so the whole text is kept.
        text = tree.chosenPath() + text.mid(text.lastIndexOf(u'\\') + 1);
        CategoryName->setEditText(text);
    });
    // Comes last because it fills the widgets made above and, through checkButtons, sets the first
    // state of the buttons.
    Initialize();
}

void CodeDefinitionDialog::Initialize()
{
    CategoryName->clear();
    for (int i = 0; i < codebook_.count(); ++i)
        if (!codebook_.at(i).isCode)
            CategoryName->addItem(codebook_.path(i));
    // The first item added to an empty combo box becomes the current one, so the text is emptied
    // to start without a category.
    CategoryName->setEditText(QString());
    CodeName->clear();
    CodeDescription->clear();
    colour_ = 255;
    CodeColor->setStyleSheet(QStringLiteral("background:%1").arg(fromWindowsColour(colour_).name()));
    checkButtons();
}

void CodeDefinitionDialog::checkButtons()
{
    OKBtn->setEnabled(!CodeName->text().trimmed().isEmpty() && !CategoryName->currentText().trimmed().isEmpty());
    const QString category = NormalizeCategoryPath(CategoryName->currentText().trimmed());
    // The tree is offered only for a category path the codebook does not have yet, since an
    // existing category already has its place.
    TreeButton->setEnabled(!category.isEmpty() && codebook_.findCategoryPath(category) < 0);
}

void CodeDefinitionDialog::OKBtnClick()
{
    NewCode code;
    code.name = CodeName->text();
    code.categoryPath = CategoryName->currentText();
    code.description = CodeDescription->toPlainText();
    code.colour = colour_;
    code.created = QDateTime::currentDateTime();
    const AddCodeResult r = AddCode(optionsFile_, codebook_, code);
    // On failure the dialog stays open with its entries, and the focus goes to the field the
    // result points to.
    if (!r.ok) {
        ShowErrorMessage(r.message);
        (r.focusCategory ? static_cast<QWidget*>(CategoryName) : CodeName)->setFocus();
        return;
    }
    // Set only once AddCode has succeeded, so codeName() stays empty if the dialog is cancelled
    // without adding a code.
    added_ = code.name.trimmed();
    CodeName->clear();
    CodeDescription->clear();
    accept();
}

SubcategoryDialog::SubcategoryDialog(const Codebook& codebook, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SubCatDlg"));
    setWindowTitle(tr("Create Subcategory"));
    auto* layout = new QVBoxLayout(this);
    Tree = new QTreeWidget(this);
    Tree->setHeaderHidden(true);
    layout->addWidget(Tree);
    auto* root = new QTreeWidgetItem(Tree, { tr("<ROOT>") });
    // Indexed like the codebook, with null left for codes, so that a child can look up its
    // parent's item by the parent's index.
    QList<QTreeWidgetItem*> items(codebook.count(), nullptr);
    for (int i = 0; i < codebook.count(); ++i) {
        const CodebookEntry& e = codebook.at(i);
        if (e.isCode)
            continue;
        // A parent's item exists only if the parent came earlier in the codebook; otherwise the
        // category is hung under the root.
        QTreeWidgetItem* parentItem = e.parent >= 0 && items[e.parent] ? items[e.parent] : root;
        auto* item = new QTreeWidgetItem(parentItem, { e.name });
        item->setData(0, Qt::UserRole, codebook.path(i));
        // The root is level 0; a parent at level 8 or deeper would make a tenth level.
        if (e.level + 1 >= 8) {
            // An entry with level 7 is the first to be greyed, as 7 + 1 reaches the limit. It
            // stays in the tree so that the structure remains visible.
            item->setFlags(item->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
            item->setForeground(0, Qt::gray);
        }
        items[i] = item;
    }
    Tree->expandAll();
    connect(Tree, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        if (!(item->flags() & Qt::ItemIsEnabled))
            return;
        // The root item carries no path data and so reads as empty, which gives an empty choice.
        // Other paths get a trailing backslash so that the new name can be appended directly.
        const QString path = item->data(0, Qt::UserRole).toString();
        chosen_ = path.isEmpty() ? QString() : path + u'\\';
        accept();
    });
}

} // namespace vx
