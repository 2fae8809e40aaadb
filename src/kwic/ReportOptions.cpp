// Report options and the reference line of a retrieved segment.
#include "kwic/ReportOptions.h"

#include "common/settings/Settings.h"

#include <QSet>

namespace vx
{

namespace
{
    // Reads and writes the report's display choices and composes the one-line reference of a hit
    // from them. Loading and saving use the same section and key names, so a key renamed on one
    // side only would lose its setting. ColumnHoldsSeveralTexts looks over all rows of a column,
    // which is the kind of answer BuildHitReference takes as its two "several" arguments; the
    // reference itself looks at a single row.
    const QString kSection = QStringLiteral("REPORT");
}

ReportOptions LoadReportOptions(const Settings& settings, const ReportOptions& held)
{
    ReportOptions o;
    // The case label falls back to true and the layout to 0 whatever was held; the other options
    // keep their held value when the key is absent.
    o.caseLabel = settings.readBool(kSection, QStringLiteral("Case Label"), true);
    o.documentVariable = settings.readBool(kSection, QStringLiteral("Document variable"), held.documentVariable);
    o.matching = settings.readBool(kSection, QStringLiteral("Matching"), held.matching);
    o.variables = settings.readBool(kSection, QStringLiteral("Variables"), held.variables);
    o.position = settings.readBool(kSection, QStringLiteral("Position"), held.position);
    o.manyMatches = settings.readBool(kSection, QStringLiteral("Many Matches"), held.manyMatches);
    o.manyDocuments = settings.readBool(kSection, QStringLiteral("Many documents"), held.manyDocuments);
    o.highlight = settings.readBool(kSection, QStringLiteral("Highlight"), held.highlight);
    o.layout = settings.readInteger(kSection, QStringLiteral("Layout"), 0);
    return o;
}

void SaveReportOptions(Settings& settings, const ReportOptions& o)
{
    settings.writeBool(kSection, QStringLiteral("Case Label"), o.caseLabel);
    settings.writeBool(kSection, QStringLiteral("Document variable"), o.documentVariable);
    settings.writeBool(kSection, QStringLiteral("Matching"), o.matching);
    settings.writeBool(kSection, QStringLiteral("Variables"), o.variables);
    settings.writeBool(kSection, QStringLiteral("Position"), o.position);
    settings.writeBool(kSection, QStringLiteral("Many Matches"), o.manyMatches);
    settings.writeBool(kSection, QStringLiteral("Many documents"), o.manyDocuments);
    settings.writeBool(kSection, QStringLiteral("Highlight"), o.highlight);
    settings.writeInteger(kSection, QStringLiteral("Layout"), o.layout);
}

bool ColumnHoldsSeveralTexts(const HitTable& table, int column)
{
    if (column < 0)
        return false;
    QSet<QString> seen;
    for (int r = 0; r < table.rowCount(); ++r) {
        const QString c = table.cell(column, r);
        // Empty cells do not count as a text, so a column of blanks and one repeated name gives
        // false. The scan ends at the second distinct text.
        if (!c.isEmpty())
            seen.insert(c);
        if (seen.size() > 1)
            return true;
    }
    return false;
}

QString BuildHitReference(const HitTable& t, int row, const ReportOptions& o, const QString& caseDescription,
    bool severalMatches, bool severalDocuments)
{
    QString ref;
    auto item = [&](int column) {
        // Each item brings its own three leading blanks, as in "CASE: 12   AGE: 34". Without the
        // case label the line therefore begins with blanks.
        ref += QStringLiteral("   ") + t.headers.value(column).toUpper() + QStringLiteral(": ") + t.cell(column, row);
    };
    if (o.caseLabel)
        ref += QStringLiteral("CASE: ") + caseDescription;
    if (o.variables)
        for (int v = 0; v < t.variableCount; ++v)
            item(t.colFirstVariable + v);
    // The "many" option only narrows: with it on, the item appears just when the rows differ, and
    // without the matching option it has no effect.
    if (o.matching && t.colMatching >= 0 && (!o.manyMatches || severalMatches))
        item(t.colMatching);
    if (o.documentVariable && (!o.manyDocuments || severalDocuments))
        item(t.colVariable);
    if (o.position && t.positionsShown) {
        if (t.colParagraph >= 0)
            item(t.colParagraph);
        if (t.colSentence >= 0)
            item(t.colSentence);
    }
    return ref;
}

} // namespace vx
