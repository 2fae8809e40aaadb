// Lists and enabling rules of the crosstab window.
#include "crosstab/table/CrosstabChoices.h"

#include <algorithm>

namespace vx
{

// Builds the entry lists of the crosstab window as untranslated English keys, reads a chosen entry
// back into enums, and derives headings, button states and retrieval filters from plain arguments.
// CrossWithEntries lays out the "With:" list, ClassifyCrossWith interprets it by position and
// text, and CrossWithCaptions uses that to decide what to translate. Several lists are read back
// by position, so their order has to stay in step with the enums in the headers.
// SplitCombinedHeading takes a combination's heading apart, and CombinedValueFilter joins the
// parts with the variables' names.
QString CrossSeparatorLine()
{
    return QString(39, QChar(0x2014));
}

QString ChoiceCaption(const QString& key)
{
    // The lookup happens at run time, so a key is translated only if it was marked with
    // QT_TRANSLATE_NOOP under this same context; a key without a translation comes back unchanged.
    return QCoreApplication::translate("CrosstabChoices", key.toUtf8().constData());
}

QStringList CrossWithCaptions(const QStringList& entries, const QStringList& independentVariables)
{
    // The captions stay parallel to the entries, so a position in one list is valid in the other.
    QStringList out;
    out.reserve(entries.size());
    for (int i = 0; i < entries.size(); ++i) {
        const CrossWithEntry e = ClassifyCrossWith(entries, i, independentVariables);
        // A variable's name is the project's own text; the separator line has no words.
        const bool asIs = (e.role == CrossWithEntry::Role::Table && e.kind == CrossKind::Variable)
            || e.role == CrossWithEntry::Role::Separator;
        out.append(asIs ? entries[i] : ChoiceCaption(entries[i]));
    }
    return out;
}

QStringList CrossWithEntries(const QStringList& independentVariables, int documentVariables)
{
    // ClassifyCrossWith knows these two by position alone and counts the variables from position
    // 2, so nothing may be put before or between them.
    QStringList out { QLatin1String(kOtherKeywordsEntry), QLatin1String(kCaseNumberEntry) };
    out += independentVariables;
    if (documentVariables > 1)
        out << QLatin1String(kDocumentVariablesEntry);
    out << CrossSeparatorLine() << QLatin1String(kSelectVariablesEntry);
    if (independentVariables.size() > 1)
        out << QLatin1String(kCombineVariablesEntry);
    return out;
}

// With the variables Year and Party, position 3 holds "Party": 3 - 2 = 1 is below 2 and variable 1
// has that text, so the entry is a Variable with index 1.
CrossWithEntry ClassifyCrossWith(const QStringList& entries, int position, const QStringList& independentVariables)
{
    CrossWithEntry e;
    const QString text = entries.value(position);
    if (position == 0) {
        e.kind = CrossKind::OtherKeywords;
    } else if (position == 1) {
        e.kind = CrossKind::CaseNumber;
    } else if (text == CrossSeparatorLine()) {
        e.role = CrossWithEntry::Role::Separator;
    } else if (text == QLatin1String(kSelectVariablesEntry)) {
        e.role = CrossWithEntry::Role::SelectVariables;
    } else if (text == QLatin1String(kCombineVariablesEntry)) {
        e.role = CrossWithEntry::Role::CombineVariables;
        e.kind = CrossKind::Combination;
    } else if (position - 2 < independentVariables.size() && independentVariables.value(position - 2) == text) {
        // Tested before the "Variables" key, so that an independent variable which itself bears
        // that name is still taken as a variable at its own position.
        e.kind = CrossKind::Variable;
        e.variable = position - 2;
    } else if (text == QLatin1String(kDocumentVariablesEntry)) {
        e.kind = CrossKind::DocumentVariables;
    } else {
        e.kind = CrossKind::Variable;
        // The text is not at its expected position, so it is looked up by name; the index is -1
        // when no variable has it.
        e.variable = int(independentVariables.indexOf(text));
    }
    return e;
}

int DefaultCrossWithPosition(const QStringList& entries)
{
    // Without independent variables, position 2 holds "Variables" or the separator, and value()
    // gives an empty text for a shorter list; each of these leads to position 1.
    const QString second = entries.value(2);
    if (second.isEmpty() || second == QLatin1String(kDocumentVariablesEntry) || second == CrossSeparatorLine()
        || second.contains(QLatin1String("...")))
        return 1;
    return 2;
}

QStringList DisplayEntries(bool casesAgainstVariable, bool withResiduals)
{
    // The first four positions equal the DisplayKind values 0 to 3. The fifth is
    // PercentOfCasesOrRate under either caption, and only the longer list has a sixth,
    // CategoryPercent.
    QStringList out { QT_TRANSLATE_NOOP("CrosstabChoices", "Count"),
        QT_TRANSLATE_NOOP("CrosstabChoices", "Row percent"), QT_TRANSLATE_NOOP("CrosstabChoices", "Column percent"),
        QT_TRANSLATE_NOOP("CrosstabChoices", "Total percent") };
    if (casesAgainstVariable)
        out << QT_TRANSLATE_NOOP("CrosstabChoices", "Percent of cases")
            << QT_TRANSLATE_NOOP("CrosstabChoices", "Category percent");
    else
        out << QT_TRANSLATE_NOOP("CrosstabChoices", "Rate per 10,000");
    if (withResiduals)
        out << QT_TRANSLATE_NOOP("CrosstabChoices", "Standardized Residual")
            << QT_TRANSLATE_NOOP("CrosstabChoices", "Adjusted Residual");
    return out;
}

DisplayKind DisplayKindOf(int position, const QString& text)
{
    // The residuals go by text because their positions shift: "Standardized Residual" is at 6
    // after "Category percent" but at 5 after "Rate per 10,000", where its position would read as
    // CategoryPercent. The text must be the English key, not the caption.
    if (text == QLatin1String("Standardized Residual"))
        return DisplayKind::StandardizedResidual;
    if (text == QLatin1String("Adjusted Residual"))
        return DisplayKind::AdjustedResidual;
    // No selection (-1) or a position past 5 falls back to Count, which keeps the cast below
    // within the named values.
    if (position < 0 || position > int(DisplayKind::CategoryPercent))
        return DisplayKind::Count;
    return DisplayKind(position);
}

QStringList SortEntries(bool withStatistics)
{
    // The order is that of SortOrder; the two optional entries come last, so the first four keep
    // their positions.
    QStringList out { QT_TRANSLATE_NOOP("CrosstabChoices", "Keyword"),
        QT_TRANSLATE_NOOP("CrosstabChoices", "Keyword frequency"),
        QT_TRANSLATE_NOOP("CrosstabChoices", "Case occurrence"),
        QT_TRANSLATE_NOOP("CrosstabChoices", "Dictionary order") };
    if (withStatistics)
        out << QT_TRANSLATE_NOOP("CrosstabChoices", "Statistics")
            << QT_TRANSLATE_NOOP("CrosstabChoices", "Probability");
    return out;
}

QStringList StatisticEntries(bool allStatistics, bool withTarget)
{
    // Positions equal the StatisticKind values: these are 0 to 2, the next ten 3 to 12, and the
    // target entry 13. The short list is a prefix, so its positions mean the same.
    QStringList out { QT_TRANSLATE_NOOP("CrosstabChoices", "None"), QT_TRANSLATE_NOOP("CrosstabChoices", "Chi-square"),
        QT_TRANSLATE_NOOP("CrosstabChoices", "Likelihood ratio") };
    if (!allStatistics)
        return out;
    out << QT_TRANSLATE_NOOP("CrosstabChoices", "F-test") << QT_TRANSLATE_NOOP("CrosstabChoices", "Tau-a")
        << QT_TRANSLATE_NOOP("CrosstabChoices", "Tau-b") << QT_TRANSLATE_NOOP("CrosstabChoices", "Tau-c")
        << QT_TRANSLATE_NOOP("CrosstabChoices", "Somers' D") << QT_TRANSLATE_NOOP("CrosstabChoices", "Somers' Dxy")
        << QT_TRANSLATE_NOOP("CrosstabChoices", "Somers' Dyx") << QT_TRANSLATE_NOOP("CrosstabChoices", "Gamma")
        << QT_TRANSLATE_NOOP("CrosstabChoices", "Spearman's Rho")
        << QT_TRANSLATE_NOOP("CrosstabChoices", "Pearson's R");
    if (withTarget)
        out << QT_TRANSLATE_NOOP("CrosstabChoices", "Target specificity...");
    return out;
}

QString StatisticHeading(StatisticKind kind, const QString& targetHeading)
{
    // Indexed by StatisticKind from None (empty heading) to R; a new statistic needs its heading
    // at the same place.
    static const char* const headings[]
        = { "", "Chi2", "G2", "F", "Tau-a", "Tau-b", "Tau-c", "D", "Dxy", "Dyx", "Gamma", "Rho", "r" };
    if (kind == StatisticKind::TargetSpecificity)
        return QCoreApplication::translate("CrosstabChoices", "Target = %1").arg(targetHeading);
    const int i = int(kind);
    return i >= 0 && i <= int(StatisticKind::R) ? QLatin1String(headings[i]) : QString();
}

QString ProbabilityHeading(StatisticKind kind, bool oneTail)
{
    if (kind == StatisticKind::TargetSpecificity)
        return QString();
    // The tail choice counts only for Tau-a to Pearson's R; chi-square or the F test reads "P
    // (2-tails)" even with oneTail set.
    return hasTails(kind) && oneTail ? QCoreApplication::translate("CrosstabChoices", "P (1-tail)")
                                     : QCoreApplication::translate("CrosstabChoices", "P (2-tails)");
}

std::optional<QString> DeferredTableCaption(CrossKind kind, int items, int cases)
{
    // The items form both rows and columns here, so their number appears twice.
    if (kind == CrossKind::OtherKeywords && items >= 201)
        return QCoreApplication::translate("CrosstabChoices", "Compute %1 x %2 table").arg(items).arg(items);
    // 200 cases are still built at once; 250 cases with 40 items give "Compute 250 x 40 table".
    if (kind == CrossKind::CaseNumber && cases > 200)
        return QCoreApplication::translate("CrosstabChoices", "Compute %1 x %2 table").arg(cases).arg(items);
    return std::nullopt;
}

std::optional<std::pair<QString, QString>> SplitCombinedHeading(
    const QString& heading, const QStringList& labelsA, const QStringList& labelsB)
{
    const QString joint = QStringLiteral(" & ");
    if (!heading.contains(joint))
        return std::nullopt;
    // Longest first matters when one label begins another: with both "Whig" and "Whig &
    // Democratic" known, the shorter one tried first could claim the heading and leave "Democratic
    // & 1840s" as the second part.
    QStringList firsts = labelsA;
    std::stable_sort(
        firsts.begin(), firsts.end(), [](const QString& x, const QString& y) { return x.size() > y.size(); });
    QStringList seconds = labelsB;
    std::stable_sort(
        seconds.begin(), seconds.end(), [](const QString& x, const QString& y) { return x.size() > y.size(); });
    // Both parts known, then the first part alone, then the second alone.
    for (const QString& a : firsts)
        if (heading.startsWith(a + joint) && labelsB.contains(heading.mid(a.size() + joint.size())))
            return std::pair { a, heading.mid(a.size() + joint.size()) };
    // Reached only when no split has both parts known, so the remainder is returned although
    // labelsB lacks it.
    for (const QString& a : firsts)
        if (heading.startsWith(a + joint))
            return std::pair { a, heading.mid(a.size() + joint.size()) };
    for (const QString& b : seconds)
        if (heading.endsWith(joint + b))
            return std::pair { heading.left(heading.size() - b.size() - joint.size()), b };
    // With no label recognised, "A & B & C" becomes "A" and "B & C".
    const qsizetype at = heading.indexOf(joint);
    return std::pair { heading.left(at), heading.mid(at + joint.size()) };
}

QString CombinedValueFilter(const QString& combinedA, const QString& combinedB, const QString& heading,
    const QStringList& labelsA, const QStringList& labelsB)
{
    const auto parts = SplitCombinedHeading(heading, labelsA, labelsB);
    if (!parts)
        return QString();
    // Tabs keep the four fields apart even where a label contains " & ".
    return combinedA + u'\t' + parts->first + u'\t' + combinedB + u'\t' + parts->second;
}

CrosstabButtonState CrosstabButtonRules(const CrosstabButtonInput& in)
{
    CrosstabButtonState b;
    const bool variableComparison = in.kind == CrossKind::Variable || in.kind == CrossKind::DocumentVariables
        || in.kind == CrossKind::Combination;
    b.statistic = variableComparison;
    b.chartRows = variableComparison;
    b.tails = b.statistic && hasTails(in.statistic);
    // Unlike the tails, this includes the F test, but it needs total frequency as the tabulated
    // count.
    b.frequencyKind = b.statistic && isCaseLevel(in.statistic) && in.what == CrossWhat::TotalFrequency;
    // The counts include the headings, so more than 2 rows means at least two items.
    b.correspondence
        = in.kind != CrossKind::CaseNumber && in.gridRows <= 10000 && in.gridColumns <= 9999 && in.gridRows > 2;
    b.heatMap = b.chartRows && in.gridRows > 3;
    b.bubblePlot = b.chartRows;
    b.deviationTable = in.gridColumns < 61;
    b.listMenu = in.headingsFilled;
    b.verticalLabels = in.itemsFilled;
    b.saveAndPrint = in.headingsFilled;
    return b;
}

} // namespace vx
