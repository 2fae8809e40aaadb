// The program settings dialog and the colour schemes it applies.
#include "mainwindow/ui/program/ProgramSettingsDialog.h"

#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/settings/Settings.h"
#include "common/userio/Messages.h"
#include "data/text/FieldText.h"
#include "engine/ZV_Common_Interface.h"
#include "engine/run/Session.h"
#include "mainwindow/MainState.h"
#include "mainwindow/program/ColorSchemes.h"
#include "mainwindow/ui/ProgramSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyleFactory>
#include <QToolButton>
#include <QVBoxLayout>

namespace vx
{

// Edits the program options in place and applies colour schemes to the whole application. Controls
// are bound to the option store under their object names, and handlers carry some changes on to
// the settings file, the main window's state, the reader options and the engine. Nothing waits for
// OK: showing the dialog takes a snapshot of the values, and Cancel writes it back and repeats the
// side effects that the store does not cover. The snapshot must therefore be taken after the
// values are brought up to date on showing.
void applyColorScheme(OptionStore& store, int index)
{
    const ColorScheme& s = colorScheme(index);
    // Tells the message below how far the work got: 1 is the style, 2 the palette, 8 the stored
    // colours and 9 the repainting.
    int step = 1;
    try {
        // A palette of our own per scheme over the Fusion style, which paints with the palette alone.
        if (index != 0 && QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
            QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        step = 2;
        // Asked for after the style switch above, because the standard palette belongs to the
        // style now in use.
        const QPalette p = colorSchemePalette(index, QApplication::style()->standardPalette());
        step = 8;
        // Scheme 0 has no page colour taken from the table; the palette's window colour is stored
        // instead. The mask drops the alpha byte, so 0xFFF0F0F0 is stored as 0xF0F0F0 and stays
        // positive as an int.
        store.setValue(
            QStringLiteral("ThemeColor"), int(index == 0 ? p.color(QPalette::Window).rgb() & 0xFFFFFF : s.page));
        store.setValue(QStringLiteral("ThemeFixedColor"), int(themeFixedColor(index)));
        step = 9;
        QApplication::setPalette(p);
        for (QWidget* w : QApplication::topLevelWidgets())
            w->update();
    } catch (const std::exception&) {
        ShowProgramMessage(QCoreApplication::translate("ProgramSettingsDialog", "Error on line #%1").arg(step));
    }
}

ProgramSettingsDialog::ProgramSettingsDialog(Session& session, MainState& state, QWidget* parent)
    : QDialog(parent)
    , session_(session)
    , state_(state)
{
    setObjectName(QStringLiteral("ProgramSettingsDlg"));
    setWindowTitle(tr("Program Settings"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);

    auto* styleRow = new QHBoxLayout;
    styleList_ = new QComboBox(this);
    styleList_->setObjectName(QStringLiteral("MirrorStyleList"));
    styleList_->addItems(colorSchemeNames());
    styleRow->addWidget(styleList_);
    auto* flat = new QCheckBox(tr("Flat tables (without grid lines)"), this);
    flat->setObjectName(QStringLiteral("MirrorFlatGrid"));
    styleRow->addSpacing(20);
    styleRow->addWidget(flat);
    form->addRow(tr("Color scheme:"), styleRow);

    pctDecimals_ = new QSpinBox(this);
    pctDecimals_->setObjectName(QStringLiteral("PctDecimals"));
    // One digit at most, which goes straight into the number formats built when the value changes.
    pctDecimals_->setRange(1, 9);
    form->addRow(tr("Percent decimal places:"), pctDecimals_);

    // Makes a check box whose object name doubles as its option key. A hidden box is still named
    // and so bound below, which keeps its option in step and lets Cancel restore it.
    const auto check = [this, layout](const char* name, const QString& caption, bool hidden = false) {
        auto* box = new QCheckBox(caption, this);
        box->setObjectName(QLatin1String(name));
        layout->addWidget(box);
        box->setVisible(!hidden);
        if (hidden)
            box->setAttribute(Qt::WA_DontShowOnScreen);
        return box;
    };
    check("ParagraphMarks", tr("Show paragraph marks in keyword-in-context lists"));

    // Radio buttons exclude each other within one parent, so this pair and the temporary folder
    // pair each need a group box of their own.
    auto* norm = new QGroupBox(tr("Treatment of items not found in norm files:"), this);
    auto* normLayout = new QVBoxLayout(norm);
    auto* norm1 = new QRadioButton(tr("Leave cells empty"), norm);
    norm1->setObjectName(QStringLiteral("NormEmpty1"));
    auto* norm2 = new QRadioButton(tr("Set expected frequency to lowest frequency"), norm);
    norm2->setObjectName(QStringLiteral("NormEmpty2"));
    normLayout->addWidget(norm1);
    normLayout->addWidget(norm2);
    layout->addWidget(norm);

    check("LogDictChange", tr("Log all dictionary changes"));
    disableInternet_ = check("DisableInternet", tr("Disable all Internet access"));
    safeRtf_ = check("isSafeRTFMode", tr("RTF to Text compatibility mode for non-english languages"));
    check("IsRememberPanelSizes", tr("Remember dictionary panel sizes"), true);
    displayStartup_ = check("DisplayStartup", tr("Display startup screen"));
    check("CheckUpdates", tr("Check for updates (once per month)"));
    check("ZeroCells", tr("Clear crosstab cells equal to zero"));
    QCheckBox* debugMode = check("isDebugMode", tr("Debug Mode"), true);
    QCheckBox* clientDebug = check("ClientDebug", tr("Client Debug Mode"));

    auto* temp = new QGroupBox(tr("Temporary data folder:"), this);
    auto* tempLayout = new QHBoxLayout(temp);
    // The system's own temporary folder ($TMPDIR, else /tmp), named so that the user sees where it is.
    defaultTemp_ = new QRadioButton(tr("System default (%1)").arg(QDir::toNativeSeparators(QDir::tempPath())), temp);
    defaultTemp_->setObjectName(QStringLiteral("isWindowsTempDir"));
    customTemp_ = new QRadioButton(tr("Custom path"), temp);
    customTemp_->setObjectName(QStringLiteral("isCustomTempDir"));
    tempDir_ = new QLineEdit(temp);
    tempDir_->setObjectName(QStringLiteral("TempDir"));
    auto* browse = new QToolButton(temp);
    browse->setObjectName(QStringLiteral("ElGraphicButton1"));
    browse->setText(QStringLiteral("..."));
    browse->setToolTip(tr("Browse disk for default output folder"));
    tempLayout->addWidget(defaultTemp_);
    tempLayout->addWidget(customTemp_);
    tempLayout->addWidget(tempDir_, 1);
    tempLayout->addWidget(browse);
    layout->addWidget(temp);

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons_);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &ProgramSettingsDialog::reject);

    // Runs once all controls exist and before the handlers below are connected, so the first
    // loading of values sets off none of them. The object name is the option key: renaming a
    // control changes which option it edits. Unnamed widgets, the browse button and the buttons of
    // the button box are passed over.
    for (QWidget* control : findChildren<QWidget*>()) {
        const QString name = control->objectName();
        if (name.isEmpty() || name == QLatin1String("ElGraphicButton1") || control->parentWidget() == buttons_)
            continue;
        bindOptionControl(session_.optionStore(), control, name);
        // The names bound here are the ones the snapshot saves and Cancel restores.
        boundNames_ << name;
    }
    // The scheme is applied by the user's choice only, not by the store's loads.
    connect(styleList_, &QComboBox::activated, this, [this] { MirrorStyleListChange(); });
    // Follows every change of value, not just the user's, because the two format options are not
    // in the snapshot: when Cancel puts the old number back, this handler rebuilds them.
    connect(pctDecimals_, &QSpinBox::valueChanged, this, [this] { PctDecimalsChange(); });
    // A click signal comes from the user only; code that sets the box itself must also set the
    // state, as the activation and Cancel do.
    connect(disableInternet_, &QCheckBox::clicked, this, [this] { DisableInternetClick(); });
    connect(safeRtf_, &QCheckBox::clicked, this, [this] { isSafeRTFModeClick(); });
    connect(displayStartup_, &QCheckBox::clicked, this, [this](bool on) {
        try {
            session_.settings().writeBool(QStringLiteral("OPTIONS"), QStringLiteral("Display startup"), on);
        } catch (const SettingsWriteError& e) {
            ShowProgramMessage(e.message());
        }
    });
    // The engine's log follows the box, also when Cancel puts it back as it was.
    connect(debugMode, &QCheckBox::toggled, this, [](bool on) {
        try {
            SetDebugModeIsActive(on);
        } catch (const std::exception& e) {
            ShowErrorMessage(QString::fromUtf8(e.what()));
        }
    });
    // The box is bound as "ClientDebug", while this second key is written by hand and therefore
    // saved separately in the snapshot.
    connect(clientDebug, &QCheckBox::clicked, this,
        [this](bool on) { session_.optionStore().setValue(QStringLiteral("ClientDebugMode"), on); });
    connect(browse, &QToolButton::clicked, this, [this] { browseTemporaryFolder(); });
}

void ProgramSettingsDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The box mirrors the key the start reads (the start dialog's own box writes it too).
    session_.optionStore().setValue(QStringLiteral("DisplayStartup"),
        session_.settings().readBool(QStringLiteral("OPTIONS"), QStringLiteral("Display startup"), true));
    // Comes before the snapshot, so that an Internet lock imposed by the marker file is part of it
    // and Cancel does not lift the lock.
    FormActivate();
    rememberShownValues();
}

// Saves the bound options along with three values kept outside the store, and replaces the
// snapshot of the previous showing.
void ProgramSettingsDialog::rememberShownValues()
{
    shown_ = {};
    for (const QString& name : boundNames_)
        shown_.options.insert(name, session_.optionStore().value(name));
    shown_.options.insert(
        QStringLiteral("ClientDebugMode"), session_.optionStore().value(QStringLiteral("ClientDebugMode")));
    shown_.internetDisabled = state_.InternetDisabled;
    shown_.safeRtfMode = session_.readerOptions().SafeRtfMode;
    shown_.settingsChanged = session_.project().SettingsChanged;
}

// Cancel, Escape and closing the window all end here. An option that had no valid value when the
// dialog was shown is left as it is now.
void ProgramSettingsDialog::reject()
{
    OptionStore& o = session_.optionStore();
    const QString style = QStringLiteral("MirrorStyleList");
    // Both comparisons must be made before the loop, which makes the current values equal to the
    // saved ones.
    const bool styleChanged = o.value(style) != shown_.options.value(style);
    const bool startupChanged
        = o.value(QStringLiteral("DisplayStartup")) != shown_.options.value(QStringLiteral("DisplayStartup"));
    // Two passes: a radio button cannot be unchecked by itself, only by checking its partner, which the
    // first pass may reach after it.
    for (int pass = 0; pass < 2; ++pass)
        for (auto it = shown_.options.cbegin(); it != shown_.options.cend(); ++it)
            if (it.value().isValid() && o.value(it.key()) != it.value())
                o.setValue(it.key(), it.value());
    // The choice was already saved and applied when it was made, so the old one has to be saved
    // and applied again; the list shows the old index by now.
    if (styleChanged)
        MirrorStyleListChange();
    // Restoring the box through the store emits no click, so the settings file is put right here.
    if (startupChanged) {
        try {
            session_.settings().writeBool(
                QStringLiteral("OPTIONS"), QStringLiteral("Display startup"), displayStartup_->isChecked());
        } catch (const SettingsWriteError& e) {
            ShowProgramMessage(e.message());
        }
    }
    // These three live outside the store, and the handlers that set them run on clicks only. A
    // project that had unsaved settings before the dialog opened keeps its mark.
    state_.InternetDisabled = shown_.internetDisabled;
    session_.readerOptions().SafeRtfMode = shown_.safeRtfMode;
    session_.project().SettingsChanged = shown_.settingsChanged;
    QDialog::reject();
}

// A file "Internet.no" in the program folder forces Internet access off and locks the box. The
// name is appended directly, so the folder must end with a separator; an empty folder is skipped,
// as the file would otherwise be sought in the current directory. Without the file the box is free
// again and its value is left alone.
void ProgramSettingsDialog::FormActivate()
{
    const bool forced = !session_.program().ProgramFolder.isEmpty()
        && QFileInfo::exists(session_.program().ProgramFolder + QStringLiteral("Internet.no"));
    if (forced) {
        disableInternet_->setChecked(true);
        state_.InternetDisabled = true;
    }
    disableInternet_->setEnabled(!forced);
}

// Saves the chosen scheme and then applies it. The first failed write skips the remaining ones and
// shows a message, but the scheme is still applied to the running program. The list index is used
// as the scheme number, so the names must stay in the order of the schemes.
void ProgramSettingsDialog::MirrorStyleListChange()
{
    const int index = styleList_->currentIndex();
    Settings& settings = session_.settings();
    try {
        settings.writeInteger(QStringLiteral("Verbarix"), QStringLiteral("Theme"), index);
        settings.writeString(QStringLiteral("OPTIONS"), QStringLiteral("Style name"), styleList_->currentText());
        settings.writeInteger(
            QStringLiteral("OPTIONS"), QStringLiteral("Style no"), colorScheme(index).pagerStyle, true);
        // The reader takes the style name from the maker-wide file once that file exists (and the line
        // above makes it): written there too, the choice survives the next start.
        settings.writeString(QStringLiteral("OPTIONS"), QStringLiteral("Style name"), styleList_->currentText(), true);
    } catch (const SettingsWriteError& e) {
        ShowProgramMessage(e.message());
    }
    applyColorScheme(session_.optionStore(), index);
}

// Derives two printf-style formats from the number of places: 2 gives "%3.2f%%", where the doubled
// sign prints one percent sign, and "%3.2f" for the bare number.
void ProgramSettingsDialog::PctDecimalsChange()
{
    const QString n = QString::number(pctDecimals_->value());
    session_.optionStore().setValue(QStringLiteral("PctFormat"), QStringLiteral("%3.") + n + QStringLiteral("f%%"));
    session_.optionStore().setValue(QStringLiteral("PctNumberFormat"), QStringLiteral("%3.") + n + QStringLiteral("f"));
    // The callback is optional and is called after both formats are stored, so that it finds the
    // new ones.
    if (displayFormatChanged)
        displayFormatChanged();
}

void ProgramSettingsDialog::DisableInternetClick()
{
    state_.InternetDisabled = disableInternet_->isChecked();
}

void ProgramSettingsDialog::isSafeRTFModeClick()
{
    session_.readerOptions().SafeRtfMode = safeRtf_->isChecked();
    // Marks the project's settings as changed; Cancel puts the earlier mark back.
    session_.project().SettingsChanged = true;
}

void ProgramSettingsDialog::browseTemporaryFolder()
{
    const QString folder = QFileDialog::getExistingDirectory(this, tr("Temporary folder"), tempDir_->text());
    // An empty result means the folder dialog was cancelled, and the path stays. Choosing a folder
    // does not touch the radio buttons.
    if (!folder.isEmpty())
        tempDir_->setText(folder);
}

} // namespace vx
