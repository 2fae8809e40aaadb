// The word-by-word crosstab's plain parts: the cells from the engine's sentence co-occurrence matrix,
// the locations two items share, and the marking of their words in a sentence.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace vx
{

// The ticked items are the columns, the others the rows, both in list order; each list holds the
// items' positions in the list (and in the engine's matrix).
struct WordByWordLayout {
    QList<int> columns;
    QList<int> rows;
};
WordByWordLayout LayOutWordByWord(const QList<bool>& ticked);

// Cell (column k, row l) = matrix[columns[k]][rows[l]]; `at` reads the matrix (0 outside it).
QList<QList<quint32>> WordByWordCells(const WordByWordLayout& layout, const std::function<quint32(int, int)>& at);

// A location as the crosstab compares them: record, document variable, paragraph and sentence.
struct SentenceKey {
    qint64 record = 0;
    int documentVariable = 0;
    qint64 paragraph = 0;
    qint64 sentence = 0;
    QString text() const;
    bool operator==(const SentenceKey&) const = default;
};
// The keys of `second`, in its order, that `first` holds too.
QList<SentenceKey> CommonSentenceKeys(const QList<SentenceKey>& first, const QList<SentenceKey>& second);

// Marks every whole-word occurrence (case-insensitive; words bounded by the text's ends or by TAB, line
// feed, carriage return, blank, "!", "(", ")", ",", "." or "?") of each word, in order, as
// <B><FONT color="clRed">WORD</FONT></B> with the word in upper case: first the column item's words
// (red), then the row item's (green, "clGreen"); a word of both stays red. The sentence is taken as
// plain text: anything in it that looks like markup is escaped first, so that only the marks are markup.
QString MarkCrosswordSentence(const QString& sentence, const QStringList& columnWords, const QStringList& rowWords);
// The marked text as the preview shows it (the mark colours as HTML names, lines as breaks).
QString CrosswordPreviewHtml(const QString& marked);
// The marked text without its marks (the hit grid's cell).
QString CrosswordPlainText(const QString& marked);

} // namespace vx
