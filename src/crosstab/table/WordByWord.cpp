// Word-by-word crosstab: cells, shared locations and marking.
#include "crosstab/table/WordByWord.h"

#include <QRegularExpression>
#include <QSet>

namespace vx
{

WordByWordLayout LayOutWordByWord(const QList<bool>& ticked)
{
    WordByWordLayout layout;
    // Ticks of true, false, true give columns 0 and 2 and row 1. Positions are stored, not words,
    // so WordByWordCells can pass them to the matrix unchanged.
    for (int i = 0; i < ticked.size(); ++i)
        (ticked[i] ? layout.columns : layout.rows).append(i);
    return layout;
}

QList<QList<quint32>> WordByWordCells(const WordByWordLayout& layout, const std::function<quint32(int, int)>& at)
{
    QList<QList<quint32>> cells;
    // The outer list runs over the columns, so a cell is read as cells[column][row]. Without rows
    // each column still adds an empty list.
    for (int k : layout.columns) {
        QList<quint32> column;
        for (int l : layout.rows)
            column.append(at(k, l));
        cells.append(column);
    }
    return cells;
}

QString SentenceKey::text() const
{
    // The tabs keep the numbers apart: record 1 with variable 12 must not read the same as record
    // 11 with variable 2.
    return QStringLiteral("%1\t%2\t%3\t%4").arg(record).arg(documentVariable).arg(paragraph).arg(sentence);
}

QList<SentenceKey> CommonSentenceKeys(const QList<SentenceKey>& first, const QList<SentenceKey>& second)
{
    // The set holds the keys' texts, which makes each lookup a hash lookup. A location that occurs
    // twice in `second` is returned twice.
    QSet<QString> held;
    for (const SentenceKey& k : first)
        held.insert(k.text());
    QList<SentenceKey> common;
    for (const SentenceKey& k : second)
        if (held.contains(k.text()))
            common.append(k);
    return common;
}

namespace
{

    bool isSeparator(QChar c)
    {
        switch (c.unicode()) {
        case '\t':
        case '\n':
        case '\r':
        case ' ':
        case '!':
        case '(':
        case ')':
        case ',':
        case '.':
        case '?':
            return true;
        default:
            return false;
        }
    }

    QString escaped(const QString& text)
    {
        return text.toHtmlEscaped();
    }

    QString markOne(const QString& text, const QString& word, const QString& colour)
    {
        if (word.isEmpty())
            return text;
        // The sentence is already escaped, so the word has to be escaped too, or a word holding an
        // ampersand would not be found.
        const QString target = escaped(word);
        QString out = text;
        qsizetype from = 0;
        while (from <= out.size()) {
            const qsizetype at = out.indexOf(target, from, Qt::CaseInsensitive);
            if (at < 0)
                break;
            const qsizetype end = at + target.size();
            // A word marked by an earlier pass stands behind a ">", which is no separator, so
            // later passes skip it. This is why a word of both items stays red.
            const bool starts = at == 0 || isSeparator(out[at - 1]);
            const bool ends = end == out.size() || isSeparator(out[end]);
            if (!starts || !ends) {
                // Moves on by one character only, because a whole word may begin inside the
                // rejected match.
                from = at + 1;
                continue;
            }
            const QString mark = QStringLiteral("<B><FONT color=\"%1\">").arg(colour) + target.toUpper()
                + QStringLiteral("</FONT></B>");
            out.replace(at, target.size(), mark);
            // The text has grown by the mark, so the search goes on behind the inserted mark, not
            // behind the old word.
            from = at + mark.size();
        }
        return out;
    }

} // namespace

QString MarkCrosswordSentence(const QString& sentence, const QStringList& columnWords, const QStringList& rowWords)
{
    QString out = escaped(sentence);
    for (const QString& w : columnWords)
        out = markOne(out, w.trimmed(), QStringLiteral("clRed"));
    for (const QString& w : rowWords)
        out = markOne(out, w.trimmed(), QStringLiteral("clGreen"));
    return out;
}

QString CrosswordPreviewHtml(const QString& marked)
{
    QString html = marked;
    html.replace(QStringLiteral("color=\"clRed\""), QStringLiteral("color=\"red\""));
    html.replace(QStringLiteral("color=\"clGreen\""), QStringLiteral("color=\"green\""));
    // The pairs go first: replacing the line feeds alone would leave stray carriage returns in the
    // text.
    html.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return html;
}

QString CrosswordPlainText(const QString& marked)
{
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    QString plain = marked;
    // Tags are removed while the sentence's own angle brackets are still escaped. Unescaping first
    // would delete sentence text that looks like a tag.
    plain.remove(tags);
    plain.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    plain.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    plain.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    // The ampersand comes last, so that a sentence that literally contained "&lt;" gets it back
    // and not a "<".
    plain.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return plain;
}

} // namespace vx
