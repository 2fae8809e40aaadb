// The concept maps' look and its dialog.
#include "cooccurrence/ui/MapChartOptions.h"

#include "mainwindow/ui/ProgramSettings.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vx
{

namespace
{
    // Builds the settings key for one chart. A number other than 2 counts as chart 1, so
    // property(2, "Color") gives "Dendrogram.Chart2.Color" and property(0, "Color") gives
    // "Dendrogram.Chart1.Color".
    QString property(int chart, const char* name)
    {
        return QStringLiteral("Dendrogram.Chart%1.").arg(chart == 2 ? 2 : 1) + QLatin1String(name);
    }
} // namespace

// Starts from the defaults of MapChartLook and replaces only what the store holds, so a key that
// was never written leaves its default in place.
MapChartLook ReadMapChartLook(const OptionStore& store, int chart)
{
    MapChartLook look;
    const auto has = [&](const char* name) { return store.contains(property(chart, name)); };
    if (has("Color"))
        look.background = toQColor(WinColor(store.intValue(property(chart, "Color"))));
    // The two fonts are read without the presence check, because an empty text is a valid value
    // here: MapChartFont answers it with the base font.
    look.markFont = store.stringValue(property(chart, "MarkFont"));
    look.titleFont = store.stringValue(property(chart, "TitleFont"));
    // Only the horizontal size is read back. The clamp matches the dialog's spin box, so a stored
    // 100 becomes 40 and a stored 0 becomes 1.
    if (has("PointerHorizSize"))
        look.pointSize = std::clamp(store.intValue(property(chart, "PointerHorizSize")), 1, 40);
    if (has("PointerVisible"))
        look.pointerVisible = store.boolValue(property(chart, "PointerVisible"));
    if (has("MarksTransparent"))
        look.marksTransparent = store.boolValue(property(chart, "MarksTransparent"));
    if (has("MarksColor"))
        look.marksColor = toQColor(WinColor(store.intValue(property(chart, "MarksColor"))));
    if (has("MarksFrameVisible"))
        look.marksFrameVisible = store.boolValue(property(chart, "MarksFrameVisible"));
    if (has("WallVisible"))
        look.wallVisible = store.boolValue(property(chart, "WallVisible"));
    if (has("BackWallClear"))
        look.wallTransparent = store.boolValue(property(chart, "BackWallClear"));
    if (has("BackWallDark3D"))
        look.dark3D = store.boolValue(property(chart, "BackWallDark3D"));
    // The style is taken as stored, without a range check. The dialog shows a number outside 0 to
    // 3 as its first entry.
    if (has("PointerStyle"))
        look.pointerStyle = store.intValue(property(chart, "PointerStyle"));
    return look;
}

// Writes each property, also those equal to their defaults, so a later read finds them all.
// Colours go through fromQColor, the reverse of the conversion in ReadMapChartLook.
void WriteMapChartLook(OptionStore& store, int chart, const MapChartLook& look)
{
    store.setValue(property(chart, "Color"), int(fromQColor(look.background)));
    store.setValue(property(chart, "MarkFont"), look.markFont);
    store.setValue(property(chart, "TitleFont"), look.titleFont);
    store.setValue(property(chart, "PointerHorizSize"), look.pointSize);
    store.setValue(property(chart, "PointerVertSize"), look.pointSize);
    store.setValue(property(chart, "PointerVisible"), look.pointerVisible);
    store.setValue(property(chart, "MarksTransparent"), look.marksTransparent);
    store.setValue(property(chart, "MarksColor"), int(fromQColor(look.marksColor)));
    store.setValue(property(chart, "MarksFrameVisible"), look.marksFrameVisible);
    // One switch drives four keys. ReadMapChartLook takes only "WallVisible" back, so the other
    // three must be written together with it to stay in step.
    for (const char* p : { "WallVisible", "BackWallPenVisible", "MarksClip", "ClipPoints" })
        store.setValue(property(chart, p), look.wallVisible);
    // A transparent back wall has no depth (the settings writer keeps it as a size of 0).
    store.setValue(property(chart, "BackWallClear"), look.wallTransparent);
    store.setValue(property(chart, "BackWallSize"), look.wallTransparent ? 0 : 10);
    // The three walls share one shade setting, and the back wall's key is the one that is read
    // back.
    for (const char* p : { "BackWallDark3D", "LeftWallDark3D", "BottomWallDark3D" })
        store.setValue(property(chart, p), look.dark3D);
    store.setValue(property(chart, "PointerStyle"), look.pointerStyle);
}

// The base font is converted first and handed to StringToFont as the starting value, over which
// the settings text is then applied. A text of blanks counts as empty.
QFont MapChartFont(const QString& text, const QFont& base)
{
    if (text.trimmed().isEmpty())
        return base;
    FontText font = FontText::fromQFont(base);
    StringToFont(text, font);
    return font.toQFont();
}

// Most values live in their controls until look() collects them. Colours and fonts have only a
// button, so their current values are kept in look_ and changed there by the pickers.
MapChartOptionsDialog::MapChartOptionsDialog(const MapChartLook& look, bool threeD, QWidget* parent)
    : QDialog(parent)
    , look_(look)
{
    setObjectName(QStringLiteral("OpChartDlg"));
    setWindowTitle(tr("Chart Options"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    ColorBtn = new QPushButton(this);
    ColorBtn->setObjectName(QStringLiteral("ColorBtn"));
    form->addRow(tr("Background color:"), ColorBtn);
    TitleFontBtn = new QPushButton(tr("Title font..."), this);
    TitleFontBtn->setObjectName(QStringLiteral("TitleFontBtn"));
    form->addRow(tr("Title:"), TitleFontBtn);
    MarkFontBtn = new QPushButton(tr("Label font..."), this);
    MarkFontBtn->setObjectName(QStringLiteral("MarkFontBtn"));
    form->addRow(tr("Labels:"), MarkFontBtn);
    MarksTransparent = new QCheckBox(tr("Transparent labels"), this);
    MarksTransparent->setChecked(look.marksTransparent);
    form->addRow(QString(), MarksTransparent);
    MarksColorBtn = new QPushButton(this);
    MarksColorBtn->setObjectName(QStringLiteral("MarksColorBtn"));
    form->addRow(tr("Label color:"), MarksColorBtn);
    MarksFrameVisible = new QCheckBox(tr("Label frame"), this);
    MarksFrameVisible->setChecked(look.marksFrameVisible);
    form->addRow(QString(), MarksFrameVisible);
    PointerVisible = new QCheckBox(tr("Show points"), this);
    PointerVisible->setChecked(look.pointerVisible);
    form->addRow(QString(), PointerVisible);
    PointSize = new QSpinBox(this);
    PointSize->setObjectName(QStringLiteral("PointSize"));
    PointSize->setRange(1, 40);
    PointSize->setValue(look.pointSize);
    form->addRow(tr("Point size:"), PointSize);
    PointerStyle = new QComboBox(this);
    PointerStyle->setObjectName(QStringLiteral("PointerStyle"));
    // The order of the entries is the stored number: look() saves the current index as
    // pointerStyle, so moving an entry would change the meaning of settings already saved.
    for (const char* shape : { "Square", "Circle", "Triangle", "Down triangle" })
        PointerStyle->addItem(QString::fromLatin1(shape));
    // A style of 7, for instance, selects index 0, and accepting the dialog then saves 0.
    PointerStyle->setCurrentIndex(look.pointerStyle >= 0 && look.pointerStyle <= 3 ? look.pointerStyle : 0);
    form->addRow(tr("Point style:"), PointerStyle);
    WallVisible = new QCheckBox(tr("Show walls"), this);
    WallVisible->setChecked(look.wallVisible);
    WallTransparent = new QCheckBox(tr("Transparent walls"), this);
    WallTransparent->setChecked(look.wallTransparent);
    Dark3D = new QCheckBox(tr("Dark 3D"), this);
    Dark3D->setChecked(look.dark3D);
    // For the 2-D map these boxes are hidden and kept out of the form but still created and
    // filled, so look() can read them and hand the wall values back unchanged.
    for (QCheckBox* box : { WallVisible, WallTransparent, Dark3D }) {
        box->setVisible(threeD);
        if (threeD)
            form->addRow(QString(), box);
    }
    // The walls' look only counts while they are shown; dark shades only on walls that are not transparent.
    const auto enableWalls = [this] {
        // Disabling a box does not clear it, so its choice is kept while the walls are hidden and
        // look() still returns it.
        WallTransparent->setEnabled(WallVisible->isChecked());
        Dark3D->setEnabled(WallVisible->isChecked() && !WallTransparent->isChecked());
    };
    for (QCheckBox* box : { WallVisible, WallTransparent })
        connect(box, &QCheckBox::toggled, this, enableWalls);
    // The boxes were set before the signals were connected, so the enabled state has to be worked
    // out once by hand.
    enableWalls();
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The target is a member of look_, changed in place. pickColor is looked at on each click, so
    // it may be assigned after construction. A cancelled colour dialog gives an invalid colour,
    // which becomes nullopt and leaves the target alone.
    const auto color = [this](QColor& target) {
        const std::optional<QColor> chosen = pickColor ? pickColor(target) : [&]() -> std::optional<QColor> {
            const QColor c = QColorDialog::getColor(target, this);
            return c.isValid() ? std::optional<QColor>(c) : std::nullopt;
        }();
        if (chosen) {
            target = *chosen;
            showColors();
        }
    };
    // The connections hold copies of the local lambdas, which themselves end with the constructor.
    connect(ColorBtn, &QPushButton::clicked, this, [this, color] { color(look_.background); });
    connect(MarksColorBtn, &QPushButton::clicked, this, [this, color] { color(look_.marksColor); });
    // Fonts are kept as settings text, so the text is turned into a font for the picker and back
    // afterwards. With an empty text the picker opens on the dialog's own font, and the text stays
    // empty if the user cancels.
    const auto font = [this](QString& target) {
        const QFont current = MapChartFont(target, this->font());
        const std::optional<QFont> chosen = pickFont ? pickFont(current) : [&]() -> std::optional<QFont> {
            bool ok = false;
            const QFont f = QFontDialog::getFont(&ok, current, this);
            return ok ? std::optional<QFont>(f) : std::nullopt;
        }();
        if (chosen)
            target = FontToString(FontText::fromQFont(*chosen));
    };
    connect(MarkFontBtn, &QPushButton::clicked, this, [this, font] { font(look_.markFont); });
    connect(TitleFontBtn, &QPushButton::clicked, this, [this, font] { font(look_.titleFont); });
    showColors();
}

// Starts from look_, which holds the picked colours and fonts, and lays the controls' values over
// it. It does not know whether the dialog was accepted; the caller checks that.
MapChartLook MapChartOptionsDialog::look() const
{
    MapChartLook look = look_;
    look.pointSize = PointSize->value();
    look.pointerVisible = PointerVisible->isChecked();
    look.marksTransparent = MarksTransparent->isChecked();
    look.marksFrameVisible = MarksFrameVisible->isChecked();
    look.wallVisible = WallVisible->isChecked();
    look.wallTransparent = WallTransparent->isChecked();
    look.dark3D = Dark3D->isChecked();
    look.pointerStyle = PointerStyle->currentIndex();
    return look;
}

// Each button shows its colour as background and its name as text. The text turns white below a
// lightness of 128: white on black (0), black on white (255).
void MapChartOptionsDialog::showColors()
{
    for (auto [button, c] :
        { std::pair { ColorBtn, look_.background }, std::pair { MarksColorBtn, look_.marksColor } }) {
        button->setText(c.name());
        button->setStyleSheet(
            QStringLiteral("background-color: %1; color: %2").arg(c.name(), c.lightness() < 128 ? "white" : "black"));
    }
}

} // namespace vx
