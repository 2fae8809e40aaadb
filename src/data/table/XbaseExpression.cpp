// Parser, type check and evaluator of the xBase expression language.
#include "data/table/XbaseExpression.h"

#include "data/table/TableError.h"

#include <QCoreApplication>
#include <QDate>
#include <QTime>

#include <cmath>
#include <optional>
#include <vector>

namespace vx
{

namespace
{

    // Turns the text of an xBase expression into a tree of typed nodes once, then computes its
    // value for one record after another. The parser reads one token at a time by recursive
    // descent and settles the type of each node while building it, so a type error surfaces as a
    // TableError at compile time and evaluation can rely on the types. evalNode walks the finished
    // tree, asks the record for field values and passes calls through evalCall to groups of
    // related functions. Null travels along as a value that keeps the type of its node.
    constexpr int kMaxDepth = 200;
    constexpr int kMaxTextLength = 65535; // SPACE() and similar never build longer texts

    // One entry for each distinct function, not for each spelling. A new one needs a row in
    // kFunctions, a case in checkCall for its types and a case in the function that computes it.
    // evalCall must list it too if it works on text or dates, because what it does not list goes
    // to callValueFunction, which answers null for an entry it does not know.
    enum class Fn {
        Iif,
        Empty,
        IsNull,
        Trim,
        LTrim,
        AllTrim,
        Upper,
        Lower,
        Left,
        Right,
        Substr,
        Len,
        Space,
        At,
        Str,
        Val,
        Ctod,
        Dtoc,
        Stod,
        Dtos,
        Tstod,
        Ctots,
        Date,
        Time,
        Now,
        Year,
        Month,
        Day,
        DayOfWeek,
        IsoWeek,
        Quarter,
        Hour,
        Minute,
        Second,
        RecNo,
        Deleted,
        Descend,
        Abs,
        Int,
        Round,
        Mod,
        Max,
        Min
    };

    // Both argument limits are inclusive. They are checked before anything looks at the arguments,
    // so checkCall and the evaluators may read the first minArgs arguments without a test.
    struct FnInfo {
        const char* name;
        Fn fn;
        int minArgs, maxArgs;
    };

    // Names are in upper case because the lexer turns identifiers to upper case and parseCall
    // compares exactly. Two spellings may share one Fn, as TRIM and RTRIM do, but a name must
    // stand here once only: the search does not stop at a hit, so the last one would win.
    const FnInfo kFunctions[] = {
        { "IIF", Fn::Iif, 3, 3 },
        { "EMPTY", Fn::Empty, 1, 1 },
        { "ISNULL", Fn::IsNull, 1, 1 },
        { "TRIM", Fn::Trim, 1, 1 },
        { "RTRIM", Fn::Trim, 1, 1 },
        { "LTRIM", Fn::LTrim, 1, 1 },
        { "ALLTRIM", Fn::AllTrim, 1, 1 },
        { "UPPER", Fn::Upper, 1, 1 },
        { "LOWER", Fn::Lower, 1, 1 },
        { "LEFT", Fn::Left, 2, 2 },
        { "RIGHT", Fn::Right, 2, 2 },
        { "SUBSTR", Fn::Substr, 2, 3 },
        { "LEN", Fn::Len, 1, 1 },
        { "SPACE", Fn::Space, 1, 1 },
        { "AT", Fn::At, 2, 2 },
        { "STR", Fn::Str, 1, 3 },
        { "VAL", Fn::Val, 1, 1 },
        { "CTOD", Fn::Ctod, 1, 1 },
        { "DTOC", Fn::Dtoc, 1, 1 },
        { "STOD", Fn::Stod, 1, 1 },
        { "DTOS", Fn::Dtos, 1, 1 },
        { "TSTOD", Fn::Tstod, 1, 1 },
        { "CTOTS", Fn::Ctots, 1, 1 },
        { "DATE", Fn::Date, 0, 0 },
        { "TIME", Fn::Time, 0, 1 },
        { "NOW", Fn::Now, 0, 0 },
        { "YEAR", Fn::Year, 1, 1 },
        { "MONTH", Fn::Month, 1, 1 },
        { "DAY", Fn::Day, 1, 1 },
        { "DAYOFWEEK", Fn::DayOfWeek, 1, 1 },
        { "DOW", Fn::DayOfWeek, 1, 1 },
        { "ISOWEEK", Fn::IsoWeek, 1, 1 },
        { "QUARTER", Fn::Quarter, 1, 1 },
        { "HOUR", Fn::Hour, 1, 1 },
        { "MINUTE", Fn::Minute, 1, 1 },
        { "SECOND", Fn::Second, 1, 1 },
        { "RECNO", Fn::RecNo, 0, 0 },
        { "DELETED", Fn::Deleted, 0, 0 },
        { "DESCEND", Fn::Descend, 1, 1 },
        { "ABS", Fn::Abs, 1, 1 },
        { "INT", Fn::Int, 1, 1 },
        { "ROUND", Fn::Round, 2, 2 },
        { "MOD", Fn::Mod, 2, 2 },
        { "MAX", Fn::Max, 2, 2 },
        { "MIN", Fn::Min, 2, 2 },
    };

    // None marks nodes without an operator. Several spellings fold into one entry: "<>", "!=" and
    // "#" all become Ne, "^" and "**" both become Pow.
    enum class XbaseOp {
        None,
        Or,
        And,
        Not,
        Eq,
        ExactEq,
        Ne,
        Lt,
        Gt,
        Le,
        Ge,
        Contains,
        Add,
        Sub,
        Mul,
        Div,
        Mod,
        Pow,
        Neg
    };

    const char* typeName(XType t)
    {
        switch (t) {
        case XType::Character:
            return "character";
        case XType::Numeric:
            return "numeric";
        case XType::Logical:
            return "logical";
        case XType::Date:
            return "date";
        case XType::DateTime:
            return "date-time";
        }
        return "?";
    }

    // The two kinds can be compared with each other and moved by a number, but their t counts
    // different units: days for Date, milliseconds for DateTime.
    bool isDateLike(XType t)
    {
        return t == XType::Date || t == XType::DateTime;
    }

    // Strips blanks only, so a trailing tab or line break stays. Comparison, TRIM and the text "-"
    // operator share it and so agree on what counts as padding.
    QString rtrimmed(const QString& s)
    {
        int n = int(s.size());
        while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
            --n;
        return s.left(n);
    }

    QString ltrimmed(const QString& s)
    {
        int i = 0;
        while (i < s.size() && s.at(i) == QLatin1Char(' '))
            ++i;
        return s.mid(i);
    }

    // Brings a date to the scale of a date-time, as the midnight it starts with, so that the two
    // can be compared. A date with t = 3 becomes 3 * kMsPerDay.
    qint64 toMs(const XValue& v)
    {
        return v.type == XType::Date ? v.t * kMsPerDay : v.t;
    }
    // The division drops the time of day, so date functions can treat both kinds alike. An empty
    // value, with t = 0, stays 0.
    qint64 toDay(const XValue& v)
    {
        return v.type == XType::Date ? v.t : v.t / kMsPerDay;
    }

} // namespace

// kind decides which members count: literal for Literal, field for Field, fn and args for Call, op
// and args for Unary (one operand) and Binary (two). type is set for each kind and is what a
// result is labelled with even when it is null. A node owns its operands.
struct XbaseNode {
    enum class Kind { Literal, Field, Call, Unary, Binary } kind = Kind::Literal;
    XType type = XType::Logical;
    XValue literal;
    int field = -1;
    XbaseOp op = XbaseOp::None;
    Fn fn = Fn::Iif;
    std::vector<std::unique_ptr<XbaseNode>> args;
};

namespace
{

    // ---- Lexer ----

    struct Token {
        // End is also the state past the last character, where advance() stays however often it is
        // called.
        enum class Kind { End, Number, String, Ident, Logical, Op, LParen, RParen, Comma } kind = Kind::End;
        QString text; // identifier (upper case), string or operator
        double number = 0;
        bool logical = false;
        // Counted from 0; the messages add 1.
        int pos = 0;
    };

    // Works with one token of lookahead: m_tok is the token not yet consumed, m_pos the index just
    // behind it. A grammar level starts with m_tok on its first token and leaves it on the first
    // one it cannot use. From loosest to tightest the levels are OR, AND, NOT, comparison, + and
    // -, then * / and %, power, sign.
    class Parser
    {
    public:
        Parser(const QString& text, const XbaseFields& fields)
            : m_text(text)
            , m_fields(fields)
        {
            // Loads the first token, which the parse methods expect to find in m_tok. A malformed
            // first token therefore makes the constructor throw.
            advance();
        }

        // The test for End after parseOr is needed because parseOr just stops at a token it cannot
        // use. Without it "A = B C" would compile as "A = B" and the rest would be dropped in
        // silence.
        std::unique_ptr<XbaseNode> parseAll()
        {
            if (m_tok.kind == Token::Kind::End)
                fail(QCoreApplication::translate("vx::XbaseExpression", "the expression is empty"));
            auto n = parseOr(0);
            if (m_tok.kind != Token::Kind::End)
                fail(QStringLiteral("unexpected \"%1\" at position %2")
                         .arg(tokenText(), QString::number(m_tok.pos + 1)));
            return n;
        }

    private:
        // Callers rely on this not returning: they go on to use a function entry or a result type
        // that exists only when the check passed. Both texts go into one arg() call, which fills
        // the places in a single pass, so a "%2" typed in the expression is not taken for a place
        // to fill.
        [[noreturn]] void fail(const QString& why) const
        {
            throw TableError(kBadExpression, QStringLiteral("Invalid expression \"%1\": %2").arg(m_text, why));
        }

        // Serves the messages. Operators and identifiers fall to the default since their text can
        // be shown as it is, identifiers in upper case.
        QString tokenText() const
        {
            switch (m_tok.kind) {
            case Token::Kind::End:
                return QCoreApplication::translate("vx::XbaseExpression", "end of expression");
            case Token::Kind::Number:
                return QString::number(m_tok.number);
            case Token::Kind::String:
                return QLatin1Char('\'') + m_tok.text + QLatin1Char('\'');
            case Token::Kind::Logical:
                return m_tok.logical ? QStringLiteral(".T.") : QStringLiteral(".F.");
            case Token::Kind::LParen:
                return QStringLiteral("(");
            case Token::Kind::RParen:
                return QStringLiteral(")");
            case Token::Kind::Comma:
                return QStringLiteral(",");
            default:
                return m_tok.text;
            }
        }

        // Skips white space, lets the first character select a branch, and sets m_tok and m_pos
        // together once the token is complete. The index i has to stand just behind the token by
        // then, or the next call would read part of it again.
        void advance()
        {
            const QString& s = m_text;
            int i = m_pos;
            while (i < s.size() && s.at(i).isSpace())
                ++i;
            Token t;
            t.pos = i;
            if (i >= s.size()) {
                m_tok = t;
                m_pos = i;
                return;
            }
            const QChar c = s.at(i);
            // Ignores case, so ".and." matches ".AND.". Near the end of the text mid() returns a
            // shorter piece, which equals no longer word.
            auto startsWith = [&](const char* word) {
                return s.mid(i, qstrlen(word)).compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
            };
            if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[')) {
                const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
                // A text runs to the next closing mark and knows no escape character, so one that
                // contains an apostrophe needs another pair of marks, such as "it's" or [it's].
                const int end = int(s.indexOf(close, i + 1));
                if (end < 0)
                    fail(QCoreApplication::translate(
                        "vx::XbaseExpression", "a text starting at position %1 is not closed")
                             .arg(i + 1));
                t.kind = Token::Kind::String;
                t.text = s.mid(i + 1, end - i - 1);
                i = end + 1;
            } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < s.size() && s.at(i + 1).isDigit())) {
                // A point leads here only with a digit behind it, so ".5" is a number while ".T."
                // goes on to the dotted words.
                int j = i;
                while (j < s.size() && s.at(j).isDigit())
                    ++j;
                if (j < s.size() && s.at(j) == QLatin1Char('.')) {
                    ++j;
                    while (j < s.size() && s.at(j).isDigit())
                        ++j;
                }
                // The exponent is taken only with at least one digit: "2E3" is the number 2000,
                // but in "2E" the number ends at 2 and E is read next as an identifier.
                if (j < s.size() && (s.at(j) == QLatin1Char('E') || s.at(j) == QLatin1Char('e'))) {
                    int k = j + 1;
                    if (k < s.size() && (s.at(k) == QLatin1Char('+') || s.at(k) == QLatin1Char('-')))
                        ++k;
                    if (k < s.size() && s.at(k).isDigit()) {
                        while (k < s.size() && s.at(k).isDigit())
                            ++k;
                        j = k;
                    }
                }
                t.kind = Token::Kind::Number;
                t.number = s.mid(i, j - i).toDouble();
                i = j;
            } else if (c == QLatin1Char('.')) {
                // The operators lose their points here, so ".AND." and a bare AND reach the parser
                // as the same token. ".Y." and ".N." are further spellings of ".T." and ".F.".
                static const struct {
                    const char* word;
                    int kind; // 0 op, 1 true, 2 false
                    const char* op;
                } dotted[] = { { ".AND.", 0, "AND" }, { ".OR.", 0, "OR" }, { ".NOT.", 0, "NOT" }, { ".T.", 1, "" },
                    { ".F.", 2, "" }, { ".Y.", 1, "" }, { ".N.", 2, "" } };
                bool found = false;
                for (const auto& d : dotted) {
                    if (startsWith(d.word)) {
                        if (d.kind == 0) {
                            t.kind = Token::Kind::Op;
                            t.text = QLatin1String(d.op);
                        } else {
                            t.kind = Token::Kind::Logical;
                            t.logical = d.kind == 1;
                        }
                        i += int(qstrlen(d.word));
                        found = true;
                        break;
                    }
                }
                if (!found)
                    fail(QStringLiteral("unexpected \".\" at position %1").arg(i + 1));
            } else if (c.isLetter() || c == QLatin1Char('_')) {
                int j = i;
                while (j < s.size() && (s.at(j).isLetterOrNumber() || s.at(j) == QLatin1Char('_')))
                    ++j;
                t.text = s.mid(i, j - i).toUpper();
                // AND, OR and NOT are reserved even without points, so a field of that name cannot
                // be reached. Other words become identifiers, and parsePrimary decides whether one
                // is a field or a function.
                t.kind = (t.text == QLatin1String("AND") || t.text == QLatin1String("OR")
                             || t.text == QLatin1String("NOT"))
                    ? Token::Kind::Op
                    : Token::Kind::Ident;
                i = j;
            } else if (c == QLatin1Char('(')) {
                t.kind = Token::Kind::LParen;
                ++i;
            } else if (c == QLatin1Char(')')) {
                t.kind = Token::Kind::RParen;
                ++i;
            } else if (c == QLatin1Char(',')) {
                t.kind = Token::Kind::Comma;
                ++i;
            } else {
                // A longer operator must stand before a shorter one it begins with, since the
                // first match wins. With "<" ahead of "<=", the text "<=" would split into "<" and
                // "=", and the parser would stop at the second.
                static const char* ops[] = { "**", "==", "<>", "!=", "<=", ">=", "+", "-", "*", "/", "%", "^", "=", "#",
                    "<", ">", "$", "!" };
                bool found = false;
                for (const char* o : ops) {
                    if (startsWith(o)) {
                        t.kind = Token::Kind::Op;
                        t.text = QLatin1String(o);
                        i += int(qstrlen(o));
                        found = true;
                        break;
                    }
                }
                if (!found)
                    fail(QStringLiteral("unexpected \"%1\" at position %2").arg(c).arg(i + 1));
            }
            m_tok = t;
            m_pos = i;
        }

        // The test of the kind keeps the text literal 'AND' from passing for the operator.
        bool isOp(const char* op) const { return m_tok.kind == Token::Kind::Op && m_tok.text == QLatin1String(op); }

        // Bounds the parser's recursion, so deep nesting ends in a message instead of an exhausted
        // stack. depth counts grammar levels, not parentheses: each pair leads from parseOr at d
        // to parseOr at d + 9. With 21 nested pairs around a simple operand the deepest check is
        // at 9 * 21 + 7 = 196 and passes; with 22, parseAdditive is reached at 202 and fails.
        void enter(int depth) const
        {
            if (depth > kMaxDepth)
                fail(QCoreApplication::translate("vx::XbaseExpression", "the expression is nested too deeply"));
        }

        // Builds the nodes of AND, OR and NOT; NOT passes no b and becomes a Unary node. Nothing
        // is converted to logical, so "1 AND .T." is refused.
        std::unique_ptr<XbaseNode> logical(XbaseOp op, std::unique_ptr<XbaseNode> a, std::unique_ptr<XbaseNode> b)
        {
            const char* word = op == XbaseOp::And ? "AND" : op == XbaseOp::Or ? "OR" : "NOT";
            if (a->type != XType::Logical || (b && b->type != XType::Logical))
                fail(QStringLiteral("%1 needs logical operands").arg(QLatin1String(word)));
            auto n = std::make_unique<XbaseNode>();
            n->kind = b ? XbaseNode::Kind::Binary : XbaseNode::Kind::Unary;
            n->op = op;
            n->type = XType::Logical;
            n->args.push_back(std::move(a));
            if (b)
                n->args.push_back(std::move(b));
            return n;
        }

        // The loop wraps what it has so far as the left operand of the next OR. parseAnd collects
        // its operands first, so "A OR B AND C" means A OR (B AND C).
        std::unique_ptr<XbaseNode> parseOr(int depth)
        {
            enter(depth);
            auto left = parseAnd(depth + 1);
            while (isOp("OR")) {
                advance();
                left = logical(XbaseOp::Or, std::move(left), parseAnd(depth + 1));
            }
            return left;
        }

        // Makes no depth check of its own, because parseNot one level down makes one.
        std::unique_ptr<XbaseNode> parseAnd(int depth)
        {
            auto left = parseNot(depth + 1);
            while (isOp("AND")) {
                advance();
                left = logical(XbaseOp::And, std::move(left), parseNot(depth + 1));
            }
            return left;
        }

        // NOT takes in a whole comparison, so "NOT A = 1" means NOT (A = 1). It calls itself for
        // its operand, which permits NOT NOT A. On the right of a comparison it needs parentheses,
        // as in "A = (NOT B)", since parseAdditive does not accept it.
        std::unique_ptr<XbaseNode> parseNot(int depth)
        {
            enter(depth);
            if (isOp("NOT") || isOp("!")) {
                advance();
                return logical(XbaseOp::Not, parseNot(depth + 1), nullptr);
            }
            return parseComparison(depth + 1);
        }

        // Takes one comparison at most. "A = B = C" leaves the second "=" unread, and the caller
        // that expects an end or a ")" reports it; "(A = B) = C" works if C is logical.
        std::unique_ptr<XbaseNode> parseComparison(int depth)
        {
            auto left = parseAdditive(depth + 1);
            static const struct {
                const char* text;
                XbaseOp op;
            } comparisons[] = { { "=", XbaseOp::Eq }, { "==", XbaseOp::ExactEq }, { "<>", XbaseOp::Ne },
                { "!=", XbaseOp::Ne }, { "#", XbaseOp::Ne }, { "<", XbaseOp::Lt }, { ">", XbaseOp::Gt },
                { "<=", XbaseOp::Le }, { ">=", XbaseOp::Ge }, { "$", XbaseOp::Contains } };
            for (const auto& c : comparisons) {
                if (!isOp(c.text))
                    continue;
                // Copied before advance() replaces m_tok, for use in the message below.
                const QString opText = m_tok.text;
                advance();
                auto right = parseAdditive(depth + 1);
                const XType a = left->type, b = right->type;
                // "$" takes only text; for the rest both sides need one type, except that a date
                // may meet a date-time. evalCompare picks its way of comparing by the left type
                // alone and depends on this check.
                const bool ok = c.op == XbaseOp::Contains ? (a == XType::Character && b == XType::Character)
                                                          : (a == b || (isDateLike(a) && isDateLike(b)));
                if (!ok)
                    fail(QStringLiteral("cannot compare %1 with %2 by \"%3\"")
                             .arg(QLatin1String(typeName(a)), QLatin1String(typeName(b)), opText));
                auto n = std::make_unique<XbaseNode>();
                n->kind = XbaseNode::Kind::Binary;
                n->op = c.op;
                n->type = XType::Logical;
                n->args.push_back(std::move(left));
                n->args.push_back(std::move(right));
                return n;
            }
            return left;
        }

        // Holds the typing rules of the arithmetic operators. Numbers combine under each of them,
        // texts under + and - only. A date or date-time takes a number added on either side or
        // subtracted on the right, and two of the same kind can be subtracted. Number minus date
        // and date minus date-time are refused.
        std::unique_ptr<XbaseNode> arithmetic(
            XbaseOp op, const QString& opText, std::unique_ptr<XbaseNode> a, std::unique_ptr<XbaseNode> b)
        {
            const XType x = a->type, y = b->type;
            // Stays without a value when no rule matches; fail() then leaves before it could be
            // read.
            XType result;
            bool ok = true;
            if (x == XType::Numeric && y == XType::Numeric)
                result = XType::Numeric;
            else if ((op == XbaseOp::Add || op == XbaseOp::Sub) && x == XType::Character && y == XType::Character)
                result = XType::Character;
            else if (op == XbaseOp::Add && isDateLike(x) && y == XType::Numeric)
                result = x;
            else if (op == XbaseOp::Add && x == XType::Numeric && isDateLike(y))
                result = y;
            else if (op == XbaseOp::Sub && isDateLike(x) && y == XType::Numeric)
                result = x;
            else if (op == XbaseOp::Sub && x == y && isDateLike(x))
                result = XType::Numeric;
            else
                ok = false;
            if (!ok)
                fail(QStringLiteral("\"%1\" cannot combine %2 and %3")
                         .arg(opText, QLatin1String(typeName(x)), QLatin1String(typeName(y))));
            auto n = std::make_unique<XbaseNode>();
            n->kind = XbaseNode::Kind::Binary;
            n->op = op;
            n->type = result;
            n->args.push_back(std::move(a));
            n->args.push_back(std::move(b));
            return n;
        }

        // Groups from the left: "10 - 3 - 2" is (10 - 3) - 2 = 5. A right-recursive version would
        // give 9.
        std::unique_ptr<XbaseNode> parseAdditive(int depth)
        {
            enter(depth);
            auto left = parseMultiplicative(depth + 1);
            while (isOp("+") || isOp("-")) {
                const QString opText = m_tok.text;
                advance();
                left = arithmetic(opText == QLatin1String("+") ? XbaseOp::Add : XbaseOp::Sub, opText, std::move(left),
                    parseMultiplicative(depth + 1));
            }
            return left;
        }

        // One level tighter than parseAdditive, so "2 + 3 * 4" is 14, and grouped from the left,
        // so "100 / 10 / 2" is 5.
        std::unique_ptr<XbaseNode> parseMultiplicative(int depth)
        {
            auto left = parsePower(depth + 1);
            while (isOp("*") || isOp("/") || isOp("%")) {
                const QString opText = m_tok.text;
                advance();
                const XbaseOp op = opText == QLatin1String("*") ? XbaseOp::Mul
                    : opText == QLatin1String("/")              ? XbaseOp::Div
                                                                : XbaseOp::Mod;
                left = arithmetic(op, opText, std::move(left), parsePower(depth + 1));
            }
            return left;
        }

        // Groups from the right by calling itself: "2 ^ 3 ^ 2" is 2 ^ 9 = 512. Its operands come
        // from parseUnary, so a sign binds tighter than the power: "-2 ^ 2" is (-2) ^ 2 = 4, and
        // "2 ^ -1" is 0.5.
        std::unique_ptr<XbaseNode> parsePower(int depth)
        {
            auto left = parseUnary(depth + 1);
            if (isOp("^") || isOp("**")) {
                const QString opText = m_tok.text;
                advance();
                left = arithmetic(XbaseOp::Pow, opText, std::move(left), parsePower(depth + 1));
            }
            return left;
        }

        // Signs can be stacked, as in "- -3". A plus leaves no node behind, yet its operand must
        // be a number all the same.
        std::unique_ptr<XbaseNode> parseUnary(int depth)
        {
            enter(depth);
            if (isOp("-") || isOp("+")) {
                const bool neg = isOp("-");
                advance();
                auto operand = parseUnary(depth + 1);
                if (operand->type != XType::Numeric)
                    fail(QCoreApplication::translate("vx::XbaseExpression", "a sign needs a number"));
                if (!neg)
                    return operand;
                auto n = std::make_unique<XbaseNode>();
                n->kind = XbaseNode::Kind::Unary;
                n->op = XbaseOp::Neg;
                n->type = XType::Numeric;
                n->args.push_back(std::move(operand));
                return n;
            }
            return parsePrimary(depth + 1);
        }

        // A new node is a Literal by default, so the three literal cases set only value and type.
        // Each case consumes its own tokens, which leaves m_tok on whatever follows the operand.
        std::unique_ptr<XbaseNode> parsePrimary(int depth)
        {
            auto n = std::make_unique<XbaseNode>();
            switch (m_tok.kind) {
            case Token::Kind::Number:
                n->literal = XValue::numeric(m_tok.number);
                n->type = XType::Numeric;
                advance();
                return n;
            case Token::Kind::String:
                n->literal = XValue::character(m_tok.text);
                n->type = XType::Character;
                advance();
                return n;
            case Token::Kind::Logical:
                n->literal = XValue::logical(m_tok.logical);
                n->type = XType::Logical;
                advance();
                return n;
            case Token::Kind::LParen: {
                advance();
                // Parentheses start again at the loosest level and add no node, because the shape
                // of the tree already keeps the grouping.
                auto inner = parseOr(depth + 1);
                if (m_tok.kind != Token::Kind::RParen)
                    fail(QStringLiteral("\")\" expected at position %1").arg(m_tok.pos + 1));
                advance();
                return inner;
            }
            case Token::Kind::Ident: {
                // Name and position are saved before moving on, since only the next token tells a
                // call from a field. A field may therefore share its name with a function: DATE is
                // the field, DATE() the call.
                const QString name = m_tok.text;
                const int namePos = m_tok.pos;
                advance();
                if (m_tok.kind == Token::Kind::LParen)
                    return parseCall(name, depth + 1);
                // The field is bound to its index here and the name is dropped. Records passed to
                // evaluate() must number their fields the same way, because evalNode hands this
                // index straight to fieldValue().
                const int index = m_fields.fieldIndex(name);
                if (index < 0)
                    fail(QStringLiteral("unknown field \"%1\" at position %2").arg(name).arg(namePos + 1));
                n->kind = XbaseNode::Kind::Field;
                n->field = index;
                n->type = m_fields.fieldType(index);
                return n;
            }
            default:
                fail(QCoreApplication::translate("vx::XbaseExpression", "unexpected %1 at position %2")
                         .arg(tokenText())
                         .arg(m_tok.pos + 1));
            }
        }

        // Entered with the name consumed and m_tok on the opening parenthesis. The name is looked
        // up first, so an unknown function is reported before anything about its arguments.
        std::unique_ptr<XbaseNode> parseCall(const QString& name, int depth)
        {
            const FnInfo* info = nullptr;
            for (const auto& f : kFunctions)
                if (name == QLatin1String(f.name))
                    info = &f;
            if (!info)
                fail(QCoreApplication::translate("vx::XbaseExpression", "unknown function %1()").arg(name));
            advance(); // (
            auto n = std::make_unique<XbaseNode>();
            n->kind = XbaseNode::Kind::Call;
            n->fn = info->fn;
            // An immediate ")" means no arguments, as in DATE(). After a comma another argument
            // has to follow: "LEFT(A,)" fails in parsePrimary, which finds ")" where an operand
            // should be.
            if (m_tok.kind != Token::Kind::RParen) {
                for (;;) {
                    n->args.push_back(parseOr(depth + 1));
                    if (m_tok.kind == Token::Kind::Comma) {
                        advance();
                        continue;
                    }
                    break;
                }
            }
            if (m_tok.kind != Token::Kind::RParen)
                fail(QStringLiteral("\")\" expected after the arguments of %1() at position %2")
                         .arg(name)
                         .arg(m_tok.pos + 1));
            advance();
            // The count must be settled before checkCall, which reads arguments by index; IIF with
            // two arguments would otherwise reach past the end of args. The message for SUBSTR,
            // with the limits 2 and 3, says "2 to 3".
            const int count = int(n->args.size());
            if (count < info->minArgs || count > info->maxArgs)
                fail(QStringLiteral("%1() takes %2 arguments, not %3")
                         .arg(name,
                             info->minArgs == info->maxArgs
                                 ? QString::number(info->minArgs)
                                 : QStringLiteral("%1 to %2").arg(info->minArgs).arg(info->maxArgs))
                         .arg(count));
            n->type = checkCall(name, *n);
            return n;
        }

        // Checks argument types and returns the type of the call. No argument is converted, so the
        // evaluators can read the text or the number of a value directly on the strength of these
        // checks.
        XType checkCall(const QString& name, const XbaseNode& n) const
        {
            auto arg = [&](int i) { return n.args[size_t(i)]->type; };
            auto need = [&](int i, bool ok, const char* what) {
                if (!ok)
                    fail(QCoreApplication::translate("vx::XbaseExpression", "argument %1 of %2() must be %3, not %4")
                             .arg(i + 1)
                             .arg(name, QLatin1String(what), QLatin1String(typeName(arg(i)))));
            };
            const int count = int(n.args.size());
            // Runs up to the number of arguments given and so covers optional ones: for SUBSTR it
            // checks the second and, if present, the third.
            auto needAll = [&](int from, XType t, const char* what) {
                for (int i = from; i < count; ++i)
                    need(i, arg(i) == t, what);
            };
            switch (n.fn) {
            case Fn::Iif:
                need(0, arg(0) == XType::Logical, "logical");
                // The type of the node is fixed at compile time while the branch is chosen for
                // each record, so both branches must agree. A date and a date-time do not.
                if (arg(1) != arg(2))
                    fail(QCoreApplication::translate(
                        "vx::XbaseExpression", "the two results of IIF() must have one type, not %1 and %2")
                             .arg(QLatin1String(typeName(arg(1))), QLatin1String(typeName(arg(2)))));
                return arg(1);
            case Fn::Empty:
            case Fn::IsNull:
                return XType::Logical;
            case Fn::Trim:
            case Fn::LTrim:
            case Fn::AllTrim:
            case Fn::Upper:
            case Fn::Lower:
                needAll(0, XType::Character, "character");
                return XType::Character;
            case Fn::Left:
            case Fn::Right:
            case Fn::Substr:
                need(0, arg(0) == XType::Character, "character");
                needAll(1, XType::Numeric, "numeric");
                return XType::Character;
            case Fn::Len:
                needAll(0, XType::Character, "character");
                return XType::Numeric;
            case Fn::Space:
                needAll(0, XType::Numeric, "numeric");
                return XType::Character;
            case Fn::At:
                needAll(0, XType::Character, "character");
                return XType::Numeric;
            case Fn::Str:
                needAll(0, XType::Numeric, "numeric");
                return XType::Character;
            case Fn::Val:
                needAll(0, XType::Character, "character");
                return XType::Numeric;
            case Fn::Ctod:
            case Fn::Stod:
                needAll(0, XType::Character, "character");
                return XType::Date;
            case Fn::Ctots:
                needAll(0, XType::Character, "character");
                return XType::DateTime;
            case Fn::Dtoc:
            case Fn::Dtos:
                need(0, isDateLike(arg(0)), "a date");
                return XType::Character;
            case Fn::Tstod:
                need(0, isDateLike(arg(0)), "a date-time");
                return XType::Date;
            case Fn::Date:
                return XType::Date;
            case Fn::Time:
                needAll(0, XType::Numeric, "numeric");
                return XType::Character;
            case Fn::Now:
                return XType::DateTime;
            case Fn::Year:
            case Fn::Month:
            case Fn::Day:
            case Fn::DayOfWeek:
            case Fn::IsoWeek:
            case Fn::Quarter:
            case Fn::Hour:
            case Fn::Minute:
            case Fn::Second:
                need(0, isDateLike(arg(0)), "a date");
                return XType::Numeric;
            case Fn::RecNo:
                return XType::Numeric;
            case Fn::Deleted:
                return XType::Logical;
            // Takes a value of whatever type, and the reversed key keeps that type.
            case Fn::Descend:
                return arg(0);
            case Fn::Abs:
            case Fn::Int:
            case Fn::Round:
            case Fn::Mod:
                needAll(0, XType::Numeric, "numeric");
                return XType::Numeric;
            case Fn::Max:
            case Fn::Min:
                // The types must be equal, so a date beside a date-time is refused here although
                // "<" would compare them.
                if (arg(0) != arg(1) || arg(0) == XType::Logical)
                    fail(QStringLiteral("%1() needs two values of one type").arg(name));
                return arg(0);
            }
            return XType::Logical;
        }

        QString m_text;
        // Held by reference, so it must outlive the parser. compile() meets this by keeping the
        // parser local; the finished tree does not refer to it.
        const XbaseFields& m_fields;
        Token m_tok;
        int m_pos = 0;
    };

    // ---- Evaluation ----

    XValue nullLike(const XbaseNode& n)
    {
        // A null keeps the type found at compile time, so the result of an expression has its type
        // whether or not there is a value.
        return XValue::nullOf(n.type);
    }

    // Halves go away from zero: 2.5 gives 3 and -2.5 gives -3. Negative decimals round to the left
    // of the point: 1234 with -2 becomes 12.34, then 12, then 1200.
    double roundHalfAway(double v, int decimals)
    {
        const double p = std::pow(10.0, decimals);
        return std::round(v * p) / p;
    }

    // Gives a text of len characters, the number at its right end. 123.456 with len 5 and dec 2
    // first makes "123.46", which has 6 characters, and then settles for "123.5"; 12345 with len 3
    // gives "***".
    QString strOf(double v, int len, int dec)
    {
        // Width and decimals are brought into range instead of being refused, so a width of 0 or
        // below counts as 1.
        len = qBound(1, len, 255);
        dec = qBound(0, dec, 18);
        if (!std::isfinite(v))
            return QString(len, QLatin1Char('*'));
        // Decimals that do not fit are given up first; a whole part that does not fit gives asterisks.
        for (int d = dec; d >= 0; --d) {
            QString s = QString::number(roundHalfAway(v, d), 'f', d);
            // A small negative number such as -0.3 rounds to minus zero, which would print with
            // its sign.
            if (s == QLatin1String("-0"))
                s = QStringLiteral("0");
            if (s.size() <= len)
                return s.rightJustified(len, QLatin1Char(' '));
        }
        return QString(len, QLatin1Char('*'));
    }

    // Text without a number at its start gives 0, not an error. " 12,5 kg" gives 12.5. One
    // separator is accepted and a second ends the scan, so "1,234.5" gives 1.234.
    double valOf(const QString& text)
    {
        // The longest number at the start of the text after blanks; "." or a lone "," as the decimal point.
        int i = 0;
        const int n = int(text.size());
        while (i < n && text.at(i).isSpace())
            ++i;
        const int start = i;
        if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
            ++i;
        bool digits = false;
        while (i < n && text.at(i).isDigit()) {
            ++i;
            digits = true;
        }
        if (i < n && (text.at(i) == QLatin1Char('.') || text.at(i) == QLatin1Char(','))) {
            ++i;
            while (i < n && text.at(i).isDigit()) {
                ++i;
                digits = true;
            }
        }
        // A sign or a separator alone is not a number.
        if (!digits)
            return 0;
        // As in the lexer, an exponent counts only with digits: "3E" gives 3, "3E2x" gives 300.
        if (i < n && (text.at(i) == QLatin1Char('E') || text.at(i) == QLatin1Char('e'))) {
            int k = i + 1;
            if (k < n && (text.at(k) == QLatin1Char('+') || text.at(k) == QLatin1Char('-')))
                ++k;
            if (k < n && text.at(k).isDigit()) {
                while (k < n && text.at(k).isDigit())
                    ++k;
                i = k;
            }
        }
        QString num = text.mid(start, i - start);
        num.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double v = num.toDouble(&ok);
        if (ok)
            return v;
        // Out of range: the largest number of that sign.
        return num.startsWith(QLatin1Char('-')) ? -HUGE_VAL : HUGE_VAL;
    }

    // Null is not empty: EMPTY() of a null is false, and ISNULL() is the test that finds it. For a
    // date or date-time, t = 0 is the empty value.
    bool isEmptyValue(const XValue& v)
    {
        if (v.null)
            return false;
        switch (v.type) {
        case XType::Character:
            return v.s.trimmed().isEmpty(); // blanks, tabs and line breaks only
        case XType::Numeric:
            return v.n == 0;
        case XType::Logical:
            return !v.b;
        case XType::Date:
        case XType::DateTime:
            return v.t <= 0;
        }
        return false;
    }

    // Declared ahead because the evaluators below call it for their operands and it calls them in
    // turn.
    XValue evalNode(const XbaseNode& n, const XbaseRecord& r);

    // Trailing blanks do not count, so a padded "AB  " equals "AB"; leading blanks and letter case
    // do. Whole texts are compared, so "ABC" and "AB" differ. compareXValues uses this too, which
    // keeps its order in line with "=".
    int compareChars(const QString& a, const QString& b)
    {
        return rtrimmed(a).compare(rtrimmed(b), Qt::CaseSensitive);
    }

    // A null on either side makes the answer null, not false. Otherwise most operators reduce the
    // pair to c, which is negative, zero or positive, and read the answer off its sign; "$" and
    // "==" on text answer directly.
    XValue evalCompare(const XbaseNode& n, const XbaseRecord& r)
    {
        const XValue a = evalNode(*n.args[0], r);
        const XValue b = evalNode(*n.args[1], r);
        if (a.null || b.null)
            return XValue::nullOf(XType::Logical);
        if (n.op == XbaseOp::Contains) {
            // contains() would find an empty text in any other, so that case is answered with
            // false first. Blanks count in this search: "AB " is not found in "XABY".
            if (a.s.isEmpty())
                return XValue::logical(false);
            return XValue::logical(b.s.contains(a.s, Qt::CaseSensitive));
        }
        int c;
        // On text "==" also compares trailing blanks: "AB" == "AB " is false although "AB" = "AB "
        // is true. For other types it means the same as "=" and is handled below.
        if (n.op == XbaseOp::ExactEq && a.type == XType::Character)
            return XValue::logical(a.s == b.s);
        switch (a.type) {
        case XType::Character:
            c = compareChars(a.s, b.s);
            break;
        case XType::Numeric:
            c = a.n < b.n ? -1 : a.n > b.n ? 1 : 0;
            break;
        case XType::Logical:
            c = int(a.b) - int(b.b);
            break;
        default: {
            // Values of one kind are compared in their own unit, and a mixed pair in milliseconds.
            // A date therefore equals a date-time only at midnight of that day.
            qint64 x = a.t, y = b.t;
            if (a.type != b.type) {
                x = toMs(a);
                y = toMs(b);
            }
            c = x < y ? -1 : x > y ? 1 : 0;
        }
        }
        switch (n.op) {
        case XbaseOp::Eq:
        case XbaseOp::ExactEq:
            return XValue::logical(c == 0);
        case XbaseOp::Ne:
            return XValue::logical(c != 0);
        case XbaseOp::Lt:
            return XValue::logical(c < 0);
        case XbaseOp::Gt:
            return XValue::logical(c > 0);
        case XbaseOp::Le:
            return XValue::logical(c <= 0);
        case XbaseOp::Ge:
            return XValue::logical(c >= 0);
        default:
            return XValue::nullOf(XType::Logical);
        }
    }

    // arithmetic() has let only certain pairs through, so the result type and the operand types
    // are enough to tell the cases apart: text, two numbers, the difference of two dates, a date
    // moved by a number. A null operand gives a null of the result type.
    XValue evalArithmetic(const XbaseNode& n, const XbaseRecord& r)
    {
        const XValue a = evalNode(*n.args[0], r);
        const XValue b = evalNode(*n.args[1], r);
        if (a.null || b.null)
            return nullLike(n);
        if (n.type == XType::Character) {
            if (n.op == XbaseOp::Add)
                return XValue::character(a.s + b.s);
            // "-" moves the trailing blanks of the left text behind the right one.
            const QString left = rtrimmed(a.s);
            // The total length is kept: "AB  " - "CD" gives "ABCD  ", six characters like the two
            // operands together.
            return XValue::character(left + b.s + QString(a.s.size() - left.size(), QLatin1Char(' ')));
        }
        if (a.type == XType::Numeric && b.type == XType::Numeric) {
            double v = 0;
            switch (n.op) {
            case XbaseOp::Add:
                v = a.n + b.n;
                break;
            case XbaseOp::Sub:
                v = a.n - b.n;
                break;
            case XbaseOp::Mul:
                v = a.n * b.n;
                break;
            case XbaseOp::Div:
                // Division by zero gives null and does not throw, so the evaluation of the
                // surrounding expression goes on.
                if (b.n == 0)
                    return nullLike(n);
                v = a.n / b.n;
                break;
            case XbaseOp::Mod: {
                if (b.n == 0)
                    return nullLike(n);
                // fmod() follows the sign of the dividend. For -7 % 3 it gives -1, and adding 3
                // makes 2; for 7 % -3 it gives 1, and adding -3 makes -2. A remainder of 0 must
                // stay as it is, or 6 % -3 would become -3.
                v = std::fmod(a.n, b.n);
                if (v != 0 && ((v < 0) != (b.n < 0)))
                    v += b.n; // the result takes the sign of the divisor
                break;
            }
            case XbaseOp::Pow:
                v = std::pow(a.n, b.n);
                break;
            default:
                break;
            }
            // Overflow and undefined results such as (-8) ^ 0.5 become null, so neither infinity
            // nor NaN leaves this branch.
            if (!std::isfinite(v))
                return nullLike(n);
            return XValue::numeric(v);
        }
        // Dates: days are added to dates, seconds to date-times.
        if (n.type == XType::Numeric) { // date - date
            // Two dates differ by a number of days, two date-times by seconds with a fraction:
            // 1500 ms apart gives 1.5.
            if (a.type == XType::Date)
                return XValue::numeric(double(a.t - b.t));
            return XValue::numeric(double(a.t - b.t) / 1000.0);
        }
        // In an addition the number may stand on either side, so the operand that is the date has
        // to be found first.
        const XValue& d = isDateLike(a.type) ? a : b;
        double amount = isDateLike(a.type) ? b.n : a.n;
        if (n.op == XbaseOp::Sub)
            amount = -amount;
        // Keeps the conversion below within qint64: 1e13 seconds are 1e16 milliseconds, and the
        // type holds about 9.2e18.
        if (!std::isfinite(amount) || std::fabs(amount) > 1e13)
            return nullLike(n);
        if (d.type == XType::Date) {
            // A date moves by whole days, and the floor is taken after the sign is applied: adding
            // 1.5 goes 1 day forward, subtracting 1.5 goes 2 days back. A result of 0 or below
            // becomes null, because 0 stands for the empty date.
            const qint64 t = d.t + qint64(std::floor(amount));
            return t > 0 ? XValue::date(t) : nullLike(n);
        }
        // Seconds become whole milliseconds, rounded to the nearest: 0.25 adds 250.
        const qint64 t = d.t + qint64(std::llround(amount * 1000.0));
        return t > 0 ? XValue::dateTime(t) : nullLike(n);
    }

    // A count argument (LEFT, RIGHT, SUBSTR, SPACE, STR) as a whole number from -1 up to 1e9; 0 when not finite.
    qint64 clampCount(double d)
    {
        // The floor makes 2.9 count as 2 and -0.5 as -1. The upper limit fits an int, to which the
        // STR case converts the result.
        return std::isfinite(d) ? qint64(qBound(-1.0, std::floor(d), 1e9)) : 0;
    }

    // Functions that answer for null arguments too, or take no argument; nothing when fn is another.
    std::optional<XValue> callOnAnyValues(Fn fn, const std::vector<XValue>& v, const XbaseRecord& r)
    {
        // evalCall asks here before it looks for null arguments; otherwise ISNULL() of a null
        // would itself be null. The clock is read at each evaluation, not when the expression is
        // compiled.
        switch (fn) {
        case Fn::Empty:
            return XValue::logical(isEmptyValue(v[0]));
        case Fn::IsNull:
            return XValue::logical(v[0].null);
        case Fn::RecNo:
            return XValue::numeric(double(r.recNo()));
        case Fn::Deleted:
            return XValue::logical(r.isDeleted());
        case Fn::Date:
            return XValue::date(QDate::currentDate().toJulianDay());
        case Fn::Now:
            // The local date and time are labelled UTC, so the QDateTime keeps the hour and minute
            // of the clock and applies no zone offset or daylight saving rule to them.
            return XValue::dateTime(dateTimeToMs(QDateTime(QDate::currentDate(), QTime::currentTime(), Qt::UTC)));
        case Fn::Time:
            return XValue::character(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
        default:
            return std::nullopt;
        }
    }

    // The text functions, on arguments none of which is null.
    XValue callTextFunction(const XbaseNode& n, const std::vector<XValue>& v)
    {
        auto num = [&](int i) { return v[size_t(i)].n; };
        switch (n.fn) {
        case Fn::Trim:
            return XValue::character(rtrimmed(v[0].s));
        case Fn::LTrim:
            return XValue::character(ltrimmed(v[0].s));
        case Fn::AllTrim:
            return XValue::character(ltrimmed(rtrimmed(v[0].s)));
        case Fn::Upper:
            return XValue::character(v[0].s.toUpper());
        case Fn::Lower:
            return XValue::character(v[0].s.toLower());
        case Fn::Left: {
            const qint64 k = clampCount(num(1));
            // QString::left() returns the whole text for a negative count, so counts below 1 are
            // answered apart. RIGHT does the same.
            return XValue::character(k <= 0 ? QString() : v[0].s.left(k));
        }
        case Fn::Right: {
            const qint64 k = clampCount(num(1));
            return XValue::character(k <= 0 ? QString() : v[0].s.right(k));
        }
        case Fn::Substr: {
            const qint64 start = clampCount(num(1));
            // Positions start at 1, and a start outside the text gives an empty text.
            // SUBSTR("ABCDE", 2, 3) becomes mid(1, 3), which is "BCD".
            if (start < 1 || start > v[0].s.size())
                return XValue::character(QString());
            // Without a length the size of the whole text is used; mid() stops at the end by
            // itself.
            const qint64 len = v.size() > 2 ? clampCount(num(2)) : qint64(v[0].s.size());
            return XValue::character(len <= 0 ? QString() : v[0].s.mid(start - 1, len));
        }
        case Fn::Len:
            // Counts UTF-16 code units and includes trailing blanks, so a padded text reports its
            // padded length.
            return XValue::numeric(double(v[0].s.size()));
        case Fn::Space: {
            const qint64 k = clampCount(num(0));
            // A text that would be too long gives null, not a shortened text. A negative count
            // gives an empty one.
            if (k > kMaxTextLength)
                return nullLike(n);
            return XValue::character(QString(qMax<qint64>(0, k), QLatin1Char(' ')));
        }
        case Fn::At: {
            // indexOf() finds an empty text at index 0, which would be reported as position 1.
            if (v[0].s.isEmpty())
                return XValue::numeric(0);
            // Adding 1 turns the index into a position and the -1 for "not found" into 0: AT("C",
            // "ABC") is 2 + 1 = 3.
            return XValue::numeric(double(v[1].s.indexOf(v[0].s) + 1));
        }
        case Fn::Str: {
            // STR() with the number alone uses width 10 and no decimals. strOf() brings unusual
            // widths into its range.
            const int len = v.size() > 1 ? int(clampCount(num(1))) : 10;
            const int dec = v.size() > 2 ? int(clampCount(num(2))) : 0;
            return XValue::character(strOf(num(0), len, dec));
        }
        case Fn::Val:
            return XValue::numeric(valOf(v[0].s));
        default:
            return nullLike(n);
        }
    }

    // YEAR, MONTH, DAY, DOW, WEEK and QUARTER of a date or date-time; 0 for an empty one.
    XValue datePart(Fn fn, const XValue& x)
    {
        const qint64 jd = toDay(x);
        if (jd <= 0)
            return XValue::numeric(0);
        const QDate d = QDate::fromJulianDay(jd);
        switch (fn) {
        case Fn::Year:
            return XValue::numeric(d.year());
        case Fn::Month:
            return XValue::numeric(d.month());
        case Fn::Day:
            return XValue::numeric(d.day());
        case Fn::DayOfWeek:
            // Qt numbers Monday 1 to Sunday 7. The formula turns Monday into 2, Saturday into 7
            // and Sunday into 7 % 7 + 1 = 1.
            return XValue::numeric(d.dayOfWeek() % 7 + 1); // 1 is Sunday
        case Fn::IsoWeek:
            // Weeks follow ISO 8601, so the first days of January can belong to week 52 or 53 of
            // the year before.
            return XValue::numeric(d.weekNumber());
        default:
            // QUARTER uses the default: May gives (5 - 1) / 3 + 1 = 2 in whole-number division. A
            // further date part needs its own case above, or it would return the quarter.
            return XValue::numeric((d.month() - 1) / 3 + 1);
        }
    }

    // HOUR, MINUTE and SECOND of a date-time; 0 for a date.
    XValue timePart(Fn fn, const XValue& x)
    {
        // The remainder of the day gives the time. 45296 seconds are 45296 / 3600 = 12 hours, 754
        // % 60 = 34 minutes and 45296 % 60 = 56 seconds.
        const qint64 ms = x.type == XType::DateTime ? x.t % kMsPerDay : 0;
        const qint64 s = ms / 1000;
        if (fn == Fn::Hour)
            return XValue::numeric(double(s / 3600));
        if (fn == Fn::Minute)
            return XValue::numeric(double(s / 60 % 60));
        return XValue::numeric(double(s % 60));
    }

    // The date functions, on arguments none of which is null; date text in the record's date format.
    XValue callDateFunction(const XbaseNode& n, const std::vector<XValue>& v, const TableDateFormat& dates)
    {
        switch (n.fn) {
        case Fn::Ctod: {
            // Depends on the date format the record supplies, so one text can mean different
            // dates; STOD and DTOS use the fixed order year, month, day.
            const qint64 jd = dates.parseDate(v[0].s);
            return XValue::date(jd);
        }
        case Fn::Stod: {
            const QDate d = QDate::fromString(v[0].s.trimmed(), QStringLiteral("yyyyMMdd"));
            // Text that is no valid date gives the empty date, not null, so EMPTY() finds it and
            // ISNULL() does not.
            return XValue::date(d.isValid() ? d.toJulianDay() : 0);
        }
        case Fn::Ctots:
            return XValue::dateTime(dates.parseDateTime(v[0].s));
        case Fn::Dtoc:
            return XValue::character(dates.formatDate(toDay(v[0])));
        case Fn::Dtos: {
            const qint64 jd = toDay(v[0]);
            // Eight blanks keep the width of "yyyyMMdd", so a key joined from several parts stays
            // aligned. A blank is lower than a digit, which puts empty dates ahead of filled ones.
            if (jd <= 0)
                return XValue::character(QString(8, QLatin1Char(' ')));
            return XValue::character(QDate::fromJulianDay(jd).toString(QStringLiteral("yyyyMMdd")));
        }
        case Fn::Tstod:
            return XValue::date(toDay(v[0]));
        case Fn::Year:
        case Fn::Month:
        case Fn::Day:
        case Fn::DayOfWeek:
        case Fn::IsoWeek:
        case Fn::Quarter:
            return datePart(n.fn, v[0]);
        case Fn::Hour:
        case Fn::Minute:
        case Fn::Second:
            return timePart(n.fn, v[0]);
        default:
            return nullLike(n);
        }
    }

    // DESCEND: a key that sorts the other way round.
    XValue descending(XValue d)
    {
        switch (d.type) {
        case XType::Character:
            // The complement reverses the order of the code units: "A" (0x41) becomes 0xFFBE and
            // "B" (0x42) becomes 0xFFBD, which is lower. Padding blanks become 0xFFDF, which
            // compareChars does not trim, so they still take part in the comparison.
            for (QChar& c : d.s)
                c = QChar(ushort(0xFFFF - c.unicode()));
            break;
        case XType::Numeric:
            d.n = -d.n;
            break;
        case XType::Logical:
            d.b = !d.b;
            break;
        default:
            // Negating reverses the order, but leaves a filled date below 0. The result serves as
            // a sort key and is no longer a calendar date.
            d.t = -d.t;
            break;
        }
        return d;
    }

    // The number functions and MAX, MIN, DESCEND, on arguments none of which is null.
    XValue callValueFunction(const XbaseNode& n, const std::vector<XValue>& v)
    {
        auto num = [&](int i) { return v[size_t(i)].n; };
        switch (n.fn) {
        case Fn::Descend:
            return descending(v[0]);
        case Fn::Abs:
            return XValue::numeric(std::fabs(num(0)));
        case Fn::Int:
            // Cuts toward zero: -2.7 gives -2, where floor() would give -3.
            return XValue::numeric(std::trunc(num(0)));
        case Fn::Round:
            return XValue::numeric(roundHalfAway(num(0), int(qBound(-15.0, num(1), 15.0))));
        case Fn::Mod: {
            // Follows the same rule as "%" in evalArithmetic, null for a zero divisor and the sign
            // of the divisor otherwise. A change to one belongs in both.
            if (num(1) == 0)
                return nullLike(n);
            double m = std::fmod(num(0), num(1));
            if (m != 0 && ((m < 0) != (num(1) < 0)))
                m += num(1);
            return XValue::numeric(m);
        }
        case Fn::Max:
            // On a tie the first argument is returned, which shows with texts that differ only in
            // trailing blanks.
            return compareXValues(v[0], v[1]) >= 0 ? v[0] : v[1];
        case Fn::Min:
            return compareXValues(v[0], v[1]) <= 0 ? v[0] : v[1];
        default:
            return nullLike(n);
        }
    }

    // The order of the steps matters: IIF before its arguments are evaluated, then the functions
    // that accept null, then the test for null. The three groups at the end rely on that test and
    // read their arguments without looking for null.
    XValue evalCall(const XbaseNode& n, const XbaseRecord& r)
    {
        const auto& args = n.args;
        // Only the chosen branch is evaluated. A null condition counts as false and selects the
        // third argument.
        if (n.fn == Fn::Iif) {
            const XValue c = evalNode(*args[0], r);
            return evalNode(*args[(!c.null && c.b) ? 1 : 2], r);
        }
        std::vector<XValue> v;
        v.reserve(args.size());
        for (const auto& a : args)
            v.push_back(evalNode(*a, r));
        if (std::optional<XValue> x = callOnAnyValues(n.fn, v, r))
            return std::move(*x);
        for (const auto& x : v)
            if (x.null)
                return nullLike(n);
        switch (n.fn) {
        case Fn::Trim:
        case Fn::LTrim:
        case Fn::AllTrim:
        case Fn::Upper:
        case Fn::Lower:
        case Fn::Left:
        case Fn::Right:
        case Fn::Substr:
        case Fn::Len:
        case Fn::Space:
        case Fn::At:
        case Fn::Str:
        case Fn::Val:
            return callTextFunction(n, v);
        case Fn::Ctod:
        case Fn::Stod:
        case Fn::Ctots:
        case Fn::Dtoc:
        case Fn::Dtos:
        case Fn::Tstod:
        case Fn::Year:
        case Fn::Month:
        case Fn::Day:
        case Fn::DayOfWeek:
        case Fn::IsoWeek:
        case Fn::Quarter:
        case Fn::Hour:
        case Fn::Minute:
        case Fn::Second:
            return callDateFunction(n, v, r.dateFormat());
        default:
            return callValueFunction(n, v);
        }
    }

    // Reads the tree without changing it, so one expression can serve many records in turn. AND
    // and OR are worked out here because, unlike the other binary operators, they may leave their
    // right operand unevaluated.
    XValue evalNode(const XbaseNode& n, const XbaseRecord& r)
    {
        switch (n.kind) {
        case XbaseNode::Kind::Literal:
            return n.literal;
        case XbaseNode::Kind::Field:
            return r.fieldValue(n.field);
        case XbaseNode::Kind::Call:
            return evalCall(n, r);
        case XbaseNode::Kind::Unary: {
            const XValue a = evalNode(*n.args[0], r);
            if (a.null)
                return nullLike(n);
            if (n.op == XbaseOp::Not)
                return XValue::logical(!a.b);
            return XValue::numeric(-a.n);
        }
        case XbaseNode::Kind::Binary:
            switch (n.op) {
            case XbaseOp::And: {
                // Three-valued: false wins over null.
                const XValue a = evalNode(*n.args[0], r);
                // A false left side settles the answer and the right side is skipped. A null left
                // side does not: null AND false is false, null AND true is null.
                if (!a.null && !a.b)
                    return XValue::logical(false);
                const XValue b = evalNode(*n.args[1], r);
                if (!b.null && !b.b)
                    return XValue::logical(false);
                if (a.null || b.null)
                    return XValue::nullOf(XType::Logical);
                return XValue::logical(true);
            }
            case XbaseOp::Or: {
                const XValue a = evalNode(*n.args[0], r);
                // The mirror image of AND: true wins over null, so null OR true is true and null
                // OR false is null.
                if (!a.null && a.b)
                    return XValue::logical(true);
                const XValue b = evalNode(*n.args[1], r);
                if (!b.null && b.b)
                    return XValue::logical(true);
                if (a.null || b.null)
                    return XValue::nullOf(XType::Logical);
                return XValue::logical(false);
            }
            case XbaseOp::Eq:
            case XbaseOp::ExactEq:
            case XbaseOp::Ne:
            case XbaseOp::Lt:
            case XbaseOp::Gt:
            case XbaseOp::Le:
            case XbaseOp::Ge:
            case XbaseOp::Contains:
                return evalCompare(n, r);
            default:
                return evalArithmetic(n, r);
            }
        }
        return nullLike(n);
    }

} // namespace

// Null comes before a value, and two nulls are equal. Only the type of a selects the comparison,
// so both must have one type, except that dates and date-times may be mixed. Test only the sign of
// the result, as the text case need not return exactly -1 or 1.
int compareXValues(const XValue& a, const XValue& b)
{
    if (a.null || b.null)
        return int(!a.null) - int(!b.null);
    switch (a.type) {
    case XType::Character:
        return compareChars(a.s, b.s);
    case XType::Numeric:
        return a.n < b.n ? -1 : a.n > b.n ? 1 : 0;
    case XType::Logical:
        return int(a.b) - int(b.b);
    default: {
        const qint64 x = toMs(a), y = toMs(b);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    }
}

// Placed after the definition of XbaseNode, because deleting the tree needs the complete type.
XbaseExpression::~XbaseExpression() = default;

// Either returns a complete expression or throws a TableError with kBadExpression; a partly built
// one is released on the way out. fields is needed only during the call, as the tree keeps indexes
// and types. The result is const and can be shared.
std::shared_ptr<const XbaseExpression> XbaseExpression::compile(const QString& text, const XbaseFields& fields)
{
    std::shared_ptr<XbaseExpression> e(new XbaseExpression);
    e->m_text = text;
    Parser p(text, fields);
    e->m_root = p.parseAll();
    return e;
}

// Known without a record, because the parser has typed the root.
XType XbaseExpression::type() const
{
    return m_root->type;
}

// The record supplies fields, record number, deleted mark and date format. Nothing is cached, so a
// second call computes the value again.
XValue XbaseExpression::evaluate(const XbaseRecord& record) const
{
    return evalNode(*m_root, record);
}

// Null counts as not true, and so does a value that is not logical, so a filter built on this
// leaves out records whose condition is unknown.
bool XbaseExpression::isTrue(const XbaseRecord& record) const
{
    const XValue v = evaluate(record);
    return v.type == XType::Logical && !v.null && v.b;
}

} // namespace vx
