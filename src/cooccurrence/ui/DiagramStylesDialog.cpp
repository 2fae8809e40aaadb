// The link diagram's level styles dialog.
#include "cooccurrence/ui/DiagramStylesDialog.h"

#include "common/environment/TraceLog.h"
#include "common/settings/IniFile.h"
#include "common/userio/Messages.h"
#include "cooccurrence/DiagramStore.h"
#include "cooccurrence/ui/LinkDiagramWindow.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace vx
{

namespace
{
    // Edits the looks of targets, first and second level nodes and links, and keeps them in the
    // settings file. Colours and fonts go straight into values_, while shape, size and pen style
    // stay in their controls until styles() merges the two. The constructor loads the settings
    // into the dialog and the diagram's styles, ApplyClick() copies the merged styles onto the
    // existing nodes and links, and the destructor saves them.
    QColor toColor(StoredColor c)
    {
        // Red sits in the lowest byte, then green, then blue: 0x0080FF is red 255, green 128, blue
        // 0.
        return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
    }
    // The reverse of toColor(); the alpha value is dropped.
    StoredColor toStored(const QColor& c)
    {
        return StoredColor(c.red() | (c.green() << 8) | (c.blue() << 16));
    }
    void paintButton(QPushButton* b, StoredColor c)
    {
        b->setStyleSheet(QStringLiteral("background-color: %1").arg(toColor(c).name()));
    }
    // The stored font style: bold 1, italic 2, underline 4, strike-out 8.
    int fontStyleOf(const QFont& f)
    {
        // Bold and underlined gives 1 + 4 = 5; fontOf() takes the same bits apart again.
        return (f.bold() ? 1 : 0) | (f.italic() ? 2 : 0) | (f.underline() ? 4 : 0) | (f.strikeOut() ? 8 : 0);
    }
    QFont fontOf(const QString& name, int style, int size)
    {
        // A font needs a positive point size, so a stored 0 or less becomes 8.
        QFont f(name, size > 0 ? size : 8);
        f.setBold(style & 1);
        f.setItalic(style & 2);
        f.setUnderline(style & 4);
        f.setStrikeOut(style & 8);
        return f;
    }
    // Returns a reference into s, so writing through it changes s itself. Any level other than 0
    // and 1 ends at level2.
    LevelStyle& levelOf(DiagramStyles& s, int level)
    {
        return level == 0 ? s.target : level == 1 ? s.level1 : s.level2;
    }
} // namespace

DiagramStylesDialog::DiagramStylesDialog(LinkDiagramWindow* diagram, const QString& settingsFile, QWidget* parent)
    : QDialog(parent)
    , diagram_(diagram)
    , settingsFile_(settingsFile)
{
    setObjectName(QStringLiteral("EditBlocksDlg"));
    setWindowTitle(tr("EditBlocksDlg"));
    auto* layout = new QVBoxLayout(this);
    auto* pages = new QTabWidget(this);
    layout->addWidget(pages);

    auto* blocks = new QWidget;
    auto* blockRow = new QHBoxLayout(blocks);
    // The order matches levelOf(): index 0 is the target style, 1 and 2 the neighbour levels.
    const char* groupNames[] = { "Targets", "Level 1", "Level 2" };
    for (int level = 0; level < 3; ++level) {
        auto* group = new QGroupBox(QString::fromLatin1(groupNames[level]), blocks);
        auto* form = new QFormLayout(group);
        LevelControls& c = levels[level];
        c.color = new QPushButton(group);
        c.color->setObjectName(QStringLiteral("ColorBox%1").arg(level + 1));
        c.shape = new QComboBox(group);
        c.shape->setObjectName(QStringLiteral("ComboBox%1").arg(level + 1));
        // The position in this list is the stored shapeIndex, which ApplyClick() passes to
        // ShapeCode(); reordering the entries would change the meaning of saved styles.
        c.shape->addItems({ tr("Square"), tr("Circle"), tr("Diamond"), tr("Round Square") });
        c.size = new QSpinBox(group);
        c.size->setObjectName(QStringLiteral("SpinEdit%1").arg(level + 1));
        c.size->setRange(1, 500);
        c.font = new QPushButton(tr("Font"), group);
        form->addRow(tr("Color:"), c.color);
        form->addRow(tr("Shape:"), c.shape);
        form->addRow(tr("Size:"), c.size);
        form->addRow(c.font);
        blockRow->addWidget(group);
        // level is captured by value, since the loop variable is gone by the time of the click.
        // The colour is looked up at the click, so the chooser opens with the latest one.
        connect(c.color, &QPushButton::clicked, this, [this, level] {
            const QColor chosen = QColorDialog::getColor(toColor(levelOf(values_, level).color), this);
            // A cancelled colour chooser returns an invalid colour, and the old one stays.
            if (chosen.isValid())
                setLevelColor(level, toStored(chosen));
        });
        connect(c.font, &QPushButton::clicked, this, [this, level] {
            const LevelStyle& s = levelOf(values_, level);
            bool ok = false;
            const QFont f = QFontDialog::getFont(&ok, fontOf(s.fontName, s.fontStyle, s.fontSize), this);
            if (ok)
                setLevelFont(level, f);
        });
    }
    pages->addTab(blocks, tr("Edit Blocks"));

    auto* links = new QWidget;
    auto* linkForm = new QFormLayout(links);
    LinkFontBtn = new QPushButton(tr("Font"), links);
    LinkFontBtn->setObjectName(QStringLiteral("LinkFontBtn"));
    SampleFont2 = new QLabel(tr("Sample font"), links);
    SampleFont2->setObjectName(QStringLiteral("SampleFont2"));
    SampleFont2->setFrameShape(QFrame::Panel);
    PStyle = new QComboBox(links);
    PStyle->setObjectName(QStringLiteral("PStyle"));
    // As with the shapes, the position is the stored value, here penStyle from 0 to 4.
    PStyle->addItems({ tr("Solid"), tr("Dash"), tr("Dot"), tr("Dash Dot"), tr("Dash Dot Dot") });
    linkForm->addRow(LinkFontBtn, SampleFont2);
    linkForm->addRow(tr("Style:"), PStyle);
    pages->addTab(links, tr("Edit Links"));
    connect(LinkFontBtn, &QPushButton::clicked, this, [this] {
        bool ok = false;
        // The sample label carries the current link font, so the chooser starts from it.
        const QFont f = QFontDialog::getFont(&ok, SampleFont2->font(), this);
        if (ok)
            setLinkFont(f);
    });

    auto* buttons = new QHBoxLayout;
    ApplyBtn = new QPushButton(tr("Apply"), this);
    ApplyBtn->setObjectName(QStringLiteral("ApplyBtn"));
    auto* close = new QPushButton(tr("Close"), this);
    buttons->addStretch(1);
    buttons->addWidget(ApplyBtn);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(ApplyBtn, &QPushButton::clicked, this, &DiagramStylesDialog::ApplyClick);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    // Comes last because setStyles() writes to the controls of both pages, which must exist by
    // then.
    ReadSettings(settingsFile_);
}

DiagramStylesDialog::~DiagramStylesDialog()
{
    WriteTraceLog(QStringLiteral("EB Start"));
    // Saves however the dialog was closed, and also what was never applied. The child controls
    // that styles() reads are still alive here; the base class deletes them after this body.
    SaveSettings(settingsFile_);
}

DiagramStyles DiagramStylesDialog::styles() const
{
    // Starts from a copy so that colours and fonts come along, then overlays what the controls
    // hold; values_ itself stays unchanged.
    DiagramStyles s = values_;
    for (int level = 0; level < 3; ++level) {
        LevelStyle& l = levelOf(s, level);
        l.shapeIndex = levels[level].shape->currentIndex();
        l.size = levels[level].size->value();
    }
    s.links.penStyle = PStyle->currentIndex();
    return s;
}

void DiagramStylesDialog::setStyles(const DiagramStyles& styles)
{
    values_ = styles;
    for (int level = 0; level < 3; ++level) {
        const LevelStyle& l = levelOf(values_, level);
        // A stored index outside the list is brought to its nearest end, so 7 shows the last shape
        // and -1 the first. The size box limits its value to 1 to 500 in the same way.
        levels[level].shape->setCurrentIndex(std::clamp(l.shapeIndex, 0, 3));
        levels[level].size->setValue(l.size);
        paintButton(levels[level].color, l.color);
        levels[level].font->setFont(fontOf(l.fontName, l.fontStyle, l.fontSize));
    }
    PStyle->setCurrentIndex(std::clamp(values_.links.penStyle, 0, 4));
    SampleFont2->setFont(fontOf(values_.links.fontName, values_.links.fontStyle, values_.links.fontSize));
}

void DiagramStylesDialog::setLevelColor(int level, StoredColor color)
{
    levelOf(values_, level).color = color;
    paintButton(levels[level].color, color);
}

void DiagramStylesDialog::setLevelFont(int level, const QFont& font)
{
    LevelStyle& l = levelOf(values_, level);
    l.fontName = font.family();
    l.fontStyle = fontStyleOf(font);
    // pointSize() is -1 for a font sized in pixels; the previous size is kept then.
    l.fontSize = font.pointSize() > 0 ? font.pointSize() : l.fontSize;
    levels[level].font->setFont(font);
}

void DiagramStylesDialog::setLinkFont(const QFont& font)
{
    values_.links.fontName = font.family();
    values_.links.fontStyle = fontStyleOf(font);
    // Falls back to the previous size as in setLevelFont().
    values_.links.fontSize = font.pointSize() > 0 ? font.pointSize() : values_.links.fontSize;
    SampleFont2->setFont(font);
}

void DiagramStylesDialog::ApplyClick()
{
    // Brings shape, size and pen style from the controls into values_ first, since the loops below
    // read from there.
    values_ = styles();
    LinkDiagram& d = diagram_->diagram;
    d.styles = values_;
    for (DiagramNode& n : d.nodes) {
        // Nodes of any other level get -1 and keep their looks.
        const int level = n.level == NodeLevel::Target ? 0
            : n.level == NodeLevel::FirstLevel         ? 1
            : n.level == NodeLevel::SecondLevel        ? 2
                                                       : -1;
        if (level < 0)
            continue;
        const LevelStyle& l = levelOf(values_, level);
        // One size serves for both sides, so a node stretched by hand becomes equal-sided again.
        n.width = n.height = l.size;
        n.shape = ShapeCode(l.shapeIndex);
        n.gradientColor = l.color;
        n.fontName = l.fontName;
        n.fontStyle = l.fontStyle;
        n.fontSize = l.fontSize;
        n.fontColor = l.fontColor;
    }
    for (DiagramLink& link : d.links) {
        link.fontSize = values_.links.fontSize;
        link.penStyle = values_.links.penStyle;
    }
    diagram_->syncScene();
}

void DiagramStylesDialog::ReadSettings(const QString& settingsFile)
{
    setStyles(ReadDiagramStyles(IniFile(settingsFile)));
    // The diagram takes the loaded styles at once, but its existing nodes and links are not
    // touched until ApplyClick().
    diagram_->diagram.styles = values_;
}

bool DiagramStylesDialog::SaveSettings(const QString& settingsFile) const
{
    // Without a file name nothing is written, and the result is the same false as for a failed
    // write.
    if (settingsFile.isEmpty())
        return false;
    try {
        IniFile ini(settingsFile);
        // Uses styles() rather than values_, so shapes, sizes and the pen style still waiting in
        // the controls are saved too.
        WriteDiagramStyles(ini, styles());
        ini.save();
        return true;
    } catch (const SettingsWriteError&) {
        // Styles that cannot be written keep their old values for the next start.
        return false;
    }
}

} // namespace vx
