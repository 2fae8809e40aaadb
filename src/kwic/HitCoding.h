// Coding retrieved hits into the documents of the open project ("Code selected hit", "Code all hits"),
// and autocoding: every paragraph or sentence in which the engine finds a dictionary category is
// coded with the category's code, new codes being added to the codebook first.
#pragma once

#include "common/files/ReadLimits.h"
#include "common/strings/StringUtils.h"
#include "kwic/Codebook.h"
#include "kwic/KeywordRetrieval.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace vx
{

class DataModule;
struct ProjectState;
class WorkReporter;

class HitCoder
{
public:
    QString code; // the code box's text; the part after its last "\" names the code
    QString user = QStringLiteral("Unknown");
    QDate date = QDate::currentDate();
    // A document larger than this (bytes; the setting "Largest edited document") is not laid out, which
    // would take many times its size: its hits count as failures.
    qint64 largestDocument = ReadLimits {}.editorBytes;
    int failures = 0;

    // Forgets the case and variable the last hit was read from and the failures.
    void reset();
    // Codes one row into its case's document in the project's table dm; a hit that cannot be located
    // gets "***" before its paragraph number and counts as a failure. False when nothing was tagged.
    bool codeRow(DataModule& dm, HitTable& table, int row);

private:
    int lastCase_ = -1;
};

struct AutocodingOptions {
    HitUnit unit = HitUnit::Paragraphs; // paragraphs or sentences
    QString dictionaryName; // the top of the codebook paths of new codes
    bool ignoreBraces = false; // the option "text in braces ignored"
    bool includeMissingCases = false; // the option "Include cases with missing values"
    QString filter; // the combined filter of the retrieval window
    QString user = QStringLiteral("Unknown");
    QDate date = QDate::currentDate();
    // Documents larger than this (bytes; the setting "Largest edited document") are left uncoded.
    qint64 largestDocument = ReadLimits {}.editorBytes;
    // The segments are folded as the run folded its words before the engine looks for categories.
    WordCase wordCase = WordCase::Sensitive;
};

// One category of the word grid and where it sits in the dictionary tree.
struct AutocodingCategory {
    QString name; // the category's name (its part after the last "\")
    QStringList ancestors; // the categorization tree's ancestors, top down; empty at the top level
};

struct AutocodingSummary {
    int newCodes = 0; // codes to create
    int existingCodes = 0;
    int created = 0;
    QStringList failedCodes; // codes that could not be created: their segments are not tagged
    int examined = 0;
    int coded = 0; // segments that received at least one tag
    int assigned = 0; // tags written
    int notFound = 0; // segments with categories that could not be placed in the document
    int tooLarge = 0; // documents beyond the largest document, left uncoded
    bool stopped = false;
    QString error; // an error that ended the walk
    // "A total of %d codes have been assigned to %d of %d %s", with what was not coded after it.
    QString message(HitUnit unit) const;
};

class Autocoder
{
public:
    // Codes the documents of the project's table dm (its document variables) against codebook; a case
    // filter that cannot be put back after the run is told to `reporter`.
    Autocoder(DataModule& dm, ProjectState& project, WorkReporter& reporter, Codebook& codebook, QString optionsFile);

    // Maps each category to an existing code (same name, or "_" read as blanks, letter case ignored).
    void plan(const QList<AutocodingCategory>& categories);
    int newCount() const;
    int existingCount() const;
    const QStringList& codeOfCategory() const { return codes_; } // empty: a new code

    // The codebook category path of a new code (CodebookPathForCategory) under the dictionary's name.
    QString codebookPath(const AutocodingCategory& category);
    void setDictionaryName(const QString& name) { dictionaryName_ = name; }
    // Creates the new codes, then codes every segment of the cases that pass the filter with the
    // engine's clone of the main instance. The filter state found at the start is put back.
    AutocodingSummary run(const AutocodingOptions& options);

    // Progress of the walk (percent); answers true to stop.
    std::function<bool(int percent)> progress;
    // The colour state of new codes (kept for the program's run).
    static int& nextColour();
    static int& hue();

private:
    DataModule& dm_;
    ProjectState& project_;
    WorkReporter& reporter_;
    Codebook& codebook_;
    QString optionsFile_;
    QList<AutocodingCategory> categories_;
    QStringList codes_;
    QList<QPair<QString, QString>> renamings_;
    QString dictionaryName_ = QStringLiteral("Dictionary");
};

// The categories the engine instance finds in a text: lines "category=frequency" with a frequency of at
// least 1, by their category part.
QStringList CategoriesOfSegment(const QString& text, quint32 engine);

} // namespace vx
