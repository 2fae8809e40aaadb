// Duplicate cases: every case of the project keyed on chosen variables (a document by its first ten
// characters and a hash of its whole text), groups of equal keys (the lowest record number is the
// group's primary case, the others its duplicates), the indicator and index variables, and the deletion
// of duplicates, which first compares each duplicate's whole text with its primary's.
#pragma once

#include "data/text/FieldText.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace vx
{

class DataModule;
class WorkReporter;
struct ProjectState;

// CRC-32 (reflected polynomial 0xEDB88320, all bits set at the start, no final inversion) over the UTF-8
// bytes of the characters above 32 (blanks, line breaks and other control characters are skipped);
// 0 becomes 1.
quint32 DuplicateTextHash(const QString& text);
// A document's part of a case key: its first ten characters, "-", the hash as an unsigned decimal.
QString DocumentKeyPart(const QString& plainText);

// Indicator values and their labels.
enum DuplicateIndicator { kUnique = 1, kPrimary = 2, kDuplicate = 3 };
QStringList DuplicateIndicatorLabels();

class DuplicateSearch
{
public:
    // Documents are read as `reading` says.
    DuplicateSearch(DataModule& dm, const QStringList& variables, CaseReading reading);
    const CaseReading& reading() const { return reading_; }

    // The key of the current case of the data module.
    QString caseKey() const;
    // What the deletion compares: each variable's value, a document's whole text without its blanks.
    QString caseText() const;

    // Reads every case the data module visits (the filter applies) with the progress "Reading" and
    // groups the keys. The current case comes back. False when the user stopped it
    // (the reporter's Stop).
    bool run(WorkReporter& reporter);
    // For tests and the benchmark: groups (key, record) pairs given directly.
    void group(std::vector<std::pair<QString, qint64>> pairs);

    bool hasDuplicates() const { return !duplicateRecords_.isEmpty(); }
    // Sorted record numbers.
    QList<qint64> duplicateRecords() const;
    QList<qint64> primaryRecords() const;
    int indicatorOf(qint64 record) const;
    // The position of the case's group in the sorted keys: one number shared by a group.
    int groupIndexOf(qint64 record) const;
    const QString& keyOf(qint64 record) const;
    // "Keep": the whole group of the record leaves the deletion.
    void keepGroup(qint64 record);
    // Every record of the record's group (primary first).
    QList<qint64> groupOf(qint64 record) const;

    // Writes the indicator (and, when indexName is not empty, the index) of every case, in table order
    // with the filter and the sort index switched off, adding the variables that do not exist, and gives
    // the indicator its three labels. The caller asked the overwrite question.
    void writeIndicator(
        ProjectState& project, const QString& indicatorName, const QString& indexName, WorkReporter& reporter);

    // Deletes the duplicates from the highest record down, each only when its key is unchanged and its
    // whole text equals its primary's ("Not identical!" otherwise), then packs the table. Returns the
    // cases deleted.
    int deleteDuplicates(ProjectState& project, WorkReporter& reporter);

private:
    DataModule& dm_;
    QStringList variables_;
    CaseReading reading_;
    QList<bool> isDocument_;
    std::vector<std::pair<QString, qint64>> pairs_; // sorted by key, then record
    QSet<qint64> duplicateRecords_;
    QSet<qint64> primaryRecords_;
    QHash<qint64, qint64> primaryOf_; // duplicate -> its primary
    QHash<qint64, int> groupIndex_; // record -> position of its group's first entry
    QHash<qint64, QString> keys_; // record -> key, for the cases of groups
};

// The filter of the indicator's choices: 0 primary and duplicate, 1 duplicates only, 2 unique and
// primary cases.
QString DuplicateFilterText(const QString& indicatorName, int choice);

} // namespace vx
