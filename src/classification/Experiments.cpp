// Experiment rows, feature-count lists, option permutation and the table file (see Experiments.h).
#include "classification/Experiments.h"

#include "common/files/AtomicFile.h"
#include "common/files/BoundedTextFile.h"
#include "common/files/ReadLimits.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringTokenizer>

#include <algorithm>

namespace vx
{

namespace
{

    // Turns experiment settings into the texts of a table row and back, expands ticked options
    // into combinations, and stores a table as lines of text. The row texts are themselves the
    // stored data: ParseExperimentRow recognizes settings by letters and fragments of the names
    // that ExperimentRowTexts writes, so the name lists and the parser have to change together.
    // For files, GridTextForm and ParseGridTextForm are a pair, with the two file functions only
    // adding the reading and writing. Numbers in counts, sizes and positions all go through
    // smallNumber, which refuses signs and inner blanks.
    constexpr int kMaxGridColumns = 1024;
    constexpr int kMaxGridRows = 1000000;

    // Indexed by int(statistic). The first letters C, M and B must stay distinct, since
    // ParseExperimentRow tells the statistics apart by them.
    const QStringList& statisticNames()
    {
        static const QStringList names { QStringLiteral("Chi²"), QStringLiteral("Max Chi²"),
            QStringLiteral("Biserial") };
        return names;
    }

    // A whole non-negative decimal number of at most 9 digits, or -1.
    int smallNumber(QStringView text)
    {
        // Nine digits keep the sum within a 32-bit int: 999999999 fits, while ten digits may not.
        // Leading zeros count towards the length.
        if (text.isEmpty() || text.size() > 9)
            return -1;
        int v = 0;
        for (QChar c : text) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return -1;
            v = v * 10 + (c.unicode() - '0');
        }
        return v;
    }

    // A cell has to stay on one line of the file, so its line breaks are escaped. Backslashes are
    // doubled so that a typed backslash followed by n is not read back as a break. CR LF, CR and
    // LF are all written alike and come back as a single LF.
    QString encodeCell(const QString& text)
    {
        QString out;
        out.reserve(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c == QLatin1Char('\\'))
                out += QLatin1String("\\\\");
            else if (c == QLatin1Char('\r')) {
                out += QLatin1String("\\n");
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                    ++i;
            } else if (c == QLatin1Char('\n'))
                out += QLatin1String("\\n");
            else
                out += c;
        }
        return out;
    }

    // Works from left to right and takes each escape whole: two backslashes and an n give one
    // backslash and the letter n, not a line break. A backslash before another character, or at
    // the end, stays as it is.
    QString decodeCell(QStringView text)
    {
        QString out;
        out.reserve(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == QLatin1Char('\\') && i + 1 < text.size()) {
                if (text[i + 1] == QLatin1Char('n')) {
                    out += QLatin1Char('\n');
                    ++i;
                    continue;
                }
                if (text[i + 1] == QLatin1Char('\\')) {
                    out += QLatin1Char('\\');
                    ++i;
                    continue;
                }
            }
            out += text[i];
        }
        return out;
    }

} // namespace

// Indexed by the enum's number. ParseExperimentRow knows the methods by the capitals N and K at
// the start.
const QStringList& ClassifierMethodNames()
{
    static const QStringList names { QStringLiteral("Naive Bayes"), QStringLiteral("K-Nearest Neighbour") };
    return names;
}

// ParseExperimentRow looks for "Case", "frequency" and "of words" in these names. The last name
// contains none of them and is recognized by that, through the initial value of learnUsing.
const QStringList& LearnUsingNames()
{
    static const QStringList names { QStringLiteral("Case occurrence"), QStringLiteral("Keyword frequency"),
        QStringLiteral("Percentage of words"), QStringLiteral("Percentage of keywords") };
    return names;
}

const QStringList& ValidationMethodNames()
{
    static const QStringList names { QStringLiteral("Leave one out"), QStringLiteral("20 folds crossvalidation"),
        QStringLiteral("10 folds crossvalidation"), QStringLiteral("5 folds crossvalidation"),
        QStringLiteral("External data") };
    return names;
}

QStringList ExperimentRowTexts(const ExperimentSettings& s)
{
    // value() gives an empty text for a number outside the list, where operator[] would not allow
    // it.
    QString method = ClassifierMethodNames().value(int(s.method));
    if (s.method == ClassifierMethod::NearestNeighbours)
        method += QStringLiteral(" (") + QString::number(s.k) + QLatin1Char(')');
    // The empty first entry leaves an unweighted row with the bare name. The fragments "x IDF", "x
    // CHI" and "x MAX" are what the parser searches for.
    static const QStringList weightings { QString(), QStringLiteral(" x IDF"), QStringLiteral(" x CHI"),
        QStringLiteral(" x MAX") };
    const QString parameters = LearnUsingNames().value(int(s.learnUsing)) + weightings.value(int(s.weighting));
    static const QStringList bases { QStringLiteral("-O"), QStringLiteral("-F"), QStringLiteral("-W") };
    QString selection = statisticNames().value(int(s.statistic)) + bases.value(int(s.base));
    if (s.optimization)
        selection += QStringLiteral(" (opt)");
    // The order follows ExperimentColumn from ExpMethod to ExpValidation. simplified() turns line
    // breaks in the counts into single blanks, so the list fits one row.
    return { method, parameters, s.featureCounts.simplified(), selection, s.validation };
}

// Columns are fetched with value(), so a list with too few of them is read as if the rest were
// empty.
ParsedExperimentRow ParseExperimentRow(const QStringList& columns)
{
    ParsedExperimentRow p;
    const QString method = columns.value(ExpMethod).trimmed();
    if (!method.isEmpty()) {
        // The search is case-sensitive. L and D are found but set no method, so such rows end like
        // those with an unknown letter.
        const qsizetype at = QStringLiteral("NKLD").indexOf(method[0]);
        if (at == 0)
            p.method = ClassifierMethod::NaiveBayes;
        else if (at == 1)
            p.method = ClassifierMethod::NearestNeighbours;
    }
    const qsizetype open = method.indexOf(QLatin1Char('('));
    if (open >= 0) {
        // In "K-Nearest Neighbour (15)" the brackets are at 20 and 23, so two characters are
        // taken. Without a closing bracket the rest of the text is tried.
        const qsizetype close = method.indexOf(QLatin1Char(')'), open);
        const QString inside = method.mid(open + 1, close < 0 ? -1 : close - open - 1).trimmed();
        const int k = smallNumber(inside);
        // "(0)" or a text that is no number leaves k unset, and "(250)" is cut to 100.
        if (k >= 1)
            p.k = std::min(k, 100);
    }
    const QString parameters = columns.value(ExpParameters);
    if (parameters.contains(QLatin1String("x IDF")))
        p.weighting = FeatureWeighting::Idf;
    else if (parameters.contains(QLatin1String("x CHI")))
        p.weighting = FeatureWeighting::ChiSquare;
    else if (parameters.contains(QLatin1String("x MAX")))
        p.weighting = FeatureWeighting::MaxChi2;
    if (parameters.contains(QLatin1String("Case")))
        p.learnUsing = LearnUsing::CaseOccurrence;
    else if (parameters.contains(QLatin1String("frequency"), Qt::CaseInsensitive))
        p.learnUsing = LearnUsing::KeywordFrequency;
    else if (parameters.contains(QLatin1String("of words"), Qt::CaseInsensitive))
        p.learnUsing = LearnUsing::PctOfWords;
    const QString selection = columns.value(ExpSelection);
    if (!selection.isEmpty()) {
        // This column is not trimmed, unlike the method, so a leading blank leaves the statistic
        // unset.
        switch (selection[0].unicode()) {
        case 'B':
            p.statistic = SelectionStatistic::Biserial;
            break;
        case 'C':
            p.statistic = SelectionStatistic::GlobalChi2;
            break;
        case 'M':
            p.statistic = SelectionStatistic::MaxChi2;
            break;
        default:
            break;
        }
        // The base is looked for after the statistic's letter: "Max Chi²-F (opt)" gives MaxChi2
        // and Frequency.
        const QStringView rest = QStringView(selection).mid(1);
        if (rest.contains(QLatin1String("-O")))
            p.base = StatBase::Occurrence;
        else if (rest.contains(QLatin1String("-F")))
            p.base = StatBase::Frequency;
        else if (rest.contains(QLatin1String("-W")))
            p.base = StatBase::PctOfWords;
    }
    // The three flags are independent of each other and of the statistic. "cycle" and " /O" are
    // read here although ExperimentRowTexts writes neither.
    p.cycle = selection.contains(QLatin1String("cycle"));
    p.optimization = selection.contains(QLatin1String("(opt"));
    p.hiddenOptimization = selection.contains(QLatin1String(" /O"));
    p.validation = columns.value(ExpValidation);
    return p;
}

std::vector<int> FeatureCountList(const QString& text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList fields = text.trimmed().split(blanks, Qt::SkipEmptyParts);
    std::vector<int> counts;
    // The limit is on the fields looked at, so repeats and unreadable fields use it up too.
    for (qsizetype i = 0; i < fields.size() && i < 100; ++i) {
        const int n = smallNumber(fields[i]);
        // "50 100 x 50 0 200" gives 50, 100, 200: the x reads as -1, the zero is not positive and
        // the second 50 is already there.
        if (n > 0 && std::find(counts.begin(), counts.end(), n) == counts.end())
            counts.push_back(n);
    }
    return counts;
}

std::vector<PermutedOptions> PermuteOptions(const PermutationChoice& c)
{
    // Filtering before the casts below keeps the numbers within the positions each group offers.
    // An item given twice stays twice and repeats its combinations.
    const auto within = [](const std::vector<int>& items, int size) {
        std::vector<int> out;
        for (int i : items)
            if (i >= 0 && i < size)
                out.push_back(i);
        return out;
    };
    std::vector<PermutedOptions> out;
    for (int base : within(c.base, 3))
        for (int statistic : within(c.statistics, 2))
            for (int optimization : within(c.optimization, 2))
                for (int learnUsing : within(c.learnUsing, 3))
                    for (int weighting : within(c.weighting, 4)) {
                        PermutedOptions o;
                        o.base = StatBase(base);
                        o.statistic = SelectionStatistic(statistic);
                        // Position 0 of this group is "Yes", hence the comparison with 0 instead
                        // of a plain conversion.
                        o.optimization = optimization == 0;
                        o.learnUsing = LearnUsing(learnUsing);
                        o.weighting = FeatureWeighting(weighting);
                        out.push_back(o);
                    }
    return out;
}

QString PermutationCaption(const PermutationChoice& c)
{
    // Counts the ticks as given, so it equals the number of combinations as long as all items are
    // in range. All items ticked give 2 x 3 x 2 x 3 x 4 = 144; a group with no tick gives 0, and
    // PermuteOptions then returns nothing.
    const size_t product
        = c.statistics.size() * c.base.size() * c.optimization.size() * c.learnUsing.size() * c.weighting.size();
    return QCoreApplication::translate("PermuteDialog", "Option permutation (%1 settings)").arg(product);
}

QString GridTextForm(const GridText& g)
{
    QString out;
    out += QString::number(g.colCount) + QLatin1Char(',') + QString::number(g.rowCount) + QLatin1String("\r\n");
    for (int c = 0; c < g.colCount; ++c) {
        // A column beyond the end of widths is treated like one with -1: no line is written, and
        // the reader leaves it at -1.
        const int w = c < int(g.widths.size()) ? g.widths[size_t(c)] : -1;
        if (w >= 0)
            out += QStringLiteral("cw %1,%2\r\n").arg(c).arg(w);
    }
    // Sorted in a copy, since the grid is const. The stable sort keeps cells of the same position
    // in their given order.
    std::vector<GridText::Cell> cells = g.cells;
    std::stable_sort(cells.begin(), cells.end(), [](const GridText::Cell& a, const GridText::Cell& b) {
        return a.row != b.row ? a.row < b.row : a.col < b.col;
    });
    // The cell's text is appended after the arg() calls, so a "%1" within it is not taken for a
    // place to fill.
    for (const GridText::Cell& cell : cells)
        if (!cell.text.isEmpty())
            out += QStringLiteral("%1,%2,").arg(cell.col).arg(cell.row) + encodeCell(cell.text) + QLatin1String("\r\n");
    return out;
}

bool ParseGridTextForm(const QString& text, GridText& grid, QString* error)
{
    grid = GridText {};
    // The lines are looked at where they lie in the text, not copied out of it.
    QList<QStringView> lines;
    for (QStringView line : qTokenize(text, QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        lines.append(line);
    }
    // Clears the grid again, so a caller never sees a partly filled one after a failure.
    const auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        grid = GridText {};
        return false;
    };
    if (lines.isEmpty())
        return fail(QCoreApplication::translate("ExperimentTable", "The file is empty"));
    QStringView first = lines[0];
    // A byte order mark would make the column count unreadable, so it is removed before the split.
    if (first.startsWith(QChar(0xFEFF)))
        first = first.mid(1);
    const QList<QStringView> size = first.split(QLatin1Char(','));
    const int cols = size.size() == 2 ? smallNumber(size[0].trimmed()) : -1;
    const int rows = size.size() == 2 ? smallNumber(size[1].trimmed()) : -1;
    if (cols < 1 || rows < 1 || cols > kMaxGridColumns || rows > kMaxGridRows)
        return fail(
            QCoreApplication::translate("ExperimentTable", "The file is not a table: its first line gives no size"));
    grid.colCount = cols;
    grid.rowCount = rows;
    grid.widths.assign(size_t(cols), -1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringView line = lines[i];
        // Tested before the cell form. The two cannot be confused, because a cell line has to
        // begin with a column number.
        if (line.startsWith(QLatin1String("cw "))) {
            const qsizetype comma = line.indexOf(QLatin1Char(','));
            if (comma < 0)
                continue;
            // In "cw 2,120" the comma is at 4, so one character from position 3 gives column 2,
            // and the rest gives width 120.
            const int c = smallNumber(line.mid(3, comma - 3).trimmed());
            const int w = smallNumber(line.mid(comma + 1).trimmed());
            if (c >= 0 && c < cols && w >= 0 && w <= 100000)
                grid.widths[size_t(c)] = w;
            continue;
        }
        const qsizetype a = line.indexOf(QLatin1Char(','));
        // Only the first two commas separate fields; the text may hold more. "1,0,a, b" is column
        // 1, row 0 and the text "a, b".
        const qsizetype b = a < 0 ? -1 : line.indexOf(QLatin1Char(','), a + 1);
        if (b < 0)
            continue;
        const int c = smallNumber(line.left(a));
        const int r = smallNumber(line.mid(a + 1, b - a - 1));
        if (c < 0 || r < 0 || c >= cols || r >= rows)
            continue;
        // Decoding waits until the lines are split, so a line break within a cell cannot be
        // mistaken for the end of its line.
        grid.cells.push_back({ c, r, decodeCell(line.mid(b + 1)) });
    }
    return true;
}

bool SaveGridTextFile(const QString& file, const GridText& grid, QString* error)
{
    return WriteFileAtomically(file, GridTextForm(grid).toUtf8(), error);
}

bool LoadGridTextFile(const QString& file, GridText& grid, QString* error, qint64 largestFile)
{
    // Whole or not at all: a table cut at some size would open as if it were all. Read and decoded by the
    // one bounded reader of text files, as the importers read theirs.
    QString text;
    // A failed read returns before the grid is touched, whereas a failed parse leaves it empty.
    if (!ReadBoundedText(file, BoundWithin(kGridFileBound, largestFile, kLargestFileSetting), text, error))
        return false;
    return ParseGridTextForm(text, grid, error);
}

} // namespace vx
