// The link diagram's edit dialog for the selected nodes and links: shape, size, colour and font of the
// nodes ("Nodes" page), width, colour, pen style and font of the links ("Links" page). Every change is
// applied to the selection at once.
#pragma once

#include "cooccurrence/LinkDiagram.h"

#include <QDialog>
#include <QFont>

class QComboBox;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace vx
{

class LinkDiagramWindow;

class DiagramEditDialog : public QDialog
{
    Q_OBJECT
public:
    explicit DiagramEditDialog(LinkDiagramWindow* diagram, QWidget* parent = nullptr);
    QTabWidget* Pages = nullptr;
    QComboBox* cboxShape = nullptr;
    QSpinBox* SpinSize = nullptr;
    QPushButton* ColorBox1 = nullptr;
    QPushButton* BtnFont = nullptr;
    QSpinBox* SpinSize2 = nullptr;
    QPushButton* ColorBox2 = nullptr;
    QComboBox* PStyle = nullptr;
    QPushButton* BtnFont2 = nullptr;

    // The values of the selected nodes and links (the last one wins), the pages enabled by the selection.
    void load();
    void setNodeColor(StoredColor color);
    void setLinkColor(StoredColor color);
    void setNodeFont(const QFont& font);
    void setLinkFont(const QFont& font);
    // Writes the dialog's values to the selected nodes and links.
    void apply();

private:
    LinkDiagramWindow* diagram_;
    StoredColor nodeColor_ = 0;
    StoredColor linkColor_ = kLinkGray;
    QFont nodeFont_;
    QFont linkFont_;
    bool loading_ = false;
};

} // namespace vx
