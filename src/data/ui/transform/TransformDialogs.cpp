// The transformation dialogs by command class.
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
    const char* const kClasses[] = { "TNumericTransformDlg", "TFindDuplicatesDlg", "TDelMultipleDlg", "TBinningDlg",
        "TTransformDateDlg", "TRecodeDlg", "TVarStatisticsDlg" };
}

bool isTransformDialog(const QString& className)
{
    for (const char* c : kClasses)
        if (className == QLatin1String(c))
            return true;
    return false;
}

QDialog* makeTransformDialog(const ProjectContext& project, const QString& className, const CaseReading& reading,
    FormulaRandom& random, const UiTheme& theme, QWidget* parent)
{
    if (className == QLatin1String("TNumericTransformDlg"))
        return new NumericTransformDialog(project, random, parent);
    if (className == QLatin1String("TFindDuplicatesDlg"))
        return new FindDuplicatesDialog(project, reading, parent);
    if (className == QLatin1String("TTransformDateDlg"))
        return new TransformDateDialog(project, parent);
    if (className == QLatin1String("TVarStatisticsDlg"))
        return new VariableStatisticsDialog(project, theme, parent);
    if (className == QLatin1String("TRecodeDlg"))
        return new RecodeDialog(project, parent);
    if (className == QLatin1String("TBinningDlg"))
        return new BinningDialog(project, parent);
    if (className == QLatin1String("TDelMultipleDlg"))
        return new DeleteCasesDialog(project, parent);
    return nullptr;
}

} // namespace vx
