// The structure grid's rows.
#include "data/window/StructureRows.h"

#include "data/labels/ValueLabels.h"
#include "data/project/RecordSource.h"
#include "data/variables/VariableInfo.h"

#include <QCoreApplication>

namespace vx
{

namespace
{
    // Builds the texts of the structure grid from the project's variable list, and sorts variables
    // and table fields into lists to choose from. Field types come from the open table where it
    // can tell them and from the variable list otherwise, so rows and the text/related split still
    // work when the table cannot be read. The case identifier is left out of both by its name, in
    // any letter case.
    const QString kCaseId = QStringLiteral("R3C_N0");

    // A type of 0 from the table counts as unknown and gives way to the stored one, just as an
    // exception does.
    int typeOf(RecordSource& records, const VariableInfo& v)
    {
        try {
            const int t = records.fieldTypeByName(v.name);
            return t ? t : v.fieldType;
        } catch (const std::exception&) {
            // The type stored in the variable list stands in for the table's.
            return v.fieldType;
        }
    }

    bool isImage(RecordSource& records, const QString& name)
    {
        try {
            return records.isImageVariable(name);
        } catch (const std::exception&) {
            // A field that cannot be read is not taken for an image.
            return false;
        }
    }
} // namespace

// Types 2 and 3 are named by their use: with value labels of their own they are "Nominal", without
// them "Integer". A type outside the cases gives an empty word.
QString structureTypeWord(int fieldType, bool ownValueLabels)
{
    switch (fieldType) {
    case 1:
        return QCoreApplication::translate("vx::StructureRows", "String");
    case 2:
    case 3:
        return ownValueLabels ? QCoreApplication::translate("vx::StructureRows", "Nominal")
                              : QCoreApplication::translate("vx::StructureRows", "Integer");
    case 5:
        return QCoreApplication::translate("vx::StructureRows", "Boolean");
    case 6:
        return QCoreApplication::translate("vx::StructureRows", "Float");
    case 9:
        return QCoreApplication::translate("vx::StructureRows", "Date");
    case 11:
        return QCoreApplication::translate("vx::StructureRows", "Date time");
    case 15:
    case 16:
        return QCoreApplication::translate("vx::StructureRows", "Document");
    default:
        return QString();
    }
}

// Takes what follows the first apostrophe and drops the line's last character, the closing one: in
// "1 'Male'" the apostrophe is at 2 and the size is 8, so 4 characters from 3 on give "Male".
// Apostrophes inside the label stay.
QString labelOfLine(const QString& line)
{
    const int q = line.indexOf(QLatin1Char('\''));
    if (q < 0)
        return QString();
    return line.mid(q + 1, line.size() - q - 2);
}

QList<StructureRow> structureRows(RecordSource& records, const ProjectVariables& variables)
{
    QList<StructureRow> rows;
    for (const VariableInfo& v : variables.VariableList) {
        if (v.name.compare(kCaseId, Qt::CaseInsensitive) == 0)
            continue;
        StructureRow r;
        r.name = v.name;
        const int type = typeOf(records, v);
        r.type = structureTypeWord(type, !v.valueLabels.isEmpty());
        r.description = v.shortDescription;
        // A value after an empty one still gets its "; ".
        const QString missing[3] = { v.missing1, v.missing2, v.missing3 };
        for (int i = 0; i < 3; ++i) {
            if (missing[i].isEmpty())
                continue;
            if (i > 0)
                r.missing += QStringLiteral("; ");
            r.missing += GetValueLabel(variables, missing[i], v.name, false);
        }
        QStringList lines = v.valueLabels;
        // Labels of the variable's own win over those of the linked one; linkTo is an index into
        // VariableList, and one out of range means no link. The type word above looks at the own
        // labels alone, so a linked variable can read "Integer" and still list labels.
        if (lines.isEmpty() && v.linkTo >= 0 && v.linkTo < variables.VariableList.size())
            lines = variables.VariableList[v.linkTo].valueLabels;
        QStringList labels;
        for (const QString& l : lines)
            labels << labelOfLine(l);
        r.labels = labels.join(QStringLiteral("; "));
        rows.append(r);
    }
    return rows;
}

void splitVariablesForChoice(RecordSource& records, const QList<VariableInfo>& variables, QStringList& textVariables,
    QStringList& relatedVariables)
{
    textVariables.clear();
    relatedVariables.clear();
    for (const VariableInfo& v : variables) {
        if (v.name.compare(kCaseId, Qt::CaseInsensitive) == 0)
            continue;
        const int t = typeOf(records, v);
        // Strings and documents are text unless they hold an image; isImage is asked for these
        // types alone. When it cannot tell, the variable stays with the texts.
        if ((t == 1 || t == 15 || t == 16) && !isImage(records, v.name))
            textVariables << v.name;
        else
            relatedVariables << v.name;
    }
}

QStringList weightVariableList(RecordSource& r)
{
    QStringList list { QStringLiteral("None") };
    // Integer and float fields qualify. An exception partway keeps the names gathered so far, and
    // "None" is in the list in any case.
    try {
        for (int i = 0; i < r.fieldCount(); ++i) {
            const int t = r.fieldType(i);
            if (t == 2 || t == 3 || t == 6)
                list << r.fieldName(i);
        }
    } catch (const std::exception&) {
        // Without an open table no variable can weight the cases.
    }
    return list;
}

} // namespace vx
