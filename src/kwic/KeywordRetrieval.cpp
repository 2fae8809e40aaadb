// Keyword retrieval over the last run's engine instance and the open project.
#include "kwic/KeywordRetrieval.h"

#include "common/environment/ProjectState.h"
#include "common/text/Wildcard.h"
#include "common/text/WordScanning.h"
#include "common/userio/WorkReporter.h"
#include "data/casedesc/CaseDescription.h"
#include "data/filter/CaseFilter.h"
#include "data/labels/ValueLabels.h"
#include "data/project/DataModule.h"
#include "data/text/FieldText.h"
#include "data/window/Highlighting.h"
#include "engine/ZV_Common_Interface.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace vx
{

// The letter goes to the engine calls that locate hits, so it must match the unit the grid is
// built for. A value outside the enumeration falls through the switch and is read as paragraphs.
QString RetrievalUnitCode(HitUnit unit)
{
    switch (unit) {
    case HitUnit::Documents:
        return QStringLiteral("D");
    case HitUnit::Paragraphs:
        return QStringLiteral("P");
    case HitUnit::Sentences:
        return QStringLiteral("S");
    }
    return QStringLiteral("P");
}

QString RetrievalUnitName(HitUnit unit)
{
    switch (unit) {
    case HitUnit::Documents:
        return QCoreApplication::translate("KeywordRetrieval", "Documents");
    case HitUnit::Paragraphs:
        return QCoreApplication::translate("KeywordRetrieval", "Paragraphs");
    case HitUnit::Sentences:
        return QCoreApplication::translate("KeywordRetrieval", "Sentences");
    }
    return QString();
}

// Two hits lie in the same unit exactly when their keys are equal. Record 12, variable 1,
// paragraph 7, sentence 3 gives "12", "  1", "    7", "    3" joined by tabs; a document key stops
// after the variable. The record number is not padded, so text order puts case 10 before case 2:
// the key serves for grouping and look-up, and SortUnitsNaturally gives the order the user sees.
QString RetrievalUnitKey(const EngineExpressionLocation& l, HitUnit unit)
{
    QString key = QString::number(l.RecordNumber) + u'\t' + QString::number(l.DocumentVariable).rightJustified(3, u' ');
    if (unit != HitUnit::Documents)
        key += u'\t' + QString::number(l.ParagraphNumber).rightJustified(5, u' ');
    if (unit == HitUnit::Sentences)
        key += u'\t' + QString::number(l.SentenceNumber).rightJustified(5, u' ');
    return key;
}

// Flattens the locations of all keywords into one list, sorts it by key and turns each run of
// equal keys into one unit, provided the run has at least n hits. Hits are counted, not distinct
// keywords: one keyword found twice in a paragraph satisfies n = 2. locations[k] must belong to
// keywords[k].
QList<RetrievedUnit> CollectKeywordUnits(
    const QStringList& keywords, const QList<EngineExpressionLocations>& locations, HitUnit unit, int n)
{
    struct Hit {
        QString key;
        int keyword;
        // Points into the caller's locations, which must stay unchanged until the units are built.
        const EngineExpressionLocation* location;
    };
    std::vector<Hit> hits;
    for (int k = 0; k < locations.size(); ++k)
        for (const EngineExpressionLocation& l : locations[k])
            hits.push_back({ RetrievalUnitKey(l, unit), k, &l });
    // The sort is stable so that, within a unit, the hits stay in the order of the keyword list;
    // that is also the order of the names in u.keywords.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.key < b.key; });
    QList<RetrievedUnit> units;
    for (size_t i = 0; i < hits.size();) {
        size_t j = i;
        while (j < hits.size() && hits[j].key == hits[i].key)
            ++j;
        if (int(j - i) >= n) {
            RetrievedUnit u;
            u.key = hits[i].key;
            u.count = int(j - i);
            // The first hit of the run stands for the unit. Fields that are not part of the key,
            // such as the paragraph of a document unit, are therefore those of that first hit.
            const EngineExpressionLocation& l = *hits[i].location;
            u.caseNumber = int(l.RecordNumber);
            u.documentVariable = l.DocumentVariable;
            u.paragraph = int(l.ParagraphNumber);
            u.sentence = int(l.SentenceNumber);
            // A keyword is added once per hit, so a name can occur several times; RelevanceKey
            // later counts these repeats.
            for (size_t h = i; h < j; ++h)
                u.keywords << keywords.value(hits[h].keyword);
            units.append(u);
        }
        i = j;
    }
    return units;
}

// Matches the two lists by key, so both must have been collected with the same unit. "And" and
// "Not" just remove units from first and leave the counts and keywords of the others alone. "Or"
// adds the counts of shared units and appends the rest. Any other word leaves first as it is.
void CombineUnits(QList<RetrievedUnit>& first, const QList<RetrievedUnit>& second, const QString& boolean)
{
    QHash<QString, int> secondKeys;
    for (int i = 0; i < second.size(); ++i)
        secondKeys.insert(second[i].key, i);
    const QString b = boolean.trimmed();
    if (b.compare(QLatin1String("And"), Qt::CaseInsensitive) == 0) {
        first.removeIf([&](const RetrievedUnit& u) { return !secondKeys.contains(u.key); });
    } else if (b.compare(QLatin1String("Not"), Qt::CaseInsensitive) == 0) {
        first.removeIf([&](const RetrievedUnit& u) { return secondKeys.contains(u.key); });
    } else if (b.compare(QLatin1String("Or"), Qt::CaseInsensitive) == 0) {
        // The map holds positions in first. They stay valid during the loop because new units are
        // appended at the end.
        QHash<QString, int> firstKeys;
        for (int i = 0; i < first.size(); ++i)
            firstKeys.insert(first[i].key, i);
        for (const RetrievedUnit& s : second) {
            auto it = firstKeys.constFind(s.key);
            if (it != firstKeys.cend()) {
                first[it.value()].count += s.count;
            } else {
                RetrievedUnit u = s;
                // The unit comes from the second list alone, so its Matching cell stays empty:
                // that column shows the keywords of the first list.
                u.keywords.clear();
                first.append(u);
            }
        }
    }
}

// Compares numbers, not keys, so case 2 comes before case 10. Sentences are not compared: units of
// the same case, variable and paragraph keep the order they arrive in, which the stable sort
// guarantees. runKeywords relies on the grouping by case and variable to avoid reading a document
// again for every hit.
void SortUnitsNaturally(QList<RetrievedUnit>& units)
{
    std::stable_sort(units.begin(), units.end(), [](const RetrievedUnit& a, const RetrievedUnit& b) {
        if (a.caseNumber != b.caseNumber)
            return a.caseNumber < b.caseNumber;
        if (a.documentVariable != b.documentVariable)
            return a.documentVariable < b.documentVariable;
        return a.paragraph < b.paragraph;
    });
}

// ---- Variable conditions ----

namespace
{

    bool noVariable(const RetrievalCondition& c)
    {
        return c.variable.isEmpty() || c.variable == QLatin1String("<none>");
    }

    // Reads with the C locale, so the decimal sign is a point whatever the user's regional
    // settings are. An empty or blank text is not a number.
    bool isNumber(const QString& text)
    {
        bool ok = false;
        QLocale::c().toDouble(text.trimmed(), &ok);
        return ok && !text.trimmed().isEmpty();
    }

} // namespace

// Tells whether a row of the window can take part in the filter. A shown date is itself the value
// to compare with, and the operators on emptiness need no value; the others need a criterion.
bool ConditionIsComplete(const RetrievalCondition& c)
{
    if (noVariable(c) || c.op.isEmpty())
        return false;
    return c.dateShown || !c.criterion.isEmpty() || c.op.contains(QLatin1String("empty"));
}

// Returns the condition with its leading blanks and, for a later row, its joining word, so that
// the caller can simply append it to the previous row. An empty result means that the row yields
// no condition. The preset period of a first row is passed on as it stands and takes precedence
// over the operator and the date.
QString BuildVariableFilterExpression(const RetrievalCondition& c, bool firstRow, FilterLanguage language)
{
    using namespace FilterOp;
    if (firstRow && c.dateShown && !c.presetPeriod.isEmpty())
        return c.presetPeriod;
    const QString& v = c.variable;
    const bool stata = language == FilterLanguage::Stata;
    QString condition;
    if (c.valueListShown) {
        QStringList parts;
        // Codes that are not numbers are skipped, since they are written into the expression
        // without quotes. If no code is left, the condition stays empty.
        for (const QString& code : c.checkedCodes)
            if (isNumber(code))
                parts << QLatin1Char('(') + v + QStringLiteral(" = ") + code.trimmed() + QLatin1Char(')');
        condition = parts.join(QStringLiteral(" OR "));
        // Several codes need the outer parentheses so that NOT covers them all. Codes 1 and 3 of V
        // give "((V = 1) OR (V = 3))", and with NotEquals "NOT ((V = 1) OR (V = 3))". A single
        // code already has its own pair.
        if (condition.contains(QLatin1String(" OR ")))
            condition = QLatin1Char('(') + condition + QLatin1Char(')');
        if (!condition.isEmpty() && c.op == NotEquals)
            condition = QStringLiteral("NOT ") + condition;
    } else {
        QString r;
        const QString literal = c.dateShown ? DateLiteral(c.date, language) : CriterionLiteral(c.criterion, language);
        // The two "contains" operators quote the criterion as text themselves rather than use the
        // literal. In the Stata form a tab separates the arguments of _POS; the other form asks
        // whether the text occurs in the trimmed variable.
        if (c.op == Contains)
            r = stata ? QStringLiteral("_POS(") + StataTextLiteral(c.criterion) + u'\t' + v + u')'
                      : XbaseTextLiteral(c.criterion) + QStringLiteral(" $ TRIM(") + v + u')';
        else if (c.op == NotContains)
            r = stata ? QStringLiteral("NOT(_POS(") + StataTextLiteral(c.criterion) + u'\t' + v + QStringLiteral("))")
                      : QStringLiteral("Not(") + XbaseTextLiteral(c.criterion) + QStringLiteral(" $ TRIM(") + v
                    + QStringLiteral("))");
        else if (c.op == IsEmpty)
            r = stata ? v + QStringLiteral(" = ''")
                      : QStringLiteral("EMPTY(") + v + QStringLiteral(") OR ISNULL(") + v + u')';
        else if (c.op == IsNotEmpty)
            r = stata ? v + QStringLiteral(" <> ''")
                      : QStringLiteral("NOT (EMPTY(") + v + QStringLiteral(") OR ISNULL(") + v + QStringLiteral("))");
        else if (c.op == Equals)
            r = v + QStringLiteral(" = ") + literal;
        else if (c.op == NotEquals)
            r = v + QStringLiteral(" <> ") + literal;
        else if (c.op == Greater)
            r = v + QStringLiteral(" > ") + literal;
        else if (c.op == Lower)
            r = v + QStringLiteral(" < ") + literal;
        else if (c.op == GreaterOrEqual)
            r = v + QStringLiteral(" >= ") + literal;
        else if (c.op == LowerOrEqual)
            r = v + QStringLiteral(" <= ") + literal;
        else if (c.op == IsTrue)
            r = v;
        else if (c.op == IsFalse)
            r = QStringLiteral("Not ") + v;
        // The parentheses keep a condition whole when rows are joined: the emptiness test contains
        // an OR of its own, and a following AND would otherwise take in just its second half. An
        // operator that matched no branch leaves r empty and so gives no condition.
        if (!r.isEmpty())
            condition = QLatin1Char('(') + r + QLatin1Char(')');
    }
    if (condition.isEmpty())
        return QString();
    return QLatin1Char(' ') + (firstRow ? QString() : c.join) + QLatin1Char(' ') + condition;
}

// Joins the base filter and the rows of conditions. The second row counts only when the first is
// complete, because its text begins with a joining word that needs something before it.
QString CombinedRetrievalFilter(
    const QString& baseFilter, const RetrievalCondition& row1, const RetrievalCondition& row2, FilterLanguage language)
{
    QString conditions;
    if (ConditionIsComplete(row1)) {
        conditions = BuildVariableFilterExpression(row1, true, language);
        if (ConditionIsComplete(row2))
            conditions += BuildVariableFilterExpression(row2, false, language);
    }
    const QString base = baseFilter.trimmed();
    if (conditions.trimmed().isEmpty())
        return base;
    if (base.isEmpty())
        return conditions;
    // Both sides are put in parentheses so that an OR inside either one cannot regroup across the
    // AND. A base of "A = 1 OR A = 2" still restricts the result as a whole.
    return QLatin1Char('(') + base + QStringLiteral(") AND (") + conditions + QLatin1Char(')');
}

// A chart may show a shortened label ending in "...", which would match no value in a filter. Each
// line of chartLabels is the shortened label, a tab and the full one. With the line "Very lo...",
// tab, "Very long name", the filter "V", tab, "Very lo..." becomes "V", tab, "Very long name". The
// first matching line wins; a label without a match leaves the filter unchanged.
QString ExpandChartLabelFilter(const QString& filter, const QStringList& chartLabels)
{
    if (!filter.endsWith(QLatin1String("...")))
        return filter;
    const QString shortened = filter.section(u'\t', 1, 1);
    for (const QString& line : chartLabels)
        if (line.startsWith(shortened + u'\t'))
            return filter.section(u'\t', 0, 0) + u'\t' + line.section(u'\t', 1);
    return filter;
}

// ---- The hit grid ----

void BuildHitColumns(HitTable& t, HitUnit unit, bool keywordMode, const QStringList& extraVariables,
    bool positionNumbers, bool wordCount)
{
    // Starting from a fresh table drops the previous rows and column numbers. Each position below
    // is taken from the number of headers just before its header is added, so the two statements
    // must stay together and in this order. Keyword mode with sentences, two extra variables and
    // the word count gives: Matching 2, Case 3, variables 4 and 5, Variable 6, Paragraph 7,
    // Sentence 8, Word Count 9.
    t = HitTable {};
    t.unit = unit;
    t.keywordMode = keywordMode;
    t.headers << QCoreApplication::translate("KeywordRetrieval", "Case #")
              << QCoreApplication::translate("KeywordRetrieval", "Text");
    if (keywordMode) {
        t.colMatching = 2;
        t.headers << QCoreApplication::translate("KeywordRetrieval", "Matching");
    }
    t.colCase = int(t.headers.size());
    t.headers << QCoreApplication::translate("KeywordRetrieval", "Case");
    t.colFirstVariable = int(t.headers.size());
    t.variableCount = int(extraVariables.size());
    t.headers << extraVariables;
    t.colVariable = int(t.headers.size());
    t.headers << QCoreApplication::translate("KeywordRetrieval", "Variable");
    if (unit != HitUnit::Documents) {
        // Sentence hits keep their paragraph for coding even when the numbers are not shown.
        t.colParagraph = int(t.headers.size());
        t.headers << QCoreApplication::translate("KeywordRetrieval", "Paragraph");
        if (unit == HitUnit::Sentences) {
            t.colSentence = int(t.headers.size());
            t.headers << QCoreApplication::translate("KeywordRetrieval", "Sentence");
        }
        // The number of a paragraph is shown in every paragraph retrieval; for sentences the
        // user's option decides. The columns exist in both cases, so code that fills or sorts rows
        // tests the column number and not this flag.
        t.positionsShown = unit == HitUnit::Paragraphs || positionNumbers;
    } else {
        t.positionsShown = false;
    }
    if (wordCount) {
        t.colWordCount = int(t.headers.size());
        t.headers << QCoreApplication::translate("KeywordRetrieval", "Word Count");
    }
}

// Weighs the number of keywords in the Matching cell by how short the text is. Semicolons and
// blanks are counted and 1 added, so a is the number of keywords and w roughly the number of
// words. Two keywords in 10 words give 2 * 2 / 10 + 2 = 2.4; one keyword standing alone gives 2 +
// 1 = 3 and ranks higher.
double RelevanceKey(const HitTable& t, int row)
{
    const double a = 1 + t.cell(t.colMatching, row).count(u';');
    const double w = 1 + t.cell(t.colText, row).count(u' ');
    return 2 * a / w + a;
}

// Packs the position into one number: case 3, paragraph 12, sentence 4 gives 300012.04. A column
// the table does not have adds nothing.
double NaturalKey(const HitTable& t, int row)
{
    double key = t.cell(0, row).toDouble() * 100000.0;
    // HitCoder puts "***" before the paragraph number of a hit it could not locate. Without
    // removing it the text would not convert, and the row would jump to the start of its case.
    if (t.colParagraph >= 0)
        key += t.cell(t.colParagraph, row).remove(QStringLiteral("***")).toDouble();
    if (t.colSentence >= 0)
        key += t.cell(t.colSentence, row).toDouble() / 100.0;
    return key;
}

// The keys are computed once, before any row moves, and paired with the old row number. The
// highest relevance comes first, but the lowest position; equal keys keep their present order.
void SortHits(HitTable& t, bool byRelevance)
{
    std::vector<std::pair<double, int>> keys;
    for (int r = 0; r < t.rowCount(); ++r)
        keys.push_back({ byRelevance ? RelevanceKey(t, r) : NaturalKey(t, r), r });
    std::stable_sort(keys.begin(), keys.end(),
        [byRelevance](const auto& a, const auto& b) { return byRelevance ? a.first > b.first : a.first < b.first; });
    QList<QStringList> rows;
    rows.reserve(t.rows.size());
    for (const auto& k : keys)
        rows.append(t.rows[k.second]);
    t.rows = rows;
}

// ---- The retrieval ----

namespace
{

    // Gives the text shown for an extra variable: its value label when it has labels, otherwise
    // the stored value. With dateAsNumber, fields of type 9 or 11 give their number with up to 15
    // significant digits and skip the labels. Only the label look-up is guarded here; an error in
    // reading the value itself goes to the caller.
    QString variableText(DataModule& dm, const QString& name, bool dateAsNumber)
    {
        const int type = dm.fields().GetFieldTypeByName(name);
        if (dateAsNumber && (type == 9 || type == 11))
            return QString::number(dm.GetFloatByName(name), 'g', 15);
        const QString value = dm.GetStringByName(name);
        try {
            if (HasValueLabels(dm.variables(), name))
                return GetValueLabel(dm.variables(), value, name, false);
        } catch (const std::exception&) {
            // A variable no longer in the list shows its value as stored.
        }
        return value;
    }

    // The position in the list plus 1 is the paragraph number the engine's hits refer to, so empty
    // lines inside the text must stay. Only the empty piece after a final line end is dropped:
    // "a", line end, "b", line end gives two lines, and an empty text gives none.
    QStringList documentLines(const QString& text)
    {
        QString t = text;
        t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        t.replace(u'\r', u'\n');
        QStringList lines = t.split(u'\n');
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    QStringList documentSentences(const QString& text)
    {
        QString s;
        ContentAnalysis_Sentences(text, 0, 0, s);
        // Splitting an empty string would give one empty sentence instead of none.
        return s.isEmpty() ? QStringList() : s.split(QStringLiteral("\r\n"));
    }

} // namespace

// Sets the retrieval's filter for the life of the object, after noting the project's expression
// and switch and whether the table was filtered. A blank filter turns filtering off, so that all
// cases are seen. The constructor lets no exception out: callers must ask ok() before they walk
// the cases.
ScopedRetrievalFilter::ScopedRetrievalFilter(
    DataModule& dm, ProjectState& project, WorkReporter& reporter, const QString& filter)
    : dm_(dm)
    , project_(project)
    , reporter_(reporter)
    , expression_(project.FilterExpression)
    , on_(project.FilterOn)
{
    tableOn_ = dm.filter().IsFiltered();
    try {
        if (!filter.trimmed().isEmpty()) {
            // A condition the project cannot use raises here: setting it with SetFilterText would only
            // show it and leave the filter as it was, and the search or the coding would then run on
            // every case.
            dm.filter().ApplyFilterText(filter);
            bool on = true;
            dm.filter().SetFiltered(on);
            // Takes the value the variable has after the call, not the one it was given.
            ok_ = on;
        } else {
            bool off = false;
            dm.filter().SetFiltered(off);
        }
    } catch (...) {
        // The caller asks ok() and says that the filter could not be set.
        ok_ = false;
    }
}

ScopedRetrievalFilter::~ScopedRetrievalFilter()
{
    try {
        dm_.filter().SetFilterText(expression_);
        // The expression goes back before the switch, and the switch is the table's own state at
        // the start, which is kept apart from the project's FilterOn.
        bool on = tableOn_;
        dm_.filter().SetFiltered(on);
    } catch (const std::exception& e) {
        // A destructor must not throw: the user is told which filter is not back.
        reporter_.error(QCoreApplication::translate("ScopedRetrievalFilter", "The filter %1 could not be set again: %2")
                            .arg(expression_, QString::fromUtf8(e.what())));
    }
    // Written outside the try block, so the project gets its own expression and switch back even
    // when the table could not be set.
    project_.FilterExpression = expression_;
    project_.FilterOn = on_;
}

// Asks the engine for the expressions behind each keyword, so that the words really present in the
// text can be marked and not the category's name. A keyword for which the engine lists nothing is
// taken as an expression itself. The second list counts only when the request uses it.
QStringList KeywordRetriever::highlightExpressions(const RetrievalRequest& request)
{
    QStringList out;
    auto add = [&out](const QString& item, bool blanks) {
        QString lines;
        ContentAnalysis_CategoryListOfExpressions(item, 0, lines);
        for (QString e : lines.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            if (blanks)
                e.replace(u'_', u' ');
            if (!e.trimmed().isEmpty())
                out << e;
        }
        if (lines.trimmed().isEmpty())
            out << item;
    };
    for (const QString& k : request.keywords)
        add(k, false);
    if (request.second)
        for (const QString& k : request.keywords2)
            add(k, true);
    return out;
}

// Walks the words once and, at each one, takes the longest expression that fits from there. With
// "data" and "data mining", the text "data mining tools" gives one span, start 0 and length 11. A
// span runs from the start of its first word to the end of its last, with whatever stands between
// them. The walk ends once limit spans are found.
QList<KeywordRetriever::Span> KeywordRetriever::highlightSpans(
    const QString& text, const QStringList& expressions, const QString& extraWordChars, int limit)
{
    // The text's words, folded, with where they are.
    const QList<HighlightWord> words = highlightWords(text, extraWordChars);
    // Each expression as its folded words; the wildcards stay (they fold to themselves).
    QList<QStringList> patterns;
    for (QString e : expressions) {
        e = e.trimmed();
        // Entries that begin with "~" or "@" are not matched as words.
        if (e.isEmpty() || e.startsWith(u'~') || e.startsWith(u'@'))
            continue;
        e.replace(u'_', u' ');
        QStringList parts;
        for (const QString& p : e.split(u' ', Qt::SkipEmptyParts))
            parts << p.toCaseFolded();
        if (!parts.isEmpty())
            patterns << parts;
    }
    QList<Span> out;
    for (qsizetype w = 0; w < words.size() && out.size() < limit; ++w) {
        // The longest expression that starts at this word.
        qsizetype longest = 0;
        for (const QStringList& p : patterns) {
            // Skips a pattern that cannot beat the one already found, or that would run past the
            // last word; the second test keeps words[w + k] within the list.
            if (p.size() <= longest || w + p.size() > words.size())
                continue;
            bool all = true;
            for (qsizetype k = 0; k < p.size() && all; ++k)
                all = WildcardMatch(p[k], words[w + k].folded);
            if (all)
                longest = p.size();
        }
        if (longest > 0) {
            const HighlightWord& last = words[w + longest - 1];
            out.append({ words[w].start, last.start + last.length - words[w].start });
            // The loop adds the last step itself. Jumping over the matched words keeps the spans
            // from overlapping.
            w += longest - 1;
        }
    }
    return out;
}

// Prepares the columns, then hands over to one of the two walks, which fill the same table. A
// filter that cannot be set is no exception: it comes back as badFilter with an empty table.
RetrievalOutcome KeywordRetriever::run(const RetrievalRequest& request, HitTable& table)
{
    QElapsedTimer clock;
    clock.start();
    RetrievalOutcome out;
    BuildHitColumns(
        table, request.unit, !request.noKeyword, request.extraVariables, request.positionNumbers, request.wordCount);
    DataModule& dm = dm_;
    // The walks move the table's current record, so the controls bound to it are detached
    // meanwhile. They must be enabled again on both ways out, which is why the catch block does it
    // before passing the exception on.
    dm.controls().DisableDataControls();
    try {
        if (request.noKeyword)
            runNoKeyword(request, table, out);
        else
            runKeywords(request, table, out);
    } catch (...) {
        dm.controls().EnableDataControls();
        throw;
    }
    dm.controls().EnableDataControls();
    out.rows = table.rowCount();
    out.seconds = clock.elapsed() / 1000.0;
    return out;
}

// Lists the units in which the engine locates nothing. For each case that passes the filter and
// each text variable, the text is split into units, the ones with hits are emptied and the
// remaining ones become rows. The filter object lives to the end of the method because the walk
// itself depends on it.
void KeywordRetriever::runNoKeyword(const RetrievalRequest& request, HitTable& t, RetrievalOutcome& out)
{
    DataModule& dm = dm_;
    const QStringList textVariables = project_.TextVariables;
    ScopedRetrievalFilter filter(dm_, project_, reporter_, request.filter);
    if (!filter.ok()) {
        out.badFilter = true;
        return;
    }
    // At least 1, since the progress percentage divides by it.
    const qint64 total = qMax<qint64>(1, dm.filter().FilteredRecordCount());
    qint64 walked = 0;
    QElapsedTimer shown;
    shown.start();
    const QString unitCode = RetrievalUnitCode(request.unit);
    dm.DataFirst();
    while (!dm.DataEof()) {
        const int caseNumber = int(dm.DataRecNo());
        QString description;
        bool described = false;
        for (int v = 1; v <= textVariables.size(); ++v) {
            const QString& name = textVariables[v - 1];
            EngineExpressionLocations hits;
            // For whole documents the hits are asked for by paragraph, as it matters only whether
            // there are any. Variables are numbered from 1, in the order of the project's list.
            ContentAnalysis_LocationOfCategories(
                unitCode == QLatin1String("D") ? QStringLiteral("P") : unitCode, caseNumber, quint8(v), 0, 0, 0, hits);
            auto row = [&](const QString& text, int position, int words) {
                // The description is fetched for the first row of a case and shared by its other
                // rows, so a case without rows costs no look-up.
                if (!described) {
                    description = GetDesc(dm_, project_, caseNumber, false);
                    described = true;
                }
                QStringList r;
                for (int c = 0; c < t.headers.size(); ++c)
                    r << QString();
                r[0] = QString::number(caseNumber);
                r[t.colText] = text;
                r[t.colCase] = description;
                r[t.colVariable] = name;
                if (t.colParagraph >= 0)
                    r[t.colParagraph] = QString::number(position);
                if (t.colSentence >= 0)
                    r[t.colSentence] = QString::number(position);
                if (t.colWordCount >= 0)
                    r[t.colWordCount] = QString::number(words);
                t.rows.append(r);
            };
            if (request.unit == HitUnit::Documents) {
                if (hits.isEmpty()) {
                    const QString plain = GetFieldPlainText(dm_, name, request.reading);
                    row(QCoreApplication::translate("KeywordRetrieval", "Click to see the case"), 0, CountWords(plain));
                }
                continue;
            }
            const QString plain = GetFieldPlainText(dm_, name, request.reading);
            QStringList units = request.unit == HitUnit::Paragraphs ? documentLines(plain) : documentSentences(plain);
            for (const EngineExpressionLocation& l : hits) {
                const int n = int(request.unit == HitUnit::Paragraphs ? l.ParagraphNumber : l.SentenceNumber);
                // Paragraph and sentence numbers count from 1.
                const int index = n - 1;
                if (index >= 0 && index < units.size())
                    units[index].clear();
            }
            for (int i = 0; i < units.size(); ++i) {
                const QString unitText = units[i].trimmed();
                const int words = CountWords(unitText);
                if (words > 0)
                    row(unitText, i + 1, words);
            }
        }
        ++walked;
        // Tested between cases, so the last case keeps all its rows and the table may end somewhat
        // above the limit.
        if (t.rowCount() >= maxHits - 1) {
            out.limited = true;
            break;
        }
        if (progress && shown.elapsed() > 250) {
            shown.start();
            if (progress(int(walked * 100 / total), t.rowCount())) {
                out.stopped = true;
                break;
            }
        }
        dm.DataNext();
    }
}

// Works from the engine's locations to the cases: collects the units of the first list, combines
// them with the second, drops cases outside the filter, sorts, cuts at maxHits and only then reads
// the texts. No text is read for a unit that will not be shown.
void KeywordRetriever::runKeywords(const RetrievalRequest& request, HitTable& t, RetrievalOutcome& out)
{
    const QString unitCode = RetrievalUnitCode(request.unit);
    auto collect = [&](const QStringList& keywords, int n) {
        QList<EngineExpressionLocations> locations;
        for (const QString& k : keywords) {
            EngineExpressionLocations l;
            ContentAnalysis_CategoryLocationDefault(k, unitCode, 0, l);
            // A keyword not found as a category is looked up among the leftover words. The result
            // is appended even when empty, since CollectKeywordUnits pairs locations and keywords
            // by position.
            if (l.isEmpty())
                ContentAnalysis_LeftoverLocationDefault(k, unitCode, 0, l);
            locations.append(l);
        }
        return CollectKeywordUnits(keywords, locations, request.unit, n);
    };
    QList<RetrievedUnit> units = collect(request.keywords, request.n);
    if (request.second)
        CombineUnits(units, collect(request.keywords2, request.n2), request.boolean);

    DataModule& dm = dm_;
    {
        // The filter is needed just to learn which record numbers pass. The block ends its life
        // early, so the earlier filter is back before the cases are visited below.
        ScopedRetrievalFilter filter(dm_, project_, reporter_, request.filter);
        if (!filter.ok()) {
            out.badFilter = true;
            return;
        }
        if (!request.filter.trimmed().isEmpty()) {
            QSet<int> passing;
            for (dm.DataFirst(); !dm.DataEof(); dm.DataNext())
                passing.insert(int(dm.DataRecNo()));
            units.removeIf([&](const RetrievedUnit& u) { return !passing.contains(u.caseNumber); });
        }
    }
    // Sorting comes before the cut so that the limit keeps the first cases in natural order; in
    // key order, case 10 would be kept ahead of case 2.
    SortUnitsNaturally(units);
    if (units.size() > maxHits) {
        out.limited = true;
        units.resize(maxHits);
    }

    const QStringList textVariables = project_.TextVariables;
    int lastCase = -1, lastVariable = -1;
    QString description;
    QStringList values;
    QStringList pieces;
    QString plain;
    QElapsedTimer shown;
    shown.start();
    t.rows.reserve(units.size());
    for (int i = 0; i < units.size(); ++i) {
        const RetrievedUnit& u = units[i];
        // The units are grouped by case and variable, so the description, the extra values and the
        // split text are kept from one unit to the next and renewed only on a change.
        if (u.caseNumber != lastCase) {
            dm.DataGoTo(u.caseNumber);
            description = GetDesc(dm_, project_, u.caseNumber, false);
            values.clear();
            for (const QString& v : request.extraVariables) {
                QString text;
                try {
                    text = variableText(dm, v, request.datesAsNumbers);
                } catch (const std::exception&) {
                    // A value that cannot be read shows empty for this case (not the previous case's).
                }
                values << text;
            }
            lastVariable = -1;
        }
        // A variable number outside the project's list gives an empty name, and with it an empty
        // text, instead of an access beyond the list.
        const QString variable = textVariables.value(u.documentVariable - 1);
        if (u.caseNumber != lastCase || u.documentVariable != lastVariable) {
            plain = variable.isEmpty() ? QString() : GetFieldPlainText(dm_, variable, request.reading);
            pieces = request.unit == HitUnit::Sentences ? documentSentences(plain)
                : request.unit == HitUnit::Paragraphs   ? documentLines(plain)
                                                        : QStringList();
        }
        // Must follow both comparisons above, which look at the previous unit.
        lastCase = u.caseNumber;
        lastVariable = u.documentVariable;

        QStringList r;
        for (int c = 0; c < t.headers.size(); ++c)
            r << QString();
        r[0] = QString::number(u.caseNumber);
        QString text;
        if (request.unit == HitUnit::Documents) {
            text = QCoreApplication::translate("KeywordRetrieval", "Click to see the case");
        } else if (request.unit == HitUnit::Paragraphs) {
            // The text may no longer split as it did when the engine counted, so the number is
            // checked. Paragraph 9 of a text with 7 shows "**** NOT FOUND **** 7 9" and then the
            // whole text, which keeps the hit visible rather than losing the row.
            if (u.paragraph >= 1 && u.paragraph <= pieces.size())
                text = pieces[u.paragraph - 1];
            else
                text = QStringLiteral("**** NOT FOUND **** ") + QString::number(pieces.size()) + u' '
                    + QString::number(u.paragraph) + u'\n' + plain;
        } else {
            if (u.sentence >= 1 && u.sentence <= pieces.size())
                text = pieces[u.sentence - 1].trimmed();
            else
                text = QStringLiteral("**** NOT FOUND **** ") + QString::number(pieces.size()) + u' '
                    + QString::number(u.sentence);
        }
        r[t.colText] = text;
        r[t.colMatching] = u.keywords.join(QStringLiteral("; "));
        r[t.colCase] = description;
        for (int v = 0; v < t.variableCount; ++v)
            r[t.colFirstVariable + v] = values.value(v);
        r[t.colVariable] = variable;
        if (t.colParagraph >= 0)
            r[t.colParagraph] = QString::number(u.paragraph);
        if (t.colSentence >= 0)
            r[t.colSentence] = QString::number(u.sentence);
        // The text cell of a document row holds just the prompt to click, so its words are counted
        // in the document itself.
        if (t.colWordCount >= 0)
            r[t.colWordCount] = QString::number(CountWords(request.unit == HitUnit::Documents ? plain : text));
        t.rows.append(r);
        if (progress && shown.elapsed() > 250) {
            shown.start();
            progress(int(qint64(i) * 100 / qMax(1, int(units.size()))), t.rowCount());
        }
    }
}

} // namespace vx
