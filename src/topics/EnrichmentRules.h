// The small rules of topic enrichment, as pure functions: the least phrase frequency, sentence cutting,
// the phrases of a chunk, the choice among a phrase's candidate topics, the reading of score lines, and
// the naming rules (keyword rank, same stem, what adds to a name).
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace vx
{

// The least frequency of a learned phrase: tokens / 25,000,000 (truncated) + 5, or + 10 when fast.
int FrequencyLimitFor(qint64 tokens, bool fast);

// A sentence ends at position i (from 1) when i >= 4 and the character there is "!", "." or "?" and it
// is the last character, or a CR or LF follows, or a blank follows and the first letter after it (other
// characters skipped) is upper case.
bool IsSegmentSentenceEnd(const QString& text, int i);
// Cuts the first sentence off the text: returns it; `rest` gets what follows, trimmed. Without an end
// before the last character the whole text is the sentence and the rest is empty.
QString SplitSentence(const QString& text, QString& rest);

// The phrases of a chunk's words, 2 to 5 words long, shortest first and by start position: a phrase is
// blocked when its first word is excluded, its first word is "-" or its last word is excluded; blocked
// phrases are left out only when skipBlocked is set. Words given as "@@" (rare words) still count as
// positions; the caller drops phrases holding one.
struct ChunkPhrase {
    int start = 0;
    int length = 0;
};
std::vector<ChunkPhrase> ChunkPhrases(const QStringList& words, const std::vector<bool>& excluded, bool skipBlocked);

// One topic a phrase or word may go with.
struct TopicCandidate {
    double score = 0;
    int topic = 0;
    double jaccard = 0;
    double inclusion = 0;
    int value = 0; // the phrase's segments with the topic strongly present
    QString scoreText() const; // the score with 4 decimals, the text the candidates are sorted by
};
// The candidates kept (positive pass): sorted by score text, the weakest is dropped while the best score
// divided by its score exceeds minRatio and two or more remain; then, with two or more left and the best
// below 1.5, phrases (phraseRules) lose the candidates of value 7 or less, and every candidate scoring
// below 0.2 with an inclusion below `inclusionFloor` goes.
std::vector<TopicCandidate> KeepTopicCandidates(
    std::vector<TopicCandidate> candidates, double best, double minRatio, bool phraseRules, double inclusionFloor);

// The phi coefficient of a 2 x 2 table; 0 when it cannot be computed.
double EnrichmentPhi(double a, double b, double c, double d);

// The number `length` characters long that starts `offset` characters after the line's first "(";
// 0 when there is none or it is no number.
double ScoreAfterParen(const QString& line, int offset, int length);
// The text before " (" (the whole line without it).
QString TextBeforeParen(const QString& line);

// The lowest position (from 0) in the keyword list of any word of the phrase; 10 when none is lower.
int KeywordRank(const QString& phrase, const QStringList& keywords);
// With S the shorter and L the longer word: S without its last 3 letters (8 letters or more), 1 letter
// (fewer than 6) or 2 letters (otherwise) begins L.
bool SameStem(const QString& a, const QString& b);
// False when the keyword occurs in the name or shares a stem with one of its words.
bool AddsToName(const QString& keyword, const QString& name);

// The spelling pass's test of a leftover word against a topic word: Levenshtein similarity at least
// 0.75, or at least 0.70 with a Jaro-Winkler similarity of 0.95 or more.
bool IsSpellingVariant(double levenshtein, double jaroWinkler);

// True when every character is a letter (an empty text counts as letters).
bool IsLetterWord(const QString& text);

} // namespace vx
