// k nearest neighbours by cosine similarity over one inverted list per feature: a query touches only
// the examples that share a positive feature with it. Each example carries a group (a fold, or the case
// itself), so that validation leaves the tested example's group out without relearning.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace vx
{

class NearestNeighbours
{
public:
    explicit NearestNeighbours(int featureCount = 0);

    // Clear, then the feature count, every feature active, an empty inverted list per feature.
    void Init(int featureCount);
    void Clear();

    int featureCount() const { return int(active_.size()); }
    void setK(int k) { k_ = k; }
    int k() const { return k_; }
    // Ordinal mode: integer classes predict the class nearest the vote-weighted mean value.
    void setOrdinalMode(bool on) { ordinal_ = on; }

    // Postings stay; an inactive feature is skipped by queries.
    void SetFeatureActive(int index, bool on);
    bool IsFeatureActive(int index) const;

    void Learn(const QString& identifier, int group, const std::vector<double>& values, const QString& classValue,
        const QString& text = QString());
    // The predicted class value, or an empty text when no example shares a positive feature.
    QString Classify(const std::vector<double>& values);
    // testedPosition (1-based in learning order) leaves out that example's group; 0 or less leaves out
    // nothing. Then the ordinal rule applies when the ordinal mode is on or nothing was predicted.
    QString ClassifyHoldOut(const std::vector<double>& values, int testedPosition);

    int exampleCount() const { return int(examples_.size()); }
    // Classes in sorted order with the votes of the last classification.
    int classCount() const { return int(classes_.size()); }
    QString classValue(int i) const;
    int GetVotes(int classIndex) const;

    // The candidates of the last classification, best first: example index and cosine.
    struct Candidate {
        int example = 0;
        double cosine = 0;
    };
    const std::vector<Candidate>& candidates() const { return candidates_; }

    // "[KNN INDEX]", one line per example, "[INVERTED INDEX]", the postings of every active feature.
    QStringList SaveToStrings() const;

private:
    struct Example {
        QString identifier;
        QString classValue;
        int group = 0;
        double norm = 0;
        QString text;
        int classIndex = -1; // position among the sorted classes
    };
    struct Posting {
        double value = 0;
        int example = 0;
    };
    struct ClassVotes {
        QString value;
        int votes = 0;
        double similarity = 0;
    };

    int classIndexOf(const QString& value) const;
    QString vote(const std::vector<double>& values, int leftOutGroup, bool leaveOut);
    void applyOrdinalRule(QString& result) const;

    int k_ = 3;
    bool ordinal_ = false;
    std::vector<std::vector<Posting>> inverted_;
    std::vector<char> active_;
    std::vector<Example> examples_;
    std::vector<ClassVotes> classes_; // sorted by value, letter case ignored
    std::vector<double> similarity_; // per example, work space of a query
    std::vector<int> touched_;
    std::vector<Candidate> candidates_;
};

} // namespace vx
