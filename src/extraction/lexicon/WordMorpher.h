// English word morphing for the lexical database: the candidate base forms of an inflected word with the
// kind of inflection, and the inflection of a base form to a kind, from rules in code and the exception
// and word lists the database carries; and the small text routines of the database's index and records.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace vx
{

// Word kinds (one byte in the database's results).
enum WordKind : int {
    kBaseForm = 0, // only "am", whose base is "be"
    kPlural = 1,
    kThirdPerson = 2,
    kPast = 3,
    kPastParticiple = 4,
    kPresentParticiple = 5,
    kComparative = 6,
    kSuperlative = 7,
};

// Usage flags of a word: the letters 0, B, A, C, E, U, I, N, Z, S, V, O are bits 0 to 11.
quint16 FlagsFromText(const QString& text);
QString FlagsToText(quint16 flags);

struct FlaggedWord {
    QString word;
    quint16 flags = 0;
};
// Words sorted case-insensitively, each once (`MergeWordList`): adds each source word missing from the
// target; a word in both keeps the common flags plus the union of bits 0-9 (only the common ones when
// that union holds both B and A); a source word without flags clears the target word's flags.
void MergeWordList(QList<FlaggedWord>& target, const QList<FlaggedWord>& source);
QStringList wordsOf(const QList<FlaggedWord>& list);

// The form under which the index stores and finds words: up to the first "[", letters and digits only,
// raised to capitals, accented Latin letters by their base letter; at most 255 characters are read.
QString NormalizeIndexWord(const QString& word);
// Keeps what the normalization keeps and "[" "]", raising only a-z; does not stop at "[".
QString UpperIndexWord(const QString& word);
QStringList SplitWordList(const QString& text, QChar separator);
QString JoinWordList(const QStringList& list, QChar separator);
// The n-th field after the base of an exception line ("base,f1,f2..."); empty when the line has fewer.
QString ExceptionField(const QString& line, int n);
// A stored 3-byte little-endian record position.
quint32 DecodeRecordPointer(const char* bytes);

class WordMorpher
{
public:
    enum Text { NounExceptions, VerbExceptions, AdjectiveExceptions, ComparableStems, DoublingVerbs,
        BritishDoublingVerbs, FurtherText, TextCount };

    // Sets one text from its lines (each without line feeds); the stored form begins and ends with LF.
    void setLines(Text which, const QStringList& lines);
    QString text(Text which) const { return texts_[which]; }
    void setBritishSpelling(bool on) { british_ = on; }
    bool britishSpelling() const { return british_; }
    // `SetSpellingVariant`: British unless the user's locale is English of the United States.
    void SetSpellingVariant();

    // File form: the seven texts, each a 32-bit little-endian length and its UTF-8 bytes.
    void save(QByteArray& out) const;
    // Returns the bytes read, or -1 when the range is too short.
    qsizetype load(const char* data, qsizetype size);

    int NounBaseForms(const QString& word, QStringList& candidates, bool check = true) const;
    int VerbBaseForms(const QString& word, QStringList& candidates, bool check, int& kind) const;
    int AdjectiveBaseForms(const QString& word, QStringList& candidates, bool check, int& kind) const;

    QString InflectWord(const QString& word, int kind) const;
    QStringList InflectWordList(const QStringList& list, int kind) const;
    QString NounPlural(const QString& word) const;
    QString VerbForm(const QString& word, int kind) const;
    QString AdjectiveForm(const QString& word, int kind) const;

    // Adds the bases of the lines where word is a form; returns the field of the last such form, or 0.
    int FindExceptionBases(const QString& word, QStringList& list, Text which) const;
    bool IsDoublingVerb(const QString& word) const;
    bool isComparableStem(const QString& stem) const;
    // The exception line whose base is word, without line feeds; empty when there is none.
    QString exceptionLine(const QString& word, Text which) const;

private:
    enum class Filter { None, Filtered, FilteredNotDoubling };
    void addCandidate(QStringList& list, const QString& candidate, Filter filter, bool check, Text exceptions,
        const QString& query, int kind) const;
    bool inWordList(const QString& word, Text which) const;
    QString regularVerbForm(const QString& word, int kind) const;

    QString texts_[TextCount];
    bool british_ = false;
};

} // namespace vx
