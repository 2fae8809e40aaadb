// The formula language: preparation of the typed text, the reader that builds the tree (and finds the
// error position), and the evaluation of the tree on a case.
#include "data/transform/Formula.h"

#include "common/strings/StringUtils.h"
#include "data/labels/ValueLabels.h"
#include "data/project/DataModule.h"
#include "data/table/DbfLayout.h"
#include "data/variables/VariableInfo.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QLocale>

#include <chrono>
#include <cmath>
#include <numbers>

namespace vx
{

namespace
{
    // Missing values are recognised with == all through this code, so the marker has to be a
    // number that equals itself. A NaN would pass each of those tests unnoticed.
    constexpr double kMissing = SystemMissing;

    // A name's index is cast to ListStatisticKind when the function is evaluated, so this order
    // has to follow that enumeration. The reader's loop over the names has its count, 7, written
    // out.
    const char* const kListNames[] = { "MEAN", "COUNT", "SUM", "VAR", "STDEV", "MIN", "MAX" };
    // Same order as Whole below. The names from VMEAN to VMAX are also cast to ListStatisticKind,
    // so their order is tied to kListNames as well.
    const char* const kWholeNames[]
        = { "VMEAN", "VCOUNT", "VSUM", "VVAR", "VSTDEV", "VMIN", "VMAX", "ZSCORE", "LAG", "NEXT" };
    // ZScore divides the list: kinds up to it need a pass over the data before evaluation, while
    // Lag and Next read a neighbouring case. A new statistic belongs before ZScore, a new
    // neighbour function after it.
    enum Whole { VMean = 0, VCount, VSum, VVar, VStdev, VMin, VMax, ZScore, Lag, Next };
    // The reader takes the first name the text starts with, so a name that begins with another
    // must come first: with SQR before SQRT, "SQRT(4)" would be read as SQR followed by "T(4)".
    // The order also has to match Function below.
    const char* const kFunctionNames[]
        = { "ABS", "SQRT", "SQR", "SIN", "COS", "TAN", "ASIN", "ACOS", "SEC", "CSC", "ATAN", "LN", "LOG", "EXP", "FACT",
              "TRUNC", "RND", "MOD10", "UNIFORM", "YEAR", "MONTH", "DAY", "WEEKDAY", "NORMAL" };
    enum Function {
        Abs = 0,
        Sqrt,
        Sqr,
        Sin,
        Cos,
        Tan,
        Asin,
        Acos,
        Sec,
        Csc,
        Atan,
        Ln,
        Log,
        Exp,
        Fact,
        Trunc,
        Rnd,
        Mod10,
        Uniform,
        Year,
        Month,
        Day,
        Weekday,
        Normal
    };
    constexpr int kMaxWholeDataSlots = 10;
    // Day serials of 0001-01-01 and the day after 9999-12-31.
    constexpr double kFirstSerial = -693593;
    constexpr double kEndSerial = 2958466;

    // Day serial 0. Dates are counted in days from here, so 2000-01-01 is 36526, and adding or
    // subtracting serials works in days.
    const QDate& serialBase()
    {
        static const QDate base(1899, 12, 30);
        return base;
    }

    // The text is upper-cased before it is read, so lower-case letters need no test here. A letter
    // outside A to Z ends a name.
    bool isNameChar(QChar c)
    {
        const char16_t u = c.unicode();
        return (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '$' || u == '@' || u == '_';
    }

    // ASCII digits only; QChar::isDigit would also accept the digits of other scripts.
    bool isDigit(QChar c)
    {
        return c.unicode() >= '0' && c.unicode() <= '9';
    }

    // Turns an overflow or an undefined result (infinity, NaN) into a missing value, so that such
    // a result doesn't travel on through the formula.
    double finiteOrMissing(double x)
    {
        return std::isfinite(x) ? x : kMissing;
    }

    // The time of day is cut off: 36526.75 gives 2000-01-01. The range test is written as a
    // negation so that a NaN fails it too, and it comes before the cast to a 64-bit integer.
    std::optional<QDate> serialToDate(double x)
    {
        if (!(x >= kFirstSerial && x < kEndSerial))
            return std::nullopt;
        return serialBase().addDays(qint64(std::trunc(x)));
    }

    // A whole number for TRUNC, RND and MOD10: beyond 64 bits there is none.
    bool fitsWhole(double x)
    {
        // The limit lies just under 2^63 (about 9.22e18), so a value that passes can be cast to
        // qint64. NaN and infinity fail the comparison.
        return std::fabs(x) < 9.2e18;
    }
} // namespace

QString FormulaErrorMessage(int kind)
{
    // Kind 0, which the reader reports when it stops without a more precise reason, falls to the
    // default text.
    switch (kind) {
    case kFormulaParenthesisExpected:
        return QStringLiteral("')'' expected");
    case kFormulaVariableExpected:
        return QCoreApplication::translate("vx::Formula", "Variable name expected");
    case kFormulaValueExpected:
        return QStringLiteral("Value expected");
    case kFormulaStringInList:
        return QCoreApplication::translate("vx::Formula", "Cannot compute string variable");
    case kFormulaMalformedNumber:
        return QStringLiteral("Malformed number");
    case kFormulaUnknownVariable:
        return QCoreApplication::translate("vx::Formula", "Unknown variable name");
    case kFormulaListNotClosed:
        return QStringLiteral("')' expected after the list of variables");
    case kFormulaTooManyWholeData:
        return QCoreApplication::translate(
            "vx::Formula", "At most 10 whole-data functions in one formula (ZSCORE counts twice)");
    case kFormulaBadDateArgument:
        return QCoreApplication::translate("vx::Formula", "Invalid argument of YRMODA (year, month, day)");
    case kFormulaOperandExpected:
        return QCoreApplication::translate("vx::Formula", "Value expected after the operator");
    default:
        return QStringLiteral("Unmatched '')'");
    }
}

// ---------------------------------------------------------------- statistics and random numbers

double ListStatistic(const QVector<double>& values, ListStatisticKind kind)
{
    // COUNT is answered before the test for an empty list, so it gives 0 where the other kinds
    // give a missing value.
    const qsizetype n = values.size();
    if (kind == ListStatisticKind::Count)
        return double(n);
    if (n == 0)
        return kMissing;
    double sum = 0, lo = values.front(), hi = values.front();
    for (double v : values) {
        sum += v;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    const double mean = sum / double(n);
    switch (kind) {
    case ListStatisticKind::Mean:
        return finiteOrMissing(mean);
    case ListStatisticKind::Sum:
        return finiteOrMissing(sum);
    case ListStatisticKind::Min:
        return lo;
    case ListStatisticKind::Max:
        return hi;
    default:
        break;
    }
    // A variance needs two values: one value has none (it would divide by zero).
    if (n < 2)
        return kMissing;
    double squares = 0;
    for (double v : values)
        squares += (v - mean) * (v - mean);
    // The sample variance, divided by n - 1. For 2, 4 and 6 the mean is 4, the squares add up to
    // 8, the variance is 8 / 2 = 4 and the deviation 2.
    const double var = squares / double(n - 1);
    if (!std::isfinite(var))
        return kMissing;
    if (kind == ListStatisticKind::Var)
        return var;
    return var == 0 ? 0.0 : std::sqrt(var);
}

void FormulaRandom::reseed()
{
    // A clock function that is set replaces the steady clock, which makes the sequence repeatable.
    // The cast keeps the low 32 bits of the tick count.
    seed = clock ? clock() : quint32(std::chrono::steady_clock::now().time_since_epoch().count());
}

// One step of a linear congruential generator; the unsigned product wraps at 2^32, which serves as
// its modulus. Dividing by 2^32 gives a number from 0 up to but not including 1.
double FormulaRandom::uniform()
{
    seed = seed * 134775813u + 1u;
    return double(seed) / 4294967296.0;
}

// A whole number from 0 to n - 1, taken from the high half of the 64-bit product. With n = 6 and a
// seed of 2^31 the product is 6 * 2^31, and shifting it by 32 bits gives 3. An n of 0 gives 0.
quint32 FormulaRandom::below(quint32 n)
{
    seed = seed * 134775813u + 1u;
    return quint32((quint64(seed) * n) >> 32);
}

// A standard normal deviate by the polar method. An accepted pair yields two deviates: one is
// returned, the other is kept in the generator for the next call, so every second call takes no
// uniform numbers.
double NormalRandom(FormulaRandom& r)
{
    if (r.hasStoredDeviate) {
        r.hasStoredDeviate = false;
        return r.storedDeviate;
    }
    double u, v, s;
    // Points outside the unit circle are drawn again, and so is the centre, where log(0) and the
    // division by s would have no finite result.
    do {
        u = 2 * r.uniform() - 1;
        v = 2 * r.uniform() - 1;
        s = u * u + v * v;
    } while (!(s > 0 && s < 1));
    const double f = std::sqrt(-2 * std::log(s) / s);
    r.storedDeviate = u * f;
    r.hasStoredDeviate = true;
    return v * f;
}

// ---------------------------------------------------------------- the tree

namespace
{
    enum class Op { Number, Today, Variable, Add, Sub, Mul, Div, Pow, Neg, Function, List, Whole, Yrmoda };

    // One operation of the tree. Nodes refer to each other by index into Impl::nodes, because
    // pointers would go stale when the vector grows. An index of -1 means no operand and evaluates
    // to missing.
    struct Node {
        Op op = Op::Number;
        double number = 0;
        int a = -1, b = -1; // operands; a is also a function's argument
        int which = 0; // function, list or whole-data kind
        int variable = -1;
        std::vector<int> variables; // a list function's variables
        int args[3] = { -1, -1, -1 }; // YRMODA
        // Whole-data statistics: the kind's value, and for ZSCORE the mean (stat) and deviation (stat2).
        double stat = kMissing;
        double stat2 = kMissing;
    };
} // namespace

struct Formula::Impl {
    // Neither the cases nor the random generator is owned: both have to outlive the formula.
    FormulaCases* cases = nullptr;
    FormulaRandom* random = nullptr;
    std::vector<Node> nodes;
    int root = -1;
    bool empty = true;
    int errorPosition = 0;
    int errorKind = 0;
    // Set once the stat fields of the whole-data nodes are filled. They are then kept as long as
    // the formula lives, so later changes to the data don't reach them.
    bool wholeComputed = false;
    bool hasWhole = false; // VMEAN .. ZSCORE present
    // Names are looked up as typed but upper-cased, so a variable whose name here held lower-case
    // letters a to z would not be found.
    QHash<QString, int> variableIndex;
    // Indexed like the variables of the cases; it lets the reader refuse text variables in lists
    // and whole-data functions.
    std::vector<bool> numeric;

    // Returns the new node's index. Operands are added before the node that uses them, so their
    // indexes are known by then.
    int add(Node n)
    {
        nodes.push_back(std::move(n));
        return int(nodes.size()) - 1;
    }
    double eval(int i, qint64 caseNumber, FormulaMode mode);
    double variableValue(int variable, FormulaMode mode);
    // LAG, NEXT, ZSCORE and the whole-data statistics (computed before the cases are evaluated).
    double wholeValue(const Node& n, qint64 caseNumber, FormulaMode mode);
};

namespace
{
    // Reads one (sub)formula into the tree. The typed text is prepared as the language always did: upper
    // case, "0" before a leading separator, a leading "+" dropped, and "0 + " in front (so a leading
    // minus is a sign). Reading skips blanks between tokens; it stops at the first character it cannot
    // use, and that character's position in the typed text is the error position.
    class Reader
    {
    public:
        // Each change to the front of the text is matched in offset_, so that a position in the
        // working text can be turned back into one in the typed text. Upper-casing replaces single
        // units and shifts nothing.
        Reader(const QString& typed, Formula::Impl& f)
            : f_(f)
        {
            QString t;
            t.reserve(typed.size() + 5);
            for (QChar c : typed)
                t.append(c.unicode() >= 'a' && c.unicode() <= 'z' ? QChar(char16_t(c.unicode() - 32)) : c);
            empty_ = t.trimmed().isEmpty();
            offset_ = 4;
            // A number has to begin with a digit for factor() to recognise it, so ".5" becomes
            // "0.5". With "0 + " that puts 5 units in front.
            if (!t.isEmpty() && (t.front() == QLatin1Char(',') || t.front() == QLatin1Char('.'))) {
                t.prepend(QLatin1Char('0'));
                offset_ = 5;
            } else if (!t.isEmpty() && t.front() == QLatin1Char('+')) {
                // One typed character goes and four are put in front, hence an offset of 3.
                t.remove(0, 1);
                offset_ = 3;
            }
            w_ = QStringLiteral("0 + ") + t;
        }

        bool empty() const { return empty_; }

        // The root, or -1. errorPosition: 0 when read to the end, else 1-based in the typed text.
        int read(int& errorPosition, int& errorKind)
        {
            errorPosition = 0;
            errorKind = 0;
            if (empty_)
                return -1;
            pos_ = 0;
            skipBlanks();
            const int root = expression();
            // Text left over after a complete expression is an error at its first character. For
            // "2)" the reading stops at index 5 of "0 + 2)", which is position 5 + 1 - 4 = 2 in
            // the typed text.
            if (!stopped_ && !atEnd())
                stop();
            // The kind can be set while the position stays 0: "(1+2" is read to its end and still
            // evaluates, and the missing parenthesis shows in the kind alone.
            errorKind = kind_;
            if (stopped_)
                errorPosition = stopPos_ + 1 - offset_;
            return root;
        }

    private:
        // Past the end this is a null character, which equals no token, so callers can compare
        // without testing the bounds first.
        QChar c() const { return pos_ < w_.size() ? w_.at(pos_) : QChar(); }
        bool atEnd() const { return pos_ >= w_.size(); }
        void skipBlanks()
        {
            while (pos_ < w_.size() && (w_.at(pos_) == QLatin1Char(' ') || w_.at(pos_) == QLatin1Char('\t')))
                ++pos_;
        }
        void advance()
        {
            ++pos_;
            skipBlanks();
        }
        // Notes a likely reason without stopping. If the reading then stops at leftover text,
        // stop() reports it: "(1 2" gives "parenthesis expected" at the 2.
        void record(int kind) { kind_ = kind; }
        void stop() { stop(kind_); }
        void stop(int kind)
        {
            // The first stop wins. Callers unwinding from a deeper level may call this again and
            // must not move the position or change the kind.
            if (stopped_)
                return;
            stopped_ = true;
            stopPos_ = pos_;
            kind_ = kind;
        }
        // Tests a prefix only, so the text may run on with further name characters; a caller that
        // wants a whole word has to test what follows.
        bool startsWith(const char* name) const { return QStringView(w_).mid(pos_).startsWith(QLatin1String(name)); }
        QString nameAt(int at) const
        {
            int e = at;
            while (e < w_.size() && isNameChar(w_.at(e)))
                ++e;
            return w_.mid(at, e - at);
        }
        int variableOf(const QString& name) const { return f_.variableIndex.value(name, -1); }

        int binary(Op op, int a, int b)
        {
            Node n;
            n.op = op;
            n.a = a;
            n.b = b;
            return f_.add(n);
        }

        // Sums and differences, grouped from the left: 8-3-2 becomes (8-3)-2 = 3. After a stop the
        // tree may hold operands of -1; evaluate() doesn't use a tree whose error position is set.
        int expression()
        {
            int t = term();
            while (!stopped_ && (c() == QLatin1Char('+') || c() == QLatin1Char('-'))) {
                const Op op = c() == QLatin1Char('+') ? Op::Add : Op::Sub;
                advance();
                const int r = term();
                t = binary(op, t, r);
            }
            return t;
        }

        // Products and quotients bind tighter than sums and also group from the left: 8/4/2 is 1.
        int term()
        {
            int t = power();
            while (!stopped_ && (c() == QLatin1Char('*') || c() == QLatin1Char('/'))) {
                const Op op = c() == QLatin1Char('*') ? Op::Mul : Op::Div;
                advance();
                const int r = power();
                t = binary(op, t, r);
            }
            return t;
        }

        // Powers group from the left too: 2^3^2 is (2^3)^2 = 64, not 512. The exponent may carry
        // its own sign, as in 2^-1.
        int power()
        {
            int t = signedFactor();
            while (!stopped_ && c() == QLatin1Char('^')) {
                advance();
                const int r = signedFactor();
                t = binary(Op::Pow, t, r);
            }
            return t;
        }

        // The sign belongs to the factor and binds tighter than the power: -2^2 is (-2)^2 = 4. One
        // sign is read, so a second minus directly after it stops the reading.
        int signedFactor()
        {
            if (c() == QLatin1Char('-')) {
                advance();
                return binary(Op::Neg, factor(), -1);
            }
            return factor();
        }

        // A number, a parenthesised expression or a name. Returns -1 after a stop, and moves past
        // the blanks that follow what it read.
        int factor()
        {
            if (stopped_)
                return -1;
            const QChar ch = c();
            if (isDigit(ch))
                return number();
            if (ch == QLatin1Char('(')) {
                advance();
                const int e = expression();
                if (stopped_)
                    return e;
                if (c() == QLatin1Char(')'))
                    advance();
                else
                    record(kFormulaParenthesisExpected);
                return e;
            }
            if ((ch.unicode() >= 'A' && ch.unicode() <= 'Z') || ch == QLatin1Char('@') || ch == QLatin1Char('$'))
                return named();
            // A factor that reads nothing: after an operator or at the end a value is missing; anything
            // else (a ")" without "(", a stray character) is the classic unmatched case.
            const bool operatorOrEnd = atEnd() || QStringLiteral("+-*/^").contains(ch);
            stop(operatorOrEnd ? int(kFormulaOperandExpected) : kind_);
            return -1;
        }

        // Reads digits, an optional decimal part after "." or ",", and an optional exponent. The
        // caller has seen a digit, so the text can't be empty. Lower-case exponents work because
        // the text was upper-cased.
        int number()
        {
            const int start = pos_;
            auto digits = [this] {
                while (isDigit(c()))
                    ++pos_;
            };
            auto isSeparator = [this] { return c() == QLatin1Char('.') || c() == QLatin1Char(','); };
            digits();
            if (isSeparator()) {
                ++pos_;
                digits();
            }
            if (c() == QLatin1Char('E')) {
                ++pos_;
                if (c() == QLatin1Char('+') || c() == QLatin1Char('-'))
                    ++pos_;
                // "2E" and "2E+" are errors, not the number 2 followed by a name.
                if (!isDigit(c())) {
                    stop(kFormulaMalformedNumber);
                    return -1;
                }
                digits();
            }
            // A second separator or exponent, as in "1.2.3", would otherwise end the number early
            // and be reported as an unmatched character.
            if (isSeparator() || c() == QLatin1Char('E')) {
                stop(kFormulaMalformedNumber);
                return -1;
            }
            QString text = w_.mid(start, pos_ - start);
            text.replace(QLatin1Char(','), QLatin1Char('.'));
            Node n;
            n.op = Op::Number;
            // A literal too large for a double becomes a missing value and no reading error.
            n.number = finiteOrMissing(QLocale::c().toDouble(text));
            skipBlanks();
            return f_.add(n);
        }

        // The order of the attempts decides what a name means. Whole names of variables go before
        // function prefixes, so a variable ABSENT is not read as ABS of ENT. List functions, PI,
        // TODAY and SYSMIS go before variables, so a variable with exactly such a name can't be
        // reached here.
        int named()
        {
            // 1. A list function: its name followed by a character that cannot continue a name.
            for (int k = 0; k < 7; ++k) {
                const int len = int(qstrlen(kListNames[k]));
                // The character after the name has to end it, so that a variable MEANS isn't taken
                // for MEAN.
                if (startsWith(kListNames[k]) && !(pos_ + len < w_.size() && isNameChar(w_.at(pos_ + len)))) {
                    pos_ += len;
                    skipBlanks();
                    return listFunction(k);
                }
            }
            // 2. A constant or a variable, by the whole name.
            const QString name = nameAt(pos_);
            Node n;
            bool found = true;
            if (name == QLatin1String("PI")) {
                n.number = std::numbers::pi;
            } else if (name == QLatin1String("TODAY")) {
                n.op = Op::Today;
            } else if (name == QLatin1String("SYSMIS")) {
                n.number = kMissing;
            } else if (const int v = variableOf(name); v >= 0) {
                n.op = Op::Variable;
                n.variable = v;
            } else {
                found = false;
            }
            if (found) {
                pos_ += int(name.size());
                skipBlanks();
                return f_.add(n);
            }
            // 3. A whole-data function.
            for (int k = 0; k < 10; ++k)
                if (startsWith(kWholeNames[k])) {
                    // The name is matched as a prefix; openList() then insists on the parenthesis.
                    pos_ += int(qstrlen(kWholeNames[k]));
                    skipBlanks();
                    return wholeFunction(k);
                }
            // 4. YRMODA, wherever it stands.
            if (startsWith("YRMODA")) {
                pos_ += 6;
                skipBlanks();
                return yrmoda();
            }
            // 5. A function of one argument, the first name in table order that the text starts with.
            for (int k = 0; k < 24; ++k)
                if (startsWith(kFunctionNames[k])) {
                    pos_ += int(qstrlen(kFunctionNames[k]));
                    skipBlanks();
                    Node fn;
                    fn.op = Op::Function;
                    fn.which = k;
                    // The argument is a single factor and needs no parentheses: "SQR 3+1" is 9 + 1
                    // = 10, and "SQR 3^2" is 9^2 = 81. A negative argument does need them, since
                    // factor() reads no sign.
                    fn.a = factor();
                    return f_.add(fn);
                }
            // 6. Nothing: a name that is neither a variable nor a keyword.
            stop();
            return -1;
        }

        // After the name: "(" and a ")" within the next 255 characters.
        bool openList()
        {
            if (c() != QLatin1Char('(')) {
                stop(kFormulaVariableExpected);
                return false;
            }
            // The ")" found here guarantees that the loop in listFunction() meets its end. Without
            // one the error is placed just past the end of the text.
            const qsizetype close = w_.indexOf(QLatin1Char(')'), pos_ + 1);
            if (close < 0 || close - pos_ > 255) {
                pos_ = int(w_.size());
                stop(kFormulaListNotClosed);
                return false;
            }
            advance();
            return true;
        }

        // Reads names separated by blanks, and ranges such as "A..D" that take in the variables
        // between the two in the order of the cases. An empty list is accepted; it evaluates to 0
        // for COUNT and to missing for the rest.
        int listFunction(int k)
        {
            if (!openList())
                return -1;
            Node n;
            n.op = Op::List;
            n.which = k;
            while (c() != QLatin1Char(')')) {
                const QString first = nameAt(pos_);
                if (first.isEmpty()) {
                    stop(kFormulaVariableExpected);
                    return -1;
                }
                const int a = variableOf(first);
                if (a < 0) {
                    stop(kFormulaUnknownVariable);
                    return -1;
                }
                if (!f_.numeric[a]) {
                    stop(kFormulaStringInList);
                    return -1;
                }
                pos_ += int(first.size());
                skipBlanks();
                int b = a;
                if (startsWith("..")) {
                    pos_ += 2;
                    const QString last = nameAt(pos_);
                    b = variableOf(last);
                    // The range has to run forward: an unknown last name gives -1 and fails here
                    // as well, as does a range from a variable to itself. Blanks may stand before
                    // the two dots but not after them.
                    if (b <= a) {
                        stop(last.isEmpty() ? kFormulaVariableExpected : kFormulaUnknownVariable);
                        return -1;
                    }
                    for (int v = a; v <= b; ++v)
                        if (!f_.numeric[v]) {
                            stop(kFormulaStringInList);
                            return -1;
                        }
                    pos_ += int(last.size());
                    skipBlanks();
                }
                for (int v = a; v <= b; ++v)
                    n.variables.push_back(v);
            }
            advance();
            return f_.add(n);
        }

        int wholeFunction(int k)
        {
            if (!openList())
                return -1;
            const QString name = nameAt(pos_);
            const int v = variableOf(name);
            if (v < 0) {
                stop(name.isEmpty() ? kFormulaVariableExpected : kFormulaUnknownVariable);
                return -1;
            }
            if (!f_.numeric[v]) {
                stop(kFormulaValueExpected);
                return -1;
            }
            // ZSCORE takes two slots because it keeps two statistics, the mean and the deviation.
            slots_ += k == ZScore ? 2 : 1;
            if (slots_ > kMaxWholeDataSlots) {
                stop(kFormulaTooManyWholeData);
                return -1;
            }
            pos_ += int(name.size());
            skipBlanks();
            if (c() != QLatin1Char(')')) {
                stop(kFormulaParenthesisExpected);
                return -1;
            }
            advance();
            Node n;
            n.op = Op::Whole;
            n.which = k;
            n.variable = v;
            // LAG and NEXT leave the flag alone: they look at a neighbouring case during
            // evaluation and need no pass over the data.
            if (k <= ZScore)
                f_.hasWhole = true;
            return f_.add(n);
        }

        // YRMODA(year, month, day): each argument, up to the next "," (the day: up to the next ")"), is
        // a formula of its own; an argument in error stops the reading at its start.
        int yrmoda()
        {
            if (c() != QLatin1Char('(')) {
                stop(kFormulaVariableExpected);
                return -1;
            }
            ++pos_;
            Node n;
            n.op = Op::Yrmoda;
            for (int i = 0; i < 3; ++i) {
                skipBlanks();
                // The separator is searched for as plain text, without regard to nesting. An
                // argument can therefore hold no comma, not even as a decimal mark, and the day
                // ends at the first ")".
                const qsizetype end = w_.indexOf(QLatin1Char(i < 2 ? ',' : ')'), pos_);
                if (end < 0) {
                    stop(kFormulaBadDateArgument);
                    return -1;
                }
                // The inner reader adds its nodes to the same formula, so the root it returns is a
                // valid index here. Its error position counts from the start of the argument, so
                // it serves only as a yes or no.
                Reader inner(w_.mid(pos_, end - pos_), f_);
                int position = 0, kind = 0;
                const int root = inner.read(position, kind);
                if (inner.empty() || position != 0) {
                    stop(kFormulaBadDateArgument);
                    return -1;
                }
                n.args[i] = root;
                pos_ = int(end) + 1;
            }
            skipBlanks();
            return f_.add(n);
        }

        Formula::Impl& f_;
        QString w_;
        int pos_ = 0;
        int offset_ = 4;
        bool empty_ = true;
        bool stopped_ = false;
        int stopPos_ = 0;
        // The reason noted so far, 0 for none. It outlives the factor that recorded it and goes
        // out with the result.
        int kind_ = 0;
        int slots_ = 0;
    };
} // namespace

// ---------------------------------------------------------------- evaluation

double Formula::Impl::variableValue(int variable, FormulaMode mode)
{
    const double v = cases->value(variable);
    // When a formula is checked, a value without data counts as 1, so that an empty case still
    // gives a result. The variable's own missing codes are not applied in this mode.
    if (mode == FormulaMode::Check)
        return v == kMissing ? 1.0 : v;
    return cases->isMissing(variable, v) ? kMissing : v;
}

namespace
{
    // +, -, *, / and ^ of two values neither of which is missing.
    double arithmetic(Op op, double a, double b)
    {
        switch (op) {
        case Op::Add:
            return finiteOrMissing(a + b);
        case Op::Sub:
            return finiteOrMissing(a - b);
        case Op::Mul:
            return finiteOrMissing(a * b);
        case Op::Div:
            // Division by zero is caught before dividing; the result is missing, also for 0/0.
            return b == 0 ? kMissing : finiteOrMissing(a / b);
        default:
            // A real power: (-2)^2 is 4 and 0^2 is 0; a negative base with a fractional exponent has
            // no real value (pow gives NaN), and 0 to a negative power none either.
            return finiteOrMissing(std::pow(a, b));
        }
    }

    // The angle functions: a value without a finite result is missing.
    double angleFunction(int which, double x)
    {
        switch (which) {
        case Sin:
            return finiteOrMissing(std::sin(x));
        case Cos:
            return finiteOrMissing(std::cos(x));
        case Tan:
            // The limit catches a cosine that is practically zero. TAN(PI/2) passes it, because
            // the rounded PI leaves a cosine of about 6e-17, and gives about 1.6e16.
            return std::fabs(std::cos(x)) < 1e-300 ? kMissing : finiteOrMissing(std::sin(x) / std::cos(x));
        case Asin:
            // At 1 the formula below would divide by zero. The test also takes in values above 1,
            // and the next one those below -1, so ASIN gives the end of its range there while ACOS
            // gives missing.
            if (1 - x < 1e-300)
                return std::numbers::pi / 2;
            if (x + 1 < 1e-300)
                return -std::numbers::pi / 2;
            // For 0.5 this is atan(0.5 / 0.866) = 0.5236, or pi / 6.
            return std::atan(x / std::sqrt(1 - x * x));
        case Acos:
            if (std::fabs(x) > 1)
                return kMissing;
            if (std::fabs(x) < 1e-300)
                return std::numbers::pi / 2;
            // The arctangent of a negative quotient lies below zero, so pi is added to reach the
            // range 0 to pi: for -0.5, atan(-1.732) is -1.0472, plus pi gives 2.0944. Zero was
            // answered above because it would be the divisor.
            return std::atan(std::sqrt(1 - x * x) / x) + (x < 0 ? std::numbers::pi : 0.0);
        case Sec:
            return std::fabs(std::cos(x)) < 1e-300 ? kMissing : finiteOrMissing(1 / std::cos(x));
        case Csc:
            return std::fabs(std::sin(x)) < 1e-300 ? kMissing : finiteOrMissing(1 / std::sin(x));
        default: // Atan
            return std::atan(x);
        }
    }

    // FACT: 1 for a negative number, missing beyond 170 (the double's range).
    double factorial(double x)
    {
        // Numbers too large for the cast are answered by their sign, in line with what the rest of
        // the function gives.
        if (!fitsWhole(x))
            return x < 0 ? 1.0 : kMissing;
        const qint64 k = qint64(std::trunc(x));
        if (k > 170)
            return kMissing;
        double r = 1;
        // The loop doesn't run for 1, 0 or negative numbers, which leaves 1. Decimals are cut off
        // first: FACT(4.7) is 2 * 3 * 4 = 24.
        for (qint64 j = 2; j <= k; ++j)
            r *= double(j);
        return r;
    }

    // YEAR, MONTH, DAY and WEEKDAY of a day serial; missing outside years 1 to 9999.
    double datePart(int which, double x)
    {
        const std::optional<QDate> d = serialToDate(x);
        if (!d)
            return kMissing;
        if (which == Year)
            return d->year();
        if (which == Month)
            return d->month();
        if (which == Day)
            return d->day();
        // Qt counts Monday as 1 and Sunday as 7: Sunday gives 7 % 7 + 1 = 1 and Saturday 6 + 1 =
        // 7.
        return d->dayOfWeek() % 7 + 1; // 1 Sunday .. 7 Saturday
    }

    // A function of one argument x that is not missing; the random functions draw from random.
    double applyFunction(int which, double x, FormulaRandom& random)
    {
        switch (which) {
        case Abs:
            return std::fabs(x);
        case Sqrt:
            return x < 0 ? kMissing : std::sqrt(x);
        case Sqr:
            return finiteOrMissing(x * x);
        case Sin:
        case Cos:
        case Tan:
        case Asin:
        case Acos:
        case Sec:
        case Csc:
        case Atan:
            return angleFunction(which, x);
        case Ln:
            return x <= 0 ? kMissing : std::log(x);
        case Log:
            // Like LN: a logarithm of zero or a negative number has no value.
            return x <= 0 ? kMissing : std::log(x) / std::log(10.0);
        case Exp:
            return finiteOrMissing(std::exp(x));
        case Fact:
            return factorial(x);
        case Trunc:
            return fitsWhole(x) ? std::trunc(x) : kMissing;
        case Rnd:
            return fitsWhole(x) ? std::nearbyint(x) : kMissing; // ties to the even neighbour
        case Mod10:
            // The sign follows the argument: MOD10(-13) is -3. Adding 0.0 turns the negative zero
            // of MOD10(-20) into a plain 0.
            return fitsWhole(x) ? std::fmod(std::trunc(x), 10.0) + 0.0 : kMissing;
        case Uniform: {
            // UNIFORM(x) draws a whole number from 0 to x rounded, both ends included: UNIFORM(6)
            // has seven possible results. The upper limit keeps the + 1 below from wrapping to 0.
            const double top = fitsWhole(x) ? std::nearbyint(x) : -1;
            if (top < 0 || top >= 4294967295.0)
                return kMissing;
            return double(random.below(quint32(top) + 1));
        }
        case Year:
        case Month:
        case Day:
        case Weekday:
            return datePart(which, x);
        case Normal:
            // A standard normal deviate times x: mean 0 and standard deviation x.
            return finiteOrMissing(NormalRandom(random) * x);
        default:
            return kMissing;
        }
    }

    // A list function over the values of the current case that are not missing.
    double listValue(const Node& n, FormulaCases& cases)
    {
        QVector<double> values;
        values.reserve(qsizetype(n.variables.size()));
        for (int v : n.variables) {
            const double x = cases.value(v);
            if (!cases.isMissing(v, x))
                values.append(x);
        }
        if (values.isEmpty())
            return n.which == int(ListStatisticKind::Count) ? 0.0 : kMissing;
        return ListStatistic(values, ListStatisticKind(n.which));
    }

    // YRMODA of year, month and day that are not missing: a year below 1000 is taken after 1900.
    double yrmodaSerial(const double (&v)[3])
    {
        double year = std::trunc(v[0]);
        // Years below 1000 count from 1900: 99 is 1999 and 100 is 2000, so YRMODA(100,1,1) gives
        // 36526.
        if (year < 1000)
            year += 1900;
        // Keeps the casts to int in range. A date that doesn't exist, such as 30 February, is
        // missing and does not roll over into March.
        if (std::fabs(year) > 1e6 || std::fabs(v[1]) > 1e6 || std::fabs(v[2]) > 1e6)
            return kMissing;
        const QDate d(int(year), int(std::trunc(v[1])), int(std::trunc(v[2])));
        return d.isValid() ? double(serialBase().daysTo(d)) : kMissing;
    }
} // namespace

double Formula::Impl::wholeValue(const Node& n, qint64 caseNumber, FormulaMode mode)
{
    // Outside evaluation, or before the pass over the data, the stat fields hold nothing usable.
    const bool evaluated = mode == FormulaMode::Evaluation && wholeComputed;
    switch (n.which) {
    case Lag:
    case Next: {
        // The first case has no predecessor, which is known from its number without moving in the
        // data.
        if (mode == FormulaMode::Check || (n.which == Lag && caseNumber <= 1))
            return kMissing;
        const std::optional<double> v = cases->neighbourValue(n.variable, n.which == Lag ? -1 : 1);
        return v && !cases->isMissing(n.variable, *v) ? *v : kMissing;
    }
    case ZScore: {
        if (!evaluated || n.stat == kMissing || n.stat2 == kMissing)
            return kMissing;
        // When the values don't vary, the score is 0 and no division takes place. This comes
        // before the case's own value is read, so it holds for a missing one too.
        if (n.stat2 == 0)
            return 0.0;
        const double v = variableValue(n.variable, mode);
        // With the values 2, 4 and 6 (mean 4, deviation 2), the case holding 6 scores (6 - 4) / 2
        // = 1.
        return v == kMissing ? kMissing : (v - n.stat) / n.stat2;
    }
    default:
        if (!evaluated)
            return n.which == VCount || n.which == VSum ? 0.0 : kMissing;
        return n.stat;
    }
}

// Evaluates the node and, by recursion, its operands on the current case. The case number doesn't
// select the case; it is handed down for LAG. The reference to the node stays valid because
// evaluation adds no nodes.
double Formula::Impl::eval(int i, qint64 caseNumber, FormulaMode mode)
{
    if (i < 0)
        return kMissing;
    const Node& n = nodes[size_t(i)];
    switch (n.op) {
    case Op::Number:
        return n.number;
    case Op::Today:
        return double(serialBase().daysTo(QDate::currentDate()));
    case Op::Variable:
        return variableValue(n.variable, mode);
    case Op::Neg: {
        const double a = eval(n.a, caseNumber, mode);
        // Negating the missing marker would turn it into an ordinary number.
        return a == kMissing ? kMissing : -a;
    }
    case Op::Add:
    case Op::Sub:
    case Op::Mul:
    case Op::Div:
    case Op::Pow: {
        const double a = eval(n.a, caseNumber, mode);
        // Both sides are evaluated before either is tested, so random functions on the right draw
        // their numbers even when the left side is missing.
        const double b = eval(n.b, caseNumber, mode);
        if (a == kMissing || b == kMissing)
            return kMissing;
        return arithmetic(n.op, a, b);
    }
    case Op::Function: {
        const double x = eval(n.a, caseNumber, mode);
        // A missing argument ends here, so UNIFORM and NORMAL draw nothing for it.
        return x == kMissing ? kMissing : applyFunction(n.which, x, *random);
    }
    case Op::List:
        return listValue(n, *cases);
    case Op::Whole:
        return wholeValue(n, caseNumber, mode);
    case Op::Yrmoda: {
        double v[3];
        for (int k = 0; k < 3; ++k) {
            v[k] = eval(n.args[k], caseNumber, mode);
            // The first unusable argument ends the evaluation; those after it are not evaluated.
            if (v[k] == kMissing || !fitsWhole(v[k]))
                return kMissing;
        }
        return yrmodaSerial(v);
    }
    }
    return kMissing;
}

// ---------------------------------------------------------------- Formula

Formula::Formula(const QString& text, FormulaCases& cases, FormulaRandom& random)
    : d(std::make_unique<Impl>())
{
    d->cases = &cases;
    d->random = &random;
    // The names and types have to be in place before the reader runs, since it resolves variables
    // to indexes as it goes. They are taken once, so the variables of the cases must keep their
    // order while the formula lives. Of two equal names the later one is found.
    const int count = cases.variableCount();
    d->numeric.resize(size_t(std::max(0, count)));
    for (int i = 0; i < count; ++i) {
        d->variableIndex.insert(cases.variableName(i), i);
        d->numeric[size_t(i)] = cases.isNumeric(i);
    }
    Reader reader(text, *d);
    d->empty = reader.empty();
    d->root = reader.read(d->errorPosition, d->errorKind);
}

// The destructor and the moves are defined here because Impl is a complete type only in this file.
// After a move the source holds no Impl and may only be assigned to or destroyed.
Formula::~Formula() = default;
Formula::Formula(Formula&&) noexcept = default;
Formula& Formula::operator=(Formula&&) noexcept = default;

bool Formula::isEmpty() const
{
    return d->empty;
}

int Formula::errorPosition() const
{
    return d->errorPosition;
}

int Formula::errorKind() const
{
    return d->errorKind;
}

bool Formula::needsWholeData() const
{
    return d->hasWhole;
}

// The cases must already stand on the case that caseNumber names; this method doesn't go there.
double Formula::evaluate(qint64 caseNumber, FormulaMode mode)
{
    // Case 1 starts a new random sequence, even for a formula that can't be evaluated. A run over
    // the data should begin with it and go on with the same generator.
    if (caseNumber == 1)
        d->random->reseed();
    if (d->empty || d->errorPosition != 0)
        return kMissing;
    // The first evaluation that needs the statistics triggers the pass over the data. Calling
    // computeWholeData() beforehand with several formulas gives them one shared pass.
    if (mode == FormulaMode::Evaluation && d->hasWhole && !d->wholeComputed)
        computeWholeData({ this }, *d->cases);
    return d->eval(d->root, caseNumber, mode);
}

// Fills the stat fields of the whole-data nodes. The formulas' variable indexes are used on the
// cases given here, so they must have been built on cases with the same variables in the same
// order.
void Formula::computeWholeData(const std::vector<Formula*>& formulas, FormulaCases& cases)
{
    // One pass gathers the non-missing values of every variable a whole-data function names.
    QHash<int, QVector<double>> values;
    for (Formula* f : formulas)
        for (const Node& n : f->d->nodes)
            if (n.op == Op::Whole && n.which <= ZScore)
                values.insert(n.variable, {});
    if (!values.isEmpty()) {
        // A copy of the keys, so that the loop doesn't walk the hash while values are appended to
        // its lists. Several functions on one variable share a single list.
        const QList<int> variables = values.keys();
        cases.visitCases([&] {
            for (int v : variables) {
                const double x = cases.value(v);
                if (!cases.isMissing(v, x))
                    values[v].append(x);
            }
        });
    }
    for (Formula* f : formulas) {
        for (Node& n : f->d->nodes) {
            if (n.op != Op::Whole || n.which > ZScore)
                continue;
            const QVector<double>& list = values.value(n.variable);
            if (n.which == ZScore) {
                n.stat = ListStatistic(list, ListStatisticKind::Mean);
                n.stat2 = ListStatistic(list, ListStatisticKind::Stdev);
            } else if (list.isEmpty() && (n.which == VCount || n.which == VSum)) {
                // ListStatistic() gives missing for the sum of nothing; VSUM over no values is 0.
                n.stat = 0;
            } else {
                // This cast relies on VMEAN to VMAX standing in the order of ListStatisticKind.
                n.stat = ListStatistic(list, ListStatisticKind(n.which));
            }
        }
        f->d->wholeComputed = true;
    }
}

// ---------------------------------------------------------------- the data module's cases

namespace
{
    // Reads the cases of a data module. The names, types and missing codes are copied when the
    // object is made, so later changes to them are not seen, while the values come from the
    // module's current record.
    class DataModuleCases : public FormulaCases
    {
    public:
        explicit DataModuleCases(DataModule& dm)
            : dm_(dm)
        {
            const int count = dm.fields().DataFieldCount();
            for (int i = 0; i < count; ++i) {
                Variable v;
                v.name = dm.fields().GetFieldName(i);
                v.type = dm.fields().GetFieldType(i);
                if (const VariableInfo* info = FindVariableInfo(dm.variables(), v.name))
                    for (const QString* m : { &info->missing1, &info->missing2, &info->missing3 })
                        if (!m->trimmed().isEmpty())
                            v.missing.push_back(StrToFloatAnySep(m->trimmed()));
                variables_.push_back(v);
            }
        }
        int variableCount() override { return int(variables_.size()); }
        QString variableName(int index) override { return variables_[size_t(index)].name; }
        // Whatever is not text, a document or without a type counts as numeric, dates and logical
        // values included, since value() turns those into numbers.
        bool isNumeric(int index) override
        {
            const int t = variables_[size_t(index)].type;
            return t != int(FieldKind::String) && t != int(FieldKind::Blob) && t != int(FieldKind::Memo)
                && t != int(FieldKind::None);
        }
        // The current record's value as a number: true is 1, a date is its day serial, and what
        // has no number is missing.
        double value(int index) override
        {
            QVariant v;
            try {
                v = dm_.GetValueByName(variables_[size_t(index)].name);
            } catch (const std::exception&) {
                return kMissing; // no current case
            }
            if (!v.isValid() || v.isNull())
                return kMissing;
            switch (v.typeId()) {
            case QMetaType::Double:
            case QMetaType::Float:
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::UInt:
            case QMetaType::ULongLong:
                return v.toDouble();
            case QMetaType::Bool:
                return v.toBool() ? 1.0 : 0.0;
            case QMetaType::QDate:
                return double(serialBase().daysTo(v.toDate()));
            case QMetaType::QDateTime: {
                const QDateTime t = v.toDateTime();
                // The time is added as a fraction of the day's 86,400,000 milliseconds: noon on
                // 2000-01-01 is 36526.5.
                return double(serialBase().daysTo(t.date())) + t.time().msecsSinceStartOfDay() / 86400000.0;
            }
            case QMetaType::QString: {
                bool ok = false;
                // Text that reads as a number counts as one, with a decimal point whatever the
                // system's locale; other text is missing.
                const double x = QLocale::c().toDouble(v.toString().trimmed(), &ok);
                return ok ? x : kMissing;
            }
            default:
                return kMissing;
            }
        }
        bool isMissing(int index, double value) override
        {
            if (value == kMissing || value == double(IntegerMissing))
                return true;
            // The codes are compared for exact equality with the value.
            for (double m : variables_[size_t(index)].missing)
                if (m == value)
                    return true;
            return false;
        }
        // Only the sign of step counts: negative is the previous record, anything else the next.
        // The current record is put back on each path, because the rest of the formula is
        // evaluated on it.
        std::optional<double> neighbourValue(int index, int step) override
        {
            DataModule& dm = dm_;
            const qint64 here = dm.DataRecNo();
            if (step < 0) {
                dm.DataPrior();
                // A step beyond the first or last record is undone by going to the remembered
                // record number instead of stepping back.
                if (dm.DataBof()) {
                    dm.DataGoTo(here);
                    return std::nullopt;
                }
                const double v = value(index);
                dm.DataNext();
                return v;
            }
            dm.DataNext();
            if (dm.DataEof()) {
                dm.DataGoTo(here);
                return std::nullopt;
            }
            const double v = value(index);
            dm.DataPrior();
            return v;
        }
        void visitCases(const std::function<void()>& perCase) override
        {
            DataModule& dm = dm_;
            // The pass moves through the module's records, and the case being evaluated has to be
            // current again afterwards. A record number that isn't positive gives no place to
            // return to.
            const qint64 here = dm.DataRecNo();
            for (dm.DataFirst(); !dm.DataEof(); dm.DataNext())
                perCase();
            if (here > 0)
                dm.DataGoTo(here);
        }

    private:
        struct Variable {
            QString name;
            int type = 0;
            std::vector<double> missing;
        };
        DataModule& dm_;
        std::vector<Variable> variables_;
    };
} // namespace

// The object keeps a reference to the data module, which therefore has to outlive it.
std::unique_ptr<FormulaCases> makeDataModuleFormulaCases(DataModule& dm)
{
    return std::make_unique<DataModuleCases>(dm);
}

// ---------------------------------------------------------------- the classic entry points

FormulaResult EvaluateFormula(
    DataModule& dm, FormulaRandom& random, const QString& text, qint64 caseNumber, FormulaMode mode)
{
    // The cases are declared before the formula so that they are destroyed after it; the formula
    // holds a pointer to them.
    const std::unique_ptr<FormulaCases> cases = makeDataModuleFormulaCases(dm);
    // The text is read anew on each call, and an evaluation with whole-data functions makes its
    // own pass over the data. For many cases, one Formula kept for the run avoids both. The random
    // generator comes from the caller, so its sequence carries on between calls.
    Formula f(text, *cases, random);
    FormulaResult result;
    result.errorPosition = f.errorPosition();
    result.errorKind = f.errorKind();
    result.value = f.evaluate(caseNumber, mode);
    return result;
}

} // namespace vx
