// Draws a keyword list in a text document: whole words and phrases, bold, in their colours (letter
// case ignored), text between "[" and "]" on yellow and between "{" and "}" in navy, the brackets the
// analysis can leave out. Misspelt words, when a spell checker is set, are underlined in red.
#pragma once

#include "data/window/Highlighting.h"

#include <QHash>
#include <QSyntaxHighlighter>

#include <functional>

namespace vx
{

class KeywordHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT
public:
    explicit KeywordHighlighter(QTextDocument* document);

    // Replaces the keyword list and draws the document again once.
    void setKeywords(const QList<Keyword>& keywords, const QString& extraWordChars);
    int keywordCount() const { return count_; }
    // Registers one keyword in front of the list (its colours win over an earlier registration).
    void addKeyword(const Keyword& keyword);
    // The colours a word (or phrase with blanks) is drawn in; false when it is no keyword.
    bool keywordOf(const QString& text, Keyword* keyword) const;
    // A checker answering whether a word is spelt right; empty for none.
    void setSpellCheck(std::function<bool(const QString&)> correct);

protected:
    void highlightBlock(const QString& text) override;

private:
    struct Entry {
        QStringList words; // the words after the first, folded
        Keyword keyword;
    };
    QHash<QString, QList<Entry>> byFirst_; // folded first word -> entries, longest first
    QString extra_;
    int count_ = 0;
    std::function<bool(const QString&)> correct_;
};

} // namespace vx
