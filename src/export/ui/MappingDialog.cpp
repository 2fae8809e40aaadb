// The mapping dialogs.
#include "export/ui/MappingDialog.h"

#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/files/AtomicFile.h"
#include "common/files/FileUtils.h"
#include "common/settings/Settings.h"
#include "common/strings/StringUtils.h"
#include "common/ui/CheckListEdit.h"
#include "common/userio/Messages.h"
#include "data/project/DataModule.h"
#include "data/table/DbfLayout.h"
#include "engine/run/Session.h"
#include "mainwindow/MainState.h"
#include "mainwindow/ui/MainWindowPort.h"
#include "mainwindow/ui/ProgramSettings.h"
#include "mainwindow/ui/RetrievalPort.h"
#include "mainwindow/ui/WindowRegistry.h"
#include "mainwindow/ui/WordGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLockFile>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vx
{

namespace
{
    // "<none>" as the settings hold it; the lists show it translated, always as their first item.
    const QString kNone = QStringLiteral("<none>");
    // The role of a list item's untranslated key ("None", "Other...", a coordinate kind), which the
    // settings and the map viewer read; items without one are file names, kept as they read.
    constexpr int kKeyRole = Qt::UserRole + 1;

    // Gives the value to store or compare for the current item: its untranslated key if it has
    // one, otherwise its text. A box without a current item gives an empty string.
    QString choiceKey(const QComboBox* box)
    {
        const QVariant key = box->currentData(kKeyRole);
        return key.isValid() ? key.toString() : box->currentText();
    }

    // The reverse of choiceKey. The key is looked for first, so "None" is found under a translated
    // text and a file that happens to be called "None" does not take its place. The result is -1
    // if neither search succeeds.
    int findChoice(const QComboBox* box, const QString& key)
    {
        const int i = box->findData(key, kKeyRole);
        return i >= 0 ? i : box->findText(key);
    }

    // The key goes on the item just added, at count - 1. It must be spelled as the code compares
    // it, such as "None" or "Other...", because those comparisons use the key and not the shown
    // text.
    void addKeyed(QComboBox* box, const QString& text, const char* key)
    {
        box->addItem(text);
        box->setItemData(box->count() - 1, QString::fromLatin1(key), kKeyRole);
    }
    // The section of the project options that this file reads and writes. The geocoding dialog
    // reads its variable names from the same section.
    const QString kMapping = QStringLiteral("MAPPING");

    QString gisFolder(const ProgramState& program)
    {
        return QDir(program.MakerDataFolder).filePath(QStringLiteral("GIS"));
    }

    // The project's fields of the kinds asked for, never the case identifier.
    QStringList projectFields(DataModule& dm, const std::function<bool(int kind)>& wanted)
    {
        // The caller's test picks the kinds: text for places, floating point for coordinates,
        // dates for the viewer's date variables, and all but memo and blob fields for the
        // additional variables. The case identifier is left out before that test is asked.
        QStringList names, fields;
        try {
            dm.fields().GetFieldNames(fields);
            for (const QString& f : fields)
                if (f.compare(QLatin1String("R3C_N0"), Qt::CaseInsensitive) != 0
                    && wanted(dm.fields().GetFieldTypeByName(f)))
                    names << f;
        } catch (const std::exception&) {
            // Without an open table there are no variables to offer.
        }
        return names;
    }

    bool isText(int kind)
    {
        return kind == int(FieldKind::String);
    }
    bool isFloat(int kind)
    {
        return kind == int(FieldKind::Float);
    }

    // The stored choice, else the first default name present, else "<none>".
    void selectStored(const Settings& settings, QComboBox* box, const QString& key, const QStringList& defaults)
    {
        const QString stored = settings.readProjectOption(kMapping, key);
        QStringList tries;
        if (!stored.isEmpty() && stored != kNone)
            tries << stored;
        tries << defaults;
        for (const QString& t : tries) {
            const int i = box->findText(t, Qt::MatchFixedString);
            if (i >= 0) {
                box->setCurrentIndex(i);
                return;
            }
        }
        box->setCurrentIndex(0);
    }

    // The position in the table is the symbol number that markers store, so the order must not
    // change. Number 8, the last, is the picture symbol that PlacemarkDialog treats apart.
    // Clamping keeps a number outside 0 to 8 from reading past the table: 12 gives the last name.
    // The names are marked for translation here and translated at each call.
    QString symbolName(int s)
    {
        static const char* const names[] = { QT_TRANSLATE_NOOP("PlacemarkDialog", "Square"),
            QT_TRANSLATE_NOOP("PlacemarkDialog", "Circle"), QT_TRANSLATE_NOOP("PlacemarkDialog", "Cross"),
            QT_TRANSLATE_NOOP("PlacemarkDialog", "Diagonal Cross"), QT_TRANSLATE_NOOP("PlacemarkDialog", "Triangle Up"),
            QT_TRANSLATE_NOOP("PlacemarkDialog", "Triangle Down"),
            QT_TRANSLATE_NOOP("PlacemarkDialog", "Triangle Left"),
            QT_TRANSLATE_NOOP("PlacemarkDialog", "Triangle Right"), QT_TRANSLATE_NOOP("PlacemarkDialog", "Bitmap...") };
        return QCoreApplication::translate("PlacemarkDialog", names[std::clamp(s, 0, 8)]);
    }
} // namespace

// ---- Geographic Information

MappingSettingsDialog::MappingSettingsDialog(Session& session, QWidget* parent)
    : QDialog(parent)
    , session_(session)
{
    setObjectName(QStringLiteral("GISSelectVarDlg"));
    setWindowTitle(tr("Geographic Information"));
    auto* layout = new QVBoxLayout(this);
    auto* locations = new QGroupBox(tr("Locations"), this);
    auto* lf = new QFormLayout(locations);
    auto combo = [this](const char* name) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    CountryVar = combo("CountryVar");
    StateVar = combo("StateVar");
    CityVar = combo("CityVar");
    ZipVar = combo("ZipVar");
    IPVar = combo("IPVar");
    DefaultCity = new QLineEdit(this);
    DefaultState = new QLineEdit(this);
    DefaultCountry = new QLineEdit(this);
    lf->addRow(tr("Country:"), CountryVar);
    lf->addRow(tr("State/Province:"), StateVar);
    lf->addRow(tr("City:"), CityVar);
    lf->addRow(tr("Postal code:"), ZipVar);
    lf->addRow(tr("IP address:"), IPVar);
    lf->addRow(tr("Default city:"), DefaultCity);
    lf->addRow(tr("Default state:"), DefaultState);
    lf->addRow(tr("Default country:"), DefaultCountry);
    layout->addWidget(locations);
    auto* coordinates = new QGroupBox(tr("Coordinates"), this);
    auto* cf = new QFormLayout(coordinates);
    LatitudeVar = combo("LatitudeVar");
    LongitudeVar = combo("LongitudeVar");
    XCoordVar = combo("XCoordVar");
    YCoordVar = combo("YCoordVar");
    ProjectionList = combo("ProjectionList");
    cf->addRow(tr("Latitude:"), LatitudeVar);
    cf->addRow(tr("Longitude:"), LongitudeVar);
    cf->addRow(tr("X coordinates:"), XCoordVar);
    cf->addRow(tr("Y coordinates:"), YCoordVar);
    cf->addRow(tr("Projection:"), ProjectionList);
    layout->addWidget(coordinates);
    auto* geocode = new QPushButton(tr(" Geocode Variables"), this);
    geocode->setObjectName(QStringLiteral("GeocodeBtn"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->addButton(geocode, QDialogButtonBox::ActionRole);
    layout->addWidget(buttons);
    // The choices are written before the dialog closes; Cancel goes straight to reject and writes
    // nothing.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        SaveMappingVariables();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Geocoding can add coordinate fields to the project, so the lists are rebuilt afterwards to
    // offer them. The rebuild selects from the stored options, so picks that were not yet saved
    // are replaced.
    connect(geocode, &QPushButton::clicked, this, [this] {
        if (geocodeVariables)
            geocodeVariables(this);
        LoadMappingVariables();
    });
    // A variable may be used once within a group. The groups need no check against each other,
    // because one lists text fields and the other floating point fields.
    const QList<QComboBox*> locationGroup { CountryVar, StateVar, CityVar, ZipVar, IPVar };
    const QList<QComboBox*> coordinateGroup { LatitudeVar, LongitudeVar, XCoordVar, YCoordVar };
    // activated is sent for the user's picks and not for setCurrentIndex, so filling the lists or
    // resetting a refused pick does not start the check again.
    for (QComboBox* b : locationGroup)
        connect(b, &QComboBox::activated, this, [this, b, locationGroup] { variableChosen(b, locationGroup); });
    for (QComboBox* b : coordinateGroup)
        connect(b, &QComboBox::activated, this, [this, b, coordinateGroup] { variableChosen(b, coordinateGroup); });
}

void MappingSettingsDialog::variableChosen(QComboBox* box, const QList<QComboBox*>& group)
{
    if (box->currentIndex() > 0)
        for (QComboBox* other : group)
            if (other != box && other->currentIndex() > 0 && other->currentText() == box->currentText()) {
                ShowProgramMessage(tr("Variable already used!"));
                box->setCurrentIndex(0);
                return;
            }
    // Both projected coordinates chosen: the projections are loaded.
    if (XCoordVar->currentIndex() > 0 && YCoordVar->currentIndex() > 0 && ProjectionList->count() == 0) {
        // Reached only while the list is empty, so a projection already picked survives later
        // changes of variable. LoadMappingVariables and SaveMappingVariables clear the list, which
        // makes the next pass read the file again.
        QStringList lines;
        try {
            LoadUnicodeStrings(lines, QDir(gisFolder(session_.program())).filePath(QStringLiteral("projections.txt")));
        } catch (const std::exception&) {
            // Without the list of projections (a GIS folder not set up) none is offered.
        }
        ProjectionList->addItems(lines);
        // findText gives -1 if the stored projection is not in the file, and the maximum turns
        // that into the first entry.
        ProjectionList->setCurrentIndex(std::max(0,
            ProjectionList->findText(session_.settings().readProjectOption(kMapping, QStringLiteral("PROJECTION")))));
    }
}

// Rebuilds the boxes from the open project and then selects the stored variables or their default
// names. The boxes must be filled before selectStored runs, since it can choose only what a box
// offers.
void MappingSettingsDialog::LoadMappingVariables()
{
    const Settings& settings = session_.settings();
    // The first item is shown translated, while the options hold the fixed kNone. Saving therefore
    // goes by the index and not by this text.
    const QStringList text = QStringList { tr("<none>") } + projectFields(session_.data(), isText);
    const QStringList floats = QStringList { tr("<none>") } + projectFields(session_.data(), isFloat);
    for (QComboBox* b : { CountryVar, StateVar, CityVar, ZipVar, IPVar }) {
        b->clear();
        b->addItems(text);
    }
    for (QComboBox* b : { LatitudeVar, LongitudeVar, XCoordVar, YCoordVar }) {
        b->clear();
        b->addItems(floats);
    }
    selectStored(
        settings, CountryVar, QStringLiteral("COUNTRY"), { QStringLiteral("COUNTRY"), QStringLiteral("PAYS") });
    selectStored(settings, StateVar, QStringLiteral("STATE"),
        { QStringLiteral("STATE"), QStringLiteral("PROVINCE"), QStringLiteral("ETAT") });
    selectStored(settings, CityVar, QStringLiteral("CITY"),
        { QStringLiteral("CITY"), QStringLiteral("TOWN"), QStringLiteral("VILLE") });
    selectStored(settings, ZipVar, QStringLiteral("ZIPCODE"),
        { QStringLiteral("ZIPCODE"), QStringLiteral("POSTALCODE"), QStringLiteral("CODEPOSTAL") });
    selectStored(settings, IPVar, QStringLiteral("IP"), { QStringLiteral("IP"), QStringLiteral("IPADDRESS") });
    selectStored(settings, LatitudeVar, QStringLiteral("LATITUDE"), { QStringLiteral("LATITUDE") });
    selectStored(settings, LongitudeVar, QStringLiteral("LONGITUDE"), { QStringLiteral("LONGITUDE") });
    // For the projected coordinates the option key and the default field name differ: the key is
    // "X COORDINATES", the field looked for is COORD_X.
    selectStored(settings, XCoordVar, QStringLiteral("X COORDINATES"), { QStringLiteral("COORD_X") });
    selectStored(settings, YCoordVar, QStringLiteral("Y COORDINATES"), { QStringLiteral("COORD_Y") });
    const QString city = settings.readProjectOption(kMapping, QStringLiteral("DEFAULT CITY"));
    const QString state = settings.readProjectOption(kMapping, QStringLiteral("DEFAULT STATE"));
    const QString country = settings.readProjectOption(kMapping, QStringLiteral("DEFAULT COUNTRY"));
    DefaultCity->setText(city);
    DefaultState->setText(state);
    DefaultCountry->setText(country);
    // variableChosen loads the projections only into an empty list, so the old entries have to go
    // first; the stored projection is then selected anew.
    ProjectionList->clear();
    // With an empty group the check for duplicates has nothing to compare, so this call does no
    // more than load the projections if both projected coordinates were selected above.
    variableChosen(XCoordVar, {});
}

void MappingSettingsDialog::SaveMappingVariables()
{
    Settings& settings = session_.settings();
    // Pairs each option key with its box. The keys must match those that LoadMappingVariables, the
    // geocoding dialog and MappingDialog read.
    const QList<QPair<const char*, QComboBox*>> keys { { "COUNTRY", CountryVar }, { "STATE", StateVar },
        { "CITY", CityVar }, { "ZIPCODE", ZipVar }, { "IP", IPVar }, { "LATITUDE", LatitudeVar },
        { "LONGITUDE", LongitudeVar }, { "X COORDINATES", XCoordVar }, { "Y COORDINATES", YCoordVar } };
    for (const auto& [key, box] : keys)
        settings.writeProjectOption(
            kMapping, QString::fromLatin1(key), box->currentIndex() > 0 ? box->currentText() : kNone);
    // The list is empty unless both projected coordinates were chosen, and then an empty
    // projection is stored.
    settings.writeProjectOption(kMapping, QStringLiteral("PROJECTION"), ProjectionList->currentText());
    settings.writeProjectOption(kMapping, QStringLiteral("DEFAULT CITY"), DefaultCity->text().trimmed());
    settings.writeProjectOption(kMapping, QStringLiteral("DEFAULT STATE"), DefaultState->text().trimmed());
    settings.writeProjectOption(kMapping, QStringLiteral("DEFAULT COUNTRY"), DefaultCountry->text().trimmed());
    // Cleared after its text was written above; the other way round, an empty projection would be
    // stored.
    ProjectionList->clear();
}

// ---- Automatic Generation

GenerateMarkersDialog::GenerateMarkersDialog(Settings& settings, QWidget* parent)
    : QDialog(parent)
    , settings_(settings)
{
    setObjectName(QStringLiteral("GISGenerateMarkersDlg"));
    setWindowTitle(tr("Automatic Generation"));
    auto* form = new QFormLayout(this);
    Order = new QComboBox(this);
    Order->addItems({ tr("Symbols & Colors"), tr("Symbols first"), tr("Colors first") });
    Palette = new QComboBox(this);
    Palette->addItems(MarkerPaletteNames());
    Size = new QSpinBox(this);
    // The range is set before the stored size is applied further down, so a stored size outside it
    // is limited: 40 becomes 32.
    Size->setRange(4, 32);
    Outline = new QCheckBox(tr("Outline"), this);
    Overwrite = new QCheckBox(tr("Overwrite existing symbols"), this);
    form->addRow(tr("Order:"), Order);
    form->addRow(tr("Palette:"), Palette);
    form->addRow(tr("Size:"), Size);
    form->addRow(QString(), Outline);
    form->addRow(QString(), Overwrite);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    const MarkerGeneration g = LoadMarkerGeneration(settings_);
    // MarkerOrder counts from 1 and the box from 0, so 1 is taken off here and added again in
    // Generate. The items must therefore keep the order of the enumeration.
    Order->setCurrentIndex(int(g.order) - 1);
    // The box is not editable, so a stored palette name that it does not offer changes nothing and
    // the first palette stays selected.
    Palette->setCurrentText(g.palette);
    Size->setValue(g.size);
    Outline->setChecked(g.outline);
    Overwrite->setChecked(settings_.readBool(QStringLiteral("GENERATE MARKERS"), QStringLiteral("OVERWRITE"), false));
}

// Appends the requested number of markers to the list. With show set, the user is asked first, and
// Cancel returns false with nothing saved or appended. Without it, the stored settings are used
// unasked. Callers read the Overwrite box afterwards, because this method leaves existing markers
// to them.
bool GenerateMarkersDialog::Generate(int count, QStringList& markers, bool show)
{
    if (show) {
        if (exec() != QDialog::Accepted)
            return false;
        // Starts from the stored settings and replaces the four values that have a control, so
        // that anything else the structure holds is written back as it was read.
        MarkerGeneration g = LoadMarkerGeneration(settings_);
        g.order = MarkerOrder(Order->currentIndex() + 1);
        g.palette = Palette->currentText();
        g.size = Size->value();
        g.outline = Outline->isChecked();
        // Must come before the generation below, which reads the settings back from the store and
        // not from the controls.
        SaveMarkerGeneration(settings_, g);
        try {
            settings_.writeBool(
                QStringLiteral("GENERATE MARKERS"), QStringLiteral("OVERWRITE"), Overwrite->isChecked());
        } catch (const std::exception&) {
            // The choice is used for this map; it is remembered only where the settings can be written.
        }
    }
    markers << GenerateMarkers(count, LoadMarkerGeneration(settings_));
    return true;
}

// ---- Placemark

PlacemarkDialog::PlacemarkDialog(GenerateMarkersDialog* generator, const QString& placeMarksFolder, QWidget* parent)
    : QDialog(parent)
    , generator_(generator)
    , placeMarksFolder_(placeMarksFolder)
{
    setObjectName(QStringLiteral("GISPlaceMarkDlg"));
    setWindowTitle(tr("Placemark"));
    auto* layout = new QHBoxLayout(this);
    CatList = new QTreeWidget(this);
    CatList->setHeaderLabels({ tr("Categories"), tr("Symbol") });
    CatList->setRootIsDecorated(false);
    layout->addWidget(CatList, 1);
    auto* right = new QFormLayout;
    Symbol = new QComboBox(this);
    // The items are added in the order of the symbol numbers, so the box's index is the number
    // that load and store exchange with the marker text.
    for (int s = 0; s <= 8; ++s)
        Symbol->addItem(symbolName(s));
    Size = new QSpinBox(this);
    Size->setRange(4, 32);
    Outline = new QCheckBox(tr("Outline:"), this);
    right->addRow(tr("Symbol:"), Symbol);
    right->addRow(tr("Size:"), Size);
    right->addRow(QString(), Outline);
    auto* generate = new QPushButton(tr("Generate"), this);
    right->addRow(generate);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    right->addRow(buttons);
    layout->addLayout(right);
    // Edits stay in markers_ until this point, so Cancel leaves the model's file as it was. If
    // writing fails, the message is shown and the dialog closes all the same.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        QString error;
        if (!WriteModelMarkers(modelFile_, markers_, &error))
            ShowErrorMessage(error);
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(generate, &QPushButton::clicked, this, &PlacemarkDialog::GenerateClick);
    // Clearing the list leaves no current item; its index is then -1, which load ignores.
    connect(CatList, &QTreeWidget::currentItemChanged, this,
        [this] { load(CatList->indexOfTopLevelItem(CatList->currentItem())); });
    // activated is also sent when the current item is picked again, so choosing the picture symbol
    // a second time offers the file dialog once more. If no file is chosen, the handler returns
    // before store and the marker text stays as it was.
    connect(Symbol, &QComboBox::activated, this, [this](int s) {
        if (s == 8) {
            const QString picture = QFileDialog::getOpenFileName(this, QString(), placeMarksFolder_,
                tr("All graphics (*.bmp *.emf *.wmf *.jpg *.jpeg *.png);;Bitmaps (*.bmp);;Jpeg (*.jpg "
                   "*.jpeg);;Portable Network Graphic (*.png)"));
            if (picture.isEmpty())
                return;
            // Just the file name is kept, without its folder. store reads it from this property
            // when it builds the marker.
            Symbol->setProperty("picture", QFileInfo(picture).fileName());
        }
        store();
    });
    connect(Size, &QSpinBox::valueChanged, this, &PlacemarkDialog::store);
    connect(Outline, &QCheckBox::toggled, this, &PlacemarkDialog::store);
}

// Starts an editing session for one model file. markers_ takes in the whole file, including
// categories that are not listed here, so that OK writes those back as well. An item without a
// marker shows an empty symbol column. Selecting the first row fills the controls through load.
void PlacemarkDialog::GetMarkerColors(const QStringList& items, const QString& modelFile)
{
    modelFile_ = modelFile;
    markers_ = ReadModelMarkers(modelFile);
    CatList->clear();
    for (const QString& item : items) {
        auto* row = new QTreeWidgetItem(CatList, { item, markers_.value(item) });
        row->setData(0, Qt::UserRole, item);
    }
    if (CatList->topLevelItemCount() > 0)
        CatList->setCurrentItem(CatList->topLevelItem(0));
}

// Splits the row's marker at its tabs into symbol, fill colour, size, outline colour and outline
// flag, and shows them. "1\t255\t12\t0\t1" gives symbol 1, size 12 and a ticked outline. A missing
// marker splits into one empty part, so the symbol becomes 0, the size 8 and the outline is off.
void PlacemarkDialog::load(int row)
{
    if (row < 0)
        return;
    const QStringList f = markers_.value(CatList->topLevelItem(row)->text(0)).split(QLatin1Char('\t'));
    // Without the blocks, setting the size would run store and write a mixture of the new row's
    // and the former row's values into the current row.
    const QSignalBlocker b1(Symbol), b2(Size), b3(Outline);
    // The first character is enough: a picture marker begins with "8|" and its file name, and the
    // other symbols are a single digit.
    Symbol->setCurrentIndex(std::clamp(f.value(0).left(1).toInt(), 0, 8));
    // The two colours have no control here. They are held in members so that store can write them
    // back when the user changes something else.
    fill_ = f.size() > 1 ? f[1].toUInt() : 255;
    Size->setValue(f.size() > 2 ? f[2].toInt() : 8);
    outlineColor_ = f.size() > 3 ? f[3].toUInt() : 12632256;
    Outline->setChecked(f.value(4) == QLatin1String("1"));
}

// Writes the controls back as the marker of the current row, in the order that load reads. Symbol
// 1 with size 12 and no outline becomes "1", the fill colour, "12", the outline colour and "0",
// joined by tabs. Without a current row there is nothing to change.
void PlacemarkDialog::store()
{
    QTreeWidgetItem* row = CatList->currentItem();
    if (!row)
        return;
    QString symbol = QString::number(Symbol->currentIndex());
    // The picture's name is joined to the number by a bar and not a tab, so the five tab-separated
    // fields keep their places.
    if (Symbol->currentIndex() == 8)
        symbol += QLatin1Char('|') + Symbol->property("picture").toString();
    const QString marker = QStringLiteral("%1\t%2\t%3\t%4\t%5")
                               .arg(symbol)
                               .arg(fill_)
                               .arg(Size->value())
                               .arg(outlineColor_)
                               .arg(Outline->isChecked() ? 1 : 0);
    markers_.insert(row->text(0), marker);
    row->setText(1, marker);
}

// Asks for as many markers as there are rows but uses up one only for a row that receives it. With
// three rows, a marker on the second and no overwriting, the first row gets generated marker 0 and
// the third gets marker 1.
void PlacemarkDialog::GenerateClick()
{
    QStringList generated;
    if (!generator_->Generate(CatList->topLevelItemCount(), generated, true))
        return;
    const bool overwrite = generator_->Overwrite->isChecked();
    int next = 0;
    for (int r = 0; r < CatList->topLevelItemCount(); ++r) {
        QTreeWidgetItem* row = CatList->topLevelItem(r);
        if (!overwrite && markers_.contains(row->text(0)))
            continue;
        markers_.insert(row->text(0), generated.value(next));
        row->setText(1, generated.value(next++));
    }
}

// ---- Mapping

QString MapViewerProgram()
{
    // The viewer is expected beside the running program, so the search path plays no part in
    // finding it.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("mapvane"));
}

MappingDialog::MappingDialog(Session& session, const MainState& main, QWidget* parent)
    : QDialog(parent)
    , session_(session)
    , main_(main)
{
    setObjectName(QStringLiteral("GISMappingDlg"));
    setWindowTitle(tr("Mapping"));
    // One generator serves both marker buttons. It lives as long as this dialog, so its Overwrite
    // box can still be read after Generate has returned.
    generator_ = new GenerateMarkersDialog(session_.settings(), this);
    auto* layout = new QHBoxLayout(this);
    ItemList = new QListWidget(this);
    ItemList->setObjectName(QStringLiteral("ItemList"));
    layout->addWidget(ItemList, 1);
    auto* right = new QVBoxLayout;
    layout->addLayout(right, 2);
    auto* form = new QFormLayout;
    CoordinateList = new QComboBox(this);
    CoordinateList->setObjectName(QStringLiteral("CoordinateList"));
    BaseMapList = new QComboBox(this);
    BaseMapList->setObjectName(QStringLiteral("BaseMapList"));
    ShapefileList = new QComboBox(this);
    ShapefileList->setObjectName(QStringLiteral("ShapefileList"));
    VarList = new CheckListEdit(this);
    VarList->setObjectName(QStringLiteral("VarList"));
    form->addRow(tr("Coordinates:"), CoordinateList);
    form->addRow(tr("Base map:"), BaseMapList);
    form->addRow(tr("Shapefile:"), ShapefileList);
    form->addRow(tr("Additional variables:"), VarList);
    right->addLayout(form);
    auto* hint = new QGroupBox(tr("Placemark content"), this);
    auto* hl = new QVBoxLayout(hint);
    isCaseDesc = new QCheckBox(tr("Case descriptor"), hint);
    isTopicName = new QCheckBox(tr("Topic name"), hint);
    isAdditionalVar = new QCheckBox(tr("Additional variables"), hint);
    isDocVar = new QCheckBox(tr("Document variable"), hint);
    isTextSegment = new QCheckBox(tr("Text segment:"), hint);
    isSentence = new QRadioButton(tr("Sentence"), hint);
    isParagraph = new QRadioButton(tr("Paragraph"), hint);
    isAggregateCase = new QCheckBox(tr("Aggregate text segments by case"), hint);
    for (QWidget* w : std::initializer_list<QWidget*> { isCaseDesc, isTopicName, isAdditionalVar, isDocVar,
             isTextSegment, isSentence, isParagraph, isAggregateCase })
        hl->addWidget(w);
    right->addWidget(hint);
    MarkersBox = new QGroupBox(tr("Markers Setup"), this);
    auto* ml = new QHBoxLayout(MarkersBox);
    auto* manual = new QPushButton(tr("Assign Manually..."), MarkersBox);
    auto* automatic = new QPushButton(tr("Generate automatically..."), MarkersBox);
    ml->addWidget(manual);
    ml->addWidget(automatic);
    right->addWidget(MarkersBox);
    auto* buttons = new QDialogButtonBox(this);
    OkBtn = buttons->addButton(QDialogButtonBox::Ok);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    buttons->addButton(QDialogButtonBox::Cancel);
    right->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The dialog closes only if the files for the viewer were written. After a refusal or a failed
    // write it stays open with the choices intact.
    connect(OkBtn, &QPushButton::clicked, this, [this] {
        if (OkBtnClick())
            accept();
    });
    // itemChanged also reports a changed tick, so ticking the first item enables the marker box
    // and unticking the last one disables it.
    connect(ItemList, &QListWidget::itemChanged, this, &MappingDialog::refreshButtons);
    connect(CoordinateList, &QComboBox::currentIndexChanged, this, &MappingDialog::refreshButtons);
    connect(manual, &QPushButton::clicked, this, [this] {
        // The placemark dialog edits the ticked items and writes the model's markers itself on OK,
        // so nothing needs to be fetched from it here.
        PlacemarkDialog marks(
            generator_, QDir(session_.program().MakerDataFolder).filePath(QStringLiteral("PlaceMarks")), this);
        marks.GetMarkerColors(tickedItems(), main_.CurrentModelFile);
        marks.exec();
    });
    connect(automatic, &QPushButton::clicked, this, [this] {
        QStringList markers;
        if (!generator_->Generate(int(tickedItems().size()), markers, true))
            return;
        QHash<QString, QString> stored = ReadModelMarkers(main_.CurrentModelFile);
        const QStringList items = tickedItems();
        // A marker belongs to its item's position, and an item that keeps its own marker leaves
        // the generated one unused. With three items, the second already marked and no
        // overwriting, the first gets marker 0 and the third marker 2.
        for (int i = 0; i < items.size(); ++i)
            if (generator_->Overwrite->isChecked() || !stored.contains(items[i]))
                stored.insert(items[i], markers.value(i));
        QString error;
        // Without a current model file the write is skipped and no message appears.
        if (!main_.CurrentModelFile.isEmpty() && !WriteModelMarkers(main_.CurrentModelFile, stored, &error))
            ShowErrorMessage(error);
    });
    connect(BaseMapList, &QComboBox::activated, this, [this] {
        if (choiceKey(BaseMapList) == QLatin1String("Other..."))
            importFile(BaseMapList, true);
    });
    connect(ShapefileList, &QComboBox::activated, this, [this] {
        if (choiceKey(ShapefileList) == QLatin1String("Other..."))
            importFile(ShapefileList, false);
    });
    retrieve = [this](const QStringList& items, int level, const QStringList& variables) -> QList<QStringList> {
        // Without a retrieval window there are no hits, and the empty result leads to blank
        // headers in OkBtnClick.
        RetrievalPort* port = retrievalPort();
        if (!port)
            return {};
        // Set before the retrieval starts, so that the choice applies to this one.
        port->setSourceVariable(isDocVar->isChecked());
        // The items are joined by the control character 31, which does not turn up in ordinary
        // names, while the variables are joined by semicolons. The level is passed on as 0 or 2 if
        // it is one of these and as 1 otherwise.
        port->RetrieveCodes(items.join(QChar(31)),
            level == 0       ? 0
                : level == 2 ? 2
                             : 1,
            variables.join(QLatin1Char(';')), 4, QString(), 1);
        return port->hitCells();
    };
    startViewer = [this](const QString& ini) {
        // An argument vector, never a shell; the viewer works in the work folder.
        return QProcess::startDetached(MapViewerProgram(),
            { ini, QStringLiteral("--gis"), gisFolder(session_.program()) }, session_.program().WorkFolder);
    };
}

// Prepares the dialog for one use. The lists must be filled before the additional variables are
// ticked and before loadOptions selects the stored maps, because filling replaces their items. The
// buttons are judged last, from the final state.
void MappingDialog::setItems(
    int source, const QStringList& items, const QStringList& ticked, const QStringList& variables)
{
    source_ = source;
    ItemList->clear();
    for (QString item : items) {
        // Items of source 4 get underscores for spaces, so "New York" is listed as "New_York", and
        // they start ticked whatever the list of ticked items says. For the other sources an item
        // is ticked if that list names it exactly.
        if (source == 4)
            item.replace(QLatin1Char(' '), QLatin1Char('_'));
        auto* row = new QListWidgetItem(item, ItemList);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(source == 4 || ticked.contains(item) ? Qt::Checked : Qt::Unchecked);
    }
    fillLists();
    for (int i = 0; i < VarList->itemCount(); ++i)
        if (variables.contains(VarList->items()[i]))
            VarList->setItemChecked(i, true);
    loadOptions();
    refreshButtons();
}

// Keeps the order of the list. That order matters, since generated markers are handed out by
// position.
QStringList MappingDialog::tickedItems() const
{
    QStringList items;
    for (int i = 0; i < ItemList->count(); ++i)
        if (ItemList->item(i)->checkState() == Qt::Checked)
            items << ItemList->item(i)->text();
    return items;
}

// Rebuilds the variables, the kinds of coordinates and both map lists from the open project and
// the GIS folder. setItems calls it for each use and importFile after a new map has been taken in.
void MappingDialog::fillLists()
{
    VarList->setItems(
        projectFields(session_.data(), [](int k) { return k != int(FieldKind::Memo) && k != int(FieldKind::Blob); }));
    DataModule& dm = session_.data();
    const Settings& settings = session_.settings();
    // Looks for the variable that the mapping options name or, if they name none, for the default
    // one. A kind of coordinates is offered below only if both of its variables exist.
    auto exists = [&dm, &settings](const QString& key, const QString& fallback) {
        QString v = settings.readProjectOption(kMapping, key);
        if (v.isEmpty() || v == kNone)
            v = fallback;
        try {
            return dm.fields().FieldExists(v);
        } catch (const std::exception&) {
            // Without an open table no coordinate variable exists.
            return false;
        }
    };
    // Read before the list is cleared, and as a key, so that it can be found again among the new
    // items.
    const QString previous = choiceKey(CoordinateList);
    CoordinateList->clear();
    addKeyed(CoordinateList, tr("None"), "None");
    if (exists(QStringLiteral("LATITUDE"), QStringLiteral("LATITUDE"))
        && exists(QStringLiteral("LONGITUDE"), QStringLiteral("LONGITUDE")))
        addKeyed(CoordinateList, tr("Latitude & longitude"), "Latitude & longitude");
    if (exists(QStringLiteral("X COORDINATES"), QStringLiteral("COORD_X"))
        && exists(QStringLiteral("Y COORDINATES"), QStringLiteral("COORD_Y")))
        addKeyed(CoordinateList, tr("Projected Coordinates"), "Projected Coordinates");
    const int kept = findChoice(CoordinateList, previous);
    // An earlier choice other than "None" is kept if it is still offered. Otherwise the last item
    // is taken: with both kinds available that is the projected coordinates, and with neither it
    // is "None", which keeps OK disabled.
    CoordinateList->setCurrentIndex(kept > 0 ? kept : CoordinateList->count() - 1);

    const QDir gis(gisFolder(session_.program()));
    BaseMapList->clear();
    addKeyed(BaseMapList, tr("None"), "None");
    QStringList rasters;
    for (const QFileInfo& f : gis.entryInfoList(
             { QStringLiteral("*.tif*"), QStringLiteral("*.png"), QStringLiteral("*.jpg"), QStringLiteral("*.bmp") },
             QDir::Files))
        rasters << f.absoluteFilePath();
    QStringList listed;
    try {
        LoadUnicodeStrings(listed, gis.filePath(QStringLiteral("rasters.lst")));
    } catch (const FileError&) {
        // Without the list only the images in the GIS folder are offered.
    }
    // A listed image that has since been moved or deleted is left out of the box; the list file
    // itself is not changed here.
    for (const QString& l : listed)
        if (QFileInfo::exists(l))
            rasters << l;
    for (const QString& r : rasters) {
        const QFileInfo f(r);
        const QString text = f.completeBaseName() + QStringLiteral(" (raster)");
        // The pattern "*.tif*" also catches georeference files such as "map.tifw", which are no
        // images, so suffixes ending in "w" are skipped. Of several images with the same base name
        // the first is offered, and those in the GIS folder come before the listed ones.
        if (!f.suffix().endsWith(QLatin1Char('w')) && BaseMapList->findText(text) < 0) {
            BaseMapList->addItem(text, r);
        }
    }
    addKeyed(BaseMapList, tr("Other..."), "Other...");
    ShapefileList->clear();
    addKeyed(ShapefileList, tr("None"), "None");
    QStringList shapes;
    for (const QFileInfo& f : gis.entryInfoList({ QStringLiteral("*.shp") }, QDir::Files))
        shapes << f.absoluteFilePath();
    listed.clear();
    try {
        LoadUnicodeStrings(listed, gis.filePath(QStringLiteral("vectors.lst")));
    } catch (const FileError&) {
        // Without the list only the shapefiles in the GIS folder are offered.
    }
    for (const QString& l : listed)
        if (QFileInfo::exists(l))
            shapes << l;
    // The base name is shown, and the full path goes along as the item's data, from which
    // OkBtnClick decides how to name the file to the viewer.
    for (const QString& s : shapes)
        ShapefileList->addItem(QFileInfo(s).completeBaseName(), s);
    addKeyed(ShapefileList, tr("Other..."), "Other...");
}

// Takes in a map chosen through "Other...", by moving it to the GIS folder or by adding its path
// to the list file. A cancelled or refused import sets the box back to "None", so that "Other..."
// does not stay selected as if it were a map.
void MappingDialog::importFile(QComboBox* list, bool raster)
{
    const QString file = QFileDialog::getOpenFileName(this, QString(), QString(),
        raster ? tr("Raster images (*.tif *.tiff *.png *.jpg *.bmp)") : tr("Shapefile (*.shp)"));
    if (file.isEmpty()) {
        list->setCurrentIndex(0);
        return;
    }
    const QFileInfo f(file);
    if (raster) {
        const QString ext = f.suffix();
        // Names under which the georeference file may lie beside the image: the full name plus
        // "w", the first and third letters of the suffix plus "w", or the suffix "wld". For
        // "map.tif" these are "map.tifw", "map.tfw" and "map.wld"; "map.tiff" also leads to
        // "map.tfw", and "map.png" to "map.pgw". One of them is enough.
        const QStringList worlds { file + QLatin1Char('w'),
            f.dir().filePath(f.completeBaseName() + QLatin1Char('.') + ext.left(1) + ext.mid(2, 1) + QLatin1Char('w')),
            f.dir().filePath(f.completeBaseName() + QStringLiteral(".wld")) };
        if (std::none_of(worlds.begin(), worlds.end(), [](const QString& w) { return QFileInfo::exists(w); })) {
            ShowProgramMessage(tr("Cannot import raster files with no georeference information!"));
            list->setCurrentIndex(0);
            return;
        }
    }
    // The folder may not exist yet, and both the move and the list file need it.
    QDir().mkpath(gisFolder(session_.program()));
    if (AskYesNo(tr("Do you want to move this file to the Quennick GIS resource folder?"))) {
        // Every file of that name; a source is deleted only once its copy is verified.
        for (const QFileInfo& part :
            f.dir().entryInfoList({ f.completeBaseName() + QStringLiteral(".*") }, QDir::Files)) {
            const QString target = QDir(gisFolder(session_.program())).filePath(part.fileName());
            QFile::remove(target);
            if (QFile::copy(part.absoluteFilePath(), target) && QFileInfo(target).size() == part.size())
                QFile::remove(part.absoluteFilePath());
        }
    } else {
        const QString lst = QDir(gisFolder(session_.program()))
                                .filePath(raster ? QStringLiteral("rasters.lst") : QStringLiteral("vectors.lst"));
        QStringList lines;
        try {
            // A list that does not exist yet is an ordinary start with no lines. One that exists
            // but cannot be read ends the import.
            if (QFileInfo::exists(lst))
                LoadUnicodeStrings(lines, lst);
        } catch (const FileError& e) {
            // The list is not written anew from nothing: the maps it names stay listed.
            ShowErrorMessage(e.message());
            list->setCurrentIndex(0);
            return;
        }
        // The list is rebuilt without paths that no longer exist and without an earlier entry of
        // this file in whatever letter case. The file is then added at the end, so importing it
        // twice leaves one line.
        QStringList kept;
        for (const QString& l : lines)
            if (l.compare(file, Qt::CaseInsensitive) != 0 && QFileInfo::exists(l))
                kept << l;
        kept << file;
        QByteArray bytes;
        for (const QString& l : kept)
            bytes += l.toUtf8() + "\r\n";
        QString error;
        if (!WriteFileAtomically(lst, bytes, &error))
            ShowErrorMessage(tr("%1 could not be written: %2").arg(lst, error));
    }
    fillLists();
    list->setCurrentIndex(std::max(0, list->count() - 2));
}

// Applies the project's mapping options to the controls and, at the first use of the dialog, lets
// the option store override them. fillLists must have run before, since a map can be selected only
// if its box offers it.
void MappingDialog::loadOptions()
{
    const Settings& settings = session_.settings();
    // An empty value means that the option was not stored, and the default applies. Otherwise "1"
    // or "true" in any letter case switches it on, and other text, such as the "0" that
    // SaveOptions writes, switches it off.
    auto flag = [&settings](const QString& key, bool d) {
        const QString v = settings.readProjectOption(kMapping, key);
        return v.isEmpty() ? d
                           : (v == QLatin1String("1") || v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
    };
    isCaseDesc->setChecked(flag(QStringLiteral("CASE DESCRIPTOR"), true));
    isTopicName->setChecked(flag(QStringLiteral("TOPIC NAME"), true));
    isAdditionalVar->setChecked(flag(QStringLiteral("ADDITIONAL VARIABLES"), true));
    isDocVar->setChecked(flag(QStringLiteral("DOCUMENT VARIABLE"), false));
    isTextSegment->setChecked(flag(QStringLiteral("TEXT SEGMENT"), true));
    isAggregateCase->setChecked(flag(QStringLiteral("AGGREGATE"), true));
    isSentence->setChecked(flag(QStringLiteral("SENTENCES"), false));
    isParagraph->setChecked(!isSentence->isChecked());
    for (const auto& [key, box] : { std::pair { "BASE MAP", BaseMapList }, { "VECTOR FILE", ShapefileList } }) {
        // A stored map that is no longer offered gives -1, and the box keeps its current item.
        const int i = findChoice(box, settings.readProjectOption(kMapping, QString::fromLatin1(key)));
        if (i >= 0)
            box->setCurrentIndex(i);
    }
    // Once a run, the "GIS Mapping" keys of the settings files read for this project win.
    if (firstActivation_) {
        const OptionStore& o = session_.optionStore();
        for (const auto& [name, box] : { std::pair { "CoordinateList", CoordinateList }, { "BaseMapList", BaseMapList },
                 { "ShapefileList", ShapefileList } }) {
            const QString key = QStringLiteral("GISMappingDlg.") + QLatin1String(name);
            const int i = o.contains(key) ? findChoice(box, o.stringValue(key)) : -1;
            if (i >= 0)
                box->setCurrentIndex(i);
        }
        for (const auto& [name, box] :
            { std::pair<const char*, QAbstractButton*> { "isCaseDesc", isCaseDesc }, { "isTopicName", isTopicName },
                { "isAdditionalVar", isAdditionalVar }, { "isDocVar", isDocVar }, { "isTextSegment", isTextSegment },
                { "isAggregateCase", isAggregateCase }, { "isSentence", static_cast<QAbstractButton*>(isSentence) } }) {
            const QString key = QStringLiteral("GISMappingDlg.") + QLatin1String(name);
            // A key that the store lacks leaves the value taken from the project options just
            // above.
            if (o.contains(key))
                box->setChecked(o.boolValue(key));
        }
        isParagraph->setChecked(!isSentence->isChecked());
    }
    // Cleared for the life of the dialog and not per project, so from the second use on the
    // project options alone decide.
    firstActivation_ = false;
}

// Writes the choices twice, to the project's mapping options and to the option store. The boxes
// are stored by key where they have one, so "None" is not saved in translation.
void MappingDialog::SaveOptions()
{
    Settings& settings = session_.settings();
    auto b = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    settings.writeProjectOption(kMapping, QStringLiteral("BASE MAP"), choiceKey(BaseMapList));
    settings.writeProjectOption(kMapping, QStringLiteral("VECTOR FILE"), choiceKey(ShapefileList));
    settings.writeProjectOption(kMapping, QStringLiteral("COORDINATE LIST"), choiceKey(CoordinateList));
    settings.writeProjectOption(kMapping, QStringLiteral("CASE DESCRIPTOR"), b(isCaseDesc->isChecked()));
    settings.writeProjectOption(kMapping, QStringLiteral("TOPIC NAME"), b(isTopicName->isChecked()));
    settings.writeProjectOption(kMapping, QStringLiteral("ADDITIONAL VARIABLES"), b(isAdditionalVar->isChecked()));
    settings.writeProjectOption(kMapping, QStringLiteral("DOCUMENT VARIABLE"), b(isDocVar->isChecked()));
    settings.writeProjectOption(kMapping, QStringLiteral("TEXT SEGMENT"), b(isTextSegment->isChecked()));
    settings.writeProjectOption(kMapping, QStringLiteral("AGGREGATE"), b(isAggregateCase->isChecked()));
    settings.writeProjectOption(kMapping, QStringLiteral("SENTENCES"), b(isSentence->isChecked()));
    // Stored alongside, though loadOptions derives the paragraph button from "SENTENCES" and does
    // not read this key.
    settings.writeProjectOption(kMapping, QStringLiteral("PARAGRAPHS"), b(isParagraph->isChecked()));
    // The settings writer keeps the same choices under "GIS Mapping".
    OptionStore& o = session_.optionStore();
    for (const auto& [name, box] : { std::pair { "CoordinateList", CoordinateList }, { "BaseMapList", BaseMapList },
             { "ShapefileList", ShapefileList } })
        o.setValue(QStringLiteral("GISMappingDlg.") + QLatin1String(name), choiceKey(box));
    for (const auto& [name, box] :
        { std::pair<const char*, QAbstractButton*> { "isCaseDesc", isCaseDesc }, { "isTopicName", isTopicName },
            { "isAdditionalVar", isAdditionalVar }, { "isDocVar", isDocVar }, { "isTextSegment", isTextSegment },
            { "isAggregateCase", isAggregateCase }, { "isSentence", static_cast<QAbstractButton*>(isSentence) } })
        o.setValue(QStringLiteral("GISMappingDlg.") + QLatin1String(name), box->isChecked());
}

// OK depends on the kind of coordinates alone; ticked items are needed just for the marker
// buttons. The comparison uses the key, as the shown text may be translated.
void MappingDialog::refreshButtons()
{
    MarkersBox->setEnabled(!tickedItems().isEmpty());
    OkBtn->setEnabled(choiceKey(CoordinateList) != QLatin1String("None"));
}

// Turns the choices into the two files that the viewer reads and starts it. The checks come first,
// so a refused request saves no options and writes no file. Then follow the options, the settings
// for the viewer, the retrieval, the files and the start. The result is false if the dialog should
// stay open.
bool MappingDialog::OkBtnClick()
{
    const Settings& settings = session_.settings();
    // The files have fixed names in the work folder, so a second map would overwrite those of the
    // viewer that is still open.
    if (IsMapViewerRunning()) {
        ShowProgramMessage(tr("Mapvane already running!"));
        return false;
    }
    const MapCoordinates kind = MapCoordinatesOf(choiceKey(CoordinateList));
    if (kind != MapCoordinates::LatLong && kind != MapCoordinates::Projected && kind != MapCoordinates::IPAddresses
        && kind != MapCoordinates::PostalCodes) {
        ShowProgramMessage(tr("Not available yet!"));
        return false;
    }
    SaveOptions();
    // Without text segments the level is 0, with sentences it is 2 and with paragraphs 1, as the
    // retrieve function expects.
    const int level = !isTextSegment->isChecked() ? 0 : isSentence->isChecked() ? 2 : 1;
    const QStringList items = tickedItems();
    // Gives the variable named in the mapping options, or the default one if none is named. A name
    // that is not a field of the project comes back empty, so the viewer is not pointed to a
    // column that is absent.
    auto variable = [this, &settings](const QString& key, const QString& fallback) {
        QString v = settings.readProjectOption(kMapping, key);
        if (v.isEmpty() || v == kNone)
            v = fallback;
        return session_.data().fields().FieldExists(v) ? v : QString();
    };
    MapIniSettings s;
    s.publicFileName = session_.project().ProjectFileName;
    s.items = items;
    s.coordinates = kind;
    switch (kind) {
    case MapCoordinates::LatLong:
        s.coordinateFields = { variable(QStringLiteral("LATITUDE"), QStringLiteral("LATITUDE")),
            variable(QStringLiteral("LONGITUDE"), QStringLiteral("LONGITUDE")) };
        break;
    case MapCoordinates::Projected:
        s.coordinateFields = { variable(QStringLiteral("X COORDINATES"), QStringLiteral("COORD_X")),
            variable(QStringLiteral("Y COORDINATES"), QStringLiteral("COORD_Y")) };
        s.projection = settings.readProjectOption(kMapping, QStringLiteral("PROJECTION"));
        break;
    case MapCoordinates::PostalCodes:
        s.coordinateFields = { variable(QStringLiteral("ZIPCODE"), QStringLiteral("ZIPCODE")),
            variable(QStringLiteral("COUNTRY"), QStringLiteral("COUNTRY")) };
        break;
    // The check at the top lets four kinds through and three are handled above, so this branch
    // stands for IP addresses.
    default:
        s.coordinateFields = { variable(QStringLiteral("IP"), QStringLiteral("IP")) };
    }
    s.defaultCity = settings.readProjectOption(kMapping, QStringLiteral("DEFAULT CITY"));
    s.defaultState = settings.readProjectOption(kMapping, QStringLiteral("DEFAULT STATE"));
    s.defaultCountry = settings.readProjectOption(kMapping, QStringLiteral("DEFAULT COUNTRY"));
    s.internetDisabled = true; // online base maps are not offered
    s.baseMap = choiceKey(BaseMapList);
    // Index 0 is "None", and "Other..." is no file, so neither sets a vector file. A shapefile
    // lying directly in the GIS folder is given by its name alone, since the viewer is started
    // with that folder as an argument; one from elsewhere keeps its full path.
    if (ShapefileList->currentIndex() > 0 && choiceKey(ShapefileList) != QLatin1String("Other...")) {
        const QString shp = ShapefileList->currentData().toString();
        if (QFileInfo(shp).absolutePath() == QDir(gisFolder(session_.program())).absolutePath())
            s.vectorFile = QFileInfo(shp).fileName();
        else
            s.vectorFile = shp;
    }
    QStringList extra = VarList->checkedItems();
    // The coordinate fields are retrieved along with the additional variables, but extra stays
    // without them, so they do not appear in the placemark's content.
    const QStringList variables = extra + s.coordinateFields;
    const QList<QStringList> grid = retrieve ? retrieve(items, level, variables) : QList<QStringList>();
    // The first row of the retrieved grid holds the column titles. value() gives empty texts for
    // an empty grid, so a retrieval without a result does not fail here.
    const QStringList headers = grid.value(0);
    s.retrievalHeaders = { headers.value(1), headers.value(2), headers.value(3) };
    // The order of these tests sets the order of the placemark's content: case, document variable,
    // topic, additional variables, text. The grid's columns 3, 2 and 1 supply the titles of case,
    // topic and text.
    if (isCaseDesc->isChecked())
        s.hint << headers.value(3);
    if (isDocVar->isChecked())
        s.hint << QStringLiteral("Variable");
    if (isTopicName->isChecked())
        s.hint << headers.value(2);
    if (isAdditionalVar->isChecked())
        s.hint << extra;
    if (isTextSegment->isChecked())
        s.hint << headers.value(1);
    s.dateVariables = projectFields(
        session_.data(), [](int k) { return k == int(FieldKind::Date) || k == int(FieldKind::DateTime); });
    // Uses the markers stored for the current model together with the generation settings, so
    // changes made through the marker buttons take effect here.
    s.markers = MarkersForItems(items, ReadModelMarkers(main_.CurrentModelFile), LoadMarkerGeneration(settings));
    const QString work = session_.program().WorkFolder;
    QByteArray ini;
    for (const QString& l : MapIniLines(s))
        ini += l.toUtf8() + "\r\n";
    QByteArray tab;
    for (const QString& l : MarkerTableLines(grid, items, isAggregateCase->isChecked()))
        tab += l.toUtf8() + "\r\n";
    QString error;
    const QString iniFile = QDir(work).filePath(QStringLiteral("GISTemp.ini"));
    // The table is written only if the settings file succeeded. A failure of either one shows the
    // error and keeps the dialog open without starting the viewer.
    if (!WriteFileAtomically(iniFile, ini, &error)
        || !WriteFileAtomically(QDir(work).filePath(QStringLiteral("GISTemp.tab")), tab, &error)) {
        ShowErrorMessage(error);
        return false;
    }
    // Both files are in place by now, so a viewer that does not start brings a message, but the
    // dialog still closes. An unset startViewer skips the start.
    if (startViewer && !startViewer(iniFile))
        ShowProgramMessage(
            tr("The map viewer %1 cannot be started.").arg(QDir::toNativeSeparators(MapViewerProgram())));
    return true;
}

void StoreViewerGeocodes(Session& session)
{
    // The location variables of each kind the viewer geocodes, as the mapping settings name them.
    auto variable = [&session](const char* key) {
        const QString v = session.settings().readProjectOption(kMapping, QString::fromLatin1(key));
        return v == kNone ? QString() : v;
    };
    // Maps the number of each kind to the variables that make up its key, in order. Kind 3, for
    // example, is looked up by postal code and country, kind 4 by IP address alone.
    const QHash<int, QStringList> keys { { 3, { variable("ZIPCODE"), variable("COUNTRY") } }, { 4, { variable("IP") } },
        { 5, { variable("CITY"), variable("COUNTRY") } }, { 6, { variable("COUNTRY") } } };
    // The question is handed over as a function, so SaveGeocodes decides whether and when the user
    // is asked. An empty message in the result means that there is nothing to report.
    const SaveGeocodesResult r
        = SaveGeocodes(session.data(), session.project(), GeoHandoverFile(session.program().WorkFolder), keys, [] {
              return AskYesNo(MappingDialog::tr("Do you want to store the geographic coordinates in your data file?"));
          });
    if (!r.message.isEmpty())
        ShowProgramMessage(r.message);
}

void registerMappingWindows()
{
    registerWindow(WindowKey::GisMapping, [](MainWindowPort& main, Session& session) -> QObject* {
        auto* dialog = new MappingDialog(session, main.state(), main.widget());
        dialog->hide();
        // The commands keep the port's address and call it each time they run, so the port has to
        // outlive them.
        MainWindowPort* form = &main;
        main.installCommand(FeatureCommand::Mapping, [dialog, form](QWidget*) {
            // The word grid's items, its selected rows ticked.
            QStringList items;
            WordGrid* grid = form->wordGrid();
            const QAbstractItemModel* model = grid ? grid->model() : nullptr;
            // Without a word grid the model is null, the loop does not run and the dialog opens
            // with an empty list. The first column holds the item's text.
            for (int r = 0; model && r < model->rowCount(); ++r)
                items << model->index(r, 0).data().toString();
            // The selected words arrive joined by character 31. Skipping empty parts makes an
            // empty selection an empty list and not a list with one blank name.
            const QStringList ticked = grid
                ? GetSelectedGridWords(grid, QString(QChar(31))).split(QChar(31), Qt::SkipEmptyParts)
                : QStringList();
            dialog->setItems(1, items, ticked);
            dialog->exec();
        });
        main.installSaveGeocodes([dialog] { StoreViewerGeocodes(dialog->session()); });
        // Other windows open the same dialog through this function with their own source, ticked
        // items and variables. setItems must come before exec, because it fills the lists that the
        // dialog shows.
        main.installMapItems([dialog](QWidget*, int source, const QStringList& items, const QStringList& ticked,
                                 const QStringList& variables) {
            dialog->setItems(source, items, ticked, variables);
            dialog->exec();
        });
        return dialog;
    });
    registerWindow(WindowKey::GisSelectVariables, [](MainWindowPort& main, Session& session) -> QObject* {
        auto* dialog = new MappingSettingsDialog(session, main.widget());
        MainWindowPort* form = &main;
        // Goes through the main window's command, so the button opens the same geocoding dialog as
        // the main window does. The call returns when that dialog is closed, after which the
        // settings dialog reloads its lists.
        dialog->geocodeVariables = [form](QWidget* parent) { form->runCommand(FeatureCommand::Geocoding, parent); };
        dialog->hide();
        return dialog;
    });
}

} // namespace vx
