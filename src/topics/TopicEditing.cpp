// Editing topics and turning them into dictionary material (see TopicEditing.h).
#include "topics/TopicEditing.h"

#include "common/files/AtomicFile.h"
#include "engine/dictionary/CategoryTree.h"
#include "engine/model/CategorizationModel.h"
#include "engine/model/ListEditing.h"
#include "engine/model/ModelFile.h"
#include "topics/TopicComputation.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>

namespace vx
{

// Edits the text cells of topics and carries their content into dictionary lines, a saved model
// and batch statistics. No state is shared; what ties the functions together are text conventions:
// "; " between items, an empty line before phrases, a leading TAB on item lines and " (" before a
// weight. A change to one of these in a function that writes it has to be matched in those that
// read it. For the batch part, the counts to visit come first, then a header and lines with
// matching columns, written as one file.
QString MergedKeywordText(const QString& target, const QString& source)
{
    const QString own = target.trimmed();
    return own + (own.endsWith(QLatin1Char(';')) ? QStringLiteral(" ") : QStringLiteral("; ")) + source;
}

// The joined numbers, such as "3 5", are the form in which GetTopicWordLoading looks for the
// largest loading among several topics.
QString MergedTopicNumber(const QString& target, const QString& source)
{
    return target.trimmed() + QLatin1Char(' ') + source;
}

bool RemoveTopicItem(QString& cell, const QString& item)
{
    // A text whose last item has no closing ";" gets one for the search, taken off again afterwards.
    const bool closed = cell.trimmed().isEmpty() || cell.trimmed().endsWith(QLatin1Char(';'));
    // The two line feeds put in front let the first item match the same pattern as the first
    // phrase after an empty line.
    QString t = QStringLiteral("\n\n") + cell + (closed ? QString() : QStringLiteral(";"));
    qsizetype p = t.indexOf(QStringLiteral("\n\n") + item + QLatin1Char(';'));
    if (p < 0)
        p = t.indexOf(QStringLiteral("; ") + item + QLatin1Char(';'));
    if (p < 0)
        return false;
    // Both patterns open with two characters, which stay; the item and its ";" go. Removing "b"
    // from "a; b" searches "\n\na; b;", finds "; b;" at 3, cuts two characters at 5 and ends as
    // "a".
    t.remove(p + 2, item.size() + 1);
    // An item cut from the middle leaves the blanks of both neighbours side by side; one cut from
    // the front leaves a blank after the line feed, which the replacement below removes.
    while (t.contains(QStringLiteral("  ")))
        t.replace(QStringLiteral("  "), QStringLiteral(" "));
    t.replace(QStringLiteral("\n "), QStringLiteral("\n"));
    t = t.mid(2).trimmed();
    if (!closed && t.endsWith(QLatin1Char(';')))
        t.chop(1);
    cell = t;
    return true;
}

std::vector<TopicItemGroup> TopicItemGroups(const QString& keywords, const QString& exceptions, const QString& corrections)
{
    const auto items = [](QString text) {
        // Line breaks are deleted rather than treated as separators; only "; " divides items, and
        // the pattern below takes the ";" off a closing item.
        text.remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
        QStringList out;
        for (const QString& part : text.split(QStringLiteral("; ")))
            if (!part.trimmed().isEmpty())
                out << part.trimmed().remove(QRegularExpression(QStringLiteral(";$")));
        out.sort();
        return out;
    };
    // The first empty line divides words from phrases; without one the whole text counts as words.
    const qsizetype gap = keywords.indexOf(QStringLiteral("\n\n"));
    const QString words = gap < 0 ? keywords : keywords.left(gap);
    const QString phrases = gap < 0 ? QString() : keywords.mid(gap + 2);
    std::vector<TopicItemGroup> groups;
    for (const auto& [caption, text] : { std::pair { QStringLiteral("WORDS"), words }, std::pair { QStringLiteral("PHRASES"), phrases },
             std::pair { QStringLiteral("EXCEPTIONS"), exceptions },
             std::pair { QStringLiteral("SPELLING CORRECTIONS"), corrections } }) {
        const QStringList list = items(text);
        if (!list.isEmpty())
            groups.push_back({ caption, list });
    }
    return groups;
}

QString MergeListEntry(const QString& topic)
{
    QString t = topic;
    while (!t.isEmpty() && (t.endsWith(QLatin1Char('\r')) || t.endsWith(QLatin1Char('\n')) || t.endsWith(QLatin1Char(' '))))
        t.chop(1);
    // CR LF is replaced first, otherwise the CR would stay behind in front of " & ".
    // "Health\r\nCare\r\n" becomes "Health & Care", its ending having been cut above.
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" & ")).replace(QLatin1Char('\n'), QStringLiteral(" & "));
    return t;
}

std::vector<QString> SplitKeywordTexts(const FactorTable& table, double minWeight)
{
    std::vector<QString> out;
    for (std::size_t f = 0; f < 2 && f < table.rows.size(); ++f) {
        std::vector<std::pair<double, QString>> kept;
        const std::vector<QString>& row = table.rows[f];
        // Stops at the shorter of row and name list, so fields beyond the names are ignored.
        for (std::size_t j = 0; j < row.size() && j < std::size_t(table.names.size()); ++j) {
            bool ok = false;
            const double v = QString(row[j]).trimmed().toDouble(&ok);
            // A cell that is no number is skipped, where ExtractTopics would fail, and a value
            // equal to the minimum is left out, where ExtractTopics keeps it.
            if (ok && v > minWeight)
                kept.emplace_back(v, table.names[qsizetype(j)]);
        }
        std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        QString text;
        for (const auto& [value, name] : kept)
            text += name + QStringLiteral("; ");
        out.push_back(text);
    }
    return out;
}

QString ShortestNumber(double value)
{
    // Twelve significant digits hide the binary remainder of products such as 4321 * 0.0001.
    return QString::number(value, 'g', 12);
}

QStringList TopicsToDictionaryText(const std::vector<TopicCells>& topics, bool weights,
    const std::map<QString, int>& table, QStringList* substitutions)
{
    QStringList out;
    const auto underscored = [](QString s) { return s.replace(QLatin1Char(' '), QLatin1Char('_')); };
    for (const TopicCells& t : topics) {
        QString category = t.topic;
        category.replace(QStringLiteral("\r\n"), QStringLiteral(";"));
        while (!category.isEmpty() && (category.endsWith(QLatin1Char(' ')) || category.endsWith(QLatin1Char(';'))))
            category.chop(1);
        category.replace(QLatin1Char('('), QLatin1Char(' ')).replace(QLatin1Char(')'), QLatin1Char(' '));
        category.replace(QStringLiteral("  "), QStringLiteral(" "));
        out << category;
        const QString key = QLatin1Char(' ') + t.number.trimmed() + QLatin1Char(' ');
        // The loading is looked up with the item's blanks still in place, because a blank is what
        // marks a phrase and gives it weight 1; the underscored form would miss that rule.
        for (const QString& item : SplitKeywords(t.keywords))
            out << QLatin1Char('\t') + underscored(item) + QStringLiteral(" (")
                    + (weights ? ShortestNumber(GetTopicWordLoading(table, item, key)) : QStringLiteral("1")) + QLatin1Char(')');
        for (const QString& item : SplitKeywords(t.exceptions))
            out << QLatin1Char('\t') + underscored(item) + QStringLiteral(" (0)");
        // Without a list to fill, the corrections are skipped; a given list is appended to, not
        // cleared.
        if (substitutions)
            for (QString item : SplitKeywords(t.corrections))
                *substitutions << item.replace(QStringLiteral("  =  "), QStringLiteral("="));
    }
    return out;
}

QStringList TempDictionaryLinesOf(const QStringList& dictionaryText)
{
    QStringList out;
    QString category;
    for (const QString& line : dictionaryText) {
        if (!line.startsWith(QLatin1Char('\t'))) {
            // The category line itself yields no output; it is remembered and repeated in front of
            // each item that follows.
            category = line;
            continue;
        }
        QString item = line;
        while (item.startsWith(QLatin1Char('\t')))
            item.remove(0, 1);
        const qsizetype at = item.indexOf(QStringLiteral(" ("));
        // An item without a weight still gets its closing TAB, so each line has three fields.
        if (at < 0) {
            out << category + QLatin1Char('\t') + item + QLatin1Char('\t');
            continue;
        }
        // Skips " (" and leaves out the final ")": for "tax_law (0.5)", at is 7 and the length 13,
        // so three characters from 9 give "0.5".
        const QString weight = item.mid(at + 2, item.size() - at - 3);
        out << category + QLatin1Char('\t') + item.left(at) + QLatin1Char('\t') + weight;
    }
    return out;
}

QString DroppedWeightText(const QString& weight)
{
    QString w = weight.trimmed();
    // Whole numbers return early, as "100" would otherwise lose its zeros.
    if (!w.contains(QLatin1Char('.')))
        return w;
    while (w.size() >= 2 && w.endsWith(QLatin1Char('0')))
        w.chop(1);
    if (w.endsWith(QLatin1Char('.')))
        w.chop(1);
    return w;
}

QString SaveEnrichedTopicsModel(CategorizationModel& model, const QStringList& dictionaryText,
    const QStringList& corrections, const QString& file, const std::function<void()>& saveOpenModel)
{
    if (file.isEmpty())
        return QString();
    // Has to run before the model is touched, or the open model would be saved with the topics'
    // lists. The changes below stay in the model whatever the write returns.
    if (saveOpenModel)
        saveOpenModel();
    model.substitution.clear();
    for (const QString& line : corrections) {
        const qsizetype at = line.indexOf(QStringLiteral(" = "));
        // Requires text before " = ", so lines without the separator or without a misspelling are
        // dropped.
        if (at > 0)
            model.substitution.push_back({ line.left(at), line.mid(at + 3).left(255) });
    }
    if (model.substitution.isEmpty())
        model.substitution.push_back({});
    model.tree = CategoryTree::fromLines(dictionaryText);
    return SaveCategorizationModel(model, ForceExtension(file, QStringLiteral("wmodel")), true);
}

std::vector<int> BatchTopicCounts(int least, int greatest, int step)
{
    std::vector<int> out;
    // A step below 1 would keep the loop from ending.
    step = std::max(1, step);
    for (int c = least; c < greatest; c += step)
        out.push_back(c);
    // The loop stops short of the greatest, so it is added exactly once; a least above it gives
    // just the least, as 8 to 5 gives 8.
    out.push_back(std::max(least, greatest));
    return out;
}

QString BatchStatisticsHeader(bool nnmf)
{
    // Column order must match BatchStatisticsLine, including the seed column present only for
    // NNMF; RTotal holds the relative values, RTopic the ratios.
    QStringList f { QStringLiteral("NbTopics"), QStringLiteral("Run") };
    if (nnmf)
        f << QStringLiteral("Seed");
    f << QStringLiteral("Coh R") << QStringLiteral("Coh Q") << QStringLiteral("Coh NPMI") << QStringLiteral("Diffwords")
      << QStringLiteral("RTotalR") << QStringLiteral("RTotalQ") << QStringLiteral("RTotalNPMI") << QStringLiteral("RTopicR")
      << QStringLiteral("RTopicQ") << QStringLiteral("RtopicNPMI");
    return f.join(QLatin1Char('\t'));
}

QString BatchStatisticsLine(const BatchModelStatistics& s, bool nnmf)
{
    const auto n = [](double v, int d) { return QString::number(v, 'f', d); };
    QStringList f { QString::number(s.topics), QString::number(s.run) };
    if (nnmf)
        f << s.seed;
    f << n(s.coherenceR, 3) << n(s.coherenceQ, 3) << n(s.coherenceNpmi, 3) << n(s.diffWords, 2) << n(s.relativeR, 3)
      << n(s.relativeQ, 3) << n(s.relativeNpmi, 3) << n(s.ratioR, 3) << n(s.ratioQ, 3) << n(s.ratioNpmi, 3);
    return f.join(QLatin1Char('\t'));
}

bool SaveBatchStatistics(const QString& workFolder, const QStringList& lines, QString* error)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    return WriteFileAtomically(QDir(workFolder).filePath(QStringLiteral("statistics.tab")), bytes, error);
}

} // namespace vx
