// The categorization dictionary tree: shows a CategorizationModel with its pictures, colours,
// comment markers and check boxes, and turns drags, check boxes and expansion into model changes.
#pragma once

#include "common/ui/TreeControl.h"

#include <QList>

namespace vx
{

class CategorizationModel;

class CategoryTreeWidget : public TreeControl
{
    Q_OBJECT
public:
    explicit CategoryTreeWidget(QWidget* parent = nullptr);

    void setModel(CategorizationModel* model);
    CategorizationModel* model() const { return model_; }
    // Rebuilds the items from the model; the entry at `focus` (absolute index) gets the focus.
    void refresh(int focus = -1);

    // Absolute indexes of the selected entries (tree order) and of the focused one (-1 none).
    QList<int> selectedEntries() const;
    int focusedEntry() const;
    QTreeWidgetItem* itemForEntry(int index) const;

    // "&Drag && drop editing": the tree is single-select while it is on, multi-select otherwise.
    void setDragEditing(bool on);
    bool dragEditing() const { return dragEditing_; }
    // "Select items": check boxes are shown.
    void setCanSelect(bool on);

    // The pictures by index (0 collapsed category ... 7 concealed expanded category).
    static QIcon picture(int index);

signals:
    // The tree changed the model (a drop, a check box, an expansion that matters).
    void modelEdited();

protected:
    void dropEvent(QDropEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    void applyMarkers(QTreeWidgetItem* item, int index);
    CategorizationModel* model_ = nullptr;
    QList<QTreeWidgetItem*> items_;
    bool dragEditing_ = false;
    bool filling_ = false;
    int dragSource_ = -1;
};

} // namespace vx
