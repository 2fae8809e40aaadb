// Case filter of the Stata data mode: the filter expression is parsed once into a tree whose
// variable references read the current record, then evaluated on every record into a pass array.
// Values of variables never become expression text, so a value cannot change what the
// expression means.
#include "data/stata/StataFile.h"

#include "common/strings/StringUtils.h"

#include <QCoreApplication>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>

namespace vx
{

namespace
{

    // Thrown both while parsing and while evaluating; StataCaseFilter::apply() catches it in both
    // phases. Its text stays internal, since apply() reports the whole expression as invalid
    // instead of passing on what() was wrong.
    struct ExprError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // A value of the filter language: a number or a text. Missing numbers and dates are empty texts,
    // so "AGE = ''" selects the cases whose AGE is missing.
    struct Value {
        // Selects which of the two fields below counts; the other keeps its default. Conditions
        // have no type of their own: they are the numbers 1 and 0.
        bool isText = false;
        double num = 0;
        QString text;
        static Value number(double x) { return Value { false, x, {} }; }
        static Value string(QString s) { return Value { true, 0, std::move(s) }; }
    };

    // Returns false for blank text, which is how a missing value is told from 0. The C locale is
    // tried first, so "1.5" reads as 1.5 whatever the file's locale is; the file's locale only
    // sees text the C locale rejects.
    bool stataFilterReadNumber(const QString& text, const QLocale& locale, double* out)
    {
        const QString t = text.trimmed();
        if (t.isEmpty())
            return false;
        bool ok = false;
        *out = QLocale::c().toDouble(t, &ok);
        if (!ok)
            *out = locale.toDouble(t, &ok);
        return ok;
    }

    QString stataFilterNumberText(double x)
    {
        return FormatMachineNumber(x);
    }

} // namespace

// The parsed filter expression.
class StataExpression
{
public:
    StataExpression(const QString& text, StataFile& data)
        : m_text(text)
        , m_data(data)
    {
    }

    // Recursive descent with one token of lookahead. Each parse function expects m_tok to be the
    // first unread token and leaves it on the first one it did not use. From loosest to tightest
    // the levels are: or, and, not, comparison, + and -, * / div mod, sign, postfix ! and %,
    // primary.
    void parse()
    {
        m_pos = 0;
        next();
        m_root = parseOr();
        // A complete expression can be followed by leftovers, as in "A = 1 B"; without this test
        // the tail would be silently ignored.
        if (m_tok.kind != Tok::End)
            throw ExprError("unexpected text after the expression");
    }

    // Needs a successful parse(), because it dereferences m_root, and the file must already stand
    // on the record to test. The tree is not changed, so it can be evaluated again for the next
    // record.
    bool evaluate()
    {
        const Value v = eval(*m_root);
        if (v.isText)
            throw ExprError("the expression gives a text, not a condition");
        return v.num != 0;
    }

private:
    struct Tok {
        // End is the default, so a freshly reset token already means the end of the input.
        enum Kind { End, Number, Text, Ident, Op, Pos } kind = End;
        QString text; // operator, identifier or text literal
        double num = 0;
        QString needle, haystack; // _POS( needle TAB haystack )
    };

    // Const uses value, Var uses var, Pos uses the needle and haystack fields. Unary and Postfix
    // have their operand in a and leave b null; Binary fills both.
    struct Node {
        enum Kind { Const, Var, Pos, Unary, Binary, Postfix } kind = Const;
        Value value;
        int var = -1;
        QString op;
        QString needle, haystack;
        // When 0 or more, the text searched is read from this variable on each record and haystack
        // is ignored; -1 means haystack is literal text.
        int haystackVar = -1;
        std::unique_ptr<Node> a, b;
    };
    using NodePtr = std::unique_ptr<Node>;

    static bool identStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
    static bool identChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

    // Reads the token at m_pos into m_tok and moves m_pos just past it. Throws on text that forms
    // no token.
    void next()
    {
        const QString& s = m_text;
        while (m_pos < s.size() && s[m_pos].isSpace())
            ++m_pos;
        m_tok = Tok();
        if (m_pos >= s.size())
            return;
        const QChar c = s[m_pos];
        // Must come before the identifier branch, since "_" also starts an identifier. The match
        // is exact: lower case letters or a space before the parenthesis make it an ordinary name.
        if (s.mid(m_pos, 5) == QLatin1String("_POS(")) {
            // A needle written as a quoted text (quotes doubled inside) may hold ")" and TAB; the
            // filter dialog writes its criteria so.
            const qsizetype q = m_pos + 5;
            if (q < s.size() && (s[q] == QLatin1Char('\'') || s[q] == QLatin1Char('"'))) {
                const QChar quote = s[q];
                QString needle;
                qsizetype i = q + 1;
                for (;;) {
                    if (i >= s.size())
                        throw ExprError("unterminated text");
                    // A doubled quote adds one quote and the scan goes on; a single one ends the
                    // needle. So 'a'')b' gives the needle a')b, and its parenthesis does not close
                    // the _POS.
                    if (s[i] == quote) {
                        if (i + 1 < s.size() && s[i + 1] == quote) {
                            needle += quote;
                            i += 2;
                            continue;
                        }
                        break;
                    }
                    needle += s[i++];
                }
                ++i;
                if (i >= s.size() || s[i] != QLatin1Char('\t'))
                    throw ExprError("_POS( without a tab after its text");
                // The search starts after the tab, so a ")" inside the quoted needle is not seen.
                // The haystack itself is not quoted and ends at the first ")".
                const qsizetype closeQuoted = s.indexOf(QLatin1Char(')'), i + 1);
                if (closeQuoted < 0)
                    throw ExprError("_POS( without )");
                m_tok.kind = Tok::Pos;
                m_tok.needle = needle;
                m_tok.haystack = s.mid(i + 1, closeQuoted - i - 1);
                m_pos = closeQuoted + 1;
                return;
            }
            // Otherwise the argument runs to the first ")": a needle, a tab, and the text searched (a
            // variable name or a literal text).
            const qsizetype close = s.indexOf(QLatin1Char(')'), m_pos + 5);
            if (close < 0)
                throw ExprError("_POS( without )");
            const QString arg = s.mid(m_pos + 5, close - m_pos - 5);
            // Only the first tab separates; later ones belong to the haystack.
            const qsizetype tab = arg.indexOf(QLatin1Char('\t'));
            m_tok.kind = Tok::Pos;
            if (tab >= 0) {
                m_tok.needle = arg.left(tab);
                m_tok.haystack = arg.mid(tab + 1);
            } else {
                m_tok.needle = QString(); // no tab: never found
                m_tok.haystack = QString();
                // Pos tokens otherwise leave text empty, so parsePrimary() can use it as the
                // marker for this case.
                m_tok.text = QStringLiteral("notab");
            }
            m_pos = close + 1;
            return;
        }
        // A sign is never part of the number; parseUnary() handles it. ".5" is a number, while a
        // lone "." falls through to the error at the end.
        if (c.isDigit() || (c == QLatin1Char('.') && m_pos + 1 < s.size() && s[m_pos + 1].isDigit())) {
            qsizetype e = m_pos;
            // Dots are not counted here: "1.2.3" is taken whole and then fails the conversion
            // below, rather than being split into two numbers.
            while (e < s.size() && (s[e].isDigit() || s[e] == QLatin1Char('.')))
                ++e;
            // The exponent is taken only if a digit follows. "2e3" is one number, 2000, while "2e"
            // gives the number 2 and then the identifier e.
            if (e < s.size() && (s[e] == QLatin1Char('e') || s[e] == QLatin1Char('E'))) {
                qsizetype f = e + 1;
                if (f < s.size() && (s[f] == QLatin1Char('+') || s[f] == QLatin1Char('-')))
                    ++f;
                if (f < s.size() && s[f].isDigit()) {
                    e = f;
                    while (e < s.size() && s[e].isDigit())
                        ++e;
                }
            }
            bool ok = false;
            // Numbers in the expression use the decimal point in every locale, so a saved filter
            // reads the same everywhere. Only texts met during evaluation may fall back to the
            // file's locale.
            m_tok.num = QLocale::c().toDouble(s.mid(m_pos, e - m_pos), &ok);
            if (!ok)
                throw ExprError("bad number");
            m_tok.kind = Tok::Number;
            m_pos = e;
            return;
        }
        // Only the quote character that opened the text needs doubling: "it's" and 'it''s' both
        // give it's.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            QString out;
            qsizetype i = m_pos + 1;
            for (;;) {
                if (i >= s.size())
                    throw ExprError("unterminated text");
                if (s[i] == c) {
                    if (i + 1 < s.size() && s[i + 1] == c) { // a doubled quote stands for itself
                        out += c;
                        i += 2;
                        continue;
                    }
                    break;
                }
                out += s[i++];
            }
            m_tok.kind = Tok::Text;
            m_tok.text = out;
            m_pos = i + 1;
            return;
        }
        if (identStart(c)) {
            qsizetype e = m_pos;
            while (e < s.size() && identChar(s[e]))
                ++e;
            m_tok.kind = Tok::Ident;
            m_tok.text = s.mid(m_pos, e - m_pos);
            // Word operators are recognized in any case and stored in lower case, which isOp() and
            // eval() rely on. Other identifiers keep their spelling for the variable lookup.
            const QString lower = m_tok.text.toLower();
            if (lower == QLatin1String("and") || lower == QLatin1String("or") || lower == QLatin1String("not")
                || lower == QLatin1String("div") || lower == QLatin1String("mod")) {
                m_tok.kind = Tok::Op;
                m_tok.text = lower;
            }
            m_pos = e;
            return;
        }
        // Tested before the single characters, otherwise "<=" would be read as "<" followed by
        // "=".
        static const char* const twoChar[] = { "<>", "<=", ">=", ":=" };
        for (const char* op : twoChar) {
            if (s.mid(m_pos, 2) == QLatin1String(op)) {
                if (QLatin1String(op) == QLatin1String(":="))
                    throw ExprError("assignment is not a condition");
                m_tok.kind = Tok::Op;
                m_tok.text = QLatin1String(op);
                m_pos += 2;
                return;
            }
        }
        if (QStringLiteral("=<>+-*/!%()").contains(c)) {
            m_tok.kind = Tok::Op;
            m_tok.text = QString(c);
            ++m_pos;
            return;
        }
        throw ExprError("unexpected character");
    }

    bool isOp(const char* op) const { return m_tok.kind == Tok::Op && m_tok.text == QLatin1String(op); }

    NodePtr binary(const QString& op, NodePtr a, NodePtr b)
    {
        auto n = std::make_unique<Node>();
        n->kind = Node::Binary;
        n->op = op;
        n->a = std::move(a);
        n->b = std::move(b);
        return n;
    }

    // The loop groups to the left, as in parseAnd(), parseAdditive() and parseMultiplicative():
    // each new operator takes the tree built so far as its left operand.
    NodePtr parseOr()
    {
        NodePtr left = parseAnd();
        while (isOp("or")) {
            next();
            left = binary(QStringLiteral("or"), std::move(left), parseAnd());
        }
        return left;
    }

    NodePtr parseAnd()
    {
        NodePtr left = parseNot();
        while (isOp("and")) {
            next();
            left = binary(QStringLiteral("and"), std::move(left), parseNot());
        }
        return left;
    }

    // Binds looser than a comparison, so "not A = 1" negates the whole comparison. The recursion
    // allows "not not A".
    NodePtr parseNot()
    {
        if (isOp("not")) {
            next();
            auto n = std::make_unique<Node>();
            n->kind = Node::Unary;
            n->op = QStringLiteral("not");
            n->a = parseNot();
            return n;
        }
        return parseComparison();
    }

    // An if and not a loop: comparisons do not chain. In "A = B = C" the second "=" is left over
    // and parse() rejects it; "(A = B) = 1" is accepted.
    NodePtr parseComparison()
    {
        NodePtr left = parseAdditive();
        if (isOp("=") || isOp("<>") || isOp("<") || isOp(">") || isOp("<=") || isOp(">=")) {
            const QString op = m_tok.text;
            next();
            left = binary(op, std::move(left), parseAdditive());
        }
        return left;
    }

    // Left grouping matters for subtraction: 10 - 4 - 3 is (10 - 4) - 3 = 3.
    NodePtr parseAdditive()
    {
        NodePtr left = parseMultiplicative();
        while (isOp("+") || isOp("-")) {
            const QString op = m_tok.text;
            next();
            left = binary(op, std::move(left), parseMultiplicative());
        }
        return left;
    }

    NodePtr parseMultiplicative()
    {
        NodePtr left = parseUnary();
        while (isOp("*") || isOp("/") || isOp("div") || isOp("mod")) {
            const QString op = m_tok.text;
            next();
            left = binary(op, std::move(left), parseUnary());
        }
        return left;
    }

    // The sign applies after the postfix operators: -3! is -(3!) = -6, not the factorial of -3. As
    // the operand of "*" is also read here, 2 * -3 needs no parentheses.
    NodePtr parseUnary()
    {
        if (isOp("-") || isOp("+")) {
            const QString op = m_tok.text;
            next();
            auto n = std::make_unique<Node>();
            n->kind = Node::Unary;
            n->op = op;
            n->a = parseUnary();
            return n;
        }
        return parsePostfix();
    }

    // Each further operator wraps the node built so far, so 3!! is (3!)! = 720.
    NodePtr parsePostfix()
    {
        NodePtr n = parsePrimary();
        while (isOp("!") || isOp("%")) {
            auto p = std::make_unique<Node>();
            p->kind = Node::Postfix;
            p->op = m_tok.text;
            p->a = std::move(n);
            n = std::move(p);
            next();
        }
        return n;
    }

    // An exact match in the layout wins; only then is FindVariable() asked. Callers take a result
    // below 0 as "no such variable".
    int variableOf(const QString& name) const
    {
        const auto& vars = m_data.Layout().vars;
        for (int i = 0; i < int(vars.size()); ++i) {
            if (vars[size_t(i)].name == name)
                return i;
        }
        return m_data.FindVariable(name);
    }

    NodePtr parsePrimary()
    {
        auto n = std::make_unique<Node>();
        switch (m_tok.kind) {
        case Tok::Number:
            n->value = Value::number(m_tok.num);
            next();
            return n;
        case Tok::Text:
            n->value = Value::string(m_tok.text);
            next();
            return n;
        case Tok::Ident:
            n->kind = Node::Var;
            n->var = variableOf(m_tok.text);
            if (n->var < 0)
                throw ExprError("unknown variable");
            next();
            return n;
        case Tok::Pos:
            n->kind = Node::Pos;
            // Upper-cased once here; eval() upper-cases the searched text on each record, which
            // makes the search ignore case.
            n->needle = m_tok.needle.toUpper();
            n->haystack = m_tok.haystack;
            // An unknown name is no error here, unlike a bare identifier: the haystack then stays
            // literal text, with its spaces.
            n->haystackVar = m_tok.text.isEmpty() ? variableOf(m_tok.haystack.trimmed()) : -1;
            n->op = m_tok.text; // "notab" when the argument had no tab
            next();
            return n;
        case Tok::Op:
            // Parentheses make no node; the grouping survives in the shape of the tree.
            if (isOp("(")) {
                next();
                NodePtr inner = parseOr();
                if (!isOp(")"))
                    throw ExprError("missing )");
                next();
                return inner;
            }
            break;
        case Tok::End:
            break;
        }
        throw ExprError("expression expected");
    }

    Value variableValue(int index)
    {
        const StataVariable& v = m_data.Layout().vars[size_t(index)];
        switch (v.kind) {
        case kStataFixedString:
        case kStataLongString:
            return Value::string(m_data.GetString(index, false));
        default:
            break;
        }
        // The missing marker must be tested on the raw value, before a date offset is added to it.
        const double x = m_data.GetFloat(index, false);
        if (x == StataFile::MissingNumber)
            return Value::string(QString());
        // Dates compare as the program's day numbers (days from 1899-12-30), which is what the
        // filter dialog puts into a date condition.
        if (v.kind == kStataDate)
            return Value::number(x + StataFile::kStataEpochSerial);
        // Date-times are in milliseconds and a day has 86400000 of them: 43200000 becomes 0.5 plus
        // the epoch's day number, so the time is the fraction of the day.
        if (v.kind == kStataDateTime)
            return Value::number(x / 86400000.0 + StataFile::kStataEpochSerial);
        return Value::number(x);
    }

    // An empty text is not read as 0 but throws. Arithmetic on a missing value, such as AGE + 1,
    // therefore fails the record, unless "and" or "or" skips it.
    double toNumber(const Value& v)
    {
        if (!v.isText)
            return v.num;
        double x = 0;
        if (!stataFilterReadNumber(v.text, m_data.locale(), &x))
            throw ExprError("a text where a number is needed");
        return x;
    }

    // Stricter than toNumber(): even the text '1' is not accepted as a condition.
    bool truth(const Value& v)
    {
        if (v.isText)
            throw ExprError("a text where a condition is needed");
        return v.num != 0;
    }

    // Numbers compare as numbers; texts as texts; a number against a text that reads as a number
    // as numbers, otherwise as texts.
    int compare(const Value& a, const Value& b)
    {
        double x = 0, y = 0;
        if (!a.isText && !b.isText) {
            x = a.num;
            y = b.num;
        } else if (a.isText && b.isText) {
            // Case counts here, unlike in _POS: 'a' = 'A' is false.
            return a.text.compare(b.text);
        } else {
            const Value& t = a.isText ? a : b;
            const Value& n = a.isText ? b : a;
            double tn = 0;
            // '10' against 9 compares as 10 and 9, but 'abc' against 5 compares as the texts "abc"
            // and "5". A missing value is an empty text and takes this path too, so it equals no
            // number and sorts before each of them.
            if (!stataFilterReadNumber(t.text, m_data.locale(), &tn)) {
                const QString nt = stataFilterNumberText(n.num);
                return a.isText ? t.text.compare(nt) : nt.compare(t.text);
            }
            x = a.isText ? tn : a.num;
            y = a.isText ? b.num : tn;
        }
        return x < y ? -1 : x > y ? 1 : 0;
    }

    Value eval(const Node& n)
    {
        switch (n.kind) {
        case Node::Const:
            return n.value;
        case Node::Var:
            return variableValue(n.var);
        case Node::Pos: {
            // Needed because an empty needle is contained in every text; without this test an
            // argument with no tab would match all records.
            if (n.op == QLatin1String("notab"))
                return Value::number(0);
            const QString hay = n.haystackVar >= 0 ? m_data.GetString(n.haystackVar, false) : n.haystack;
            return Value::number(hay.toUpper().contains(n.needle) ? 1 : 0);
        }
        case Node::Unary: {
            const Value a = eval(*n.a);
            if (n.op == QLatin1String("not"))
                return Value::number(truth(a) ? 0 : 1);
            const double x = toNumber(a);
            return Value::number(n.op == QLatin1String("-") ? -x : x);
        }
        case Node::Postfix: {
            const double x = toNumber(eval(*n.a));
            if (n.op == QLatin1String("%"))
                return Value::number(x / 100.0);
            // 170! is the largest factorial that fits a double. The comparison with floor()
            // rejects fractions and also NaN.
            if (x < 0 || x > 170 || x != std::floor(x))
                throw ExprError("factorial out of range");
            double f = 1;
            for (int i = 2; i <= int(x); ++i)
                f *= i;
            return Value::number(f);
        }
        case Node::Binary:
            break;
        }
        const QString& op = n.op;
        // "and" and "or" evaluate the right side only if the left one does not decide. In "AGE =
        // '' or AGE + 1 > 5" a missing AGE passes without reaching the addition that would throw.
        if (op == QLatin1String("and"))
            return Value::number(truth(eval(*n.a)) && truth(eval(*n.b)) ? 1 : 0);
        if (op == QLatin1String("or"))
            return Value::number(truth(eval(*n.a)) || truth(eval(*n.b)) ? 1 : 0);
        const Value a = eval(*n.a);
        const Value b = eval(*n.b);
        if (op == QLatin1String("="))
            return Value::number(compare(a, b) == 0);
        if (op == QLatin1String("<>"))
            return Value::number(compare(a, b) != 0);
        if (op == QLatin1String("<"))
            return Value::number(compare(a, b) < 0);
        if (op == QLatin1String(">"))
            return Value::number(compare(a, b) > 0);
        if (op == QLatin1String("<="))
            return Value::number(compare(a, b) <= 0);
        if (op == QLatin1String(">="))
            return Value::number(compare(a, b) >= 0);
        // Two texts are joined even if both read as numbers: '1' + '2' is '12', whereas '1' + 2 is
        // 3.
        if (op == QLatin1String("+") && a.isText && b.isText)
            return Value::string(a.text + b.text);
        const double x = toNumber(a), y = toNumber(b);
        if (op == QLatin1String("+"))
            return Value::number(x + y);
        if (op == QLatin1String("-"))
            return Value::number(x - y);
        if (op == QLatin1String("*"))
            return Value::number(x * y);
        // div and mod truncate their operands first, so the divisor is tested after truncation: 7
        // div 0.5 is an error, while 7 / 0.5 is 14.
        if (std::trunc(y) == 0 && (op == QLatin1String("div") || op == QLatin1String("mod")))
            throw ExprError("division by zero");
        if (op == QLatin1String("/")) {
            if (y == 0)
                throw ExprError("division by zero");
            return Value::number(x / y);
        }
        // 7.9 div 2.5 becomes 7 / 2 = 3.5 and gives 3. The outer truncation goes toward zero, so
        // -7 div 2 is -3.
        if (op == QLatin1String("div"))
            return Value::number(std::trunc(std::trunc(x) / std::trunc(y)));
        // The result has the sign of the left operand: -7 mod 3 is -1.
        return Value::number(std::fmod(std::trunc(x), std::trunc(y))); // mod
    }

    QString m_text;
    // Held by reference, so the file must outlive the expression; its current record supplies the
    // variable values.
    StataFile& m_data;
    // Index of the first character after m_tok.
    qsizetype m_pos = 0;
    Tok m_tok;
    // Null until parse() has built a tree.
    NodePtr m_root;
};

// Tests every record once and keeps the result in the pass array that First and Next follow.
// An expression that cannot be read is reported once and leaves the filter off (false); a
// record on which the expression cannot be evaluated fails, and that is reported once.
bool StataCaseFilter::apply(StataFile& file)
{
    // A blank filter is a valid way to switch filtering off, hence true.
    if (m_text.trimmed().isEmpty()) {
        m_on = false;
        return true;
    }
    const QString invalid = QStringLiteral("Invalid Expression: \"%1\"").arg(m_text);
    StataExpression expr(m_text, file);
    try {
        expr.parse();
    } catch (const ExprError&) {
        m_on = false;
        file.message(invalid);
        return false;
    }
    m_on = false;
    m_pass.clear();
    // -1 makes passes() look into m_pass; 0 or 1 is one answer for all records.
    m_passAll = -1;
    m_passCount = 0;
    const qint64 nobs = file.ObsCount();
    const qint64 count = std::max<qint64>(nobs, 0);
    if (file.Layout().recordLength == 0) {
        // Without variables every record is the same empty record: one test answers for all of them,
        // however many the header declares.
        bool pass = false;
        if (count > 0) {
            file.SetRecNo(1);
            try {
                pass = expr.evaluate();
            } catch (const ExprError&) {
                file.message(invalid);
            }
        }
        m_passAll = pass ? 1 : 0;
        m_passCount = pass ? count : 0;
        // Leaves the file one past the last record, as the loop below does, but without
        // overflowing when the declared count is already the largest qint64.
        file.SetRecNo(count < std::numeric_limits<qint64>::max() ? count + 1 : count);
        m_on = true;
        return true;
    }
    // The pass array is sized from the records the file can hold, never from a count it declares.
    const qint64 held = file.RecordsHeld();
    if (count > held) {
        file.message(QCoreApplication::translate(
            "vx::StataCaseFilter", "The filter cannot be applied: %1 declares %2 records but holds %3.")
                         .arg(file.FileName())
                         .arg(count)
                         .arg(held));
        return false;
    }
    // Slot 0 is unused, so record numbers, which start at 1, index the array directly.
    m_pass.assign(size_t(count) + 1, false);
    bool reported = false;
    for (qint64 r = 1; r <= nobs; ++r) {
        file.SetRecNo(r);
        bool pass = false;
        // Caught per record: a failing record counts as not passing and the loop continues with
        // the next one.
        try {
            pass = expr.evaluate();
        } catch (const ExprError&) {
            if (!reported) {
                file.message(invalid);
                reported = true;
            }
        }
        m_pass[size_t(r)] = pass;
        if (pass)
            ++m_passCount;
    }
    file.SetRecNo(nobs + 1);
    // Set only when the results are complete; the return for too many declared records leaves the
    // filter off.
    m_on = true;
    return true;
}

// Record numbers out of range give false. recordCount matters only when one answer covers all
// records; otherwise the array is the limit: for 3 records it has 4 slots, so 1 to 3 are looked up
// and 0 and 4 are refused.
bool StataCaseFilter::passes(qint64 recNo, qint64 recordCount) const
{
    if (m_passAll >= 0)
        return m_passAll == 1 && recNo >= 1 && recNo <= recordCount;
    return recNo >= 1 && recNo < qint64(m_pass.size()) && m_pass[size_t(recNo)];
}

} // namespace vx
