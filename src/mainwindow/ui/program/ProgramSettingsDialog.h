// "Program Settings": the program-wide look and behaviour. Every change takes effect at once, through the
// session's option store its controls are bound to; OK keeps the changes, Cancel (or Escape) puts
// back every value the dialog was shown with.
#pragma once

#include <QDialog>
#include <QHash>
#include <QVariant>

#include <functional>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace vx
{

// Applies a colour scheme to every window: the application palette takes the scheme's page colour as
// the window background, its fixed-cell colour for buttons and grid headers; the store keeps
// "ThemeColor" and "ThemeFixedColor" (0xRRGGBB) for windows that paint their own parts.
class OptionStore;
void applyColorScheme(OptionStore& store, int index);

class Session;
struct MainState;

class ProgramSettingsDialog : public QDialog
{
    Q_OBJECT
public:
    // The switches it sets are the main window's state's and the session's (the internet switch, the
    // safe reading of rich texts, the stale results).
    ProgramSettingsDialog(Session& session, MainState& state, QWidget* parent = nullptr);

    // The main window's next page switch redraws its tables (DisplayFormatChanged).
    std::function<void()> displayFormatChanged;

    // Handlers, as the controls call them.
    void MirrorStyleListChange();
    void PctDecimalsChange();
    void DisableInternetClick();
    void isSafeRTFModeClick();
    void browseTemporaryFolder();
    // Activation: "Internet.no" in the program folder forces "Disable Internet" on and fixed.
    void FormActivate();

    QComboBox* MirrorStyleList() const { return styleList_; }
    QSpinBox* PctDecimals() const { return pctDecimals_; }
    QCheckBox* DisableInternet() const { return disableInternet_; }
    QCheckBox* DisplayStartup() const { return displayStartup_; }
    QRadioButton* isCustomTempDir() const { return customTemp_; }
    QRadioButton* isWindowsTempDir() const { return defaultTemp_; }
    QLineEdit* TempDir() const { return tempDir_; }
    QDialogButtonBox* buttons() const { return buttons_; }

    // Cancel and Escape: the options, the colour scheme and the switches go back to what they were when
    // the dialog was shown.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // What Cancel puts back, taken each time the dialog is shown.
    struct Shown {
        QHash<QString, QVariant> options;
        bool internetDisabled = false;
        bool safeRtfMode = false;
        bool settingsChanged = false;
    };
    void rememberShownValues();

    Session& session_;
    MainState& state_;
    QStringList boundNames_;
    Shown shown_;
    QDialogButtonBox* buttons_ = nullptr;
    QComboBox* styleList_ = nullptr;
    QSpinBox* pctDecimals_ = nullptr;
    QCheckBox* disableInternet_ = nullptr;
    QCheckBox* displayStartup_ = nullptr;
    QCheckBox* safeRtf_ = nullptr;
    QRadioButton* defaultTemp_ = nullptr;
    QRadioButton* customTemp_ = nullptr;
    QLineEdit* tempDir_ = nullptr;
};

} // namespace vx
