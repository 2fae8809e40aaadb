// The topic items dialog (see TopicItemsDialog.h).
#include "topics/ui/TopicItemsDialog.h"

#include "common/ui/WindowPlacement.h"
#include "common/userio/Messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vx
{

// The dialog changes nothing outside itself: it hands the name to apply and the ticked items to
// remove, and its owner sets both functions. Its buttons follow the check marks through
// RefreshButtons.
TopicItemsDialog::TopicItemsDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("EditTopicDlg"));
    setWindowTitle(tr("Topic Items"));
    setSizeGripEnabled(true);
    setMinimumSize(350, 300);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Topic Name:"), this));
    auto* nameRow = new QHBoxLayout;
    TopicName = new QPlainTextEdit(this);
    TopicName->setObjectName(QStringLiteral("TopicName"));
    TopicName->setFixedHeight(48);
    nameRow->addWidget(TopicName, 1);
    ApplyBtn = new QPushButton(tr("Apply"), this);
    ApplyBtn->setObjectName(QStringLiteral("ApplyBtn"));
    ApplyBtn->setToolTip(tr("Change the topic name"));
    // In a QDialog a push button is by default pressed by the Enter key, which here could change
    // the topic by accident. The buttons below are set the same way.
    ApplyBtn->setAutoDefault(false);
    nameRow->addWidget(ApplyBtn);
    layout->addLayout(nameRow);
    layout->addWidget(new QLabel(tr("Topic Items:"), this));
    ItemTree = new QTreeWidget(this);
    ItemTree->setObjectName(QStringLiteral("ItemTree"));
    ItemTree->setHeaderHidden(true);
    ItemTree->setRootIsDecorated(false);
    // The groups cannot be folded by the user, so ticked items stay in view; fill opens them
    // itself with expandAll.
    ItemTree->setItemsExpandable(false);
    ItemTree->setExpandsOnDoubleClick(false);
    ItemTree->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(ItemTree, 1);
    auto* buttons = new QHBoxLayout;
    RemoveBtn = new QPushButton(tr("Remove"), this);
    RemoveBtn->setObjectName(QStringLiteral("RemoveBtn"));
    RemoveBtn->setToolTip(tr("Remove selected items from the topic"));
    ExcludeBtn = new QPushButton(tr("Exclude"), this);
    ExcludeBtn->setObjectName(QStringLiteral("ExcludeBtn"));
    ExcludeBtn->setToolTip(tr("Remove selected items from the topic and add them to the exclusion list"));
    SuggestBtn = new QPushButton(tr("Suggest"), this);
    SuggestBtn->setObjectName(QStringLiteral("SuggestBtn"));
    SuggestBtn->setToolTip(tr("Add related phrases"));
    SuggestBtn->hide();
    for (QPushButton* b : { RemoveBtn, ExcludeBtn, SuggestBtn }) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    layout->addLayout(buttons);

    checkMenu = new QMenu(this);
    checkMenu->addAction(tr("Check all"), this, [this] { checkAll(true); });
    checkMenu->addAction(tr("Uncheck all"), this, [this] { checkAll(false); });
    connect(ItemTree, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& at) { checkMenu->popup(ItemTree->viewport()->mapToGlobal(at)); });
    // Qt sends itemChanged for each check mark set by code as well. The flag keeps bulk changes
    // from scanning the whole tree once per item, so whoever sets it must call RefreshButtons
    // afterwards.
    connect(ItemTree, &QTreeWidget::itemChanged, this, [this] {
        if (!filling_)
            RefreshButtons();
    });
    connect(TopicName, &QPlainTextEdit::textChanged, this, &TopicItemsDialog::RefreshButtons);
    connect(ApplyBtn, &QPushButton::clicked, this, &TopicItemsDialog::ApplyBtnClick);
    connect(RemoveBtn, &QPushButton::clicked, this, [this] { RemoveTopics(false); });
    connect(ExcludeBtn, &QPushButton::clicked, this, [this] { RemoveTopics(true); });
    connect(SuggestBtn, &QPushButton::clicked, this, [] { ShowProgramMessage(tr("Not available yet")); });
    RefreshButtons();
}

void TopicItemsDialog::fill(const QString& topicName, const std::vector<TopicItemGroup>& groups)
{
    filling_ = true;
    // The grid's names separate lines with CR LF, while the memo works with LF alone;
    // ApplyBtnClick turns them back.
    TopicName->setPlainText(QString(topicName).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    TopicName->selectAll();
    QTextCursor cursor = TopicName->textCursor();
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.mergeBlockFormat(centred);
    // The selection only served to reach every line with the block format. Left in place, it would
    // let the next key typed replace the whole name.
    cursor.clearSelection();
    TopicName->setTextCursor(cursor);
    ItemTree->clear();
    QFont bold = ItemTree->font();
    bold.setBold(true);
    // The groups are added as given, so the caller decides whether one without items appears.
    for (const TopicItemGroup& g : groups) {
        auto* group = new QTreeWidgetItem(ItemTree, QStringList { g.caption });
        group->setFont(0, bold);
        // A caption is enabled but has neither a check box nor selection, so only items can be
        // ticked.
        group->setFlags(Qt::ItemIsEnabled);
        for (const QString& item : g.items) {
            auto* child = new QTreeWidgetItem(group, QStringList { item });
            child->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            child->setCheckState(0, Qt::Checked);
        }
    }
    ItemTree->expandAll();
    filling_ = false;
    RefreshButtons();
}

void TopicItemsDialog::RefreshButtons()
{
    const bool any = !checkedItems().isEmpty();
    RemoveBtn->setEnabled(any);
    ExcludeBtn->setEnabled(any);
}

void TopicItemsDialog::checkAll(bool checked)
{
    filling_ = true;
    // Painting is held back so that a long list is redrawn once instead of after each mark.
    ItemTree->setUpdatesEnabled(false);
    for (int g = 0; g < ItemTree->topLevelItemCount(); ++g)
        for (int c = 0; c < ItemTree->topLevelItem(g)->childCount(); ++c)
            ItemTree->topLevelItem(g)->child(c)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    ItemTree->setUpdatesEnabled(true);
    filling_ = false;
    RefreshButtons();
}

// The caption goes with each item because the same text may stand in two groups, and the receiver
// must know which one to take it from.
QList<QPair<QString, QString>> TopicItemsDialog::checkedItems() const
{
    QList<QPair<QString, QString>> out;
    for (int g = 0; g < ItemTree->topLevelItemCount(); ++g) {
        const QTreeWidgetItem* group = ItemTree->topLevelItem(g);
        for (int c = 0; c < group->childCount(); ++c)
            if (group->child(c)->checkState(0) == Qt::Checked)
                out.append({ group->text(0), group->child(c)->text(0) });
    }
    return out;
}

void TopicItemsDialog::ApplyBtnClick()
{
    // As the lines of a memo: a final line break opens no further line.
    QStringList lines = TopicName->toPlainText().split(QLatin1Char('\n'));
    // "Tax\nBudget\n" splits into "Tax", "Budget" and an empty last piece, which is dropped,
    // giving "Tax\r\nBudget\r\n". An empty memo is a single empty line and is kept, so the name is
    // then just "\r\n".
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    QString name;
    for (const QString& line : lines)
        name += line + QStringLiteral("\r\n");
    if (apply)
        apply(name);
}

void TopicItemsDialog::RemoveTopics(bool exclude)
{
    const QList<QPair<QString, QString>> items = checkedItems();
    if (items.isEmpty())
        return;
    // The function gets its own list of texts and runs while the tree is still whole. It must not
    // call fill: the new items would all be ticked, and the loop below would delete them again.
    if (remove)
        remove(items, exclude);
    // The ticked items leave the tree, from the last to the first; a group keeps its caption.
    filling_ = true;
    for (int g = ItemTree->topLevelItemCount(); g-- > 0;) {
        QTreeWidgetItem* group = ItemTree->topLevelItem(g);
        // Counting down keeps the remaining indexes valid when a child is taken out. takeChild
        // hands over ownership, so the item must also be deleted.
        for (int c = group->childCount(); c-- > 0;)
            if (group->child(c)->checkState(0) == Qt::Checked)
                delete group->takeChild(c);
    }
    filling_ = false;
    RefreshButtons();
}

void TopicItemsDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FitFormToMonitor(this, true);
    RefreshButtons();
}

} // namespace vx
