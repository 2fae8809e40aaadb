// Rules of the dictionary editors' dialogs.
#include "engine/model/DictionaryEditing.h"

#include "common/settings/IniFile.h"
#include "common/strings/StringUtils.h"
#include "engine/dictionary/WordCharacterSets.h"
#include "engine/model/CategorizationModel.h"
#include "engine/options/TextProcessingOptions.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>

namespace vx
{

// Works in two passes: single characters are mapped over the whole text first, so that splitting
// on line feeds then sees each separator as a line end. "big dog; cat" becomes "BIG_DOG" and "CAT"
// when case is folded: the blank after ";" turns into a leading "_" and is stripped.
QString CleanPastedWords(const QString& text, const TextProcessingOptions& options)
{
    WordCharacterSets sets;
    BuildWordCharacterSets(options, sets);
    auto keeps = [&](QChar c) { return sets.WordCharSet.contains(c) || c == u'#' || c == u'*' || c == u'?'; };
    QString t = CaseFold(text, options.CaseSensitive ? WordCase::Sensitive : WordCase::Folded);
    // CR LF yields two line feeds here; the empty line between them is dropped at the end.
    for (QChar& c : t) {
        if (c == u' ' || c == u'(' || c == u')')
            c = u'_';
        else if (c == u';' || c == u',' || c == u'\t' || c == u'\r')
            c = u'\n';
    }
    QStringList out;
    for (QString line : t.split(u'\n')) {
        // One replacement pass can leave new pairs ("____" becomes "__"), hence the loop.
        while (line.contains(QStringLiteral("__")))
            line.replace(QStringLiteral("__"), QStringLiteral("_"));
        while (line.startsWith(u'_'))
            line.remove(0, 1);
        while (line.endsWith(u'_'))
            line.chop(1);
        // Stopping at one character keeps an entry made only of other signs: "!!" ends as "!", not
        // as an empty line.
        while (line.size() > 1 && !keeps(line.front()))
            line.remove(0, 1);
        while (line.size() > 1 && !keeps(line.back()))
            line.chop(1);
        if (!line.isEmpty())
            out << line;
    }
    return out.join(u'\n');
}

// Compares only with the row above, case-sensitively, so items A, A, B, A give 0, 0, 1, 0. Rows of
// one item must be adjacent to share a band.
QList<int> OverlapBands(const QList<OverlapRow>& rows)
{
    QList<int> bands;
    for (int i = 0; i < rows.size(); ++i)
        bands << (i == 0 ? 0 : rows[i].first == rows[i - 1].first ? bands[i - 1] : 1 - bands[i - 1]);
    return bands;
}

// The first row of a run is left out: of three equal rows the second and third are returned, so
// one copy stays unselected.
QList<int> DuplicateOverlapRows(const QList<OverlapRow>& rows)
{
    QList<int> out;
    for (int i = 1; i < rows.size(); ++i)
        if (rows[i] == rows[i - 1])
            out << i;
    return out;
}

int FindOverlapEntry(const CategorizationModel& model, const OverlapRow& row)
{
    QString category = row.second;
    category.replace(u'/', u'\\');
    // Separators on both sides make whole names match: "PET" does not hit "\CARPET\".
    const QString segment = u'\\' + category + u'\\';
    for (int i = 0; i < model.tree.count(); ++i) {
        const QString text = model.text(i);
        // An entry whose text has no " (" is passed over.
        const int cut = int(text.indexOf(QStringLiteral(" (")));
        if (cut < 0 || text.left(cut).compare(row.first, Qt::CaseInsensitive) != 0)
            continue;
        QString path = model.path(i);
        path.replace(u'/', u'\\');
        if (path.contains(segment, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

// The position in this list is the label number that JoinComment stores and, plus one, the number
// in the "L" settings key, so reordering would change the label of stored comments.
const QList<MemoLabel>& MemoLabels()
{
    static const QList<MemoLabel> labels { { QColor(255, 255, 198), QStringLiteral("Reflections") },
        { QColor(157, 255, 157), QStringLiteral("To keep") },
        { QColor(128, 255, 255), QStringLiteral("To further discuss") },
        { QColor(206, 206, 255), QStringLiteral("Need review") }, { QColor(255, 176, 176), QStringLiteral("Warning") },
        { QColor(255, 215, 174), QStringLiteral("Miscelaneous") } };
    return labels;
}

// For example 255 gives 216.75, hence 217. Alpha is not carried over.
QColor CommentShade(const QColor& colour)
{
    // std::nearbyint rounds halves to the even number in the default rounding mode.
    auto shade = [](int v) { return int(std::nearbyint(v * 0.85)); };
    return QColor(shade(colour.red()), shade(colour.green()), shade(colour.blue()));
}

QStringList LoadMemoLabelNames(const QString& programSettingsFile, const QString& projectOptionsFile)
{
    QStringList names;
    for (const MemoLabel& l : MemoLabels())
        names << l.defaultName;
    // The project file comes second, so its names win; a key missing there keeps the name found so
    // far.
    for (const QString& file : { programSettingsFile, projectOptionsFile }) {
        if (file.isEmpty() || !QFileInfo::exists(file))
            continue;
        const IniFile ini(file);
        for (int i = 0; i < names.size(); ++i) {
            const QString key = QStringLiteral("L%1").arg(i + 1);
            if (ini.valueExists(QStringLiteral("MEMOS"), key))
                names[i] = ini.readString(QStringLiteral("MEMOS"), key, names[i]);
        }
    }
    return names;
}

void SaveMemoLabelNames(const QStringList& names, const QString& programSettingsFile, const QString& projectOptionsFile)
{
    for (const QString& file : { programSettingsFile, projectOptionsFile }) {
        if (file.isEmpty())
            continue;
        IniFile ini(file);
        // A shorter list writes only its own keys, and names past the sixth are ignored.
        for (int i = 0; i < names.size() && i < 6; ++i)
            ini.writeString(QStringLiteral("MEMOS"), QStringLiteral("L%1").arg(i + 1), names[i]);
        ini.save();
    }
}

// Blanks are only tested for; the text itself is stored untrimmed. Clamping keeps the label to one
// digit: 9 is stored as 5, -1 as 0.
QString JoinComment(const QString& text, int label)
{
    return text.trimmed().isEmpty() ? QString() : text + QChar(8) + QString::number(std::clamp(label, 0, 5));
}

} // namespace vx
