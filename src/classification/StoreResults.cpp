// Storing classification results as variables (see StoreResults.h).
#include "classification/StoreResults.h"

#include <QCoreApplication>

namespace vx
{

// Prepares the texts and names needed to store classification results as variables.
// PlanStoredVariables lists the variables to write, one for the prediction and one score per
// class; DefinitionLine and StructureLine turn a variable into tab-separated text, StoreQuestion
// words the confirmation and CleanTypedName filters a typed name. The functions share no state and
// write nothing themselves: each returns its result to the caller.
QString StoreQuestion(int newCount, int existingCount)
{
    // Whole sentences, one per count form, so that a translation can order and inflect them: index
    // 0 to 3 both kinds (new many/one by existing many/one), 4 and 5 new only, 6 and 7 existing only.
    static const char* const questions[] = {
        QT_TRANSLATE_NOOP(
            "StoreResults", "Do you want to create %1 new variables and overwrite %2 existing variables?"),
        QT_TRANSLATE_NOOP("StoreResults", "Do you want to create %1 new variables and overwrite %2 existing variable?"),
        QT_TRANSLATE_NOOP("StoreResults", "Do you want to create %1 new variable and overwrite %2 existing variables?"),
        QT_TRANSLATE_NOOP("StoreResults", "Do you want to create %1 new variable and overwrite %2 existing variable?"),
        QT_TRANSLATE_NOOP("StoreResults", "Do you want to create %1 new variables?"),
        QT_TRANSLATE_NOOP("StoreResults", "Do you want to create %1 new variable?"),
        QT_TRANSLATE_NOOP("StoreResults", "Do you want to overwrite %1 existing variables?"),
        QT_TRANSLATE_NOOP("StoreResults", "Do you want to overwrite %1 existing variable?"),
        QT_TRANSLATE_NOOP("StoreResults", "Do you want to store the results?"),
    };
    // 0 picks the plural form and 1 the singular, matching the order of the table: 1 new and 3
    // existing give 1 * 2 + 0, the third sentence.
    const int one = newCount >= 2 ? 0 : 1;
    const int otherOne = existingCount >= 2 ? 0 : 1;
    if (newCount > 0 && existingCount > 0)
        return QCoreApplication::translate("StoreResults", questions[one * 2 + otherOne])
            .arg(newCount)
            .arg(existingCount);
    if (newCount > 0)
        return QCoreApplication::translate("StoreResults", questions[4 + one]).arg(newCount);
    if (existingCount > 0)
        return QCoreApplication::translate("StoreResults", questions[6 + otherOne]).arg(existingCount);
    return QCoreApplication::translate("StoreResults", questions[8]);
}

// An empty name or prefix leaves out that kind of variable, so the list may be empty; the
// prediction comes first.
QList<StoredVariable> PlanStoredVariables(
    const QString& predictionName, const QString& scorePrefix, const QString& variable, const QStringList& classLabels)
{
    QList<StoredVariable> out;
    if (!predictionName.isEmpty())
        // Variable labels are written into the data file: never translated.
        out << StoredVariable { predictionName, -1, QStringLiteral("Prediction of %1").arg(variable) };
    if (!scorePrefix.isEmpty())
        for (int i = 0; i < classLabels.size(); ++i)
            out << StoredVariable { scorePrefix + QString::number(i + 1), i,
                QStringLiteral("Score for %1").arg(classLabels[i]) };
    return out;
}

// The line carries its own CR LF, so lines can be joined as they are.
QString DefinitionLine(const StoredVariable& v)
{
    return v.name + QLatin1Char('\t') + v.typeLetter() + QLatin1Char('\t') + QString::number(v.width())
        + QLatin1Char('\t') + v.description + QStringLiteral("\r\n");
}

// Eighteen tab-separated columns, decimals in the fifth and the description in the fourteenth.
// Other columns are fixed or empty, but their tabs must stay or later values shift. No line end is
// added, unlike in DefinitionLine.
QString StructureLine(const QString& name, const QString& description, int decimals)
{
    return name + QStringLiteral("\t1\t0\t2\t") + QString::number(decimals) + QStringLiteral("\t\t1\t\t1\t\t-1\t0\t0\t")
        + description + QStringLiteral("\t\t\t\t");
}

// Upper-casing comes before the filter, so small letters are kept as capitals; the cut comes last,
// so dropped characters do not use up length. "my var-1" with a limit of 5 gives "MYVAR". The
// result is empty when no character passes.
QString CleanTypedName(const QString& text, int maxLength)
{
    QString out;
    for (const QChar c : text.toUpper())
        if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_')
            out += c;
    return out.left(maxLength);
}

} // namespace vx
