// Report store hooks of the clustering windows.
#include "clustering/ui/ReportHooks.h"

#include "common/userio/Messages.h"
#include "data/project/DataModule.h"
#include "data/ui/reports/ReportStores.h"

#include <exception>

namespace vx
{

// Thin bridge to the report store: one function asks whether it is open, the other adds a picture
// page.
bool ReportStoreIsOpen(DataModule& data)
{
    return data.projectFiles().reportStore().isOpen();
}

void AppendPictureToReport(DataModule& data, const QString& title, const QImage& picture)
{
    try {
        data.Reports().AddPicturePage(title, QString(), false, picture);
    } catch (const std::exception& e) {
        // The exception ends here as a message; callers get no failure result.
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
}

} // namespace vx
