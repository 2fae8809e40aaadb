// The extraction settings' rules that need no window.
#include "extraction/ExtractionSettings.h"

#include <QLocale>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace vx
{

qint32 ExtractionSettings::fixedSeed() const
{
    bool ok = false;
    const double v = QLocale::c().toDouble(seedText.trimmed(), &ok);
    if (!ok || !std::isfinite(v))
        return 0;
    return qint32(std::clamp(std::round(v), -2147483648.0, 2147483647.0));
}

double topicConfidenceThreshold(int level)
{
    switch (level) {
    case 0:
        return 0.12;
    case 1:
        return 0.16;
    case 2:
        return 0.2;
    case 3:
        return 0.25;
    default:
        return 0.2;
    }
}

QString generateSeedText(QRandomGenerator& generator)
{
    return QString::number(qint32(generator.generate()));
}

QString spellingDictionaryText(const QStringList& tickedFileNames)
{
    // One blank before the list and ", " between the names, as the page shows them.
    if (tickedFileNames.isEmpty())
        return QString();
    QString text = QLatin1Char(' ') + tickedFileNames.join(QStringLiteral(", "));
    text.remove(QStringLiteral(".adm"));
    return text;
}

WordCountBounds wordCountBounds(int minWords, int maxWords)
{
    return { 2, std::clamp(maxWords, 2, 19), std::clamp(minWords, 2, 20), 20 };
}

} // namespace vx
