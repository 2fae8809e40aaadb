// The transformation dialogs by command.
#include "data/ui/transform/TransformDialogs.h"

#include "data/ui/cases/DeleteCasesDialog.h"
#include "data/ui/cases/FindDuplicatesDialog.h"
#include "data/ui/periods/TransformDateDialog.h"
#include "data/ui/transform/BinningDialog.h"
#include "data/ui/transform/NumericTransformDialog.h"
#include "data/ui/transform/RecodeDialog.h"
#include "data/ui/transform/VariableStatisticsDialog.h"

#include <QDialog>

namespace vx
{

namespace
{
    // Each command here has a matching branch in makeTransformDialog, and the two must be kept in
    // step: a command added to this array alone would pass isTransformDialog and still get nullptr
    // from the maker.
    const DataCommand kCommands[] = { DataCommand::NumericTransform, DataCommand::FindDuplicates,
        DataCommand::DeleteCases, DataCommand::Binning, DataCommand::TransformDate, DataCommand::Recode,
        DataCommand::VariableStatistics };
}

bool isTransformDialog(DataCommand command)
{
    for (DataCommand c : kCommands)
        if (command == c)
            return true;
    return false;
}

// Each matching call allocates a new dialog and passes `parent` on to it. Nothing is cached, so a
// caller that wants one dialog per command has to keep the pointer itself.
QDialog* makeTransformDialog(const ProjectContext& project, DataCommand command, const CaseReading& reading,
    FormulaRandom& random, const UiTheme& theme, QWidget* parent)
{
    if (command == DataCommand::NumericTransform)
        return new NumericTransformDialog(project, random, parent);
    if (command == DataCommand::FindDuplicates)
        return new FindDuplicatesDialog(project, reading, parent);
    if (command == DataCommand::TransformDate)
        return new TransformDateDialog(project, parent);
    // This dialog stores `theme` as a reference, so the theme object has to outlive it.
    if (command == DataCommand::VariableStatistics)
        return new VariableStatisticsDialog(project, theme, parent);
    if (command == DataCommand::Recode)
        return new RecodeDialog(project, parent);
    if (command == DataCommand::Binning)
        return new BinningDialog(project, parent);
    if (command == DataCommand::DeleteCases)
        return new DeleteCasesDialog(project, parent);
    // Reached for any command outside kCommands, so callers must be ready for null.
    return nullptr;
}

} // namespace vx
