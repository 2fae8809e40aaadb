// Tag Cloud Options: pages "Text Color", "Text Font" and "Shape".
#include "crosstab/ui/TagOptionsDialog.h"

#include "common/environment/TraceLog.h"
#include "common/look/ChartPalettes.h"
#include "common/settings/Settings.h"
#include "common/ui/WordCloud.h"
#include "common/userio/Messages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vx
{

namespace
{

    // Builds the options dialog of a word cloud and passes its choices to the cloud given to
    // setCloud. The constructor builds the three pages, connects the colour controls and then
    // reads the settings; the destructor writes them back. Colour changes go through
    // applyColouring, which sets the cloud's fields and repaints, while a new font, form or
    // starting position needs LayoutWords as well. The colours live in end_, mid_ and start_,
    // filled from a scheme, the colour buttons or the settings. loading_ is raised while code sets
    // the colour controls, so that their signals are not taken for the user's changes.
    const QString kSection = QStringLiteral("TAG CLOUD");

    // The colour goes into the style sheet as the "#rrggbb" text of QColor::name(). Callers with a
    // middle colour that may be kNoColor put white in its place first.
    void paintButton(QPushButton* b, WinColor c)
    {
        b->setStyleSheet(QStringLiteral("background-color: %1").arg(toQColor(c).name()));
    }

} // namespace

// Fills s for positions 0 to 3. For any other position s stays untouched, so the result must be
// tested before s is read.
bool TagCloudScheme(int position, GradientScheme& s)
{
    switch (position) {
    case 0:
        s = { winColor(0, 255, 0), winColor(0, 0, 255), winColor(255, 0, 0), true };
        return true;
    case 1:
        s = { winColor(255, 0, 0), WordCloud::kNoColor, winColor(243, 233, 141), true };
        return true;
    case 2:
        s = { winColor(66, 98, 164), WordCloud::kNoColor, winColor(67, 150, 130), false };
        return true;
    case 3:
        // The middle grey is given although the box starts unticked: the cloud first gets black,
        // kNoColor and light grey, and ticking "Middle:" puts 128, 128, 128 between them.
        s = { winColor(192, 192, 192), winColor(128, 128, 128), winColor(0, 0, 0), false };
        return true;
    default:
        return false;
    }
}

TagOptionsDialog::TagOptionsDialog(Settings& settings, QWidget* parent)
    : QDialog(parent)
    , settings_(settings)
{
    setObjectName(QStringLiteral("TagOptionsDlg"));
    setWindowTitle(tr("Tag Cloud Options"));
    auto* layout = new QHBoxLayout(this);
    auto* pages = new QTabWidget(this);
    layout->addWidget(pages);
    pages->addTab(buildColorPage(), tr("Text Color"));
    pages->addTab(buildFontPage(), tr("Text Font"));
    pages->addTab(buildShapePage(), tr("Shape"));

    auto* side = new QVBoxLayout;
    auto* ok = new QPushButton(tr("OK"));
    auto* more = new QPushButton(tr("Advance editing"));
    more->setObjectName(QStringLiteral("MoreOptionsBtn"));
    side->addWidget(ok);
    side->addWidget(more);
    side->addStretch();
    layout->addLayout(side);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Ends the dialog with a result of its own, distinct from Accepted (1) and Rejected (0), so
    // that whoever ran it can tell this button from OK and Cancel.
    connect(more, &QPushButton::clicked, this, [this] { done(3); });
    // Must follow the page builders, since it connects the widgets they create.
    connectColouring();

    // These values are the fallback: readSettings passes this font as the default for a missing
    // "Font" entry, so they have to be set before it runs.
    font_.name = QStringLiteral("Arial");
    font_.height = -37;
    font_.size = 28;
    font_.bold = true;
    readSettings();
}

// "Text Color": a palette for each word, or a gradient scheme with its three colours.
QWidget* TagOptionsDialog::buildColorPage()
{
    auto* colorPage = new QWidget;
    auto* cl = new QGridLayout(colorPage);
    colorEach_ = new QRadioButton(tr("Color each with palette:"));
    colorEach_->setObjectName(QStringLiteral("isColorEach"));
    colorEach_->setChecked(true);
    palette_ = new QListWidget;
    palette_->setObjectName(QStringLiteral("ColorPalette"));
    // Palette names count from 1 but list rows from 0: row 0 shows ChartPaletteName(1), and the
    // row is what the cloud and the settings receive.
    for (int n = 1; n <= kChartPaletteCount; ++n)
        palette_->addItem(ChartPaletteName(n));
    gradient_ = new QRadioButton(tr("Gradient scheme:"));
    gradient_->setObjectName(QStringLiteral("isGradient"));
    scheme_ = new QComboBox;
    scheme_->setObjectName(QStringLiteral("ColorScheme"));
    scheme_->addItems({ tr("Multicolor"), tr("Warm"), tr("Cool"), tr("Gray Scale"), tr("Custom") });
    // The captions run opposite to the field names: "From:" edits end_ and "To:" edits start_.
    endBtn_ = new QPushButton(tr("From:"));
    endBtn_->setObjectName(QStringLiteral("oEndColor"));
    middle_ = new QCheckBox(tr("Middle:"));
    middle_->setObjectName(QStringLiteral("IsMiddle"));
    midBtn_ = new QPushButton(tr("Middle"));
    midBtn_->setObjectName(QStringLiteral("oMiddleColor"));
    startBtn_ = new QPushButton(tr("To:"));
    startBtn_->setObjectName(QStringLiteral("oStartColor"));
    cl->addWidget(colorEach_, 0, 0);
    cl->addWidget(palette_, 1, 0, 5, 1);
    cl->addWidget(gradient_, 0, 1);
    cl->addWidget(scheme_, 1, 1);
    cl->addWidget(endBtn_, 2, 1);
    cl->addWidget(middle_, 3, 1);
    cl->addWidget(midBtn_, 4, 1);
    cl->addWidget(startBtn_, 5, 1);
    return colorPage;
}

// "Text Font": the cloud's font (edited on the cloud shown) and its shadow.
QWidget* TagOptionsDialog::buildFontPage()
{
    auto* fontPage = new QWidget;
    auto* fl = new QVBoxLayout(fontPage);
    auto* edit = new QPushButton(tr("Edit..."));
    edit->setObjectName(QStringLiteral("ChangeFont"));
    fontLabel_ = new QLabel;
    shadow_ = new QCheckBox(tr("Shadow"));
    shadow_->setObjectName(QStringLiteral("isShadow"));
    shadow_->setChecked(true);
    fl->addWidget(edit);
    fl->addWidget(fontLabel_);
    fl->addWidget(shadow_);
    fl->addStretch();
    connect(edit, &QPushButton::clicked, this, [this] {
        // The font is edited on the cloud itself, so without a visible cloud the button does
        // nothing. cloud_ is a QPointer and turns null when the cloud is destroyed.
        if (!cloud_ || !cloud_->isVisible())
            return;
        // A copy, so the 16 points set for the font dialog do not reach the cloud when the user
        // cancels.
        QFont start = cloud_->cloudFont;
        start.setPointSize(16);
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, start, this);
        if (!ok)
            return;
        // A QFont carries no colour, so the present one is handed on.
        font_ = FontText::fromQFont(f, font_.color);
        cloud_->cloudFont = f;
        fontLabel_->setText(QStringLiteral(" ") + f.family() + (f.bold() ? tr(" Bold") : QString())
            + (f.italic() ? tr(" Italic") : QString()));
        // Another font changes the size of the words, so a repaint alone would leave them in
        // places measured for the old one.
        cloud_->LayoutWords(true);
    });
    connect(shadow_, &QCheckBox::toggled, this, [this](bool on) {
        if (cloud_ && !loading_) {
            cloud_->setShadow(on);
            redraw();
        }
    });
    return fontPage;
}

// "Shape": the cloud's form and where the words start; a change lays the cloud out again.
QWidget* TagOptionsDialog::buildShapePage()
{
    auto* shapePage = new QWidget;
    auto* sl = new QVBoxLayout(shapePage);
    auto* form = new QGroupBox(tr("Form:"));
    auto* formLayout = new QVBoxLayout(form);
    rectangular_ = new QRadioButton(tr("Rectangular"));
    ellipse_ = new QRadioButton(tr("Ellipse"));
    ellipse_->setChecked(true);
    formLayout->addWidget(rectangular_);
    formLayout->addWidget(ellipse_);
    auto* start = new QGroupBox(tr("Starting position:"));
    auto* startLayout = new QVBoxLayout(start);
    fromCenter_ = new QRadioButton(tr("From center"));
    random_ = new QRadioButton(tr("Random"));
    fromCenter_->setChecked(true);
    startLayout->addWidget(fromCenter_);
    startLayout->addWidget(random_);
    sl->addWidget(form);
    sl->addWidget(start);
    // clicked, unlike toggled, is not emitted by setChecked, so reading the settings starts no
    // layout. It also comes once per click, where toggled would come from both buttons of a pair.
    for (QRadioButton* b : { rectangular_, ellipse_, fromCenter_, random_ })
        connect(b, &QRadioButton::clicked, this, [this] { UpdateWordCloud(); });
    return shapePage;
}

// The controls of "Text Color": a change colours the cloud again (not while the settings are read).
void TagOptionsDialog::connectColouring()
{
    auto* colouring = new QButtonGroup(this);
    colouring->addButton(colorEach_);
    colouring->addButton(gradient_);
    // A switch between the two buttons emits toggled twice, once for the button going off; testing
    // on applies the colouring once.
    connect(colorEach_, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !loading_)
            applyColouring();
    });
    connect(gradient_, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !loading_)
            applyColouring();
    });
    connect(palette_, &QListWidget::currentRowChanged, this, [this](int) {
        if (!loading_)
            applyColouring();
    });
    connect(scheme_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!loading_)
            ColorSchemeChange(i);
    });
    // clicked leaves out the setChecked of ColorSchemeChange, which would otherwise turn a scheme
    // just chosen into "Custom".
    connect(middle_, &QCheckBox::clicked, this, [this] {
        midBtn_->setEnabled(middle_->isChecked());
        // If the list stood elsewhere, this runs ColorSchemeChange(4), which keeps the three
        // colours and turns the gradient on. If it already showed "Custom" no signal comes, and
        // the call below does the colouring.
        scheme_->setCurrentIndex(4);
        if (gradient_->isChecked())
            applyColouring();
    });
    const std::pair<QPushButton*, int> colourButtons[] = { { endBtn_, 0 }, { midBtn_, 1 }, { startBtn_, 2 } };
    for (const auto& [button, which] : colourButtons) {
        // The init capture copies which, because a structured binding cannot be captured directly
        // before C++20.
        connect(button, &QPushButton::clicked, this, [this, which = which] {
            const WinColor current = which == 0 ? end_ : which == 1 ? mid_ : start_;
            const QColor chosen = QColorDialog::getColor(toQColor(current), this);
            // A cancelled colour dialog returns an invalid colour, and nothing changes.
            if (chosen.isValid())
                setGradientColor(which, fromQColor(chosen));
        });
    }
}

// The choices are kept when the dialog goes with the main window; a settings file that cannot be
// written is reported, not thrown out of the destructor.
TagOptionsDialog::~TagOptionsDialog()
{
    WriteTraceLog(QStringLiteral("TO Start"));
    try {
        // The controls are still alive here, as Qt deletes child widgets only in the base
        // destructor. The Settings object is held by reference and must outlive the dialog.
        writeSettings();
    } catch (const SettingsWriteError& e) {
        ShowProgramMessage(e.message());
    }
}

// Gives a new cloud the present colouring and shadow without repainting or laying it out. Form and
// starting position are not passed here but by UpdateWordCloud.
void TagOptionsDialog::setCloud(WordCloud* cloud)
{
    cloud_ = cloud;
    if (cloud_) {
        // currentRow is -1 when no row is selected; the cloud then gets palette 0.
        cloud_->palette = std::max(0, palette_->currentRow());
        cloud_->usePalette = colorEach_->isChecked();
        cloud_->setShadow(shadow_->isChecked());
        if (!cloud_->usePalette)
            cloud_->gradient = { start_, middle_->isChecked() ? mid_ : WordCloud::kNoColor, end_ };
    }
}

void TagOptionsDialog::redraw()
{
    // Only schedules a repaint; the words keep their places.
    if (cloud_ && cloud_->isVisible())
        cloud_->update();
}

void TagOptionsDialog::applyColouring()
{
    if (!cloud_)
        return;
    cloud_->palette = std::max(0, palette_->currentRow());
    cloud_->usePalette = colorEach_->isChecked();
    // With the palette in use the cloud's gradient is left as it was. An unticked middle box
    // passes kNoColor, whatever mid_ holds.
    if (gradient_->isChecked())
        cloud_->gradient = { start_, middle_->isChecked() ? mid_ : WordCloud::kNoColor, end_ };
    redraw();
}

void TagOptionsDialog::ColorSchemeChange(int position)
{
    // The old value is put back at the end rather than false, because readSettings calls this with
    // loading_ already true and has more controls to set.
    const bool was = loading_;
    loading_ = true;
    // Choosing a scheme also leaves palette mode. The signal is muted here, since end_, mid_ and
    // start_ still hold the previous colours.
    gradient_->setChecked(true);
    GradientScheme s;
    if (TagCloudScheme(position, s)) {
        end_ = s.endColor;
        mid_ = s.middleColor;
        start_ = s.startColor;
        middle_->setChecked(s.middle);
    }
    scheme_->setCurrentIndex(position);
    midBtn_->setEnabled(middle_->isChecked());
    paintButton(endBtn_, end_);
    paintButton(midBtn_, mid_ == WordCloud::kNoColor ? winColor(255, 255, 255) : mid_);
    paintButton(startBtn_, start_);
    loading_ = was;
    if (!loading_ && cloud_ && cloud_->isVisible())
        applyColouring();
}

// which is 0 for the end, 1 for the middle and 2 for the start colour, in the same order as the
// colour buttons.
void TagOptionsDialog::setGradientColor(int which, WinColor color)
{
    (which == 0 ? end_ : which == 1 ? mid_ : start_) = color;
    paintButton(which == 0 ? endBtn_ : which == 1 ? midBtn_ : startBtn_, color);
    midBtn_->setEnabled(middle_->isChecked());
    const bool was = loading_;
    // Muted so that showing "Custom" does not run ColorSchemeChange, which would turn the gradient
    // on. A colour picked in palette mode is thus only stored.
    loading_ = true;
    scheme_->setCurrentIndex(4);
    loading_ = was;
    if (cloud_ && cloud_->isVisible() && gradient_->isChecked())
        applyColouring();
}

void TagOptionsDialog::UpdateWordCloud()
{
    if (!cloud_)
        return;
    cloud_->cloudShape = ellipse_->isChecked() ? WordCloud::Shape::Ellipse : WordCloud::Shape::Rectangle;
    cloud_->placeWordAtCenter = fromCenter_->isChecked();
    cloud_->setShadow(shadow_->isChecked());
    cloud_->LayoutWords(true);
}

void TagOptionsDialog::readSettings()
{
    loading_ = true;
    // Stored numbers are clamped to existing rows: a palette of -1 becomes 0, and a colour scheme
    // of 9 becomes 4.
    palette_->setCurrentRow(
        std::clamp(settings_.readInteger(kSection, QStringLiteral("Palette"), 12), 0, kChartPaletteCount - 1));
    const int scheme = std::clamp(settings_.readInteger(kSection, QStringLiteral("Color Scheme"), 0), 0, 4);
    // This ticks the gradient button as a side effect, so "Color Each" has to be read after it to
    // decide between palette and gradient.
    ColorSchemeChange(scheme);
    if (scheme == 4) {
        // Only "Custom" takes its colours from the settings; schemes 0 to 3 have theirs from
        // TagCloudScheme. A missing entry keeps the present colour.
        end_ = WinColor(settings_.readInteger(kSection, QStringLiteral("End color"), int(end_)));
        mid_ = WinColor(settings_.readInteger(kSection, QStringLiteral("Mid color"), int(mid_)));
        start_ = WinColor(settings_.readInteger(kSection, QStringLiteral("Start color"), int(start_)));
        paintButton(endBtn_, end_);
        paintButton(midBtn_, mid_ == WordCloud::kNoColor ? winColor(255, 255, 255) : mid_);
        paintButton(startBtn_, start_);
    }
    StringToFont(settings_.readString(kSection, QStringLiteral("Font"), FontToString(font_)), font_);
    fontLabel_->setText(QStringLiteral(" ") + font_.name + (font_.bold ? tr(" Bold") : QString())
        + (font_.italic ? tr(" Italic") : QString()));
    shadowSize_ = settings_.readInteger(kSection, QStringLiteral("Shadow"), 1);
    (settings_.readBool(kSection, QStringLiteral("Ellipse"), true) ? ellipse_ : rectangular_)->setChecked(true);
    (settings_.readBool(kSection, QStringLiteral("From Center"), true) ? fromCenter_ : random_)->setChecked(true);
    scheme_->setCurrentIndex(scheme);
    (settings_.readBool(kSection, QStringLiteral("Color Each"), true) ? colorEach_ : gradient_)->setChecked(true);
    loading_ = false;
}

void TagOptionsDialog::writeSettings() const
{
    settings_.writeBool(kSection, QStringLiteral("Color Each"), colorEach_->isChecked());
    settings_.writeInteger(kSection, QStringLiteral("Palette"), std::max(0, palette_->currentRow()));
    settings_.writeInteger(kSection, QStringLiteral("Color Scheme"), scheme_->currentIndex());
    // The colours are written for every scheme, though readSettings uses them only when the scheme
    // is 4.
    settings_.writeInteger(kSection, QStringLiteral("End color"), int(end_));
    settings_.writeInteger(kSection, QStringLiteral("Mid color"), int(mid_));
    settings_.writeInteger(kSection, QStringLiteral("Start color"), int(start_));
    settings_.writeString(kSection, QStringLiteral("Font"), FontToString(font_));
    settings_.writeInteger(kSection, QStringLiteral("Shadow"), shadowSize_);
    settings_.writeBool(kSection, QStringLiteral("Ellipse"), ellipse_->isChecked());
    settings_.writeBool(kSection, QStringLiteral("From Center"), fromCenter_->isChecked());
}

} // namespace vx
