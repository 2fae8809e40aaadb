// The commands other windows install in the main window's menu and bars (export, mapping, geocoding,
// the word-by-word crosstab): kept until the program ends, run on request, nothing while not installed.
#pragma once

#include "mainwindow/ui/MainWindowPort.h"

#include <array>
#include <functional>

class QWidget;

namespace vx
{

class FeatureCommands
{
public:
    void install(FeatureCommand command, std::function<void(QWidget* parent)> run);
    bool installed(FeatureCommand command) const;
    // Runs an installed command; nothing while it is not installed.
    void run(FeatureCommand command, QWidget* parent) const;

    void installMapItems(MapItemsCommand run) { mapItems_ = std::move(run); }
    void mapItems(QWidget* parent, int source, const QStringList& items, const QStringList& ticked,
        const QStringList& variables) const;
    void installSaveGeocodes(std::function<void()> run) { saveGeocodes_ = std::move(run); }
    // Stores the map viewer's coordinates in the project (asked when the program ends).
    void saveGeocodes() const;

private:
    // By the command's value; Geocoding is the last.
    std::array<std::function<void(QWidget*)>, int(FeatureCommand::Geocoding) + 1> commands_;
    MapItemsCommand mapItems_;
    std::function<void()> saveGeocodes_;
};

} // namespace vx
