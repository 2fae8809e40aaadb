// Storing classification results as variables (see StoreResults.h).
#include "classification/StoreResults.h"

namespace vx
{

QString PluralSuffix(int count)
{
    return count >= 2 ? QStringLiteral("s") : QString();
}

QString StoreQuestion(int newCount, int existingCount)
{
    QString text = QStringLiteral("Do you want to");
    if (newCount > 0) {
        text = QStringLiteral("%1 create %2 new variable").arg(text).arg(newCount) + PluralSuffix(newCount);
        if (existingCount > 0)
            text += QStringLiteral(" and");
    }
    if (existingCount > 0)
        text = QStringLiteral("%1 overwrite %2 existing variable").arg(text).arg(existingCount)
            + PluralSuffix(existingCount);
    return text + QLatin1Char('?');
}

QList<StoredVariable> PlanStoredVariables(
    const QString& predictionName, const QString& scorePrefix, const QString& variable, const QStringList& classLabels)
{
    QList<StoredVariable> out;
    if (!predictionName.isEmpty())
        out << StoredVariable { predictionName, -1, QStringLiteral("Prediction of %1").arg(variable) };
    if (!scorePrefix.isEmpty())
        for (int i = 0; i < classLabels.size(); ++i)
            out << StoredVariable { scorePrefix + QString::number(i + 1), i,
                QStringLiteral("Score for %1").arg(classLabels[i]) };
    return out;
}

QString DefinitionLine(const StoredVariable& v)
{
    return v.name + QLatin1Char('\t') + v.typeLetter() + QLatin1Char('\t') + QString::number(v.width())
        + QLatin1Char('\t') + v.description + QStringLiteral("\r\n");
}

QString StructureLine(const QString& name, const QString& description)
{
    return name + QStringLiteral("\t1\t0\t2\t0\t\t1\t\t1\t\t-1\t0\t0\t") + description + QStringLiteral("\t\t\t\t");
}

QString CleanTypedName(const QString& text, int maxLength)
{
    QString out;
    for (const QChar c : text.toUpper())
        if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_')
            out += c;
    return out.left(maxLength);
}

} // namespace vx
