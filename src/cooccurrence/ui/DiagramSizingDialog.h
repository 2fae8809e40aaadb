// The link diagram's size dialog: node size, node text, link text and link width on four track bars.
// Every change is applied to the diagram at once; the three sizes are kept in section "Link" of the
// program settings file when the dialog closes (the link width factor is not kept).
#pragma once

#include <QDialog>

class QSlider;

namespace vx
{

class LinkDiagramWindow;

class DiagramSizingDialog : public QDialog
{
    Q_OBJECT
public:
    DiagramSizingDialog(LinkDiagramWindow* diagram, const QString& settingsFile, QWidget* parent = nullptr);
    QSlider* NodeSize = nullptr;
    QSlider* NodeTextSize = nullptr;
    QSlider* EdgeTextSize = nullptr;
    QSlider* EdgeSize = nullptr;
    // The bars from the diagram's sizes.
    void FormActivate();
    // The sizes written to the settings file; false when it cannot be written (the message says why).
    bool CloseClick();

private:
    void changed(QSlider* which);
    LinkDiagramWindow* diagram_;
    QString settingsFile_;
    bool loading_ = false;
};

} // namespace vx
