// The "Geocoding" dialog: which variables hold the locations, where the coordinates go; OK geocodes every
// case through the geocoding service (the local gazetteer) and shows the outcome in "Geocoding
// completed!", whose View lists the failures in "Geocoding Failure".
#pragma once

#include "export/Geocoding.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vx
{

class Session;

class StringGrid;

class GeocodingDialog : public QDialog
{
    Q_OBJECT
public:
    // What the dialog reads of the project and writes to it goes through the session.
    explicit GeocodingDialog(Session& session, QWidget* parent = nullptr);
    ~GeocodingDialog() override;

    // Rebuilds the variable lists from the open project (the first activation after each opening).
    void ResetVariables();
    // The settings the controls hold.
    GeocodeSettings settings() const;
    // Runs the geocoding (OK). Tests hand their own service and answer the results window themselves.
    void OkBtnClick();
    std::function<std::unique_ptr<GeocodingService>()> serviceFactory;
    // Shows the outcome; by default the "Geocoding completed!" window, modally.
    std::function<void(const GeocodeReport&, const GeocodeSettings&)> showResults;
    const GeocodeReport& lastReport() const { return report_; }

    QComboBox* GeocodingType = nullptr;
    QComboBox* Var1 = nullptr;
    QComboBox* Var2 = nullptr;
    QComboBox* Var3 = nullptr;
    QLineEdit* Default2 = nullptr;
    QLineEdit* Default3 = nullptr;
    QLineEdit* LatitudeVarName = nullptr;
    QLineEdit* LongitudeVarName = nullptr;
    QCheckBox* isDoNotOverwrite = nullptr;
    QPushButton* OkBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    Session& session_;
    void ResetTheList();
    void RefreshButtons();
    void applyStoredSettings();
    void storeSettings() const;
    QLabel* var1Label_ = nullptr;
    QLabel* var2Label_ = nullptr;
    QLabel* var3Label_ = nullptr;
    QString listsFor_; // the project the lists were built for
    GeocodeReport report_;
};

// "Geocoding completed!": found, not found, invalid (and not sent) locations and cases; View lists the
// failures.
class GeocodingResultsDialog : public QDialog
{
    Q_OBJECT
public:
    GeocodingResultsDialog(
        Session& session, const GeocodeReport& report, const GeocodeSettings& settings, QWidget* parent = nullptr);
    StringGrid* Grid = nullptr;
    QPushButton* ViewBtn = nullptr;
    // The failure list's rows (header first), as "Geocoding Failure" shows them.
    QList<QStringList> failureRows() const;
    void ViewBtnClick();
    // Called with the failure list before it runs (tests press its buttons there).
    std::function<void(QDialog&)> failureListShown;

private:
    Session& session_;
    GeocodeReport report_;
    GeocodeSettings settings_;
};

// Registers "Geocoding..." with the main window and the geocoding dialog as a global window.
void registerGeocodingWindows();

} // namespace vx
