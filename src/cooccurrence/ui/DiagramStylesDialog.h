// The link diagram's level styles as a dialog: colour, shape, size and font of the target, first-level and
// second-level nodes ("Edit Blocks"), the links' font and pen style ("Edit Links"). The values are read from
// the settings file when the dialog is made and written back when it goes; new diagrams take them as their
// level styles, and Apply puts them on the nodes and links of the diagram shown.
#pragma once

#include "cooccurrence/LinkDiagram.h"

#include <QDialog>
#include <QFont>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace vx
{

class LinkDiagramWindow;

class DiagramStylesDialog : public QDialog
{
    Q_OBJECT
public:
    DiagramStylesDialog(LinkDiagramWindow* diagram, const QString& settingsFile, QWidget* parent = nullptr);
    ~DiagramStylesDialog() override;

    // One group per level: 0 targets, 1 first level, 2 second level.
    struct LevelControls {
        QPushButton* color = nullptr;
        QComboBox* shape = nullptr;
        QSpinBox* size = nullptr;
        QPushButton* font = nullptr;
    };
    LevelControls levels[3];
    QPushButton* LinkFontBtn = nullptr;
    QLabel* SampleFont2 = nullptr;
    QComboBox* PStyle = nullptr;
    QPushButton* ApplyBtn = nullptr;

    // The controls' values, and the controls set from values.
    DiagramStyles styles() const;
    void setStyles(const DiagramStyles& styles);
    void setLevelColor(int level, StoredColor color);
    void setLevelFont(int level, const QFont& font);
    void setLinkFont(const QFont& font);
    // The styles onto every node of each level and every link of the diagram, and kept for new diagrams.
    void ApplyClick();

    void ReadSettings(const QString& settingsFile);
    // False when the settings file could not be written.
    bool SaveSettings(const QString& settingsFile) const;

private:
    LinkDiagramWindow* diagram_;
    QString settingsFile_;
    DiagramStyles values_;
};

} // namespace vx
