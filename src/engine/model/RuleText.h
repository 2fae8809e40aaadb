// The rule editor's fields and the text of a rule item: composing a rule from the fields and
// loading a stored rule back into them. Parts of a rule are separated by the no-break space
// (U+00A0, byte A0 in the 8-bit code page), never by blanks, so " (" occurs only before the weight.
#pragma once

#include "engine/dictionary/DictionaryCompiler.h" // kRuleSeparator

#include <QString>
#include <QStringList>

#include <array>

namespace vx
{

// The operator list of the editor: index 0 "<none>", 1 "AND" ... 8 "NOT AFTER".
const QStringList& RuleOperators();
// The condition list: 0 "Same case", 1 "Same document", 2 "Same paragraph", 3 "Same sentence".
const QStringList& RuleConditions();

// Operators 3 to 8 (NEAR ... NOT AFTER) measure a distance.
inline bool IsProximityOperator(int index)
{
    return index >= 3 && index <= 8;
}

struct RuleFields {
    QString name;
    QString target;
    std::array<int, 4> operators { 0, 0, 0, 0 }; // -1: no choice
    std::array<QString, 4> tokens;
    std::array<int, 4> conditions { 3, 3, 3, 3 }; // -1: no choice
    std::array<int, 4> distances { 5, 5, 5, 5 };
    bool matchAll = true;
    QString weight = QStringLiteral("1");

    // The number of leading operators chosen (0 to 4).
    int conditionCount() const;
    // Where an operator measures a distance while its condition is "Same case", the condition becomes
    // "Same document"; true when one did (the editor says so).
    bool switchSameCaseForProximity();
};

// The stored item text: "@NAME [target·OP1·token1{·OPk·tokenk}·/A|/Y·conditions] (weight)".
// Conditions are written for the shown condition lines (the first always), each with its distance when
// its operator measures one.
QString ComposeRule(const RuleFields& fields);

// Reads a stored rule item into fields. A distance that is not a number leaves the rest loaded and
// sets error to "Error reading rule " followed by the conditions text.
RuleFields LoadRule(const QString& text, QString* error = nullptr);

// The names of the rules of tab-indented tree lines (the text after "@" up to the first blank).
QStringList RuleNamesOf(const QStringList& treeLines);

} // namespace vx
