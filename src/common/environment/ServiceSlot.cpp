// The loud failure of a seam used before the program installed its implementation.
#include "common/environment/ServiceSlot.h"

#include <QString>
#include <QtDebug>

namespace vx
{

void reportServiceMissing(const char* what)
{
    const QString text
        = QStringLiteral("%1 was used before the program installed its implementation").arg(QLatin1String(what));
    qCritical().noquote() << text;
    throw ServiceNotInstalled(text.toStdString());
}

} // namespace vx
