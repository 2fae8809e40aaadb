// The options of topic, phrase, named-entity and misspelling extraction as the extraction tools read
// them when they run, with their start values and the small rules that go with them.
#pragma once

#include <QString>
#include <QStringList>

class QRandomGenerator;

namespace vx
{

struct ExtractionSettings {
    // "Topics"
    bool nnmf = true; // "NNMF", else "Factor Analysis "
    int segmentBy = 1; // 0 by Document, 1 by Paragraph, 2 by Sentence
    double loading = 0.3;
    bool randomSeed = true; // "Random", else "Fixed:" with seedText
    QString seedText;
    bool pruning = true;
    bool topicEnrichment = true;
    int topicConfidence = 1; // 0 Low .. 3 Highest; -1 none chosen
    bool topicMisspellings = true;
    bool topicWeights = true;
    bool clusterTopics = false;
    bool fastTopics = false;
    bool shortTopicNames = false;
    // "Phrases"
    int minWords = 2;
    int maxWords = 5;
    bool removeEndWithStop = true;
    bool removeInCategorization = false; // "Remove phrases in categorization dictionary"
    int maxPhrases = 1000;
    // "Named Entities"
    bool entityRemoveInCategorization = false;
    bool entityRemoveCommon = false;
    int entityMinFrequency = 3;
    // "Misspellings"
    bool unknownNoCategorized = true;
    bool unknownInCategorization = true;
    int unknownConfidence = 2; // 0 Moderate, 1 High, 2 Highest
    int unknownMinFrequency = 3;
    bool unknownWordsInPhrases = true;

    // The seed the topic run uses with "Fixed:": the field's value rounded; 0 when it is no number.
    qint32 fixedSeed() const;
};

// The threshold topic enrichment compares phrase scores with, for a confidence level: Low 0.12,
// Moderate 0.16, High 0.2, Highest 0.25; 0.2 for no choice.
double topicConfidenceThreshold(int level);

// A new seed: the generator advances one step and its 32-bit output is shown as a signed integer.
QString generateSeedText(QRandomGenerator& generator);

// The text beside "&Dictionary:": a blank before each ticked dictionary, ", " between them, ".adm"
// removed (" American, British"); empty when none is ticked.
QString spellingDictionaryText(const QStringList& tickedFileNames);

// The bounds of the two word-count spin edits: "Min words:" 2 to 19 and at most the maximum,
// "Max words:" 2 to 20 and at least the minimum.
struct WordCountBounds {
    int minLow, minHigh, maxLow, maxHigh;
};
WordCountBounds wordCountBounds(int minWords, int maxWords);

} // namespace vx
