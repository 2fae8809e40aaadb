// The multi-word entries of the exclusion list and of the categorization dictionary, as phrases
// (blanks for "_"), and the test whether an extracted phrase is one of them.
#pragma once

#include <QString>
#include <QStringList>

namespace vx
{

class DictionaryPhrases
{
public:
    // exclusionEntries: the exclusion list; categorizationItems: the texts of the categorization tree
    // (category lines and "WORD (weight)" lines). Nothing is collected when the tree is empty.
    void collect(const QStringList& exclusionEntries, const QStringList& categorizationItems);
    void clear();
    // True for a phrase found among the exact entries (without regard to case), or matched by a
    // wildcard entry whose first character is "*", "?" or the phrase's first character.
    bool isDictionaryPhrase(const QString& phrase) const;

    const QStringList& exact() const { return exact_; }
    const QStringList& wildcards() const { return wildcards_; }

private:
    void addEntry(QString entry);
    QStringList exact_, wildcards_;
};

} // namespace vx
