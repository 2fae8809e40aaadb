// Named-entity extraction by capitalisation: runs of capitalised words, joined across a few connector
// words ("of the", "de la"...) into name candidates; single words and candidates are counted apart,
// and each name loses the occurrences that belong to a longer one.
#pragma once

#include "data/text/FieldText.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>

namespace vx
{

class DataModule;
struct ProgressState;
class WorkReporter;

struct NamedEntity {
    QString text; // as shown: a lone letter or a name ending in ".X" gets a final "."
    int total = 0; // TOTAL: its count as a single word, else as a name
    int unique = 0; // UNIQUE: its occurrences outside longer names
};

class NamedEntityScanner
{
public:
    // The exclusion list's words are not taken as names (less one "NEW" and one "STATES"), nor are
    // the month and day names.
    explicit NamedEntityScanner(const QStringList& exclusionList = {});

    // One document text of a case: a blank is appended, blocks in braces and square brackets are
    // removed as asked, then the text is scanned (CumulateNER).
    void addCaseText(const QString& text, bool removeBraces, bool removeBrackets);
    // Scans a text as it stands.
    void scan(const QString& text);
    // The document texts, as addCaseText would take them one after the other, scanned on `threads`
    // threads (0: every core); the counts are the same for any number of threads.
    void addCaseTexts(const QStringList& texts, bool removeBraces, bool removeBrackets, int threads = 0);

    struct Finish {
        int minimum = 3; // "Min total frequency:"
        // "Remove known common words": true for a word the spell checker accepts (asked in lower case).
        std::function<bool(const QString&)> isCommonWord;
        // "Remove items in categorization dictionary": true for a text (case-folded, blanks "_") that is
        // a dictionary entry.
        std::function<bool(const QString&)> inDictionary;
    };
    // The entities, largest TOTAL first.
    QList<NamedEntity> finish(const Finish& options) const;

    // NamedEntityWords: every blank-separated word of the entities, lower case, sorted.
    static QStringList entityWords(const QList<NamedEntity>& entities);
    static QString AddFinalPeriod(const QString& name);
    static void RemoveBlocks(QString& text, QChar open, QChar close);

    // The counts so far (for tests): single capitalised words and name candidates.
    int singleCount(const QString& word) const;
    int nameCount(const QString& name) const;

private:
    struct NoCase {
        bool operator()(const QString& a, const QString& b) const
        {
            return QString::compare(a, b, Qt::CaseInsensitive) < 0;
        }
    };
    using Counts = std::map<QString, int, NoCase>;
    struct Token {
        QString word;
        qsizetype first, last; // positions from 1
        int number;
    };
    void flushRun(const QString& t, QList<Token>& tokens);
    bool isRunBreak(const QString& t, const Token& a, const Token& b) const;
    bool isIgnored(QStringView word) const;

    QStringList ignored_;
    std::map<qsizetype, QStringList> ignoredByLength_;
    Counts singles_, names_;
};

// The scan over the cases of the project's table dm: every chosen document variable's plain text,
// its progress told to `reporter`; the walk clears the stop flag of `progress` and ends early when it
// is set, its percentages counting the cases in view (progress's filtered count, else the table's). The
// table is detached from its controls during the walk and attached again however it ends. The
// documents are read as `reading` says, a few megabytes of text at a time, which are scanned on
// `threads` threads (0: every core). Answers the number of cases scanned.
qint64 scanProjectCases(DataModule& dm, NamedEntityScanner& scanner, const QStringList& textVariables,
    bool removeBraces, bool removeBrackets, ProgressState& progress, WorkReporter& reporter, const CaseReading& reading,
    int threads = 0);

} // namespace vx
