// What topic enrichment reads in the program: the open project's cases through the data module (the
// document variables of the last run, the bracket options applied), the word characters, exclusion
// list, lemmatisation and case folding of the analysis, and the word lists of the last run.
#pragma once

#include "topics/TopicEnrichment.h"

#include <QHash>

namespace vx
{

class OptionStore;
class ProgramSpellChecker;
class Session;
struct ProgressState;

class EngineEnrichmentSource : public EnrichmentSource
{
public:
    explicit EngineEnrichmentSource(Session& session);
    bool forEachDocument(const std::function<bool(const QString& text, double percent)>& visit) override;
    qint64 tokenCount() const override;
    std::vector<std::pair<QString, qint64>> leftoverWords() const override;
    bool isWordChar(QChar c) const override;
    bool isChunkChar(QChar c) const override;
    bool isEmbeddedChar(QChar c) const override;
    bool exclusionActive() const override;
    bool isExclusionListItem(const QString& word) const override;
    bool lemmatizing() const override;
    QString lemma(const QString& word) const override;
    QString caseFold(const QString& text) const override;

private:
    Session& session_;
    bool lemmatizing_ = false;
    bool exclusion_ = false;
    mutable QHash<QString, bool> excluded_; // the answers given, by word
};

// The progress window, its Stop button, the processing note and the process memory.
class ProgramEnrichmentProgress : public EnrichmentProgress
{
public:
    explicit ProgramEnrichmentProgress(ProgressState& progress)
        : progress_(progress)
    {
    }
    void show(const QString& text, double percent, bool withStop) override;
    bool stopRequested() override;
    void note(const QString& text) override;
    void message(const QString& text) override;
    int usedMemoryMB() override;

private:
    ProgressState& progress_;
};

// The program's spell checker as the spelling pass uses it, configured once when this is called (from
// the session's options and the dictionaries of the settings store); the checker outlives the speller.
EnrichmentSpeller programEnrichmentSpeller(
    ProgramSpellChecker& spelling, const Session& session, const OptionStore& settings);

} // namespace vx
