// The declarations of a Stata file before its records: variables with their storage and display formats,
// value-label sets and the variables using them, names kept valid and unique. Also the descriptions of an
// opened file to change before it is saved.
#pragma once

#include "data/stata/StataLayout.h"

#include <QString>

#include <functional>
#include <vector>

namespace vx
{

class StataNameIndex;

class StataDeclarations
{
public:
    using MessageHandler = std::function<void(const QString&)>;

    // message tells the user of a declaration changed to fit the release (a width reduced...).
    StataDeclarations(StataLayout& layout, StataNameIndex& names, MessageHandler message)
        : m_layout(layout)
        , m_names(names)
        , m_message(std::move(message))
    {
    }

    // kind is a StataKind; a fixed string takes 244 bytes, a long string becomes a fixed string in
    // releases 113 to 115, a date-time a date.
    void AddVariable(const QString& name, const QString& label, int kind);
    // size: bytes of a fixed string (at most 244 in releases 113 to 115, else 2045), decimals of a float
    // or double.
    void AddVariableWithSize(const QString& name, const QString& label, int size, int kind);
    void AddVariableLike(const StataVariable& info);
    // Letters, digits and "_", not starting with a digit, "%" as "PCT", at most 32 characters.
    static void MakeValidName(QString& name);
    // Valid names, made unique by numbers; a name cut keeps its whole text as the variable's label.
    void MakeUniqueNames();
    // Adds a value's label to a set, or removes the value from the set when label is empty.
    void SetValueLabel(const QString& set, qint32 value, const QString& label);
    // The variable takes the set and a display format as wide as its longest label.
    void AttachValueLabels(const QString& variable, const QString& set);
    void CopyValueLabelSets(const StataLabelSets& sets);

    // Descriptions to change before SaveChanges (labels, formats, value-label sets; after a change of
    // names, IndexVariables). Kinds, widths and type codes must stay as read.
    std::vector<StataVariable>& Variables() { return m_layout.vars; }
    StataLabelSets& LabelSets() { return m_layout.labelSets; }
    // Places the variables in the record and indexes their names.
    void IndexVariables();

private:
    StataLayout& m_layout;
    StataNameIndex& m_names;
    MessageHandler m_message;
};

} // namespace vx
