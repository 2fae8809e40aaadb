// The numeric transformation's plain part: the MISSING rewrite of conditions, the histories, the check and
// the run over the cases.
#include "data/transform/NumericTransform.h"

#include "common/userio/WorkReporter.h"
#include "data/labels/ValueLabels.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectTable.h"
#include "data/table/DbfLayout.h"
#include "data/table/TableError.h"
#include "data/transform/Formula.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cmath>
#include <limits>

namespace vx
{

// Computes a numeric variable case by case from a Then and an Else formula, together with the
// helpers that prepare such a run. RewriteMissingTests turns MISSING(name) into plain tests of the
// table engine, so it has to be applied before a condition is put into a plan.
// CheckNumericTransform tries the plan's texts and reports the first one in error without writing;
// RunNumericTransform does not call it, but compiles the condition and builds the formulas itself.
// The history functions stand apart and only manage lists of formula texts.
QString RewriteMissingTests(const QString& condition, const std::function<int(const QString&)>& fieldType,
    const std::function<void(const QString&)>& problem)
{
    static const QString kWord = QStringLiteral("MISSING");
    QString out;
    int at = 0;
    while (true) {
        const qsizetype found = condition.indexOf(kWord, at, Qt::CaseInsensitive);
        if (found < 0) {
            out += condition.mid(at);
            return out;
        }
        out += condition.mid(at, found - at);
        int p = int(found + kWord.size());
        while (p < condition.size() && condition.at(p) == QLatin1Char(' '))
            ++p;
        // Without a parenthesis the word is dropped and the scan goes on behind the spaces, so the
        // rest of the condition is still rewritten.
        if (p >= condition.size() || condition.at(p) != QLatin1Char('(')) {
            if (problem)
                problem(QStringLiteral("'('Expected"));
            at = p;
            continue;
        }
        const qsizetype close = condition.indexOf(QLatin1Char(')'), p);
        // In "MISSING( age ) AND x" the name becomes "age" and the scan resumes behind the ")", so
        // inserted text is not searched again. Without a ")" the rest of the condition is taken as
        // the name and the next search ends the loop.
        const QString name = condition.mid(p + 1, (close < 0 ? condition.size() : close) - p - 1).trimmed();
        at = close < 0 ? int(condition.size()) : int(close) + 1;
        const int type = fieldType(name);
        if (type == int(FieldKind::Integer))
            out += QStringLiteral("(%1 <= -214748364 OR ISNULL(%1))").arg(name);
        else if (type == int(FieldKind::Float))
            out += QStringLiteral("(%1 <= VAL('-1.6E308') OR ISNULL(%1))").arg(name);
        else
            out += QStringLiteral("EMPTY(%1) OR ISNULL(%1)").arg(name);
    }
}

void AddToFormulaHistory(QStringList& history, const QString& text)
{
    if (text.trimmed().isEmpty())
        return;
    // Removing equal entries first makes a reused text move up instead of appearing twice: adding
    // c to a, b, c gives c, a, b. The comparison is exact, so other spacing makes a separate
    // entry.
    history.removeAll(text);
    history.prepend(text);
    while (history.size() > 10)
        history.removeLast();
}

QString JoinFormulaHistory(const QStringList& history)
{
    return history.join(QChar(29));
}

QStringList SplitFormulaHistory(const QString& stored)
{
    // Skipping empty parts makes an empty stored text an empty history rather than a history with
    // one blank entry.
    QStringList out = stored.split(QChar(29), Qt::SkipEmptyParts);
    while (out.size() > 10)
        out.removeLast();
    return out;
}

NumericTransformCheck CheckNumericTransform(DataModule& dm, FormulaRandom& random, const NumericTransformPlan& plan)
{
    NumericTransformCheck check;
    const std::unique_ptr<FormulaCases> cases = makeDataModuleFormulaCases(dm);
    // Tries one formula in check mode and records the first error only; once a part is set, later
    // formulas are passed over.
    auto formula = [&](const QString& text, NumericTransformCheck::Part part) {
        if (check.part != NumericTransformCheck::None)
            return;
        Formula f(text, *cases, random);
        f.evaluate(1, FormulaMode::Check);
        if (!f.accepted()) {
            check.part = part;
            check.position = f.errorPosition();
            check.kind = f.errorKind();
            check.message = FormulaErrorMessage(f.errorKind());
        }
    };
    formula(plan.thenFormula, NumericTransformCheck::Then);
    if (plan.conditional) {
        formula(plan.elseFormula, NumericTransformCheck::Else);
        // The condition is compiled only when both formulas were accepted, so errors come up in
        // the order Then, Else, If.
        if (check.part == NumericTransformCheck::None) {
            try {
                const auto e = projectTable(dm).compile(plan.condition);
                // A condition can compile and still give a number or a text, which could not
                // choose between the formulas.
                if (e->type() != XType::Logical) {
                    check.part = NumericTransformCheck::If;
                    check.position = 1;
                    check.message = QCoreApplication::translate(
                        "vx::NumericTransform", "The condition must be true or false for each case: %1")
                                        .arg(plan.condition);
                }
            } catch (const TableError& e) {
                check.part = NumericTransformCheck::If;
                check.position = 1;
                check.message = QStringLiteral("Invalid condition: %1").arg(e.message());
            }
        }
    }
    return check;
}

qint64 RunNumericTransform(
    DataModule& dm, WorkReporter& reporter, FormulaRandom& random, const NumericTransformPlan& plan)
{
    const int target = dm.fields().GetFieldIndex(plan.target);
    if (target < 0)
        throw TableError(
            kBadExpression, QCoreApplication::translate("vx::NumericTransform", "No variable %1").arg(plan.target));
    std::shared_ptr<const XbaseExpression> condition;
    if (plan.conditional && !plan.condition.trimmed().isEmpty())
        condition = projectTable(dm).compile(plan.condition);
    const std::unique_ptr<FormulaCases> cases = makeDataModuleFormulaCases(dm);
    Formula thenFormula(plan.thenFormula, *cases, random);
    // An unconditional plan may still carry an Else text; passing an empty one keeps it out of the
    // statistics pass below.
    Formula elseFormula(plan.conditional ? plan.elseFormula : QString(), *cases, random);
    // The target, the condition and the formulas are prepared before this point, so an error in
    // them needs no restoring. Everything after it has to pass through one of the two restoring
    // blocks below.
    dm.controls().DisableDataControls();
    const qint64 here = dm.DataRecNo();
    qint64 written = 0;
    try {
        // The whole-data statistics of both formulas, in one pass before the first case.
        Formula::computeWholeData({ &thenFormula, &elseFormula }, *cases);
        const qint64 total = std::max<qint64>(1, dm.filter().FilteredRecordCount());
        QElapsedTimer shown;
        shown.start();
        qint64 n = 0;
        // Stop is tested before each case, so a case once begun is finished and posted, and the
        // cases already written keep their new values.
        for (dm.DataFirst(); !dm.DataEof() && !reporter.stopRequested(); dm.DataNext()) {
            ++n;
            if (shown.elapsed() >= 500) {
                reporter.progress(QCoreApplication::translate("vx::NumericTransform", "Computing"), true,
                    100.0 * double(n) / double(total));
                shown.restart();
            }
            bool useThen = true;
            // A null result counts as false, so such a case gets the Else formula; so does every
            // case when the plan is conditional but its condition is blank.
            if (plan.conditional) {
                const XValue v = condition ? projectTable(dm).evaluate(*condition) : XValue();
                useThen = condition && !v.null && v.b;
            }
            Formula& f = useThen ? thenFormula : elseFormula;
            if (f.isEmpty())
                continue;
            const double value = f.evaluate(n, FormulaMode::Evaluation);
            dm.DataEdit();
            if (value == SystemMissing)
                dm.ClearValue(target);
            else if (plan.integer) {
                // The range is tested on the double because converting an out-of-range double to
                // an integer is undefined. 2.5 becomes 2 and 3.5 becomes 4, while 3000000000
                // exceeds the 32-bit maximum of 2147483647 and empties the cell.
                const double r = std::nearbyint(value); // halves to the even neighbour
                if (r > double(std::numeric_limits<qint32>::max()) || r <= double(IntegerMissing))
                    dm.ClearValue(target);
                else
                    dm.SetInteger(target, qint64(r));
            } else {
                dm.SetFloat(target, value);
            }
            dm.DataPost();
            ++written;
        }
    } catch (...) {
        // The progress, the current case and the controls are put back before the error goes on to
        // the caller.
        reporter.progress(QString(), false, 0);
        if (here > 0)
            dm.DataGoTo(here);
        dm.controls().EnableDataControls();
        throw;
    }
    reporter.progress(QString(), false, 0);
    if (here > 0)
        dm.DataGoTo(here);
    dm.controls().EnableDataControls();
    return written;
}

} // namespace vx
