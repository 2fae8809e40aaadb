// The character classes of a run: which characters make words, tokens and search patterns, built
// from the letters of the text, the numeric option and the two fields of added characters.
#pragma once

#include <QString>

namespace vx
{

class TextProcessingOptions;

// Letters are what the text engine makes words of: any Unicode letter, letter number (Roman numerals),
// circled or squared letter and combining mark, so that an accent typed apart ("e" and U+0301) or
// the vowel signs of Arabic and Indic scripts stay inside their word. (The 8-bit program classed the
// letters of its code page; every one of them is such a letter too.) Code points are tested, so
// characters outside the Basic Multilingual Plane take part like any other.
bool IsWordLetter(char32_t c);

class CharacterClass
{
public:
    bool letters = false; // LetterSet
    bool asciiLetters = false; // "A" to "Z", "a" to "z"
    bool digits = false; // "0" to "9"
    bool alphaNumeric = false; // any letter or number
    QString extra; // further characters, one code point each

    bool contains(char32_t c) const;
    bool contains(QChar c) const { return contains(char32_t(c.unicode())); }
};

struct WordCharacterSets {
    CharacterClass LetterSet;
    CharacterClass BaseLetterSet;
    CharacterClass ValidCharSet;
    CharacterClass EmbeddedCharSet;
    CharacterClass WordCharSet;
    CharacterClass TokenCharSet;
    CharacterClass PatternCharSet;
    CharacterClass AlphaNumericSet;
};

// Rebuilds the sets from the character fields and the numeric option.
void BuildWordCharacterSets(const TextProcessingOptions& options, WordCharacterSets& sets);

} // namespace vx
