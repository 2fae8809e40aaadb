// The older twin of FastStringList for a few temporary lists: locale-aware comparison.
#pragma once

#include "engine/lists/StatStringList.h"

#include <QCollator>
#include <QLocale>

namespace vx
{

// Compares texts with the locale's collation, always case-sensitive whatever caseSensitive()
// says; texts the collation finds equal but that differ are ordered by code point, so that only
// identical texts are equal. Statistics sort keys are the value rounded to an integer, without
// the factor 100 of FastStringList.
class TS_StringList : public StatStringList
{
public:
    // Uses the default locale (QLocale()).
    TS_StringList();

    QLocale locale() const { return m_collator.locale(); }
    // Changes the collation; a sorted list is sorted again.
    void setLocale(const QLocale& locale);

    int compareStrings(QStringView a, QStringView b) const override;

    // Adds the texts and objects of another list; its records are shared, not copied.
    void AddStringsFrom(const StatStringList& list);
    void AddStringsFrom(const QStringList& texts) { addStrings(texts); }

protected:
    double keyFactor() const override { return 1.0; }
    std::function<int(int, int)> entryComparator() const override;
    bool equalStrings(QStringView a, QStringView b) const override { return a == b; }

private:
    QCollator m_collator;
};

} // namespace vx
