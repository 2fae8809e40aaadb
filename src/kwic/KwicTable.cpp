// The rows of the KWIC grid.
#include "kwic/KwicTable.h"

#include <QCoreApplication>

namespace vx
{

// Holds hit positions and cuts the grid's cells out of shared document texts when they are asked
// for. Rows, document texts and case values sit in three containers that are joined only at
// reading time: a row finds its text by case and variable, its values by case alone. cell() turns
// grid coordinates into a data row and passes on to left, keyword, right, value or variableName,
// while header() answers for row 0. Columns after the fourth move with the number of independent
// variables, so columnCount, header, caption and cell must keep the same arithmetic.
void KwicTable::setVariables(const QStringList& textVariables, const QStringList& independentVariables)
{
    textVariables_ = textVariables;
    independentVariables_ = independentVariables;
}

// With two independent variables and two text variables this is 4 + 2 + 1 = 7, and the variable
// column is number 6.
int KwicTable::columnCount() const
{
    return 4 + int(independentVariables_.size()) + (hasVariableColumn() ? 1 : 0);
}

QString KwicTable::header(int column) const
{
    const int k = int(independentVariables_.size());
    if (column == 0)
        return QStringLiteral("CASENO");
    if (column == 2)
        return QStringLiteral("KEYWORD");
    if (column >= 4 && column < 4 + k)
        return independentVariables_[column - 4];
    if (column == 4 + k && hasVariableColumn())
        return QStringLiteral("VARIABLE");
    return QString();
}

QString KwicTable::caption(int column) const
{
    const int k = int(independentVariables_.size());
    if (column == 0)
        return QCoreApplication::translate("vx::KwicTable", "CASENO");
    if (column == 2)
        return QCoreApplication::translate("vx::KwicTable", "KEYWORD");
    if (column == 4 + k && hasVariableColumn())
        return QCoreApplication::translate("vx::KwicTable", "VARIABLE");
    return header(column);
}

void KwicTable::clear()
{
    rows_.clear();
    documents_.clear();
    values_.clear();
}

bool KwicTable::hasDocument(qint32 record, int variable) const
{
    return documents_.contains(key(record, variable));
}

void KwicTable::addDocument(qint32 record, int variable, const QString& text)
{
    documents_.insert(key(record, variable), text);
}

const QString& KwicTable::document(qint32 record, int variable) const
{
    // A static empty text lets the method return a reference even when the document was never
    // stored.
    static const QString kEmpty;
    const auto it = documents_.constFind(key(record, variable));
    return it == documents_.constEnd() ? kEmpty : *it;
}

void KwicTable::setCaseValues(qint32 record, const QStringList& values)
{
    values_.insert(record, values);
}

// The indexes must be valid rows. An index left out drops its row and a repeated one doubles it:
// {2, 0} on three rows leaves the old third, then the old first.
void KwicTable::reorder(const std::vector<int>& order)
{
    std::vector<KwicRow> sorted;
    sorted.reserve(order.size());
    for (int i : order)
        sorted.push_back(rows_[size_t(i)]);
    rows_.swap(sorted);
}

// Positions outside the text (a document changed since the analysis) give shorter or empty parts.
QString KwicTable::keyword(int i) const
{
    const KwicRow& r = row(i);
    const QString& text = document(r.record, r.variable);
    // Start is 1-based and end inclusive, so a hit from 5 to 8 becomes mid(4, 4). Bounding the end
    // below by the start keeps the length from going negative.
    const qsizetype from = qBound(qsizetype(0), qsizetype(r.start) - 1, text.size());
    const qsizetype to = qBound(from, qsizetype(r.end), text.size());
    return text.mid(from, to - from);
}

// The view points into the stored text without owning it, so it must not be kept past clear() or a
// replacement of that document.
QStringView KwicTable::before(int i) const
{
    const KwicRow& r = row(i);
    const QString& text = document(r.record, r.variable);
    return QStringView(text).left(qBound(qsizetype(0), qsizetype(r.start) - 1, text.size()));
}

QString KwicTable::left(int i) const
{
    return LeftContext(before(i), contexts_);
}

QString KwicTable::right(int i) const
{
    const KwicRow& r = row(i);
    const QString& text = document(r.record, r.variable);
    // The 1-based last character of the hit is also the 0-based index of the first character after
    // it, hence no correction here.
    return RightContext(QStringView(text).mid(qBound(qsizetype(0), qsizetype(r.end), text.size())), contexts_);
}

QString KwicTable::value(int i, int independent) const
{
    const auto it = values_.constFind(row(i).record);
    if (it == values_.constEnd() || independent < 0 || independent >= it->size())
        return QString();
    return it->at(independent);
}

QString KwicTable::variableName(int i) const
{
    const int v = row(i).variable;
    return v >= 1 && v <= textVariables_.size() ? textVariables_[v - 1] : QString();
}

QString KwicTable::cell(int column, int gridRow) const
{
    if (gridRow == 0)
        return header(column);
    const int i = gridRow - 1;
    if (i < 0 || i >= rowCount())
        return QString();
    const int k = int(independentVariables_.size());
    switch (column) {
    case 0:
        return QString::number(row(i).record);
    case 1:
        return left(i);
    case 2:
        return keyword(i);
    case 3:
        return right(i);
    default:
        if (column >= 4 && column < 4 + k)
            return value(i, column - 4);
        if (column == 4 + k && hasVariableColumn())
            return variableName(i);
        return QString();
    }
}

} // namespace vx
