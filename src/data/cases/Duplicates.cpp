// Duplicate cases: keys, groups, the indicator and the deletion.
#include "data/cases/Duplicates.h"

#include "common/environment/ProjectState.h"
#include "common/strings/CharacterHash.h"
#include "common/userio/WorkReporter.h"
#include "data/filter/CaseFilter.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectFiles.h"
#include "data/project/ProjectTable.h"
#include "data/project/ProjectTableScopes.h"
#include "data/table/DbfLayout.h"
#include "data/text/FieldText.h"
#include "data/variables/VariableInfo.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <array>
#include <utility>

namespace vx
{

namespace
{
    // Finds cases that hold the same values in the chosen variables, then marks or deletes them. A
    // run walks the visited cases, turns each into a key and sorts the keys with their record
    // numbers, so that equal keys stand side by side; the sets and maps filled from that order
    // answer the later questions about a record. Keys and comparison texts are read from whatever
    // record the data module stands on, so the caller positions it first. Marking and deletion
    // both rely on the groups of an earlier run, less those taken out by keepGroup.
    bool isDocumentType(int type)
    {
        return type == int(FieldKind::Memo) || type == int(FieldKind::Blob);
    }

    // Progress at most every 0.17 s (2e-6 of a day).
    class Pacer
    {
    public:
        explicit Pacer(WorkReporter& reporter)
            : reporter_(reporter)
        {
            timer_.start();
        }
        void show(const QString& text, double percent)
        {
            // The timer starts with the object, so work that ends within 170 ms shows no progress
            // text.
            if (timer_.elapsed() < 170)
                return;
            reporter_.progress(text, true, percent);
            timer_.restart();
        }

    private:
        WorkReporter& reporter_;
        QElapsedTimer timer_;
    };
} // namespace

quint32 DuplicateTextHash(const QString& text)
{
    return CharacterHash(text, [](char32_t c) { return c > 32; });
}

QString DocumentKeyPart(const QString& plainText)
{
    // Blanks count among the first ten characters but not in the hash: "a b" and "ab" have equal
    // hashes and still give different keys.
    return plainText.left(10) + QLatin1Char('-') + QString::number(DuplicateTextHash(plainText));
}

QStringList DuplicateIndicatorLabels()
{
    return { QStringLiteral("1 = 'Unique'"), QStringLiteral("2 = 'Primary'"), QStringLiteral("3 = 'Duplicate'") };
}

QString DuplicateFilterText(const QString& indicatorName, int choice)
{
    // With 1 for unique, 2 for primary and 3 for duplicate, ">2" leaves duplicates, "<3" leaves
    // unique and primary cases, and ">1" leaves whole groups. Choices other than 1 and 2 take the
    // last form.
    switch (choice) {
    case 1:
        return QStringLiteral("(%1>2)").arg(indicatorName);
    case 2:
        return QStringLiteral("(%1<3)").arg(indicatorName);
    default:
        return QStringLiteral("(%1>1)").arg(indicatorName);
    }
}

DuplicateSearch::DuplicateSearch(DataModule& dm, const QStringList& variables, CaseReading reading)
    : dm_(dm)
    , variables_(variables)
    , reading_(std::move(reading))
{
    // Runs parallel to variables_, so the type of a variable is looked up once and not again for
    // each case.
    for (const QString& v : variables_)
        isDocument_ << isDocumentType(dm_.fields().GetFieldTypeByName(v));
}

QString DuplicateSearch::caseKey() const
{
    QString key;
    for (int i = 0; i < variables_.size(); ++i) {
        if (isDocument_[i])
            key += DocumentKeyPart(GetFieldPlainText(dm_, variables_[i], reading_));
        else
            key += dm_.GetStringByName(variables_[i]);
        // The tab closes each value, so that "ab" followed by "c" does not give the same key as
        // "a" followed by "bc".
        key += QLatin1Char('\t');
    }
    return key;
}

QString DuplicateSearch::caseText() const
{
    QString text;
    for (int i = 0; i < variables_.size(); ++i) {
        if (isDocument_[i]) {
            const QString plain = GetFieldPlainText(dm_, variables_[i], reading_);
            // Drops the characters the hash skips too, so documents that differ only in blanks or
            // line breaks still compare as equal here.
            for (QChar c : plain)
                if (c.unicode() > 32)
                    text += c;
        } else {
            text += dm_.GetStringByName(variables_[i]);
        }
        text += QLatin1Char('\t');
    }
    return text;
}

bool DuplicateSearch::run(WorkReporter& reporter)
{
    DataModule& dm = dm_;
    const qint64 here = dm.DataRecNo();
    // At least 1, as the percentage divides by it.
    const qint64 total = std::max<qint64>(1, dm.filter().FilteredRecordCount());
    std::vector<std::pair<QString, qint64>> pairs;
    pairs.reserve(size_t(total));
    Pacer pacer(reporter);
    dm.controls().DisableDataControls();
    try {
        for (dm.DataFirst(); !dm.DataEof(); dm.DataNext()) {
            pairs.emplace_back(caseKey(), dm.DataRecNo());
            pacer.show(QStringLiteral("Reading"), 100.0 * double(pairs.size()) / double(total));
            if (reporter.stopRequested())
                break;
        }
    } catch (...) {
        reporter.progress(QString(), false, 0);
        dm.controls().EnableDataControls();
        throw;
    }
    reporter.progress(QString(), false, 0);
    if (here > 0)
        dm.DataGoTo(here);
    dm.controls().EnableDataControls();
    // A stopped run returns before group(), so the groups of an earlier run stay as they were.
    if (reporter.stopRequested())
        return false;
    group(std::move(pairs));
    return true;
}

void DuplicateSearch::group(std::vector<std::pair<QString, qint64>> pairs)
{
    // Equal keys in record order: the group's first entry, its lowest record, is the primary case.
    std::sort(pairs.begin(), pairs.end());
    pairs_ = std::move(pairs);
    duplicateRecords_.clear();
    primaryRecords_.clear();
    primaryOf_.clear();
    groupIndex_.clear();
    keys_.clear();
    // i is the start of a run of equal keys and j the position just after it. Sorted keys A A B C
    // C C give the runs 0-2, 2-3 and 3-6: A and C become groups, B has length 1 and enters none of
    // the maps.
    for (size_t i = 0; i < pairs_.size();) {
        size_t j = i + 1;
        while (j < pairs_.size() && pairs_[j].first == pairs_[i].first)
            ++j;
        if (j - i > 1) {
            const qint64 primary = pairs_[i].second;
            primaryRecords_.insert(primary);
            for (size_t k = i; k < j; ++k) {
                const qint64 r = pairs_[k].second;
                // The group is known by the position of its first entry; in the example above all
                // three C records get 3.
                groupIndex_.insert(r, int(i));
                keys_.insert(r, pairs_[k].first);
                if (k > i) {
                    duplicateRecords_.insert(r);
                    primaryOf_.insert(r, primary);
                }
            }
        }
        i = j;
    }
}

QList<qint64> DuplicateSearch::duplicateRecords() const
{
    // The set has no order of its own, hence the sort.
    QList<qint64> out(duplicateRecords_.begin(), duplicateRecords_.end());
    std::sort(out.begin(), out.end());
    return out;
}

QList<qint64> DuplicateSearch::primaryRecords() const
{
    QList<qint64> out(primaryRecords_.begin(), primaryRecords_.end());
    std::sort(out.begin(), out.end());
    return out;
}

int DuplicateSearch::indicatorOf(qint64 record) const
{
    // A record is in one of the two sets at most. One in neither is unique, which also holds for
    // records the run did not visit and for groups taken out by keepGroup.
    if (duplicateRecords_.contains(record))
        return kDuplicate;
    if (primaryRecords_.contains(record))
        return kPrimary;
    return kUnique;
}

int DuplicateSearch::groupIndexOf(qint64 record) const
{
    // Members of a group share one number. Once keepGroup has removed a group, its records fall
    // through to the search below and get separate positions, such as 3, 4 and 5 where all had 3.
    if (const auto it = groupIndex_.constFind(record); it != groupIndex_.constEnd())
        return *it;
    // A unique case: its own position in the sorted keys.
    for (size_t i = 0; i < pairs_.size(); ++i)
        if (pairs_[i].second == record)
            return int(i);
    // The record was not among the grouped pairs, for example because the filter hid it.
    return -1;
}

const QString& DuplicateSearch::keyOf(qint64 record) const
{
    // Gives the returned reference something lasting to point to when the record belongs to no
    // group.
    static const QString none;
    const auto it = keys_.constFind(record);
    return it == keys_.constEnd() ? none : *it;
}

QList<qint64> DuplicateSearch::groupOf(qint64 record) const
{
    QList<qint64> out;
    const auto it = groupIndex_.constFind(record);
    if (it == groupIndex_.constEnd())
        return out;
    // The map leads from record to group only, so finding the members takes a pass over all of it.
    for (auto g = groupIndex_.constBegin(); g != groupIndex_.constEnd(); ++g)
        if (g.value() == *it)
            out << g.key();
    std::sort(out.begin(), out.end());
    return out;
}

void DuplicateSearch::keepGroup(qint64 record)
{
    // groupOf returns a list of its own, so removing entries from the maps does not disturb the
    // loop.
    for (qint64 r : groupOf(record)) {
        duplicateRecords_.remove(r);
        primaryRecords_.remove(r);
        primaryOf_.remove(r);
        groupIndex_.remove(r);
        keys_.remove(r);
    }
}

void DuplicateSearch::writeIndicator(
    ProjectState& project, const QString& indicatorName, const QString& indexName, WorkReporter& reporter)
{
    DataModule& dm = dm_;
    QStringList add;
    for (const QString& name : { indicatorName, indexName })
        if (!name.isEmpty() && dm.fields().GetFieldIndex(name) < 0)
            add << name + QStringLiteral(",Integer,4,NULL");
    if (!add.isEmpty()) {
        reporter.progress(QCoreApplication::translate("vx::DuplicateSearch", "Restructuring"), false, 0);
        RestructureProjectTable(dm, project, add);
    }
    if (VariableInfo* v = FindVariableInfo(dm.variables(), indicatorName)) {
        // Cuts a link to another variable, so that the labels set next are the variable's own.
        v->linkTo = -1;
        v->valueLabels = DuplicateIndicatorLabels();
    }
    SaveVariableStructure(dm.variables(), project);
    SaveValueLabelsFile(dm.variables(), project);

    // Every case in table order, the filter and the sort index off.
    VfpTable& t = projectTable(dm);
    // Positions are taken after the restructuring, which may just have added these fields.
    const int indicator = t.fieldIndex(indicatorName);
    const int index = indexName.isEmpty() ? -1 : t.fieldIndex(indexName);
    CloseSortIndex(dm, project);
    const bool wasFiltered = t.isFiltered();
    // With the filter off, cases the run never saw are written as well: they get indicator 1 and
    // index -1.
    t.setFiltered(false);
    dm.controls().DisableDataControls();
    Pacer pacer(reporter);
    const qint64 total = std::max<qint64>(1, t.recordCount());
    try {
        for (t.first(); !t.eof(); t.next()) {
            const qint64 r = t.recNo();
            t.edit();
            t.setValue(indicator, indicatorOf(r));
            if (index >= 0)
                t.setValue(index, groupIndexOf(r));
            t.post();
            pacer.show(QStringLiteral("Assigning values"), 100.0 * double(r) / double(total));
        }
    } catch (...) {
        // The filter, sort index and controls are put back on this path as on the normal one,
        // before the error goes on to the caller.
        t.setFiltered(wasFiltered);
        ReopenSortIndex(dm, project);
        dm.controls().EnableDataControls();
        reporter.progress(QString(), false, 0);
        throw;
    }
    t.setFiltered(wasFiltered);
    ReopenSortIndex(dm, project);
    dm.controls().EnableDataControls();
    reporter.progress(QString(), false, 0);
    project.ProjectModified = true;
    project.SettingsChanged = true;
}

int DuplicateSearch::deleteDuplicates(ProjectState& project, WorkReporter& reporter)
{
    DataModule& dm = dm_;
    VfpTable& t = projectTable(dm);
    QList<qint64> records = duplicateRecords();
    // Highest record first. A primary is the lowest record of its group and is never in this list,
    // so it is still there when its duplicates are compared with it.
    std::sort(records.begin(), records.end(), std::greater<>());
    dm.controls().DisableDataControls();
    Pacer pacer(reporter);
    int deleted = 0;
    QHash<qint64, QString> primaryTexts;
    try {
        for (int i = 0; i < records.size(); ++i) {
            const qint64 r = records[i];
            const qint64 primary = primaryOf_.value(r);
            // Several duplicates can share a primary, so its text is read once and kept.
            if (!primaryTexts.contains(primary)) {
                t.goTo(primary);
                primaryTexts.insert(primary, caseText());
            }
            t.goTo(r);
            // Equal keys are not enough: distinct documents may share their first ten characters and hash.
            if (caseKey() != keyOf(r) || caseText() != primaryTexts.value(primary)) {
                reporter.message(QCoreApplication::translate("vx::DuplicateSearch", "Not identical!"));
                continue;
            }
            t.goTo(r);
            t.deleteRecord();
            ++deleted;
            project.ProjectModified = true;
            pacer.show(QStringLiteral("Deleting Duplicates"), 100.0 * (i + 1) / double(records.size()));
        }
        // Packing renumbers the records that remain, so the record numbers held by this search no
        // longer fit the table afterwards; run it again before using them.
        if (deleted > 0) {
            PackProjectTable(dm, project);
        }
    } catch (...) {
        dm.controls().EnableDataControls();
        reporter.progress(QString(), false, 0);
        throw;
    }
    dm.controls().EnableDataControls();
    reporter.progress(QString(), false, 0);
    if (deleted > 0)
        project.SettingsChanged = true;
    return deleted;
}

} // namespace vx
