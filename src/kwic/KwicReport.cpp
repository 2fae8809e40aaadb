// The keywords-out-of-context report.
#include "kwic/KwicReport.h"

namespace vx
{

// Builds one report entry per requested row, in the order of rows. The caption joins the case
// number with the columns from 4 on, and the keyword and its two sides come from the table or, for
// long unrestricted contexts, from the paragraph in the stored document. Grid cells are addressed
// one row further down than data rows, hence i + 1 beside keyword(i).
QList<KwicReportEntry> BuildKwicReport(const KwicTable& table, const std::vector<int>& rows)
{
    QList<KwicReportEntry> out;
    for (int i : rows) {
        KwicReportEntry e;
        e.caption = QStringLiteral("[Case #") + table.cell(0, i + 1);
        for (int c = 4; c < table.columnCount(); ++c)
            e.caption += QStringLiteral("  ") + table.header(c) + QStringLiteral(" = ") + table.cell(c, i + 1);
        e.caption += u']';
        e.keyword = table.keyword(i);
        const QString left = table.left(i);
        const QString right = table.right(i);
        const KwicRow& row = table.row(i);
        if (table.contextOptions().rule == ContextRule::None && (left.size() > 1000 || right.size() >= 1001)
            && table.hasDocument(row.record, row.variable)) {
            // The paragraph around the hit, from the document itself.
            const QString& text = table.document(row.record, row.variable);
            // Row positions count from 1 with the end included: 5 to 8 becomes the half-open range
            // 4 to 8. Clamping keeps positions outside the text from being indexed.
            const int start = qBound(0, int(row.start) - 1, int(text.size()));
            const int end = qBound(start, int(row.end), int(text.size()));
            int from = start;
            while (from > 0 && text[from - 1] != u'\n' && text[from - 1] != u'\r')
                --from;
            int to = end;
            while (to < text.size() && text[to] != u'\n' && text[to] != u'\r')
                ++to;
            if (from < start && text[from] == u' ')
                ++from;
            const QString before = text.mid(from, start - from);
            // A lone character before the hit is dropped.
            e.before = before.size() > 1 ? before : QString();
            e.keyword = text.mid(start, end - start);
            e.after = text.mid(end, to - end);
        } else {
            e.before = left.isEmpty() ? QString() : left + u' ';
            const bool glued = right.startsWith(u',') || right.startsWith(u'.') || right.startsWith(u':')
                || right.startsWith(u';') || right.startsWith(u'?');
            e.after = glued || right.isEmpty() ? right : u' ' + right;
        }
        out << e;
    }
    return out;
}

} // namespace vx
