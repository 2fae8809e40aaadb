// Filter expressions from the filter rows, the data module's filter, and the sort index.
#include "data/filter/CaseFilter.h"

#include "common/environment/ProjectState.h"
#include "common/files/FileUtils.h"
#include "common/settings/Settings.h"
#include "common/userio/WorkReporter.h"
#include "data/labels/ValueLabels.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectTable.h"
#include "data/table/TableError.h"
#include "data/table/VfpTableFiles.h"
#include "data/variables/VariableInfo.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

namespace vx
{

namespace
{

    // Counts only ASCII letters, digits and the underscore as part of a name. Any other character,
    // an accented letter included, ends a word for FilterNamesVariable.
    bool isWordChar(QChar c)
    {
        const char16_t u = c.unicode();
        return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_';
    }

    // The translated join words of older option files.
    QString joinWord(const QString& word)
    {
        // Case and surrounding blanks don't matter. Whatever is not one of the three OR forms, an
        // empty word included, joins with AND.
        const QString w = word.trimmed().toUpper();
        if (w == QLatin1String("OR") || w == QLatin1String("OU") || w == QLatin1String("O"))
            return QStringLiteral("OR");
        return QStringLiteral("AND");
    }

    // A value code taken from a label line: only a plain number may enter the expression.
    bool isPlainNumber(const QString& text)
    {
        // Stricter than CriterionLiteral: no blanks, no leading plus, no decimal comma, and an
        // exponent only with a capital E. So "2.5" and "-1E-3" pass, while " 7" and "2,5" are left
        // out of the list.
        static const QRegularExpression re(QStringLiteral("^-?(\\d+\\.?\\d*|\\.\\d+)(E-?\\d+)?$"));
        return re.match(text).hasMatch();
    }

    // Builds two equivalent spellings of "the variable has one of the checked codes" and keeps the
    // shorter one. With the variable AGE and one-digit codes, five codes give 45 characters
    // against 46, so the OR chain stays; six give 54 against 48, so the bar list wins.
    QString valueListText(const FilterRow& row, FilterLanguage language)
    {
        QStringList codes;
        for (const QString& k : row.checkedCodes)
            if (isPlainNumber(k))
                codes << k;
        // With no usable code the row yields no text, and BuildFilterString then leaves it out
        // instead of filtering on nothing.
        if (codes.isEmpty())
            return QString();
        const QString& v = row.variable;
        QString first;
        for (qsizetype i = 0; i < codes.size(); ++i)
            first += (i == 0 ? QStringLiteral("(") : QStringLiteral("OR(")) + v + QLatin1Char('=') + codes.at(i)
                + QLatin1Char(')');
        // A chain of two or more codes needs its own parentheses, otherwise the NOT put in front
        // below, or a neighbouring AND, would take hold of the first comparison alone. A single
        // code already has its pair.
        if (first.contains(QLatin1String(")OR(")))
            first = QLatin1Char('(') + first + QLatin1Char(')');
        QString chosen = first;
        // The bar list needs STR and ALLTRIM, which only the table's language has.
        if (language != FilterLanguage::Stata) {
            // The bars on both sides make the search match whole codes: "|1|" is not found in
            // "|11|12|", although "1" would be.
            QString second = QStringLiteral("('|'+ALLTRIM(STR(") + v + QStringLiteral(",10,0))+'|'$'|");
            for (const QString& k : codes)
                second += k + QLatin1Char('|');
            second += QStringLiteral("')");
            if (second.size() < first.size())
                chosen = second;
        }
        // With a value list, NotEquals is the one operator that changes the text; under any other
        // the checked codes are the ones kept.
        if (row.op == FilterOp::NotEquals)
            chosen = QStringLiteral("NOT ") + chosen;
        return chosen;
    }

    // An empty result means "not a comparison". FilterRowText relies on this to tell comparison
    // rows from the others, so a new comparison operator must be added here to reach that branch.
    QString comparisonOperator(const QString& op)
    {
        if (op == FilterOp::Equals)
            return QStringLiteral("=");
        if (op == FilterOp::NotEquals)
            return QStringLiteral("<>");
        if (op == FilterOp::Greater)
            return QStringLiteral(">");
        if (op == FilterOp::Lower)
            return QStringLiteral("<");
        if (op == FilterOp::GreaterOrEqual)
            return QStringLiteral(">=");
        if (op == FilterOp::LowerOrEqual)
            return QStringLiteral("<=");
        return QString();
    }

} // namespace

// The field type decides the kind, and value labels refine it for numeric fields only. A numeric
// field that is not found among the variables counts as a plain number, as does any field type not
// listed here.
FilterVariableKind FilterKindOfVariable(DataModule& dm, const QString& name)
{
    if (name.isEmpty())
        return FilterVariableKind::None;
    switch (FieldKind(dm.fields().GetFieldTypeByName(name))) {
    case FieldKind::String:
        return FilterVariableKind::Text;
    case FieldKind::Logical:
        return FilterVariableKind::Logical;
    case FieldKind::Date:
    case FieldKind::DateTime:
        return FilterVariableKind::Date;
    case FieldKind::Blob:
    case FieldKind::Memo:
        return FilterVariableKind::Document;
    case FieldKind::Integer:
    case FieldKind::Float: {
        const int i = FindVariableIndex(dm.variables(), name);
        return i >= 0 && HasValueLabelsAt(dm.variables(), i) ? FilterVariableKind::LabelledNumber
                                                             : FilterVariableKind::Number;
    }
    default:
        return FilterVariableKind::Number;
    }
}

// The kind limits what a row may ask: long documents can only be tested for being empty, and
// labelled numbers have no order comparisons. None gives an empty list.
QStringList FilterOperatorsFor(FilterVariableKind kind)
{
    using namespace FilterOp;
    switch (kind) {
    case FilterVariableKind::Text:
        return { Contains, NotContains, IsEmpty, IsNotEmpty };
    case FilterVariableKind::Logical:
        return { IsTrue, IsFalse };
    case FilterVariableKind::Date:
        return { Equals, NotEquals, Greater, Lower, GreaterOrEqual, LowerOrEqual };
    case FilterVariableKind::Document:
        return { IsEmpty, IsNotEmpty };
    case FilterVariableKind::LabelledNumber:
        return { Equals, NotEquals, IsEmpty, IsNotEmpty };
    case FilterVariableKind::Number:
        return { Equals, NotEquals, Greater, Lower, GreaterOrEqual, LowerOrEqual, IsEmpty, IsNotEmpty };
    case FilterVariableKind::None:
        break;
    }
    return {};
}

// Picks the first delimiter pair whose closing character the text does not contain, so the literal
// cannot end early. Only a text holding a single quote, a double quote and a "]" together reaches
// the piecewise form: a'b"] becomes ('a'+"'"+'b"]').
QString XbaseTextLiteral(const QString& text)
{
    if (!text.contains(QLatin1Char('\'')))
        return QLatin1Char('\'') + text + QLatin1Char('\'');
    if (!text.contains(QLatin1Char('"')))
        return QLatin1Char('"') + text + QLatin1Char('"');
    if (!text.contains(QLatin1Char(']')))
        return QLatin1Char('[') + text + QLatin1Char(']');
    // The language has no escape inside a literal: cut the text before every single quote and
    // give each quote its own double-quoted literal.
    QStringList pieces;
    // Collects the characters since the last single quote. A run therefore never holds one itself
    // and can be put between single quotes; empty runs are skipped, so two quotes in a row add no
    // empty literal.
    QString run;
    for (const QChar c : text) {
        if (c == QLatin1Char('\'')) {
            if (!run.isEmpty())
                pieces << QLatin1Char('\'') + run + QLatin1Char('\'');
            run.clear();
            pieces << QStringLiteral("\"'\"");
        } else {
            run += c;
        }
    }
    if (!run.isEmpty())
        pieces << QLatin1Char('\'') + run + QLatin1Char('\'');
    // The parentheses keep the joined pieces one operand when the caller puts an operator such as
    // "$" or "=" next to them.
    return QLatin1Char('(') + pieces.join(QLatin1Char('+')) + QLatin1Char(')');
}

// For Stata a date is a day count from 30 December 1899, so 1 January 1900 gives 2. The table's
// language gets the date as eight digits, which do not depend on any date format setting.
QString DateLiteral(const QDate& date, FilterLanguage language)
{
    if (language == FilterLanguage::Stata)
        return QString::number(QDate(1899, 12, 30).daysTo(date));
    return QStringLiteral("STOD('") + date.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("')");
}

// A quote inside the text is written twice: O'Brien becomes 'O''Brien'.
QString StataTextLiteral(const QString& text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

// Decides by the look of the criterion, not by the variable's type: what reads as a number goes in
// bare, anything else as a quoted literal. A comma is taken as the decimal mark, so "1,234" means
// 1.234.
QString CriterionLiteral(const QString& criterion, FilterLanguage language)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    const QString t = criterion.trimmed();
    if (number.match(t).hasMatch()) {
        // Brings the accepted spellings to one form with digits on both sides of the point, or no
        // point at all: "+,5" becomes "0.5", "-,5" becomes "-0.5" and "7," becomes "7".
        QString n = t;
        n.replace(QLatin1Char(','), QLatin1Char('.'));
        if (n.startsWith(QLatin1Char('+')))
            n.remove(0, 1);
        if (n.startsWith(QLatin1Char('.')))
            n.prepend(QLatin1Char('0'));
        else if (n.startsWith(QLatin1String("-.")))
            n.insert(1, QLatin1Char('0'));
        if (n.endsWith(QLatin1Char('.')))
            n.chop(1);
        return n;
    }
    // The text keeps its outer blanks here; trimming served only the number test.
    return language == FilterLanguage::Stata ? StataTextLiteral(criterion) : XbaseTextLiteral(criterion);
}

// Turns one row into a condition, or into an empty string when its operator is not known, which
// makes BuildFilterString pass over it. A row on AGE with GreaterOrEqual and the criterion "18,5"
// gives (AGE>=18.5).
QString FilterRowText(const FilterRow& row, FilterLanguage language)
{
    using namespace FilterOp;
    const QString& v = row.variable;
    const bool stata = language == FilterLanguage::Stata;
    QString r;
    // A visible value list takes precedence over the operator branches; the row's criterion and
    // date are then ignored.
    if (row.valueListVisible) {
        r = valueListText(row, language);
    } else if (row.op == Contains || row.op == NotContains) {
        if (stata) {
            // The needle is a quoted literal, so no ")" or TAB in it can end the argument early.
            r = QStringLiteral("_POS(") + StataTextLiteral(row.criterion) + QLatin1Char('\t') + v + QLatin1Char(')');
            if (row.op == NotContains)
                r = QStringLiteral("NOT(") + r + QLatin1Char(')');
        } else if (row.op == Contains) {
            r = XbaseTextLiteral(row.criterion) + QStringLiteral(" $ TRIM(") + v + QLatin1Char(')');
        } else {
            r = QStringLiteral("Not(") + XbaseTextLiteral(row.criterion) + QStringLiteral(" $ ") + v + QLatin1Char(')');
        }
    } else if (!comparisonOperator(row.op).isEmpty()) {
        // A row with a date uses it even if a criterion text is present.
        const QString c = row.hasDate ? DateLiteral(row.date, language) : CriterionLiteral(row.criterion, language);
        r = v + comparisonOperator(row.op) + c;
    } else if (row.op == IsTrue) {
        r = v;
    } else if (row.op == IsFalse) {
        r = QStringLiteral("Not ") + v;
    } else if (row.op == IsEmpty) {
        // Both tests are needed in the table's language, since EMPTY() is false for a null value.
        r = stata ? v + QStringLiteral(" = ''")
                  : QStringLiteral("EMPTY(") + v + QStringLiteral(") OR ISNULL(") + v + QLatin1Char(')');
    } else if (row.op == IsNotEmpty) {
        // The inner parentheses make NOT cover both tests; without them it would negate EMPTY()
        // alone and let null values through.
        r = stata ? v + QStringLiteral(" <> ''")
                  : QStringLiteral("NOT (EMPTY(") + v + QStringLiteral(") OR ISNULL(") + v + QStringLiteral("))");
    }
    // A value list's text stands as it is; every other row text is put in parentheses.
    if (!r.isEmpty() && !row.valueListVisible)
        r = QLatin1Char('(') + r + QLatin1Char(')');
    return r;
}

// Chains the row texts in order without grouping them, so where AND and OR are mixed the
// language's own precedence decides. AGE>=18 followed by SEX=1 with the join "OU" gives "(AGE>=18)
// OR (SEX=1)".
QString BuildFilterString(const QList<FilterRow>& rows, FilterLanguage language)
{
    QString out;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QString text = FilterRowText(rows.at(i), language);
        if (text.isEmpty())
            continue;
        const QString join = i == 0 ? QString() : joinWord(rows.at(i).join);
        out += QLatin1Char(' ') + join + QLatin1Char(' ') + text;
    }
    return out.trimmed();
}

bool CaseFilterIsActive(const ProjectState& project)
{
    // Both parts must be tested, because an expression can stay in the project while the filter is
    // off, for instance after ApplyCaseFilter failed on it.
    return project.FilterOn && !project.FilterExpression.trimmed().isEmpty();
}

// Returns false only when the filter does not end up on for a non-empty expression; an empty
// expression counts as success and switches filtering off.
bool ApplyCaseFilter(DataModule& dm, ProjectState& project, const QString& expression)
{
    // Stored before it is tried, so an expression the table refuses is still in the project
    // afterwards, with FilterOn false.
    project.FilterExpression = expression.trimmed();
    bool off = false;
    // The old filter is switched off before its text changes and switched on again only once the
    // new text has been accepted.
    dm.filter().SetFiltered(off);
    if (project.FilterExpression.isEmpty()) {
        dm.filter().SetFilterText(QString());
        project.FilterOn = false;
        return true;
    }
    try {
        dm.filter().ApplyFilterText(project.FilterExpression);
    } catch (const TableError& e) {
        // The message and the expression go in through one two-argument call, so a "%3" that
        // happens to stand in the error message is not replaced by the expression.
        dm.reporter().message(QCoreApplication::translate("vx::CaseFilter", "Error #%1 - %2\r\n%3")
                                  .arg(e.code())
                                  .arg(e.message(), project.FilterExpression));
        // Clears the refused text from the data module, while the project keeps it.
        dm.filter().ApplyFilterText(QString());
        project.FilterOn = false;
        return false;
    }
    bool on = true;
    dm.filter().SetFiltered(on);
    project.FilterOn = on;
    project.FilterCondition.clear();
    return on;
}

// Clears the project's state and the data module's filter, but not the options file; a caller that
// wants the filter gone at the next opening must also empty the stored keys, as
// DropKeptFilterNaming does.
void RemoveCaseFilter(DataModule& dm, ProjectState& project)
{
    project.FilterExpression.clear();
    project.FilterCondition.clear();
    bool off = false;
    dm.filter().SetFiltered(off);
    dm.filter().ApplyFilterText(QString());
    project.FilterOn = false;
}

// Deals with a filter that is switched off but still remembered. An active one is left alone here;
// CheckFilterVariable is the guard for that case.
void DropKeptFilterNaming(DataModule& dm, ProjectState& project, const QString& name)
{
    if (CaseFilterIsActive(project) || !FilterNamesVariable(project.FilterExpression, name, Qt::CaseInsensitive))
        return;
    RemoveCaseFilter(dm, project);
    // The next opening of the project reads the filter its options file keeps.
    if (!project.ProjectOptionsFile.isEmpty()) {
        WriteProjectOption(project, QStringLiteral("FILTER"), QStringLiteral("Expression"), QString());
        WriteProjectOption(project, QStringLiteral("FILTER"), QStringLiteral("Condition"), QString());
    }
}

// Looks for the name as a whole word. For AGE in "(AGE2=1) OR (AGE=2)" the first hit is rejected
// because a "2" follows, and the second counts. Quoted text is not told apart, so a name inside a
// literal counts as well.
bool FilterNamesVariable(const QString& expression, const QString& name, Qt::CaseSensitivity cs)
{
    if (name.isEmpty())
        return false;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = expression.indexOf(name, from, cs);
        if (at < 0)
            return false;
        const qsizetype end = at + name.size();
        const bool before = at > 0 && isWordChar(expression.at(at - 1));
        const bool after = end < expression.size() && isWordChar(expression.at(end));
        if (!before && !after)
            return true;
        // Moves on by one character rather than past the hit, so that a match overlapping the
        // rejected one is still looked at.
        from = at + 1;
    }
}

// True means the user has been told and the caller must leave the variable as it is. A remembered
// but inactive filter does not block the change.
bool CheckFilterVariable(const ProjectState& project, const QString& name, WorkReporter& reporter)
{
    if (!CaseFilterIsActive(project) || !FilterNamesVariable(project.FilterExpression, name, Qt::CaseInsensitive))
        return false;
    reporter.message(
        QCoreApplication::translate("vx::CaseFilter", "Cannot overwrite a variable used for case filtering"));
    return true;
}

QString SortIndexPath(DataModule& dm, const ProjectState& project)
{
    // Falls back on the project's data file name while the data module has no table path, so the
    // index path can be worked out without an open table.
    return SideFilePath(dm.tablePath().isEmpty() ? project.DataFileName : dm.tablePath(), QStringLiteral(".IDX"));
}

void CloseSortIndex(DataModule& dm, const ProjectState& project)
{
    if (project.SortVariable.isEmpty())
        return;
    VfpTable* table = openProjectTable(dm);
    if (!table)
        return;
    VfpTable& t = *table;
    // The order is dropped before the index file is closed, so the table is not left ordered by an
    // index that is gone.
    t.index().clearOrder();
    t.index().close();
}

void PackProjectTable(DataModule& dm, const ProjectState& project)
{
    CloseSortIndex(dm, project);
    VfpTableFiles::pack(projectTable(dm));
    ReopenSortIndex(dm, project);
}

// Tries the index file on disk first and builds a new one if it is missing, unreadable or without
// tags. An existing file is not compared with the project's sort settings, so a change of
// SortVariable or SortAscending calls for RebuildSortIndex instead. No TableError from opening or
// building reaches the caller.
void ReopenSortIndex(DataModule& dm, const ProjectState& project)
{
    if (project.SortVariable.isEmpty() || !dm.Records().offers().hasSortIndex)
        return;
    VfpTable* table = openProjectTable(dm);
    if (!table)
        return;
    VfpTable& t = *table;
    const QString path = SortIndexPath(dm, project);
    try {
        if (QFileInfo::exists(path)) {
            t.index().open(path);
            const QStringList tags = t.index().tags();
            if (!tags.isEmpty()) {
                t.index().setOrder(tags.first());
                return;
            }
        }
    } catch (const TableError&) {
        // An index that cannot be read is built anew below.
    }
    try {
        RebuildSortIndex(dm, project);
    } catch (const TableError&) {
        // An index that cannot be built leaves the cases in the table's own order; the values and the
        // filter are as before.
        t.index().clearOrder();
    }
}

// Unlike ReopenSortIndex, lets a TableError out, also when the sort variable is not in the table,
// so direct callers must be ready for it. Without a sort variable, sort index support or an open
// table it does nothing.
void RebuildSortIndex(DataModule& dm, const ProjectState& project)
{
    if (project.SortVariable.isEmpty() || !dm.Records().offers().hasSortIndex)
        return;
    VfpTable* table = openProjectTable(dm);
    if (!table)
        return;
    VfpTable& t = *table;
    const int f = t.fieldIndex(project.SortVariable);
    if (f < 0)
        throw TableError(kNoSuchField,
            QCoreApplication::translate("vx::CaseFilter", "No variable %1 to sort by").arg(project.SortVariable));
    const QString name = t.field(f).name;
    // A field wider than 200 is indexed by its first 200 characters, so values that differ only
    // after that point sort as equal. A field of exactly 200 is used whole.
    const QString key = t.field(f).length > 200 ? QStringLiteral("LEFT(") + name + QStringLiteral(",200)") : name;
    // The last argument asks for descending order, hence the negation.
    t.index().create(SortIndexPath(dm, project), QStringLiteral("MAIN"), key, !project.SortAscending);
    t.index().setOrder(QStringLiteral("MAIN"));
}

} // namespace vx
