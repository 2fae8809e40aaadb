// Character classes of words, tokens and patterns.
#include "engine/dictionary/WordCharacterSets.h"

#include "engine/options/TextProcessingOptions.h"

namespace vx
{

bool IsWordLetter(char32_t c)
{
    if (c < 32)
        return false;
    // Marks count as letters so that a decomposed accent, such as U+0301 after "e", does not split
    // a word.
    if (QChar::isLetter(c) || QChar::isMark(c))
        return true;
    const QChar::Category category = QChar::category(c);
    if (category == QChar::Number_Letter)
        return true;
    // The circled, parenthesized, squared and negative letters are symbols that Unicode calls alphabetic.
    return category == QChar::Symbol_Other
        && ((c >= 0x24B6 && c <= 0x24E9) || (c >= 0x1F130 && c <= 0x1F149) || (c >= 0x1F150 && c <= 0x1F169)
            || (c >= 0x1F170 && c <= 0x1F189));
}

// The flags are alternatives: the first that accepts the character decides, and the listed extra
// characters are searched last.
bool CharacterClass::contains(char32_t c) const
{
    if (asciiLetters && ((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z')))
        return true;
    if (digits && c >= U'0' && c <= U'9')
        return true;
    if (letters && IsWordLetter(c))
        return true;
    // Wider than the digits flag, which takes 0 to 9 alone: U+00BD (one half) passes here.
    if (alphaNumeric && (IsWordLetter(c) || (c >= 32 && QChar::isLetterOrNumber(c))))
        return true;
    if (extra.isEmpty())
        return false;
    if (c <= 0xFFFF)
        return extra.contains(QChar(char16_t(c)));
    // Beyond U+FFFF a character fills two UTF-16 units, so both are searched together; one half
    // alone could match a different character.
    const char16_t pair[2] = { QChar::highSurrogate(c), QChar::lowSurrogate(c) };
    return extra.contains(QStringView(pair, 2));
}

namespace
{

    // Repeated characters in the joined extra text do no harm, since it is only tested for
    // membership.
    CharacterClass unite(std::initializer_list<const CharacterClass*> parts)
    {
        CharacterClass r;
        for (const CharacterClass* p : parts) {
            r.letters |= p->letters;
            r.asciiLetters |= p->asciiLetters;
            r.digits |= p->digits;
            r.alphaNumeric |= p->alphaNumeric;
            r.extra += p->extra;
        }
        return r;
    }

} // namespace

// The combined sets are copies, so the basic sets must be filled first, and changed options take
// effect only after another call.
void BuildWordCharacterSets(const TextProcessingOptions& options, WordCharacterSets& s)
{
    s.LetterSet = CharacterClass();
    s.LetterSet.letters = true;
    s.BaseLetterSet = CharacterClass();
    s.BaseLetterSet.asciiLetters = true;
    // With ProcessNumeric off, a digit still passes the combined sets if WordCharacters lists it.
    s.BaseLetterSet.digits = options.ProcessNumeric;
    s.ValidCharSet = CharacterClass();
    s.ValidCharSet.extra = options.WordCharacters;
    s.EmbeddedCharSet = CharacterClass();
    s.EmbeddedCharSet.extra = options.EmbeddedCharacters;
    s.TokenCharSet = unite({ &s.EmbeddedCharSet, &s.ValidCharSet, &s.LetterSet, &s.BaseLetterSet });
    s.WordCharSet = unite({ &s.ValidCharSet, &s.LetterSet, &s.BaseLetterSet });
    s.PatternCharSet = s.TokenCharSet;
    s.PatternCharSet.extra += QStringLiteral("#*?_");
    s.AlphaNumericSet = CharacterClass();
    s.AlphaNumericSet.alphaNumeric = true;
}

} // namespace vx
