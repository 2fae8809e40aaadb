// What the reference line of a retrieved segment shows and the layout of the coded-segments report
// (section REPORT of the program settings file), and the reference line itself.
#pragma once

#include "kwic/KeywordRetrieval.h"

#include <QString>

namespace vx
{

struct ReportOptions {
    bool caseLabel = true; // "Case Label"
    bool documentVariable = false; // "Document variable"
    bool matching = false; // "Matching"
    bool variables = false; // "Variables"
    bool position = false; // "Position"
    bool manyMatches = false; // "Many Matches"
    bool manyDocuments = false; // "Many documents"
    bool highlight = false; // "Highlight"
    int layout = 0; // "Layout": 0 reference then segment (indented), 1 segment then reference (flush right)
};

class Settings;

// The options in section REPORT of the settings. The options held before a read give the defaults of
// the Booleans other than "Case Label".
ReportOptions LoadReportOptions(const Settings& settings, const ReportOptions& held = ReportOptions {});
void SaveReportOptions(Settings& settings, const ReportOptions& options);

// Whether the hits' cells of a column hold more than one distinct non-empty text.
bool ColumnHoldsSeveralTexts(const HitTable& table, int column);

// The reference line of a row (BuildHitReference). manyMatches and manyDocuments are the two "more
// than one" conditions over all rows.
QString BuildHitReference(const HitTable& table, int row, const ReportOptions& options, const QString& caseDescription,
    bool severalMatches, bool severalDocuments);

} // namespace vx
