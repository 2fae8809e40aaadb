// "Topic Items": the name and the items of one topic. Apply writes the name back to the topic window's
// row; Remove takes the checked items out of the row (Exclude also adds them to the exclusion list). The
// dialog has no OK button: every change happens while it is open.
#pragma once

#include "topics/TopicEditing.h"

#include <QDialog>
#include <QList>
#include <QPair>

#include <functional>
#include <vector>

class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace vx
{

class TopicItemsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TopicItemsDialog(QWidget* parent = nullptr);

    // The name in the memo and the item tree: one group per non-empty group, its items ticked.
    void fill(const QString& topicName, const std::vector<TopicItemGroup>& groups);
    // Remove and Exclude follow the check marks.
    void RefreshButtons();
    void checkAll(bool checked);
    // The ticked items with their group's caption, in tree order.
    QList<QPair<QString, QString>> checkedItems() const;
    void ApplyBtnClick();
    // Hands the ticked items to `remove`, then takes them out of the tree.
    void RemoveTopics(bool exclude);

    // The memo's lines, each ending with a line break, as the topic's name.
    std::function<void(const QString& name)> apply;
    std::function<void(const QList<QPair<QString, QString>>& groupAndItems, bool exclude)> remove;

    QPlainTextEdit* TopicName;
    QPushButton* ApplyBtn;
    QTreeWidget* ItemTree;
    QPushButton* RemoveBtn;
    QPushButton* ExcludeBtn;
    QPushButton* SuggestBtn;
    QMenu* checkMenu;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool filling_ = false;
};

} // namespace vx
