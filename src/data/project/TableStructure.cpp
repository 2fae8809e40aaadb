// Field definitions, variable names and the structure changes of the project table.
#include "data/project/TableStructure.h"

#include "common/files/FileUtils.h"
#include "common/strings/StringUtils.h"
#include "common/userio/Progress.h"
#include "common/userio/WorkReporter.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectTable.h"
#include "data/table/TableError.h"
#include "data/table/VfpTable.h"
#include "data/table/VfpTableFiles.h"
#include "data/variables/VariableInfo.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace vx
{

namespace
{

    // Turns column definitions into text and back, and uses those texts to create, extend, rename
    // and reorder the columns of the project table. Pending columns collect in one string that
    // CreateTableFromDefinitions checks, builds from and empties. Changes to an existing table go
    // to DataModule::RestructureTable, with new columns in its first argument and changed ones in
    // its third. The image tests share the kind stored in VariableInfo::decimals and may settle it
    // while answering. Names pass through SanitizeVarName when the program makes them and
    // ValidateNewVarName when they are typed.
    bool isUpperLetter(QChar c)
    {
        return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
    }

    // Knows capitals only, so callers must raise the case first: SanitizeVarName does it for the
    // whole text, ValidateNewVarName character by character.
    bool tableStructureIsNameChar(QChar c)
    {
        return isUpperLetter(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_');
    }

    // The path with its extension replaced by "." + extension, matched without regard to case.
    QString withExtension(const QString& path, const QString& extension)
    {
        return SideFilePath(path, QLatin1Char('.') + extension);
    }

} // namespace

bool ClearFieldDefinitions(QString& definitions)
{
    definitions.clear();
    return true;
}

// Appends one entry and leaves the earlier ones alone. For example "year 1" with type "B", length
// 0 and 2 decimals becomes "YEAR_1,DOUBLE,1,2,NULL;".
void AddFieldDefinition(QString& definitions, const QString& name, const QString& type, int length, int decimals)
{
    QString t = type;
    // Only these single letters are translated. Any other type text passes through unchanged, so a
    // full name such as INTEGER can be given as well.
    if (t == QLatin1String("Z"))
        t = QStringLiteral("TIMESTAMP");
    else if (t == QLatin1String("G") || t == QLatin1String("T"))
        t = QStringLiteral("BINARY");
    else if (t == QLatin1String("B"))
        t = QStringLiteral("DOUBLE");
    if (length == 0)
        length = 1;
    QString entry = SanitizeVarName(name) + QLatin1Char(',') + t + QLatin1Char(',') + QString::number(length)
        + QLatin1Char(',') + QString::number(decimals);
    // Binary columns are written without the NULL mark. The closing semicolon is required on every
    // entry, because CountFieldDefinitions counts semicolons and not names.
    entry += t.contains(QLatin1String("BINARY")) ? QStringLiteral(";") : QStringLiteral(",NULL;");
    definitions += entry;
}

int CountFieldDefinitions(const QString& definitions)
{
    return int(definitions.count(QLatin1Char(';')));
}

bool CreateTableFromDefinitions(QString& definitions, VfpTable* table, const QString& path, bool keepOptionsFile)
{
    // Tested before anything is closed or deleted, so a refused list leaves the old table and the
    // pending definitions as they were. Exactly 2030 entries still pass.
    if (CountFieldDefinitions(definitions) > kMaxTableVariables)
        return false;
    // The table object may be null. An open one is closed first, because its files are about to be
    // deleted.
    if (table && table->isOpen())
        table->close();
    DeleteTableFiles(path, keepOptionsFile);
    VfpTableFiles::create(path, definitions);
    // Emptied only after the file has been created, so an exception from create leaves the
    // definitions in place.
    definitions.clear();
    return true;
}

// Looks at the first character of the letter only, in either case. Letters without a branch of
// their own become DOUBLE with a fixed length of 10: "AGE", "F", 8, 2 gives
// "AGE,DOUBLE,10,2,NULL". The name is used as given, not sanitized.
QString FieldDefForTypeLetter(const QString& name, const QString& letter, int length, int decimals)
{
    const QString l = letter.left(1).toUpper();
    QString def;
    // The length is held within 0 to 255, so 300 gives "CHAR,255".
    if (l == QLatin1String("C") || l == QLatin1String("K"))
        def = QStringLiteral("CHAR,") + QString::number(qBound(0, length, 255));
    else if (l == QLatin1String("D"))
        def = QStringLiteral("DATE,1,NULL");
    else if (l == QLatin1String("I"))
        def = QStringLiteral("INTEGER,4,NULL");
    else if (l == QLatin1String("L"))
        def = QStringLiteral("LOGICAL,1,NULL");
    else if (l == QLatin1String("M"))
        def = QStringLiteral("MEMO,10");
    else if (l == QLatin1String("T"))
        def = QStringLiteral("BINARY,4");
    else if (l == QLatin1String("Z"))
        def = QStringLiteral("TIMESTAMP,1,NULL");
    else
        def = QStringLiteral("DOUBLE,10,") + QString::number(decimals) + QStringLiteral(",NULL");
    return name + QLatin1Char(',') + def;
}

void AddVariableByTypeLetter(
    DataModule& dm, const QString&, const QString& name, const QString& letter, int length, int decimals)
{
    dm.RestructureTable(FieldDefForTypeLetter(name, letter, length, decimals), QString(), QString());
    dm.reporter().progress(QString(), false, 0);
}

int ImageTestByVariableKind(ProjectVariables& variables, VfpTable& table, int index, const QString& name)
{
    VariableInfo* info = FindVariableInfo(variables, name);
    if (!info)
        return 0;
    switch (info->decimals) {
    case 10:
        return 1;
    case 1:
        return 0;
    case 0:
    case 2: {
        // Only the value in the current record is looked at. Bytes without the mark, empty ones
        // included, settle the variable as kind 1, and later calls then answer from the kind
        // without reading the table.
        const bool image = table.value(index).toByteArray().startsWith("IMG=");
        info->decimals = image ? 10 : 1;
        return image ? 1 : 0;
    }
    default:
        return -1;
    }
}

bool IsImageField(ProjectVariables& variables, VfpTable& table, const QString& name)
{
    try {
        const int i = table.fieldIndex(name);
        if (i < 0)
            return false;
        const int answer = ImageTestByVariableKind(variables, table, i, name);
        // A negative answer means the kind does not decide. The column type does then: a Blob
        // column counts as an image, any other type does not.
        return answer < 0 ? table.field(i).kind() == FieldKind::Blob : answer == 1;
    } catch (const TableError&) {
        // A field that cannot be read is not taken for an image: it is shown as text.
        return false;
    }
}

bool IsBinaryField(ProjectVariables& variables, VfpTable& table, const QString& name)
{
    return !IsImageField(variables, table, name);
}

// An unknown column name also gives an empty text. The result has no name in front, so callers
// such as ApplyVariableOrder put the old and new names before it.
QString GetFieldDefinition(DataModule& dm, const QString& name)
{
    VfpTable& t = projectTable(dm);
    const int i = t.fieldIndex(name);
    if (i < 0)
        return {};
    const TableField& f = t.field(i);
    switch (f.kind()) {
    case FieldKind::String:
        return QStringLiteral("CHAR,") + QString::number(f.length);
    case FieldKind::Integer:
        return QStringLiteral("INTEGER,4,NULL");
    case FieldKind::Logical:
        return QStringLiteral("LOGICAL,1,NULL");
    case FieldKind::Float:
        return QStringLiteral("DOUBLE,10,0,NULL");
    case FieldKind::Date:
        return QStringLiteral("DATE,8,NULL");
    case FieldKind::DateTime:
        return QStringLiteral("TIMESTAMP,8,NULL");
    case FieldKind::Blob:
        // The image test can itself settle an undecided kind from the current record, so asking
        // for a definition may change the variable's record.
        return IsImageField(dm.variables(), t, name) ? QStringLiteral("IMAGE,10") : QStringLiteral("BINARY,10,NULL");
    case FieldKind::Memo:
        return QStringLiteral("MEMO,10");
    default:
        return {};
    }
}

// For example "2nd  place!" loses its leading digit, becomes "ND__PLACE_" and ends as "ND_PLACE".
QString SanitizeVarName(const QString& text)
{
    QString s = text.toUpper();
    while (s.size() >= 2 && !isUpperLetter(s.at(0)))
        s.remove(0, 1);
    for (qsizetype i = 1; i < s.size(); ++i)
        if (!tableStructureIsNameChar(s.at(i)))
            s[i] = QLatin1Char('_');
    // One pass only halves a run of underscores, so a second is needed: four become two, then one.
    for (int pass = 0; pass < 2; ++pass)
        s.replace(QLatin1String("__"), QLatin1String("_"));
    // Cut before the test for a trailing underscore, because the cut can expose one:
    // "HOUSEHOLD_SIZE" is cut to "HOUSEHOLD_" and ends as "HOUSEHOLD".
    s = s.left(10);
    if (s.isEmpty())
        s = QStringLiteral("1");
    if (s.endsWith(QLatin1Char('_')))
        s.chop(1);
    return s;
}

// The first character must already be a capital, while later letters may be lower case. The name
// is changed only on success.
bool ValidateNewVarName(const ProjectVariables& variables, QString& name)
{
    if (name.isEmpty() || name.size() > 10 || !isUpperLetter(name.at(0)))
        return false;
    for (const QChar c : name)
        if (!tableStructureIsNameChar(c.toUpper()))
            return false;
    QString candidate = name;
    int suffix = 1;
    // Numbering starts at 2 and ends at 99: if AGE is taken, AGE2 is tried next, and after AGE9
    // comes AGE10.
    while (FindVariableIndex(variables, candidate) >= 0) {
        ++suffix;
        if (suffix > 99)
            return false;
        // The base is shortened to make room for the digits, so the result stays within 10
        // characters: "EDUCATION1" becomes "EDUCATION2".
        candidate = suffix < 10 ? name.left(9) + QString::number(suffix) : name.left(8) + QString::number(suffix);
    }
    name = candidate;
    return true;
}

void RenameVariableInFiles(
    DataModule& dm, const QString& tablePath, const QString& oldName, const QString& newName, const QString& definition)
{
    const QString vlb = withExtension(tablePath, QStringLiteral("VLB"));
    if (QFileInfo::exists(vlb)) {
        QStringList lines;
        LoadUnicodeStrings(lines, vlb);
        // The TAB belongs to the prefix so that renaming AGE does not touch a line for AGEGROUP.
        const QString prefix = oldName + QLatin1Char('\t');
        for (QString& l : lines)
            if (l.startsWith(prefix))
                l = newName + l.mid(oldName.size());
        SaveUnicodeStrings(lines, vlb, QString());
    }
    dm.RestructureTable(QString(), QString(), oldName + QLatin1Char(',') + newName + QLatin1Char(',') + definition);
    dm.reporter().progress(QString(), false, 0);
}

void ApplyVariableOrder(DataModule& dm, const QStringList& chosenOrder)
{
    VfpTable& t = projectTable(dm);
    // Names and definitions are read from the open table. It is closed again below, once they are
    // all collected, before the restructuring starts.
    if (!t.isOpen())
        dm.OpenDataFile(dm.tablePath());
    const bool hasId = t.fieldIndex(QStringLiteral("R3C_N0")) >= 0;
    QStringList entries;
    for (const QString& name : t.fieldNames()) {
        if (hasId && name.compare(QLatin1String("R3C_N0"), Qt::CaseInsensitive) == 0)
            continue;
        qsizetype pos = -1;
        for (qsizetype i = 0; i < chosenOrder.size(); ++i)
            if (chosenOrder.at(i).compare(name, Qt::CaseInsensitive) == 0) {
                pos = i;
                break;
            }
        if (pos < 0)
            continue; // a column the dialog did not list keeps its place among the others
        // The name stands twice because the column keeps it, and the number in brackets is its new
        // place. With R3C_N0 in place 1, the second chosen name YEAR gives
        // "YEAR,YEAR,INTEGER,4,NULL,(3)".
        entries << name + QLatin1Char(',') + name + QLatin1Char(',') + GetFieldDefinition(dm, name)
                + QStringLiteral(",(") + QString::number(pos + (hasId ? 2 : 1)) + QLatin1Char(')');
    }
    dm.CloseTable();
    dm.RestructureTable(QString(), QString(), entries.join(QLatin1Char(';')));
    dm.reporter().progress(QString(), false, 0);
}

void ClearVariableValues(VfpTable& table, const QStringList& entries)
{
    QStringList names;
    for (const QString& e : entries) {
        const QString n = e.section(QLatin1Char('\t'), 0, 0).trimmed();
        if (!n.isEmpty())
            names << n;
    }
    // Moves the table's own cursor and leaves it at the end. Each record visited is posted, and
    // named columns that are missing or of another type are passed over.
    for (table.first(); !table.eof(); table.next()) {
        table.edit();
        for (const QString& n : names) {
            const int i = table.fieldIndex(n);
            if (i < 0)
                continue;
            const FieldKind k = table.field(i).kind();
            if (k == FieldKind::Integer) {
                table.clearValue(i);
            } else if (k == FieldKind::Float) {
                try {
                    table.clearValue(i);
                } catch (const TableError&) {
                    // A float column without null values holds 0 for a value that is not there.
                    table.setValue(i, 0.0);
                }
            }
        }
        table.post();
    }
}

void ClearVariablesFromList(DataModule& dm, const QString& text)
{
    QStringList entries;
    // "AGE,INTEGER,4" becomes TAB-separated so that ClearVariableValues finds the name in the
    // first field. The empty piece after a final semicolon is skipped there.
    for (const QString& e : text.split(QLatin1Char(';')))
        entries << QString(e).replace(QLatin1Char(','), QLatin1Char('\t'));
    ClearVariableValues(projectTable(dm), entries);
}

void DeleteTableFiles(const QString& path, bool keepOptionsFile)
{
    if (QFileInfo::exists(path))
        ForceDeleteFile(path);
    // The FPT file holds the memo contents of a FoxPro table, so it has to go together with the
    // DBF.
    QStringList exts = { QStringLiteral("STR"), QStringLiteral("VLB"), QStringLiteral("NTX"), QStringLiteral("SET"),
        QStringLiteral("SMT"), QStringLiteral("OPT"), QStringLiteral("FPT"), QStringLiteral("FPT.BAK"),
        QStringLiteral("DBF.BAK"), QStringLiteral("IDX"), QStringLiteral("QRY"), QStringLiteral("NOTE") };
    if (!keepOptionsFile)
        exts << QStringLiteral("WPJ");
    for (const QString& e : exts) {
        const QString p = withExtension(path, e);
        if (QFileInfo::exists(p))
            ForceDeleteFile(p);
    }
}

} // namespace vx
