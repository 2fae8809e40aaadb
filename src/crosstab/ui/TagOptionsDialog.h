// Tag Cloud Options: the colouring (palette or gradient scheme), font, shadow, shape and start position
// of the frequency chart window's word cloud, each change applied to the cloud at once and kept in the
// "TAG CLOUD" section of the program settings.
#pragma once

#include "common/look/Colors.h"
#include "common/look/FontText.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace vx
{

class Settings;
class WordCloud;

// Colours of a gradient scheme (0 "Multicolor" .. 3 "Gray Scale"; 4 "Custom" keeps what is set).
struct GradientScheme {
    WinColor endColor;
    WinColor middleColor;
    WinColor startColor;
    bool middle;
};
bool TagCloudScheme(int position, GradientScheme& scheme);

class TagOptionsDialog : public QDialog
{
    Q_OBJECT
public:
    // The options are read from settings (and written back there by writeSettings, which the
    // destructor calls).
    explicit TagOptionsDialog(Settings& settings, QWidget* parent = nullptr);
    ~TagOptionsDialog() override;

    // The cloud the options act on (the frequency chart window's); null until that window exists.
    void setCloud(WordCloud* cloud);
    // Shape, start position and shadow to the cloud, then a new layout.
    void UpdateWordCloud();
    // The colouring to the cloud (palette or gradient).
    void applyColouring();
    void ColorSchemeChange(int position);
    // A colour button changed by hand: the scheme list shows "Custom".
    void setGradientColor(int which, WinColor color);

    QListWidget* paletteList() const { return palette_; }
    QComboBox* schemeList() const { return scheme_; }
    QRadioButton* colorEach() const { return colorEach_; }
    QRadioButton* gradient() const { return gradient_; }
    QCheckBox* middle() const { return middle_; }
    QRadioButton* ellipse() const { return ellipse_; }
    QRadioButton* rectangular() const { return rectangular_; }
    QRadioButton* fromCenter() const { return fromCenter_; }
    QRadioButton* random() const { return random_; }
    QCheckBox* shadow() const { return shadow_; }
    WinColor endColor() const { return end_; }
    WinColor middleColor() const { return mid_; }
    WinColor startColor() const { return start_; }
    const FontText& font() const { return font_; }

    void readSettings();
    void writeSettings() const;

private:
    QWidget* buildColorPage();
    QWidget* buildFontPage();
    QWidget* buildShapePage();
    void connectColouring();
    void redraw();

    Settings& settings_;
    QPointer<WordCloud> cloud_;
    QListWidget* palette_ = nullptr;
    QComboBox* scheme_ = nullptr;
    QRadioButton* colorEach_ = nullptr;
    QRadioButton* gradient_ = nullptr;
    QCheckBox* middle_ = nullptr;
    QPushButton* endBtn_ = nullptr;
    QPushButton* midBtn_ = nullptr;
    QPushButton* startBtn_ = nullptr;
    QLabel* fontLabel_ = nullptr;
    QCheckBox* shadow_ = nullptr;
    QRadioButton* rectangular_ = nullptr;
    QRadioButton* ellipse_ = nullptr;
    QRadioButton* fromCenter_ = nullptr;
    QRadioButton* random_ = nullptr;
    WinColor end_ = 0, mid_ = 0, start_ = 0;
    int shadowSize_ = 1;
    FontText font_;
    bool loading_ = false;
};

} // namespace vx
