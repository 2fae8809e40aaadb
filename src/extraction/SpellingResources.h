// The language resources the other windows look words up in: synonyms from "English.Ths" (the word and
// its lemma), related words from the spell checker's thesaurus (MyThes) and the lemma.
#pragma once

#include "common/strings/StringUtils.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace vx
{

// The lemma of a word by the engine's lemmatizer with the list "English - Lemmatization"; the word itself
// when the lemmatizer gives nothing.
QString LemmatizeWord(const QString& word);

struct ThsLookup {
    QString thesaurusPath; // "English.Ths" in the program folder
    bool disabled = false; // the hidden option "Disable Thesaurus"
    std::function<QString(const QString&)> lemmatize; // may throw: then the lemma adds nothing
    WordCase wordCase = WordCase::Sensitive; // how the synonyms are folded (the run's folding)
};
// The synonyms of the word and of its lemma, sorted, case-folded, joined by CR LF; empty when the file
// is missing, switched off or unreadable.
QString thsSynonymsText(const QString& word, const ThsLookup& lookup);
// The same with the program folder's "English.Ths", the main options' switch (noThesaurus) and the
// engine's lemmatizer.
QString GetThsSynonyms(const QString& word, const QString& programFolder, bool noThesaurus, WordCase wordCase);

// The spell checker's thesaurus: MyThes "th_en_US_v2" from the Proof folder, else the system's mythes
// folder. True when it opened. The start-up hooks open and free it.
bool OpenSpellThesaurus(const QString& proofFolder, const QString& systemFolder = QStringLiteral("/usr/share/mythes"));
void FreeSpellThesaurus();
// Every word of every meaning of the word in that thesaurus, sorted, case-folded, joined by CR LF;
// empty when it is not loaded.
QString GetThesaurusFileSynonyms(const QString& word, WordCase wordCase);

// The number with the locale's thousands separators and no decimals (12345.6 gives "12,346" in English).
QString FormatThousands(double value);

} // namespace vx
