// The report store as the clustering windows use it: whether it is open (false when the project cannot
// say) and a picture appended as a report page (a failure shown to the user).
#pragma once

#include <QImage>
#include <QString>

namespace vx
{

class DataModule;

bool ReportStoreIsOpen();
void AppendPictureToReport(DataModule& data, const QString& title, const QImage& picture);

} // namespace vx
