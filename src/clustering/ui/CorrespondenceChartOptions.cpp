// The chart options of the correspondence maps.
#include "clustering/ui/CorrespondenceChartOptions.h"

#include "common/look/FontText.h"
#include "common/settings/Settings.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFontDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vx
{

namespace
{
    // Runs the dialog that edits one map's look and keeps that look in the settings. The
    // constructor builds the pages, connects the controls and then lets LoadChartSetting fill them
    // from look_. From then on a change runs through SaveChartSetting, which copies the controls
    // into look_, calls apply_ and refreshes the enabled states. The buttons cannot hold a colour
    // or font, so members keep those values between changes. writeSavedSetting and
    // ReadSavedSetting must use the same section and keys, or a saved value is not found again.
    QString fontText(const TeeFont& font)
    {
        return FontToString(FontText::fromQFont(font.toQFont(), font.color));
    }

    // An empty text means that nothing was kept, so the current font comes back unchanged.
    // Otherwise the text is parsed over a copy of the current font and colour.
    TeeFont fromFontText(const QString& text, const TeeFont& current)
    {
        if (text.isEmpty())
            return current;
        FontText f = FontText::fromQFont(current.toQFont(), current.color);
        StringToFont(text, f);
        return TeeFont::fromQFont(f.toQFont(), f.color);
    }

    // The button itself serves as the colour sample. name() gives the "#rrggbb" form, which a
    // style sheet accepts.
    void showColour(QPushButton* button, WinColor colour)
    {
        button->setStyleSheet(QStringLiteral("background-color: %1").arg(toQColor(colour).name()));
    }
} // namespace

// The dialog holds settings and look by reference, so both must outlive it. apply may be empty;
// the look is then changed without a call.
CorrespondenceChartOptions::CorrespondenceChartOptions(
    Settings& settings, CorrespondenceMapLook& look, QString chartName, std::function<void()> apply, QWidget* parent)
    : QDialog(parent)
    , settings_(settings)
    , look_(look)
    , chartName_(std::move(chartName))
    , apply_(std::move(apply))
{
    setObjectName(QStringLiteral("PcoChartOpt"));
    setWindowTitle(tr("Chart Options"));
    askFont = [this](QFont& font) {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, font, this);
        if (ok)
            font = chosen;
        return ok;
    };
    askColor = [this](QColor& color) {
        const QColor chosen = QColorDialog::getColor(color, this);
        // QColorDialog reports a cancelled choice as an invalid colour, so validity decides both
        // the assignment and the result.
        if (chosen.isValid())
            color = chosen;
        return chosen.isValid();
    };
    auto* layout = new QVBoxLayout(this);
    Pages = new QTabWidget(this);
    layout->addWidget(Pages);

    // The pointer members are passed by reference, so one lambda builds both label pages and fills
    // a different set of members each time.
    const auto labelPage = [this](const QString& title, QCheckBox*& transparent, QCheckBox*& border,
                               QPushButton*& colour, QPushButton*& font) {
        auto* page = new QWidget(Pages);
        auto* form = new QVBoxLayout(page);
        transparent = new QCheckBox(tr("Transparent label"), page);
        border = new QCheckBox(tr("Border"), page);
        colour = new QPushButton(tr("Background..."), page);
        font = new QPushButton(tr("Font..."), page);
        for (QWidget* w : std::initializer_list<QWidget*> { transparent, border, colour, font })
            form->addWidget(w);
        form->addStretch();
        Pages->addTab(page, title);
    };
    labelPage(tr("Code Labels"), MarkTransparent, MarkBorder, MarkColor, MarkFont);
    labelPage(tr("Group Labels"), Mark2Transparent, Mark2Border, Mark2Color, Mark2Font);

    auto* walls = new QWidget(Pages);
    auto* wallForm = new QVBoxLayout(walls);
    WallsVisible = new QCheckBox(tr("Walls visible"), walls);
    WallTransparent = new QCheckBox(tr("Transparent"), walls);
    Dark3D = new QCheckBox(tr("Dark 3D"), walls);
    BackColor = new QPushButton(tr("Background color:"), walls);
    for (QWidget* w : std::initializer_list<QWidget*> { WallsVisible, WallTransparent, Dark3D, BackColor })
        wallForm->addWidget(w);
    wallForm->addStretch();
    // A single & in a tab title marks a shortcut key; the doubled one shows as a plain "&".
    Pages->addTab(walls, tr("Walls && Frame "));

    auto* titlePage = new QWidget(Pages);
    auto* titleForm = new QVBoxLayout(titlePage);
    ShowTitle = new QCheckBox(tr("Show Title"), titlePage);
    TitleFont = new QPushButton(tr("Font..."), titlePage);
    TitleText = new QLineEdit(titlePage);
    for (QWidget* w : std::initializer_list<QWidget*> { ShowTitle, TitleFont, TitleText })
        titleForm->addWidget(w);
    titleForm->addStretch();
    Pages->addTab(titlePage, tr("Title"));

    auto* buttons = new QHBoxLayout;
    SaveSetting = new QPushButton(tr("Save chart setting"), this);
    auto* close = new QPushButton(tr("Close"), this);
    buttons->addWidget(SaveSetting);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);

    // These connections exist before LoadChartSetting runs, so filling the controls also fires
    // them; loading_ makes those calls return at once.
    for (QCheckBox* box : { MarkTransparent, MarkBorder, Mark2Transparent, Mark2Border, WallsVisible, WallTransparent,
             Dark3D, ShowTitle })
        connect(box, &QCheckBox::toggled, this, [this] { SaveChartSetting(); });
    connect(TitleText, &QLineEdit::textChanged, this, [this] { SaveChartSetting(); });
    // The handler keeps a reference to the colour, so only a member of the dialog may be passed
    // here, not a local variable.
    const auto colourButton = [this](QPushButton* button, WinColor& colour) {
        connect(button, &QPushButton::clicked, this, [this, &colour] {
            QColor c = toQColor(colour);
            if (askColor && askColor(c)) {
                colour = fromQColor(c);
                SaveChartSetting();
            }
        });
    };
    colourButton(MarkColor, marksColor_);
    colourButton(Mark2Color, marks2Color_);
    colourButton(BackColor, backColor_);
    // A cancelled font dialog leaves the map's font as it is.
    const auto fontButton = [this](QPushButton* button, TeeFont& font) {
        connect(button, &QPushButton::clicked, this, [this, &font] {
            QFont f = font.toQFont();
            if (askFont && askFont(f)) {
                // A QFont carries no colour, so the old font's colour is handed on; otherwise
                // choosing a font would lose it.
                font = TeeFont::fromQFont(f, font.color);
                SaveChartSetting();
            }
        });
    };
    fontButton(MarkFont, markFont_);
    fontButton(Mark2Font, mark2Font_);
    fontButton(TitleFont, titleFont_);
    connect(SaveSetting, &QPushButton::clicked, this, [this] {
        try {
            writeSavedSetting();
        } catch (const std::exception&) {
            // The settings file cannot be written: the map keeps its look for this session.
        }
    });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Comes after all controls and connections are made, since it fills the controls and also sets
    // the enabled states and colour samples.
    LoadChartSetting();
    Pages->setCurrentIndex(0);
    resize(420, 280);
}

void CorrespondenceChartOptions::LoadChartSetting()
{
    // setChecked and setText emit signals when they change a value. Without this flag, ticking
    // MarkTransparent would call SaveChartSetting while MarkBorder still had its old state, and
    // that state would overwrite look_.markFrame before it was loaded.
    loading_ = true;
    MarkTransparent->setChecked(look_.markTransparent);
    MarkBorder->setChecked(look_.markFrame);
    marksColor_ = look_.marksColor;
    markFont_ = look_.markFont;
    Mark2Transparent->setChecked(look_.mark2Transparent);
    Mark2Border->setChecked(look_.mark2Frame);
    marks2Color_ = look_.marks2Color;
    mark2Font_ = look_.mark2Font;
    backColor_ = look_.color;
    WallsVisible->setChecked(look_.wallVisible);
    WallTransparent->setChecked(look_.wallTransparent);
    Dark3D->setChecked(look_.dark3D);
    ShowTitle->setChecked(look_.titleVisible);
    titleFont_ = look_.titleFont;
    TitleText->setText(look_.title);
    loading_ = false;
    // Called here directly because SaveChartSetting, which normally does it, returned early during
    // loading.
    enableControls();
}

// Copies the whole set of values on each change, not just the one that changed, so the members and
// controls must be complete before it runs.
void CorrespondenceChartOptions::SaveChartSetting()
{
    if (loading_)
        return;
    look_.markTransparent = MarkTransparent->isChecked();
    look_.markFrame = MarkBorder->isChecked();
    look_.marksColor = marksColor_;
    look_.markFont = markFont_;
    look_.mark2Transparent = Mark2Transparent->isChecked();
    look_.mark2Frame = Mark2Border->isChecked();
    look_.marks2Color = marks2Color_;
    look_.mark2Font = mark2Font_;
    look_.color = backColor_;
    look_.wallVisible = WallsVisible->isChecked();
    look_.wallTransparent = WallTransparent->isChecked();
    // The wall size has no control of its own: it follows the transparency, 0 for transparent
    // walls and 10 for solid ones.
    look_.wallSize = look_.wallTransparent ? 0 : 10;
    look_.dark3D = Dark3D->isChecked();
    look_.titleVisible = ShowTitle->isChecked();
    look_.titleFont = titleFont_;
    look_.title = TitleText->text();
    // Called once all fields are written, so the map is never redrawn from a half-updated look.
    if (apply_)
        apply_();
    enableControls();
}

// Greys out what has no effect: a transparent label needs no border or background, and hidden
// walls need no transparency or dark shade. Disabling leaves the tick as it is, so
// SaveChartSetting still stores it and it returns when the control is enabled again.
void CorrespondenceChartOptions::enableControls()
{
    MarkBorder->setEnabled(!MarkTransparent->isChecked());
    MarkColor->setEnabled(!MarkTransparent->isChecked());
    Mark2Border->setEnabled(!Mark2Transparent->isChecked());
    Mark2Color->setEnabled(!Mark2Transparent->isChecked());
    WallTransparent->setEnabled(WallsVisible->isChecked());
    Dark3D->setEnabled(WallsVisible->isChecked() && !WallTransparent->isChecked());
    showColour(MarkColor, marksColor_);
    showColour(Mark2Color, marks2Color_);
    showColour(BackColor, backColor_);
}

// Writes from look_ rather than from the controls; the two agree because each change has already
// passed through SaveChartSetting. For the chart name "Chart1" the section is "PCOChart1". A
// failed write may throw, which the button's handler catches.
void CorrespondenceChartOptions::writeSavedSetting() const
{
    // The group labels' settings are not kept here (the window's own settings hold them).
    const QString section = QStringLiteral("PCO") + chartName_;
    settings_.writeBool(section, QStringLiteral("Mark transparent"), look_.markTransparent);
    settings_.writeInteger(section, QStringLiteral("Mark background"), int(look_.marksColor));
    settings_.writeBool(section, QStringLiteral("Mark frame"), look_.markFrame);
    settings_.writeString(section, QStringLiteral("Marks font"), fontText(look_.markFont));
    settings_.writeInteger(section, QStringLiteral("Background"), int(look_.color));
    settings_.writeBool(section, QStringLiteral("Wall visible"), look_.wallVisible);
    settings_.writeBool(section, QStringLiteral("Wall transparent"), look_.wallTransparent);
    settings_.writeBool(section, QStringLiteral("Wall 3D"), look_.dark3D);
    settings_.writeBool(section, QStringLiteral("Show Title"), look_.titleVisible);
    settings_.writeString(section, QStringLiteral("Title"), look_.title);
    settings_.writeString(section, QStringLiteral("Title font"), fontText(look_.titleFont));
}

// Static, so a look can be updated before any dialog exists. Each read passes the look's present
// value as the default.
void CorrespondenceChartOptions::ReadSavedSetting(
    const Settings& settings, CorrespondenceMapLook& look, const QString& chartName)
{
    const QString section = QStringLiteral("PCO") + chartName;
    look.markTransparent = settings.readBool(section, QStringLiteral("Mark transparent"), look.markTransparent);
    look.marksColor = WinColor(settings.readInteger(section, QStringLiteral("Mark background"), int(look.marksColor)));
    look.markFrame = settings.readBool(section, QStringLiteral("Mark frame"), look.markFrame);
    // The default is an empty string, which fromFontText turns into the font the look already has.
    look.markFont = fromFontText(settings.readString(section, QStringLiteral("Marks font"), QString()), look.markFont);
    look.color = WinColor(settings.readInteger(section, QStringLiteral("Background"), int(look.color)));
    look.wallVisible = settings.readBool(section, QStringLiteral("Wall visible"), look.wallVisible);
    look.wallTransparent = settings.readBool(section, QStringLiteral("Wall transparent"), look.wallTransparent);
    // The size is not among the saved keys; it is derived again by the same rule as in
    // SaveChartSetting.
    look.wallSize = look.wallTransparent ? 0 : 10;
    look.dark3D = settings.readBool(section, QStringLiteral("Wall 3D"), look.dark3D);
    look.titleVisible = settings.readBool(section, QStringLiteral("Show Title"), look.titleVisible);
    look.title = settings.readString(section, QStringLiteral("Title"), look.title);
    look.titleFont
        = fromFontText(settings.readString(section, QStringLiteral("Title font"), QString()), look.titleFont);
}

} // namespace vx
