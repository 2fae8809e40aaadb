// The report store as the clustering windows (and the windows built on them) use it: whether the data
// module's store is open (no project open: it is not) and a picture appended as a report page (a failure
// shown to the user).
#pragma once

#include <QImage>
#include <QString>

namespace vx
{

class DataModule;

bool ReportStoreIsOpen(DataModule& data);
void AppendPictureToReport(DataModule& data, const QString& title, const QImage& picture);

} // namespace vx
