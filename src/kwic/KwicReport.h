// The keywords-out-of-context report of the keyword-in-context grid: per row a caption and the
// context, whose parts the report window writes in the normal, reference and bold styles.
#pragma once

#include "kwic/KwicTable.h"

#include <QList>
#include <QString>

#include <vector>

namespace vx
{

struct KwicReportEntry {
    QString caption; // "[Case #n  HEADER = value ...]"
    QString before; // normal style, written as it stands (with its blank before the keyword)
    QString keyword; // bold
    QString after; // normal style
};

// One entry per data row of the table, in the given order. With the context rule "None" and a left
// context over 1,000 characters or a right one of 1,001 or more, the contexts are the paragraph around
// the hit in the document.
QList<KwicReportEntry> BuildKwicReport(const KwicTable& table, const std::vector<int>& rows);

} // namespace vx
