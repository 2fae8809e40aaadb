// The words of a Hunspell dictionary written out: every stem of the ".dic" file with the forms its
// prefix and suffix flags make (one level, prefixes crossed with suffixes where both allow it), as the
// spell checker would accept them. The "Suggested words" dialog looks words up by their beginning in
// this list, and the French thesaurus package takes its inflections from it, grouped by stem.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vx
{

struct StemForms {
    QString stem;
    QStringList forms; // the stem itself first when it is a word on its own, then each form once
};

class AffixExpander
{
public:
    // Reads the ".aff" file; false when it cannot be read. Encodings: UTF-8, else Latin-1.
    bool loadAffixes(const QString& affPath);
    // Every stem of the ".dic" file with its forms, in file order; empty when it cannot be read.
    QList<StemForms> expand(const QString& dicPath) const;
    // The same over the texts, for tests: the ".dic" lines (the count line included).
    QList<StemForms> expandLines(const QStringList& dicLines) const;
    bool parseAffixes(const QStringList& affLines);

private:
    struct Rule {
        QString strip, add;
        QString condition; // Hunspell's condition: "." or letters and [..] / [^..] classes
        bool matches(const QString& word, bool suffix) const;
    };
    struct Affix {
        QString flag;
        bool suffix = true;
        bool cross = false;
        QList<Rule> rules;
    };
    QStringList splitFlags(const QString& flags) const;
    QString apply(const Rule& r, const QString& word, bool suffix) const;

    enum class FlagMode { Char, Long, Number, Utf8 };
    FlagMode mode_ = FlagMode::Char;
    QList<Affix> affixes_;
    QString needAffix_, forbidden_, onlyInCompound_;
};

// The upper-cased words of a dictionary's forms, sorted, each once; `wordsBeginning` takes a range.
class PrefixWordList
{
public:
    void assign(const QList<StemForms>& stems);
    // The words that begin with the text (compared in capitals), in sorted order.
    QStringList wordsBeginning(const QString& text) const;
    qsizetype size() const { return words_.size(); }

private:
    QStringList words_;
};

// The spell checker's words beginning with a text, in capitals (`GetPrefixWords`): from the first main
// dictionary's pair (".dic" path given), written out once and kept for the run.
QStringList GetPrefixWords(const QString& dicPath, const QString& text);

} // namespace vx
