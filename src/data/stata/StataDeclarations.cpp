// The declarations of a Stata file before its records: variables, value-label sets, valid names.
#include "data/stata/StataDeclarations.h"

#include "data/stata/StataFormat.h"
#include "data/stata/StataNameIndex.h"

#include <QCoreApplication>
#include <QSet>

#include <algorithm>

namespace vx
{

using namespace stata;

// Fills the variable list and value-label sets of a StataLayout that is held by reference, and
// keeps the name index in step. AddVariable and AddVariableWithSize choose width, type codes and
// format for the release, then AddVariableLike puts the variable at the record's end.
// MakeUniqueNames reworks the whole list and finishes here, where offsets are recomputed and the
// index is rebuilt. Code that renames through Variables() must call this too, or lookups by name
// use the old names.
void StataDeclarations::IndexVariables()
{
    m_layout.placeVariables();
    m_names.rebuild(m_layout.vars);
}

// The order matters: "%" is spelled out before the character pass would turn it into "_", and the
// cut comes last because earlier steps can lengthen the name. "5%" becomes "5PCT", then "_5PCT". A
// blank name comes back empty, for the caller to handle.
void StataDeclarations::MakeValidName(QString& name)
{
    name.replace(QLatin1Char('%'), QLatin1String("PCT"));
    name = name.trimmed();
    if (name.isEmpty())
        return;
    auto asciiLetter = [](QChar c) {
        return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
    };
    if (!asciiLetter(name[0]) && name[0] != QLatin1Char('_'))
        name.prepend(QLatin1Char('_'));
    for (QChar& c : name) {
        if (!asciiLetter(c) && !(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && c != QLatin1Char('_'))
            c = QLatin1Char('_');
    }
    name.replace(QLatin1String("__"), QLatin1String("_"));
    name.truncate(32);
}

// Names are made valid first and compared afterwards, since different names can become equal on
// the way, as "a b" and "a_b" do.
void StataDeclarations::MakeUniqueNames()
{
    for (size_t i = 0; i < m_layout.vars.size(); ++i) {
        StataVariable& v = m_layout.vars[i];
        if (v.name.size() > 32)
            v.label = v.name;
        MakeValidName(v.name);
        if (v.name.isEmpty())
            v.name = QStringLiteral("Var%1").arg(i + 1);
    }
    // Collects the names before any is numbered, so a number cannot recreate one found further
    // down: "a", "a", "a2" end as "a", "a3", "a2".
    QSet<QString> used;
    for (const auto& v : m_layout.vars)
        used.insert(v.name);
    for (size_t i = 0; i < m_layout.vars.size(); ++i) {
        const QString base = m_layout.vars[i].name;
        int number = 1;
        for (size_t j = i + 1; j < m_layout.vars.size(); ++j) {
            if (m_layout.vars[j].name != base)
                continue;
            QString candidate;
            do {
                const QString digits = QString::number(++number);
                // The base gives up as many characters as the number needs: a name of 32 keeps 31
                // before "2".
                candidate = base.left(32 - digits.size()) + digits;
            } while (used.contains(candidate));
            used.insert(candidate);
            m_layout.vars[j].name = candidate;
        }
    }
    IndexVariables();
}

// The new offset follows from the last variable, whose placement must be current: offset 8 and
// width 4 give 12. The name is made valid but not compared with the others.
void StataDeclarations::AddVariableLike(const StataVariable& info)
{
    StataVariable v = info;
    MakeValidName(v.name);
    v.strls.clear();
    v.offset = m_layout.vars.empty() ? 0 : m_layout.vars.back().offset + m_layout.vars.back().width;
    m_layout.recordLength = v.offset + v.width;
    m_names.add(v.name, int(m_layout.vars.size()));
    m_layout.vars.push_back(std::move(v));
}

// Width and type codes come from the storage, a long for a date and a double for a date-time,
// while v.kind keeps the date kind so that getters know what the number means. A kind without
// numeric storage becomes a double.
StataVariable stata::numericVar(int kind)
{
    const NumericStorage* s = numericStorageOfKind(kind == kStataDate ? kStataLong
            : kind == kStataDateTime                                  ? kStataDouble
                                                                      : kind);
    if (!s) {
        kind = kStataDouble;
        s = numericStorageOfKind(kStataDouble);
    }
    StataVariable v;
    v.kind = quint8(kind);
    v.width = s->width;
    v.code2 = s->tagged;
    v.code1 = s->classic;
    switch (v.kind) {
    case kStataDate:
        v.format = QStringLiteral("%td");
        break;
    case kStataDateTime:
        v.format = QStringLiteral("%tc");
        break;
    case kStataFloat:
    case kStataDouble:
        v.format = QStringLiteral("%10.2f");
        break;
    default:
        v.format = QStringLiteral("%8.0g");
        break;
    }
    return v;
}

void StataDeclarations::AddVariable(const QString& name, const QString& label, int kind)
{
    if (kind == kStataFixedString) {
        AddVariableWithSize(name, label, 244, kind);
        return;
    }
    StataVariable v;
    if (kind == kStataLongString) {
        if (m_layout.group == kStata8) {
            m_message(QStringLiteral(
                "Long strings are not supported in STATA 8 to 12. Long strings are converted to short strings."));
            v.kind = kStataFixedString;
            v.width = 244;
            v.code2 = 244;
            v.code1 = 244;
            v.format = QStringLiteral("%-244s");
        } else {
            v.kind = kStataLongString;
            v.width = 8;
            v.code2 = kCodeStrL;
            v.code1 = 244;
            v.format = QStringLiteral("%10s");
        }
    } else if (kind == kStataDateTime && m_layout.group == kStata8) {
        m_message(QStringLiteral(
            "DateTime format is not supported in STATA 8 to 12. DateTime format is converted to Date format."));
        v = numericVar(kStataDate);
    } else {
        v = numericVar(kind);
    }
    v.name = name;
    v.label = label;
    AddVariableLike(v);
}

void StataDeclarations::AddVariableWithSize(const QString& name, const QString& label, int size, int kind)
{
    StataVariable v;
    if (kind == kStataFixedString) {
        if (m_layout.group == kStata8 && size > 244) {
            m_message(QCoreApplication::translate("vx::StataDeclarations", "Size reduced to 244 characters"));
            size = 244;
        } else if (m_layout.group != kStata8 && size > 2045) {
            m_message(QCoreApplication::translate("vx::StataDeclarations", "Size reduced to 2045 characters"));
            size = 2045;
        }
        size = std::max(size, 1);
        v.kind = kStataFixedString;
        v.width = quint32(size);
        v.code2 = quint16(size);
        // code1 is one byte and stops at 244, while code2 keeps the full size: 1000 gives 244 and
        // 1000.
        v.code1 = quint8(std::min(size, 244));
        v.format = QStringLiteral("%%1s").arg(size);
    } else {
        v = numericVar(kind == kStataLongString ? kStataDouble : kind);
        // arg fills the lowest-numbered place marker, %1, and leaves "%10" as it stands, so size 3
        // gives "%10.3f". Integer and date kinds ignore size.
        if (kind == kStataFloat || kind == kStataDouble)
            v.format = QStringLiteral("%10.%1f").arg(std::clamp(size, 0, 99));
    }
    v.name = name;
    v.label = label;
    AddVariableLike(v);
}

void StataDeclarations::SetValueLabel(const QString& set, qint32 value, const QString& label)
{
    auto it = m_layout.labelSets.find(set);
    if (it == m_layout.labelSets.end()) {
        m_layout.labelSets[set] = StataLabelList { StataLabel { value, label } };
        return;
    }
    StataLabelList& list = it->second;
    if (!label.isEmpty()) {
        list.append(StataLabel { value, label });
        return;
    }
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list[i].value == value) {
            list.removeAt(i);
            return;
        }
    }
}

// The set may still be undefined: its name is stored with the default format, and LabelOfValue
// writes plain numbers until it exists.
void StataDeclarations::AttachValueLabels(const QString& variable, const QString& set)
{
    QString format = QStringLiteral("%-8.0g");
    const auto it = m_layout.labelSets.find(set);
    if (it != m_layout.labelSets.end()) {
        qsizetype longest = 0;
        for (const auto& pair : it->second)
            longest = std::max(longest, pair.label.size());
        // A longest label of 5 characters gives "%-8.0g", one of 12 "%-12.0g" and one of 60
        // "%-40.0g".
        format = QStringLiteral("%-%1.0g").arg(std::clamp<qsizetype>(longest, 8, 40));
    }
    for (auto& v : m_layout.vars) {
        if (v.name == variable) {
            v.labelSet = set;
            v.format = format;
        }
    }
}

// Replaces the sets rather than merging them; variables keep the set names they had.
void StataDeclarations::CopyValueLabelSets(const StataLabelSets& sets)
{
    m_layout.labelSets = sets;
}

} // namespace vx
