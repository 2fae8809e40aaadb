// The link diagram's size dialog.
#include "cooccurrence/ui/DiagramSizingDialog.h"

#include "common/settings/IniFile.h"
#include "common/userio/Messages.h"
#include "cooccurrence/DiagramStore.h"
#include "cooccurrence/ui/LinkDiagramWindow.h"

#include <QFormLayout>
#include <QLocale>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace vx
{

// Resizes the nodes, links and texts of the open diagram while the user drags a bar.
// FormActivate() loads the bars from the diagram, and until it has run they show fixed start
// values. A moved bar goes through changed(), which stores the sizes, rewrites the affected nodes
// or links and redraws the scene. CloseClick() saves the sizes, and the Close button shuts the
// dialog when that succeeds.
DiagramSizingDialog::DiagramSizingDialog(LinkDiagramWindow* diagram, const QString& settingsFile, QWidget* parent)
    : QDialog(parent)
    , diagram_(diagram)
    , settingsFile_(settingsFile)
{
    setObjectName(QStringLiteral("SizingDlg"));
    setWindowTitle(tr("Edit size of nodes, links, and texts"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    const auto bar = [this](const char* name, int low, int high, int value) {
        auto* s = new QSlider(Qt::Horizontal, this);
        s->setObjectName(QString::fromLatin1(name));
        s->setRange(low, high);
        s->setValue(value);
        s->setMinimumWidth(200);
        // Connected after the start value is set: changed() reads all four bars, and some of them
        // are still null while the first ones are built.
        connect(s, &QSlider::valueChanged, this, [this, s] { changed(s); });
        return s;
    };
    NodeSize = bar("NodeSize", 1, 100, 30);
    NodeTextSize = bar("NodeTextSize", 3, 30, 8);
    EdgeTextSize = bar("EdgeTextSize", 3, 30, 5);
    EdgeSize = bar("EdgeSize", 1, 40, 10);
    form->addRow(tr("Node:"), NodeSize);
    form->addRow(tr("Node Text:"), NodeTextSize);
    form->addRow(tr("Link Text:"), EdgeTextSize);
    form->addRow(tr("Link:"), EdgeSize);
    layout->addLayout(form);
    auto* close = new QPushButton(tr("Close"), this);
    connect(close, &QPushButton::clicked, this, [this] {
        // When saving fails the dialog stays open with its values.
        if (CloseClick())
            accept();
    });
    layout->addWidget(close);
}

void DiagramSizingDialog::FormActivate()
{
    // s refers to the live sizes. Without the flag the first bar set would call changed(), which
    // would overwrite the sizes not yet loaded with the old positions of the other bars.
    loading_ = true;
    const DiagramSizes& s = diagram_->diagram.sizes;
    NodeSize->setValue(s.nodeSize);
    NodeTextSize->setValue(s.nodeTextSize);
    EdgeTextSize->setValue(s.linkTextSize);
    // The bar holds tenths: a factor of 1.5 is position 15, and the range of 1 to 40 covers 0.1 to
    // 4.0.
    EdgeSize->setValue(int(std::lround(s.edgeFactor * 10)));
    loading_ = false;
}

void DiagramSizingDialog::changed(QSlider* which)
{
    if (loading_)
        return;
    LinkDiagram& d = diagram_->diagram;
    d.sizes.nodeSize = NodeSize->value();
    d.sizes.nodeTextSize = NodeTextSize->value();
    d.sizes.linkTextSize = EdgeTextSize->value();
    d.sizes.edgeFactor = EdgeSize->value() / 10.0;
    if (which == NodeSize || which == NodeTextSize) {
        for (DiagramNode& n : d.nodes) {
            // The text bar leaves width and height alone; the font size is written for either bar.
            if (which == NodeSize)
                n.width = n.height = d.sizes.nodeSize;
            n.fontSize = d.sizes.nodeTextSize;
        }
    } else if (which == EdgeTextSize) {
        for (DiagramLink& l : d.links)
            l.fontSize = d.sizes.linkTextSize;
    } else {
        for (DiagramLink& l : d.links) {
            // The width is worked out again from the link's text, read with a decimal point
            // whatever the user's language; text that is no number counts as 0.
            l.penWidth = d.GetEdgeSize(QLocale::c().toDouble(l.text));
            // The colour is chosen before the width is raised to 1. A link of width 0 thus becomes
            // a thin silver line; after the raise it would look like a gray one.
            l.penColor = l.penWidth > 0 ? kLinkGray : kLinkSilver;
            if (l.penWidth <= 0)
                l.penWidth = 1;
        }
    }
    diagram_->syncScene();
}

bool DiagramSizingDialog::CloseClick()
{
    try {
        IniFile ini(settingsFile_);
        WriteDiagramSizes(ini, diagram_->diagram.sizes);
        ini.save();
    } catch (const SettingsWriteError& e) {
        ShowProgramMessage(e.message());
        return false;
    }
    return true;
}

} // namespace vx
