// Small text routines shared by every window: case folding, trimming, replacing, fields and tokens,
// numbers whatever the decimal mark, string lists in UTF-8, code pages, XML references, variable
// names, random identifiers and rich-text groups. Positions are counted from 1, as callers expect.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace vx
{

// Raised by the conversions that the callers expect to fail loudly (numbers, XML references,
// token positions, identifiers).
class ConvertError : public std::runtime_error
{
public:
    explicit ConvertError(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }
    QString message() const { return QString::fromUtf8(what()); }
};

// Raised by the string-list readers and writers when the file cannot be opened or written.
class FileError : public std::runtime_error
{
public:
    explicit FileError(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }
    QString message() const { return QString::fromUtf8(what()); }
};

// ---- Case and comparison
// How words are compared: as written, or folded to upper case (the analysis option "Case sensitive"
// unticked). The dictionary compilation records the one its options give (CompiledDictionaries).
enum class WordCase { Sensitive, Folded };

// Upper case character by character (lengths and positions stay) when folded; else the text as is.
QString CaseFold(const QString& text, WordCase wordCase);

// ---- Trimming and cleaning
QString TrimBlanks(const QString& text); // blanks (32) only; tabs and line breaks stay
QString ControlCharsToBlanks(const QString& text); // below 32 except CR and LF -> blank, then trim
QString AllControlCharsToBlanks(const QString& text); // everything below 32 -> blank, then trim
// Every non-blank character from a "{" to the first "}" after it (or to the end) becomes a blank;
// the length and the position of everything outside braces stay.
void BlankOutBraces(QString& text);
// A caption as displayed: "&&" becomes "&", every other "&" is removed.
QString StripAccelerators(const QString& caption);

// ---- Replacing
// Every occurrence, left to right, case-sensitive, without overlap; an empty old leaves the text.
QString ReplaceAll(const QString& text, const QString& oldText, const QString& newText);
// Replaces the word (optionally only as a whole word: no letter right before or after it;
// optionally ignoring case); inserted replacements are not searched again.
QString ReplaceWords(
    const QString& text, const QString& word, const QString& replacement, bool wholeWords, bool caseSensitive);

// ---- Fields (an empty text for a field the text does not have)
QString GetField(const QString& text, int n, QChar sep); // from 1; n <= 1 gives field 1

// ---- Tokens (the separator may be longer than one character)
int zvGetTokenCount(const QString& text, const QString& sep);
QString zvGetTokenAtPos(const QString& text, int n, const QString& sep, const QString& defaultValue);
// Reads the tokens one after the other: position and index start at 1; position becomes 0 after the
// last token. A position of 0 raises ConvertError.
QString zvGetTokenAtPosSeq(
    const QString& text, int& position, int& index, const QString& defaultValue, const QString& sep);

// ---- Numbers and flags
// Numbers for machines (files, settings, expressions, the engine's texts) take this one path, never
// the locale's: "." as the decimal mark, as printf's "%.<significant>g" writes them in the C locale
// (with upperExponent, "E" in place of "e"). QLocale() is for what a person reads.
QString FormatMachineNumber(double value, int significant = 15, bool upperExponent = false);
// Reads such a number (blanks around it allowed, "." only); false for anything else.
bool ParseMachineNumber(QStringView text, double* value);
// Reads a number with either decimal mark (the first other mark becomes the locale's); raises
// ConvertError when the text is not a number.
double StrToFloatAnySep(const QString& text);
// The text as it stands, else with every other decimal mark replaced; else the default.
double StrToFloatOtherSep(const QString& text, double defaultValue);
// The locale's reading of a number without group separators; ok tells whether it converted.
double LocaleToDouble(const QString& text, bool* ok);

// ---- Encodings
// UTF-8 bytes decoded; bytes that are not UTF-8 are read as Windows-1252 (the older 8-bit files).
QString Utf8ToAnsiOrRaw(const QByteArray& bytes);
// Lines of 8-bit text ended by CR LF, LF or a lone CR, as the older list readers accepted; a final
// line end adds no empty line.
QList<QByteArray> splitByteLines(const QByteArray& bytes);
// Reads a text file into lines: with a UTF-8 byte-order mark the whole file is UTF-8; without, each
// line is UTF-8 when it decodes as such and Windows-1252 otherwise. Raises FileError when the file
// cannot be read.
void LoadUnicodeStrings(QStringList& list, const QString& fileName);
// Writes the lines, each ended by CR LF; with encoding "UTF8" after the UTF-8 byte-order mark, else
// as UTF-8 without it (so no character is lost). Raises FileError when the file cannot be written.
void SaveUnicodeStrings(const QStringList& list, const QString& fileName, const QString& encoding);
// Decodes "&#n;" and "&#xh;" references, then "&apos;", "&quot;", "&gt;", "&lt;", "&amp;" and
// "<br/>". A reference without ";" is left as it stands; a code that is not a number raises.
QString XmlUnescape(const QString& text);

// ---- Names and identifiers
// Turns the text into a variable name in place (at most 10 characters: A-Z, digits, "_"); true when
// the result is a valid name (it starts with A-Z).
bool MakeVariableName(QString& text);
QString MakeRandomId(); // 12 characters of 0-9, A-Z, a-z
QString MakeShortRandomId(); // 8 characters, the work folder's name
// A new GUID in lower-case hexadecimal: with shortForm its second group (4 digits), else the five
// groups joined by sep.
QString zvCreateUniqueId(const QString& sep, bool shortForm);

// ---- Rich-text groups
// Removes every group that opens with "{" directly followed by the keyword (a prefix match), nested
// groups included; escaped braces ("\{", "\}") do not count.
void RemoveRtfGroup(const QString& keyword, QString& text);
void RemoveRtfHeadersAndFootnotes(QString& text);

} // namespace vx
