// The English lexical database "Lexd.LX3": synonym sets with glosses and typed pointers grouped by part of
// speech, an index from words to the sets holding them, and the morpher's lists. The reader loads the
// directory once and reads index blocks (a cache of twelve) and synonym sets on demand; the writer builds
// the whole file from sets and index words.
//
// File layout (little-endian; positions are byte offsets from the start):
//   records          0 .. last section bound: synonym sets, grouped by section (part of speech)
//   index blocks     block base .. index position: one block per 16-bit key in use
//   directory        256 rows (key high byte): count (1 byte), then count x [low byte (1), offset (3)]
//   token table      count (4), then count x [code (1), length (1), text]
//   morphology       seven texts, each length (4) and bytes
//   notice           598 bytes readers skip
//   trailer          last 44 bytes: block base (4), index position (4), nine section bounds (9 x 4)
// Synonym-set record (at most 4,096 bytes): pointer block (arithmetic code), n x 3-byte target positions,
// the text "word[^flags];word...:{category}gloss\nfurther line..." through the token table, byte 0.
// Index block: words ";" through the token table, 0; root texts ";", 0; count block; 3-byte positions.
#pragma once

#include "extraction/lexicon/RecordCoder.h"
#include "extraction/lexicon/WordMorpher.h"

#include <QFile>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <stdexcept>

namespace vx
{

// `EThesaurusDbError` and `EThesaurusKeyWordError`.
class LexiconError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
class LexiconKeyWordError : public LexiconError
{
public:
    using LexiconError::LexiconError;
};

enum LexiconSection { kNoun, kVerb, kAdjective, kAdverb, kPreposition, kConjunction, kPronoun, kInterjection,
    kOtherSection, kSectionCount };
constexpr int kAntonymPointer = 0;
constexpr int kSynonymRequest = 12; // stands for the synonyms in relation requests
constexpr int kMaxRecordBytes = 4096;
constexpr int kNoticeBytes = 598;
constexpr int kTrailerBytes = 44;

struct LexiconPointer {
    int type = 0; // 0 .. 11
    quint32 target = 0; // record position
    int sourceWord = 0; // 1-based place in this set, 0 for the whole set
    int targetWord = 0; // 1-based place in the target set, 0 for the whole set
};

// `TSynset`
struct Synset {
    qint64 position = -1;
    int section = 0;
    QList<FlaggedWord> words; // remaining words once a key word is selected
    QList<FlaggedWord> wordsAsRead;
    QStringList furtherLines;
    QString category;
    QString gloss;
    QString keyWord;
    quint16 keyFlags = 0;
    QList<LexiconPointer> pointers;
    int kind = 0; // the word kind its words were inflected to

    void setText(const QString& text); // `SetText`
    QString text() const; // `GetText` (words as read)
    void selectKeyWord(const QString& word); // `SelectKeyWord`
    QStringList wordList() const { return wordsOf(words); }
};

struct IndexEntry {
    QString word; // as written
    QString normalized;
    QString root;
    QList<quint32> positions;
};

// The found synonym sets of a lookup and what the callers read of them (`TWordLookup`).
struct WordLookup {
    QList<std::shared_ptr<Synset>> found;
    QList<std::shared_ptr<Synset>> selected;
    QList<FlaggedWord> synonyms;
    QList<std::shared_ptr<Synset>> related;
    QList<FlaggedWord> relatedWords;
    QSet<int> relatedTypes;
    bool relatedValid = false;
    QSet<int> pointerTypes;
    QSet<int> sections;
    QList<QPair<QString, QString>> roots;

    void clear();
    void addSynset(std::shared_ptr<Synset> s);
    void sortSynsets(const QString& query);
    void selectSynsets(const QSet<int>& sections, const QString& keyWord = QString());
    void selectAll();
};

class LexicalDatabase
{
public:
    LexicalDatabase();
    ~LexicalDatabase();
    void setFileName(const QString& path);
    QString fileName() const { return path_; }
    void openFile(); // counted; raises LexiconError when the file cannot be opened
    void closeFile();

    void loadIndex();
    void lookupWord(const QString& word);
    void setMorphing(bool on);
    void setInflectResults(bool on) { inflect_ = on; }
    int sectionOfPointer(quint32 position) const;
    std::shared_ptr<Synset> readSynset(quint32 position);

    const WordLookup& lookup() const { return lookup_; }
    QStringList synonyms() const { return wordsOf(lookup_.synonyms); }
    QStringList relatedWords(const QSet<int>& types);
    QStringList relatedWordsOfType(int type) { return relatedWords({ type }); }
    const WordMorpher& morpher() const { return morpher_; }
    WordMorpher& morpher() { return morpher_; }
    const TokenTable& tokens() const { return tokens_; }
    QString lastWord() const { return query_; }

private:
    struct Block {
        int key = -1;
        QList<IndexEntry> entries; // sorted by normalized word (byte order, equal keys kept)
    };
    const Block& loadBlock(int key);
    QByteArray readAt(qint64 position, qint64 length);
    void findWord(const QString& q);
    void collect(const IndexEntry& e, const QSet<int>& sections, const QString& base, int kind);

    QString path_;
    std::unique_ptr<QFile> file_;
    int openCount_ = 0;
    bool loaded_ = false;
    bool morphing_ = true;
    bool inflect_ = true;
    quint32 blockBase_ = 0;
    quint32 indexPosition_ = 0;
    std::array<quint32, kSectionCount> bounds_ {};
    struct DirEntry {
        uchar low;
        quint32 offset;
    };
    std::array<QList<DirEntry>, 256> directory_;
    QList<Block> cache_; // least recently used first
    Block empty_;
    TokenTable tokens_;
    WordMorpher morpher_;
    WordLookup lookup_;
    QString query_;
};

// Decodes one index block's bytes; raises LexiconError "Lexdb index error" when counts and words disagree.
QList<IndexEntry> decodeIndexBlock(const QByteArray& bytes, const TokenTable& tokens);
// Decodes a synonym-set record from at most kMaxRecordBytes (missing bytes read as zeros).
Synset decodeSynsetRecord(const QByteArray& bytes, const TokenTable& tokens);

// The writer's side: sets and index words in, the file out.
class LexiconWriter
{
public:
    struct Pointer {
        int type = 0;
        int target = 0; // index into the writer's sets
        int sourceWord = 0;
        int targetWord = 0;
    };
    struct Set {
        int section = 0;
        QList<FlaggedWord> words;
        QString category;
        QString gloss;
        QStringList furtherLines;
        QList<Pointer> pointers;
    };
    QList<Set> sets;
    // Words as written with the sets holding them, in the order a lookup lists them.
    QList<QPair<QString, QList<int>>> index;
    TokenTable tokens;
    WordMorpher morpher;
    QString notice;

    // Picks the token table from the sets' texts: the most frequent words, coded by bytes a UTF-8 text
    // never holds.
    void chooseTokens();
    // Writes the file (a new file renamed into place); raises LexiconError with the reason on failure.
    void write(const QString& path) const;
    // Pointers dropped so that every record stays within 4,096 bytes.
    mutable int droppedPointers = 0;
};

} // namespace vx
