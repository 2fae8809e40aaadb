// Composing and loading rule items of the categorization dictionary.
#include "engine/model/RuleText.h"

#include <QCoreApplication>

namespace vx
{

// The position in this list is the operator's index, used both ways: ComposeRule() writes the text
// at an index and LoadRule() searches for the text. Rewording an entry makes stored rules load as
// -1, and reordering breaks the range tested by IsProximityOperator().
const QStringList& RuleOperators()
{
    static const QStringList list { QStringLiteral("<none>"), QStringLiteral("AND"), QStringLiteral("NOT"),
        QStringLiteral("NEAR"), QStringLiteral("NOT NEAR"), QStringLiteral("BEFORE"), QStringLiteral("NOT BEFORE"),
        QStringLiteral("AFTER"), QStringLiteral("NOT AFTER") };
    return list;
}

const QStringList& RuleConditions()
{
    // Captions, translated where they are shown; the rule text stores the condition's index.
    static const QStringList list { QStringLiteral(QT_TRANSLATE_NOOP("RuleText", "Same case")),
        QStringLiteral(QT_TRANSLATE_NOOP("RuleText", "Same document")),
        QStringLiteral(QT_TRANSLATE_NOOP("RuleText", "Same paragraph")),
        QStringLiteral(QT_TRANSLATE_NOOP("RuleText", "Same sentence")) };
    return list;
}

namespace
{
    // Indexed by condition, in the order of RuleConditions(); conditionOfCode() is the inverse, so
    // the three must change together.
    const char kConditionCodes[] = { 'C', 'D', 'P', 'S' };

    int conditionOfCode(QChar c)
    {
        switch (c.unicode()) {
        case 'D':
            return 1;
        case 'P':
            return 2;
        case 'S':
            return 3;
        default:
            return 0;
        }
    }
} // namespace

int RuleFields::conditionCount() const
{
    int n = 0;
    while (n < 4 && operators[n] > 0)
        ++n;
    return n;
}

bool RuleFields::switchSameCaseForProximity()
{
    bool switched = false;
    // Only the pair of a distance operator with "Same case" is touched; conditions of AND and NOT
    // stay as chosen.
    for (int k = 0; k < 4; ++k)
        if (IsProximityOperator(operators[k]) && conditions[k] == 0) {
            conditions[k] = 1;
            switched = true;
        }
    return switched;
}

QString ComposeRule(const RuleFields& f)
{
    const QChar sep(kRuleSeparator);
    QString text = QLatin1Char('@') + f.name + QStringLiteral(" [") + f.target + sep
        + RuleOperators().value(std::max(0, f.operators[0])) + sep + f.tokens[0];
    for (int k = 1; k < 4; ++k)
        if (f.operators[k] > 0)
            text += sep + RuleOperators().value(f.operators[k]) + sep + f.tokens[k];
    text += sep + (f.matchAll ? QStringLiteral("/A") : QStringLiteral("/Y"));
    text += sep;
    // The first condition line is always shown; line K (K >= 1) while K operators are chosen.
    const int shown = std::max(1, f.conditionCount());
    for (int k = 0; k < shown; ++k) {
        // The clamp keeps the index inside the four codes, so a condition of -1 is written as
        // "/C".
        text += QStringLiteral("/") + QLatin1Char(kConditionCodes[std::clamp(f.conditions[k], 0, 3)]);
        // With NEAR, "Same document" and distance 5 the part reads "/D5"; with AND it is just
        // "/D", which LoadRule() reads back with the default distance 5.
        if (IsProximityOperator(f.operators[k]))
            text += QString::number(f.distances[k]);
    }
    text += QStringLiteral("] (") + f.weight + QLatin1Char(')');
    return text;
}

RuleFields LoadRule(const QString& text, QString* error)
{
    RuleFields f;
    const int blank = int(text.indexOf(u' '));
    f.name = text.mid(1, blank < 0 ? -1 : blank - 1).trimmed();
    // Lines that the text does not fill keep -1, no choice, instead of the struct's 0.
    f.operators = { 0, -1, -1, -1 };
    QString rest = text.mid(text.indexOf(u'[') + 1);
    // Turning the closing bracket into a tab as well ends the conditions field and puts "\t ("
    // before the weight. With one operator the fields are target, operator, token, "/A",
    // conditions and " (1)", so n is 6.
    rest.replace(QChar(kRuleSeparator), u'\t').replace(u']', u'\t');
    const QStringList fields = rest.split(u'\t');
    const int n = int(fields.size());
    auto field = [&](int k) { return k >= 1 && k <= n ? fields[k - 1] : QString(); };

    const int w = int(rest.indexOf(QStringLiteral("\t (")));
    if (w >= 0) {
        const int close = int(rest.indexOf(u')', w + 3));
        const QString weight = rest.mid(w + 3, close < 0 ? -1 : close - w - 3);
        bool ok = false;
        weight.toDouble(&ok);
        // A weight that is not a number or starts with a minus sign is dropped, and the default
        // "1" stays.
        if (ok && !weight.startsWith(u'-'))
            f.weight = weight;
    }

    auto operatorIndex = [](const QString& t) { return int(RuleOperators().indexOf(t)); };
    f.target = field(1);
    f.operators[0] = operatorIndex(field(2));
    f.tokens[0] = field(3);
    int count = 1;
    // Each further operator adds two fields to the six of a one-operator rule: n = 8 admits k = 1
    // (8 > 6) but not k = 2 (8 > 8).
    for (int k = 1; k < 4 && n > 4 + 2 * k; ++k) {
        f.operators[k] = operatorIndex(field(2 + 2 * k));
        f.tokens[k] = field(3 + 2 * k);
        count = k + 1;
    }
    // The match mode and the conditions are addressed from the end, because their position from
    // the start shifts with the number of operators.
    if (field(n - 2) == QLatin1String("/A"))
        f.matchAll = true;
    else if (field(n - 2) == QLatin1String("/Y"))
        f.matchAll = false;

    const QString conditions = field(n - 1);
    QString c = conditions;
    // Each round takes one "/X" and its optional distance off the front. "/D7/C" gives condition 1
    // with distance 7, leaves "/C", and that gives condition 0 with distance 5.
    for (int k = 0; k < count && !c.isEmpty(); ++k) {
        f.conditions[k] = conditionOfCode(c.size() > 1 ? c[1] : QChar());
        f.distances[k] = 5;
        if (c.size() <= 2)
            break;
        c.remove(0, 2);
        const int slash = int(c.indexOf(u'/'));
        QString distance;
        if (slash < 0) {
            distance = c;
            c.clear();
        } else {
            distance = c.left(slash);
            c.remove(0, slash);
        }
        if (distance.isEmpty())
            continue;
        bool ok = false;
        const int d = distance.toInt(&ok);
        if (!ok) {
            if (error)
                *error = QCoreApplication::translate("RuleText", "Error reading rule %1").arg(conditions);
            // The bad distance stays at 5, and later condition lines keep the defaults of
            // RuleFields.
            break;
        }
        f.distances[k] = d;
    }
    return f;
}

QStringList RuleNamesOf(const QStringList& treeLines)
{
    QStringList names;
    for (const QString& line : treeLines) {
        if (!line.contains(u'@'))
            continue;
        QString t = line;
        while (t.startsWith(u'\t') || t.startsWith(u'@'))
            t.remove(0, 1);
        names << t.section(u' ', 0, 0).trimmed();
    }
    // Sorted for the caller, so the order of the tree is lost; duplicate names stay in the list.
    names.sort();
    return names;
}

} // namespace vx
