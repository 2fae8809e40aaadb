// Builds the lexical database's contents from WordNet's text files (Debian's wordnet-base): synonym sets
// with their words, glosses, examples and pointers, the index over the words as written, and the
// morpher's lists from WordNet's exception files.
#pragma once

#include "extraction/lexicon/LexicalDatabase.h"

namespace vx
{

// WordNet's pointer symbols as the database's pointer types. Type 0 is the antonym; the related-word
// types (1, 5, 6, 7, 8, 11) take the relations that read as related words:
//   0 "!" antonym                         6 "+" derivationally related form
//   1 "&" similar to                      7 "\" pertainym, derived from adjective
//   2 "@" "@i" hypernym                   8 "=" attribute
//   3 "~" "~i" hyponym                    9 "*" ">" entailment, cause
//   4 "#m" "#s" "#p" "%m" "%s" "%p"       10 ";c" ";r" ";u" "-c" "-r" "-u" domain and domain member
//     holonym and meronym                 11 "$" "<" verb group, participle
//   5 "^" also see
// Returns -1 for a symbol WordNet does not define.
int wordNetPointerType(const QString& symbol);

// The category names of WordNet's lexicographer files, by number ("noun.animal"...).
const QStringList& wordNetCategories();

// Reads data.*, index.* and *.exc from the folder. Raises LexiconError naming the file that is missing
// or malformed. The writer returned has its token table chosen and the notice set.
LexiconWriter readWordNet(const QString& folder);

// Derives the morpher's lists from the exception files' pairs (form, base) and the adjectives.
void fillMorpherFromWordNet(WordMorpher& morpher, const QList<QPair<QString, QString>>& nounForms,
    const QList<QPair<QString, QString>>& verbForms, const QList<QPair<QString, QString>>& adjectiveForms,
    const QStringList& adjectives);

} // namespace vx
