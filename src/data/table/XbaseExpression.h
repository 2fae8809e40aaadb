// The xBase expression language of filters, locates and index keys: parsing with a type check, and
// evaluation on one record. Expressions only read the record; they cannot reach files or commands.
//
// Operators, loosest first: .OR. / OR; .AND. / AND; .NOT. / NOT / !; comparisons = == <> != # < > <= >=
// and $ (contained in); + -; * / %; ^ **; unary - +. Literals: numbers, 'text', "text", [text], .T. .F.
// Character comparisons are case-sensitive and ignore trailing blanks, so a padded column equals the
// value typed without its padding ("==" compares exactly). Null values make comparisons and arithmetic
// null, and a filter lets a record pass only when its condition is true.
#pragma once

#include "data/table/XbaseValue.h"

#include <QString>

#include <memory>

namespace vx
{

// What an expression may name: the columns of one table.
class XbaseFields
{
public:
    virtual ~XbaseFields() = default;
    virtual int fieldIndex(const QString& name) const = 0; // -1 when absent
    virtual XType fieldType(int index) const = 0;
};

// The record an expression is evaluated on, with the date format its table reads and writes dates in
// (CTOD, CTOTS and DTOC).
class XbaseRecord
{
public:
    virtual ~XbaseRecord() = default;
    virtual XValue fieldValue(int index) const = 0;
    virtual qint64 recNo() const = 0;
    virtual bool isDeleted() const = 0;
    virtual const TableDateFormat& dateFormat() const = 0;
};

struct XbaseNode;

class XbaseExpression
{
public:
    // Parses and type-checks; a bad expression throws TableError kBadExpression with the reason.
    static std::shared_ptr<const XbaseExpression> compile(const QString& text, const XbaseFields& fields);
    ~XbaseExpression();

    const QString& text() const { return m_text; }
    XType type() const;
    XValue evaluate(const XbaseRecord& record) const;
    // For filters and locates: true only for a logical true (null and false fail).
    bool isTrue(const XbaseRecord& record) const;

private:
    XbaseExpression() = default;
    QString m_text;
    std::unique_ptr<XbaseNode> m_root;
};

// Order of two values of one type (index keys): null first, then by value. Characters compare by code
// point with trailing blanks ignored.
int compareXValues(const XValue& a, const XValue& b);

} // namespace vx
