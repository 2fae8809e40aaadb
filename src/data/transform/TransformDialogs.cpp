// The transformation dialogs by command class.
#include "data/transform/TransformDialogs.h"

#include "data/transform/NumericTransformDialog.h"

#include <QDialog>

namespace vx
{

namespace
{
    // Recognises the class names of transformation dialogs and creates the dialogs; a class has to
    // be both listed here and handled in makeTransformDialog.
    const char* const kClasses[] = { "TNumericTransformDlg" };
}

bool isTransformDialog(const QString& className)
{
    for (const char* c : kClasses)
        if (className == QLatin1String(c))
            return true;
    return false;
}

QDialog* makeTransformDialog(const QString& className, QWidget* parent)
{
    if (className == QLatin1String("TNumericTransformDlg"))
        return new NumericTransformDialog(parent);
    // Names not handled above give null.
    return nullptr;
}

} // namespace vx
