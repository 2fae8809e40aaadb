// The commands other windows install in the main window.
#include "mainwindow/ui/FeatureCommands.h"

namespace vx
{

// Keeps one callable per command in an array indexed by the command's value, beside separate
// callables for mapping items and saving geocodes; installing again replaces the earlier one, and
// running an empty one does nothing.
void FeatureCommands::install(FeatureCommand command, std::function<void(QWidget*)> run)
{
    commands_[size_t(command)] = std::move(run);
}

bool FeatureCommands::installed(FeatureCommand command) const
{
    return bool(commands_[size_t(command)]);
}

void FeatureCommands::run(FeatureCommand command, QWidget* parent) const
{
    // Testing first matters, since calling an empty std::function throws.
    if (const auto& run = commands_[size_t(command)])
        run(parent);
}

void FeatureCommands::mapItems(QWidget* parent, int source, const QStringList& items, const QStringList& ticked,
    const QStringList& variables) const
{
    if (mapItems_)
        mapItems_(parent, source, items, ticked, variables);
}

void FeatureCommands::saveGeocodes() const
{
    if (saveGeocodes_)
        saveGeocodes_();
}

} // namespace vx
