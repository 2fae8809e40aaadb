// Mapping: "Geographic Information" (which variables hold the locations and coordinates, kept in the
// project's options), "Mapping" (what to map and how: items, coordinates, base map, shapefile, the
// placemark's content, markers) which writes the hand-over files and starts the map viewer, and the
// marker dialogs ("Placemark", "Automatic Generation").
#pragma once

#include "export/MapHandover.h"

#include <QDialog>
#include <QHash>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTreeWidget;

namespace vx
{

class Session;
class Settings;
struct MainState;

class CheckListEdit;

// "Geographic Information": the location and coordinate variables of the project.
class MappingSettingsDialog : public QDialog
{
    Q_OBJECT
public:
    // What the dialog reads of the project and writes to it goes through the session.
    explicit MappingSettingsDialog(Session& session, QWidget* parent = nullptr);
    // "Geocode Variables": the program's geocoding command; nothing while it is not set.
    std::function<void(QWidget* parent)> geocodeVariables;
    void LoadMappingVariables();
    void SaveMappingVariables();
    QComboBox *CountryVar, *StateVar, *CityVar, *ZipVar, *IPVar;
    QComboBox *LatitudeVar, *LongitudeVar, *XCoordVar, *YCoordVar;
    QComboBox* ProjectionList;
    QLineEdit *DefaultCity, *DefaultState, *DefaultCountry;

private:
    Session& session_;
    void variableChosen(QComboBox* box, const QList<QComboBox*>& group);
};

// "Automatic Generation": the marker generator's settings.
class GenerateMarkersDialog : public QDialog
{
    Q_OBJECT
public:
    // The generator's settings are read from and written to settings.
    explicit GenerateMarkersDialog(Settings& settings, QWidget* parent = nullptr);
    // Appends count markers to the list; with show the dialog is shown first and nothing is generated
    // unless it is confirmed.
    bool Generate(int count, QStringList& markers, bool show);
    QComboBox* Order;
    QComboBox* Palette;
    QSpinBox* Size;
    QCheckBox* Outline;
    QCheckBox* Overwrite;

private:
    Settings& settings_;
};

// "Placemark": a marker per item, stored with the categorization model.
class PlacemarkDialog : public QDialog
{
    Q_OBJECT
public:
    // placeMarksFolder: where the picture markers are offered from.
    PlacemarkDialog(GenerateMarkersDialog* generator, const QString& placeMarksFolder, QWidget* parent = nullptr);
    void GetMarkerColors(const QStringList& items, const QString& modelFile);
    void GenerateClick();
    QHash<QString, QString> markers() const { return markers_; }
    QTreeWidget* CatList;
    QComboBox* Symbol;
    QSpinBox* Size;
    QCheckBox* Outline;

private:
    void load(int row);
    void store();
    GenerateMarkersDialog* generator_;
    QString placeMarksFolder_;
    QHash<QString, QString> markers_;
    QString modelFile_;
    quint32 fill_ = 255, outlineColor_ = 12632256;
};

class MappingDialog : public QDialog
{
    Q_OBJECT
public:
    // What the dialog reads of the project and writes to it goes through the session; the markers are
    // kept with the main window's categorization model in use.
    MappingDialog(Session& session, const MainState& main, QWidget* parent = nullptr);
    Session& session() const { return session_; }

    // The items offered (source 1 the word grid, 2 the crosstab, 3 the topics, 4 the word grid with blanks
    // made "_"), those ticked, and the variables ticked among the additional ones.
    void setItems(int source, const QStringList& items, const QStringList& ticked, const QStringList& variables = {});
    // Writes "GISTemp.ini" and "GISTemp.tab" into the work folder and starts the viewer; false (nothing
    // written) when the viewer runs already or the coordinates cannot be mapped yet.
    bool OkBtnClick();
    // The retrieval of the ticked items' text segments: the hit grid (row 0 the headers). Tests hand their own.
    std::function<QList<QStringList>(const QStringList& items, int level, const QStringList& variables)> retrieve;
    // Starts the viewer; tests replace it.
    std::function<bool(const QString& iniFile)> startViewer;

    QListWidget* ItemList;
    CheckListEdit* VarList;
    QComboBox* CoordinateList;
    QComboBox* BaseMapList;
    QComboBox* ShapefileList;
    QCheckBox *isCaseDesc, *isTopicName, *isAdditionalVar, *isDocVar, *isTextSegment, *isAggregateCase;
    QRadioButton *isSentence, *isParagraph;
    QPushButton* OkBtn;
    QWidget* MarkersBox;

private:
    Session& session_;
    const MainState& main_;
    void fillLists();
    void loadOptions();
    void SaveOptions();
    void refreshButtons();
    void importFile(QComboBox* list, bool raster);
    QStringList tickedItems() const;
    GenerateMarkersDialog* generator_;
    int source_ = 1;
    bool firstActivation_ = true;
};

// The viewer program beside ours.
QString MapViewerProgram();

// Offers to store the coordinates of the viewer's "GISTemp.GEO" in the open project, keyed by the location
// variables of the mapping settings.
void StoreViewerGeocodes(Session& session);
// Registers the mapping windows and the main window's "Map" command.
void registerMappingWindows();

} // namespace vx
