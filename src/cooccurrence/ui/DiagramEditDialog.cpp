// The link diagram's edit dialog.
#include "cooccurrence/ui/DiagramEditDialog.h"

#include "cooccurrence/ui/LinkDiagramWindow.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vx
{

namespace
{
    // A stored colour keeps red in the low byte, green in the next and blue in the third, the
    // reverse of the usual #rrggbb order. 0x0080FF therefore unpacks to red 255, green 128, blue
    // 0, which is an orange. Bits above the third byte are ignored.
    QColor diagramEditDialogToColor(StoredColor c)
    {
        return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
    }
    // Exact inverse of the unpacking above: red 255, green 128, blue 0 gives 255 | 32768 =
    // 0x0080FF. Alpha is dropped.
    StoredColor diagramEditDialogToStored(const QColor& c)
    {
        return StoredColor(c.red() | (c.green() << 8) | (c.blue() << 16));
    }
    void diagramEditDialogPaintButton(QPushButton* b, StoredColor c)
    {
        b->setStyleSheet(QStringLiteral("background-color: %1").arg(diagramEditDialogToColor(c).name()));
    }
} // namespace

// Builds the two pages and wires each control so that an edit reaches the selected nodes and links
// at once through apply(). The diagram pointer is kept, not owned, and must outlive the dialog's
// use of it.
DiagramEditDialog::DiagramEditDialog(LinkDiagramWindow* diagram, QWidget* parent)
    : QDialog(parent)
    , diagram_(diagram)
{
    setObjectName(QStringLiteral("EditBlockDlg"));
    auto* layout = new QVBoxLayout(this);
    Pages = new QTabWidget(this);
    auto* nodes = new QWidget;
    auto* nodeForm = new QFormLayout(nodes);
    cboxShape = new QComboBox(nodes);
    cboxShape->setObjectName(QStringLiteral("cboxShape"));
    // The row number goes through ShapeIndex() and ShapeCode(), so the order of these entries has
    // to agree with both.
    cboxShape->addItems({ tr("Square"), tr("Circle"), tr("Diamond"), tr("Round Square") });
    SpinSize = new QSpinBox(nodes);
    SpinSize->setObjectName(QStringLiteral("SpinSize"));
    SpinSize->setRange(1, 500);
    ColorBox1 = new QPushButton(nodes);
    ColorBox1->setObjectName(QStringLiteral("ColorBox1"));
    BtnFont = new QPushButton(tr("Font..."), nodes);
    BtnFont->setObjectName(QStringLiteral("BtnFont"));
    nodeForm->addRow(tr("Shape:"), cboxShape);
    nodeForm->addRow(tr("Size:"), SpinSize);
    nodeForm->addRow(tr("Color:"), ColorBox1);
    nodeForm->addRow(tr("Font:"), BtnFont);
    Pages->addTab(nodes, tr("Nodes"));
    auto* links = new QWidget;
    auto* linkForm = new QFormLayout(links);
    SpinSize2 = new QSpinBox(links);
    SpinSize2->setObjectName(QStringLiteral("SpinSize2"));
    SpinSize2->setRange(1, 40);
    ColorBox2 = new QPushButton(links);
    ColorBox2->setObjectName(QStringLiteral("ColorBox2"));
    PStyle = new QComboBox(links);
    PStyle->setObjectName(QStringLiteral("PStyle"));
    // Here the row number itself is stored as the pen style (Dash is 1), so reordering the entries
    // would change what existing links show.
    PStyle->addItems({ tr("Solid"), tr("Dash"), tr("Dot"), tr("Dash Dot"), tr("Dash Dot Dot") });
    BtnFont2 = new QPushButton(tr("Font..."), links);
    BtnFont2->setObjectName(QStringLiteral("BtnFont2"));
    linkForm->addRow(tr("Size:"), SpinSize2);
    linkForm->addRow(tr("Color:"), ColorBox2);
    linkForm->addRow(tr("Style:"), PStyle);
    linkForm->addRow(tr("Font:"), BtnFont2);
    Pages->addTab(links, tr("Links"));
    layout->addWidget(Pages);
    auto* close = new QPushButton(tr("Close"), this);
    // Edits are already in the diagram by now, so closing has nothing to commit or roll back.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close);

    // Connected only after the lists and ranges are set, because filling a combo box or raising a
    // spin box minimum to 1 already emits a change signal.
    connect(cboxShape, &QComboBox::currentIndexChanged, this, [this] { apply(); });
    connect(SpinSize, &QSpinBox::valueChanged, this, [this] { apply(); });
    connect(SpinSize2, &QSpinBox::valueChanged, this, [this] { apply(); });
    connect(PStyle, &QComboBox::currentIndexChanged, this, [this] { apply(); });
    connect(ColorBox1, &QPushButton::clicked, this, [this] {
        const QColor c = QColorDialog::getColor(diagramEditDialogToColor(nodeColor_), this);
        // A cancelled colour dialog returns an invalid colour, which leaves the selection
        // untouched.
        if (c.isValid())
            setNodeColor(diagramEditDialogToStored(c));
    });
    connect(ColorBox2, &QPushButton::clicked, this, [this] {
        const QColor c = QColorDialog::getColor(diagramEditDialogToColor(linkColor_), this);
        if (c.isValid())
            setLinkColor(diagramEditDialogToStored(c));
    });
    connect(BtnFont, &QPushButton::clicked, this, [this] {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, nodeFont_, this);
        if (ok)
            setNodeFont(f);
    });
    connect(BtnFont2, &QPushButton::clicked, this, [this] {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, linkFont_, this);
        if (ok)
            setLinkFont(f);
    });
}

// Fills the controls from the selection. Each selected item overwrites the values of the one
// before, so with several selected the last in list order is shown.
void DiagramEditDialog::load()
{
    // Setting the controls emits their change signals; without this flag apply() would write
    // half-loaded values back, such as a new size together with the previous selection's shape.
    loading_ = true;
    const LinkDiagram& d = diagram_->diagram;
    bool node = false, link = false;
    for (const DiagramNode& n : d.nodes) {
        if (!n.selected)
            continue;
        node = true;
        SpinSize->setValue(n.width);
        cboxShape->setCurrentIndex(ShapeIndex(n.shape));
        nodeColor_ = n.gradientColor;
        nodeFont_ = QFont(n.fontName, n.fontSize);
        nodeFont_.setBold(n.fontStyle & 1);
        nodeFont_.setItalic(n.fontStyle & 2);
    }
    for (const DiagramLink& l : d.links) {
        if (!l.selected)
            continue;
        link = true;
        SpinSize2->setValue(l.penWidth);
        linkColor_ = l.penColor;
        linkFont_ = QFont(QStringLiteral("Tahoma"), l.fontSize);
        // Clamping keeps the index on one of the five rows: a stored style of 7 shows as row 4.
        PStyle->setCurrentIndex(std::clamp(l.penStyle, 0, 4));
    }
    diagramEditDialogPaintButton(ColorBox1, nodeColor_);
    diagramEditDialogPaintButton(ColorBox2, linkColor_);
    Pages->setTabEnabled(0, node);
    Pages->setTabEnabled(1, link);
    // Nodes take precedence when both kinds are selected.
    Pages->setCurrentIndex(node ? 0 : 1);
    loading_ = false;
}

// A colour button has no value signal, so the setter repaints it and calls apply() itself. The
// field must be set first, since apply() reads it.
void DiagramEditDialog::setNodeColor(StoredColor color)
{
    nodeColor_ = color;
    diagramEditDialogPaintButton(ColorBox1, color);
    apply();
}

void DiagramEditDialog::setLinkColor(StoredColor color)
{
    linkColor_ = color;
    diagramEditDialogPaintButton(ColorBox2, color);
    apply();
}

void DiagramEditDialog::setNodeFont(const QFont& font)
{
    nodeFont_ = font;
    apply();
}

void DiagramEditDialog::setLinkFont(const QFont& font)
{
    linkFont_ = font;
    apply();
}

// Writes all shown values to every selected node and link, not just the control that changed.
void DiagramEditDialog::apply()
{
    if (loading_)
        return;
    LinkDiagram& d = diagram_->diagram;
    for (DiagramNode& n : d.nodes) {
        if (!n.selected)
            continue;
        // One size serves both sides, so an edited node gets equal width and height.
        n.width = n.height = SpinSize->value();
        n.shape = ShapeCode(cboxShape->currentIndex());
        n.gradientColor = nodeColor_;
        n.fontName = nodeFont_.family();
        // pointSize() is -1 for a font sized in pixels, hence the floor of 1.
        n.fontSize = std::max(1, nodeFont_.pointSize());
        // Style bits are 1 bold, 2 italic, 4 underline and 8 strike-out; bold with underline gives
        // 5.
        n.fontStyle = (nodeFont_.bold() ? 1 : 0) | (nodeFont_.italic() ? 2 : 0) | (nodeFont_.underline() ? 4 : 0)
            | (nodeFont_.strikeOut() ? 8 : 0);
    }
    for (DiagramLink& l : d.links) {
        if (!l.selected)
            continue;
        l.penWidth = SpinSize2->value();
        l.penColor = linkColor_;
        l.penStyle = PStyle->currentIndex();
        l.fontSize = std::max(1, linkFont_.pointSize());
    }
    // Called once, after both loops, so the scene is synchronised with the complete edit.
    diagram_->syncScene();
}

} // namespace vx
