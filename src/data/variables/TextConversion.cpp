// Texts into numbers and dates, documents into texts.
#include "data/variables/TextConversion.h"

#include "common/SmallRoutines.h"
#include "common/environment/ProjectState.h"
#include "common/richtext/RtfToText.h"
#include "common/strings/StringUtils.h"
#include "common/userio/Progress.h"
#include "common/userio/WorkReporter.h"
#include "data/labels/ValueLabels.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectTable.h"
#include "data/table/TableError.h"
#include "data/variables/VariableEditing.h"
#include "data/variables/VariableInfo.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace vx
{

// Turns a column of texts into numbers or dates, and a column of documents into plain text. Each
// conversion reads the source cells into a list keyed by record number, has prepareTarget redefine
// or make the column, and only then stores the list with writeValues. That order must hold, since
// an in-place target is emptied when it is redefined. The two conversions of texts ask the user
// before an in-place change when too few texts could be read, while the table is still untouched.
// Values the column refuses are counted and told at the end and do not stop the run.
NumberMarks LocaleNumberMarks()
{
    const QLocale locale;
    NumberMarks m;
    m.decimal = locale.decimalPoint() == QLatin1String(",") ? DecimalMark::Comma : DecimalMark::Point;
    const QString group = locale.groupSeparator();
    if (group == QLatin1String(","))
        m.thousands = ThousandsMark::Comma;
    else if (!group.isEmpty() && group.at(0).isSpace())
        m.thousands = ThousandsMark::Space;
    else
        m.thousands = ThousandsMark::Any;
    // One character cannot serve as both marks. The comma stays the decimal mark, and Any still
    // lets blanks, points and apostrophes group the digits.
    if (m.thousands == ThousandsMark::Comma && m.decimal == DecimalMark::Comma)
        m.thousands = ThousandsMark::Any;
    return m;
}

namespace
{
    // Besides the blank and the tab, the no-break space and the narrow no-break space count,
    // because locales use them between groups of digits.
    bool isBlank(QChar c)
    {
        return c == u' ' || c == u'\t' || c == QChar(0xA0) || c == QChar(0x202F);
    }

    // A word read with the marks: thousands marks between digits left out, the decimal mark made ".".
    bool readWord(QString w, const NumberMarks& marks, double* value)
    {
        // Ignored characters go from the two ends only, so "$1,500" becomes "1,500" while one in
        // the middle of a word stays in it.
        while (!w.isEmpty() && marks.ignored.contains(w.front()))
            w.remove(0, 1);
        while (!w.isEmpty() && marks.ignored.contains(w.back()))
            w.chop(1);
        // A word made only of ignored characters, such as a lone "€", is no number; NumberOfText
        // then tries the next word.
        if (w.isEmpty())
            return false;
        QChar decimal = marks.decimal == DecimalMark::Comma ? QChar(u',') : QChar(u'.');
        // With thousands Comma, "1,234.5" passes over the comma and takes the point, giving
        // 1234.5. With thousands Space, "1,5" takes the comma and gives 1.5.
        if (marks.decimal == DecimalMark::Any) {
            // The first comma or point is the decimal mark, unless it is the thousands mark chosen.
            decimal = QChar();
            for (QChar c : w)
                if ((c == u',' || c == u'.') && !(c == u',' && marks.thousands == ThousandsMark::Comma)) {
                    decimal = c;
                    break;
                }
        }
        auto isThousands = [&](QChar c) {
            // The decimal mark is tested first: under Any both comma and point are thousands
            // marks, and without this test the decimal mark between two digits would be dropped.
            if (c == decimal)
                return false;
            switch (marks.thousands) {
            case ThousandsMark::Space:
                return isBlank(c);
            case ThousandsMark::Comma:
                return c == u',';
            case ThousandsMark::Any:
                return isBlank(c) || c == u',' || c == u'.' || c == u'\'';
            }
            return false;
        };
        QString out;
        for (int i = 0; i < w.size(); ++i) {
            const QChar c = w.at(i);
            // A mark is dropped only with a digit on each side, so a leading or trailing one stays
            // in the text. The length of the group is not looked at here: "1,500.25" gives
            // "1500.25", and "1,5" gives "15" when the comma is the thousands mark.
            if (isThousands(c) && i > 0 && w.at(i - 1).isDigit() && i + 1 < w.size() && w.at(i + 1).isDigit())
                continue;
            out += c == decimal ? QChar(u'.') : c;
        }
        double x = 0;
        // A text that reads as SystemMissing is turned down too, since once stored it could not be
        // told from an empty case. The caller's value is written only on success.
        if (!ParseMachineNumber(out, &x) || !std::isfinite(x) || x == SystemMissing)
            return false;
        *value = x;
        return true;
    }

    // The non-empty texts of a column (a nominal source through its labels), by record number.
    QList<QPair<qint64, QString>> sourceTexts(DataModule& dm, const QString& source, bool throughLabels, qint64* empty)
    {
        QList<QPair<qint64, QString>> texts;
        VfpTable& t = projectTable(dm);
        const int f = t.fieldIndex(source);
        // At least 1, so that the progress percentage never divides by zero.
        const qint64 total = std::max<qint64>(1, t.recordCount());
        ProgressThrottle throttle(200);
        *empty = 0;
        for (t.first(); !t.eof(); t.next()) {
            if (throttle.due())
                dm.reporter().progress(QCoreApplication::translate("vx::TextConversion", "Variable Transformation"),
                    false, 100.0 * double(t.recNo()) / double(total));
            QString text = t.text(f).trimmed();
            if (throughLabels && !text.isEmpty()) {
                // With labels the cell holds a code. The missing code becomes an empty text, so it
                // is left out like a blank cell instead of being looked up as a label.
                const QVariant v = t.value(f);
                if (v.toLongLong() == IntegerMissing)
                    text.clear();
                else
                    text = GetValueLabel(dm.variables(), text, source, false);
            }
            // Only the texts kept here make up the total of the 90 % question; empty cells do not
            // weigh against the conversion.
            if (text.isEmpty())
                ++*empty;
            else
                texts.append({ t.recNo(), text });
        }
        return texts;
    }

    // Writes the values by record number into the column; values the column refuses are counted.
    qint64 writeValues(DataModule& dm, const QString& name, const QList<QPair<qint64, QVariant>>& values)
    {
        VfpTable& t = projectTable(dm);
        // The column is looked up again by name, because the table's structure has changed since
        // the source was read.
        const int f = t.fieldIndex(name);
        qint64 refused = 0;
        for (const auto& [rec, v] : values) {
            if (!v.isValid())
                continue;
            t.goTo(rec);
            t.edit();
            // Both setting and posting are covered. Cancelling drops the open edit, so the loop
            // can move on to the next record.
            try {
                t.setValue(f, v);
                t.post();
            } catch (const TableError&) {
                // Counted: reportRefused tells the user how many values the column refused.
                t.cancel();
                ++refused;
            }
        }
        return refused;
    }

    void reportRefused(qint64 refused, const QString& name, WorkReporter& reporter)
    {
        // The comma joins both calls under this one condition: the progress display is cleared
        // first, then the message is shown. With nothing refused neither happens.
        if (refused > 0)
            reporter.progress(QString(), false, 0),
                reporter.message(QCoreApplication::translate(
                    "vx::TextConversion", "%1 value(s) could not be stored in %2 and were left empty.")
                                     .arg(refused)
                                     .arg(name));
    }

    // The column of the result: the source changed in place (emptied, at its position), or the destination
    // made (at the replaced variable's position when it exists).
    QString prepareTarget(DataModule& dm, ProjectState& project, const QString& source, const QString& definition,
        const TextConversionTarget& target)
    {
        // From here on the source's old values are gone in place, so callers must already hold
        // everything they need from it.
        if (target.inPlace) {
            RedefineVariableInPlace(dm, project, source, definition);
            return source;
        }
        // The name is returned as it was created, trimmed and in upper case; callers must use it,
        // not the typed one, to write the values and find the description.
        const QString name = target.destination.trimmed().toUpper();
        AddDestinationVariable(dm, project, name, definition, true);
        return name;
    }

    bool askFound(const QString& question, qint64 found, qint64 nonEmpty, WorkReporter& reporter)
    {
        // The share must be above 90 %: 19 of 20 goes ahead unasked, 9 of 10 asks. A column
        // without any text gives 0 > 0, which is false, so it asks as well.
        if (double(found) > 0.9 * double(nonEmpty))
            return true;
        reporter.progress(QString(), false, 0);
        return reporter.askYesNo(question.arg(found).arg(nonEmpty));
    }

    QString documentText(const QVariant& v)
    {
        if (!v.isValid())
            return QString();
        // A byte array is taken as RTF and reduced to its plain text; any other value is used as
        // the text it already is.
        QString text = v.typeId() == QMetaType::QByteArray ? RtfStringToText(v.toByteArray()) : v.toString();
        // No bracket option applies here: the document's text is kept whole.
        RemoveIgnoredText(text, BracketOptions {});
        // A character column pads with blanks: trailing blanks and line ends are not kept.
        while (!text.isEmpty() && text.back().isSpace())
            text.chop(1);
        return text;
    }

    QString fitBytes(QString text, int width, bool* cut)
    {
        *cut = text.toUtf8().size() > width;
        // The width counts UTF-8 bytes, not characters, so the text is measured again after each
        // cut: "caféé" has 7 bytes and at width 6 becomes "café", 5 bytes. A surrogate pair goes
        // as a whole, since half of one is no valid character.
        while (text.toUtf8().size() > width)
            text.chop(text.size() >= 2 && text.back().isLowSurrogate() ? 2 : 1);
        return text;
    }
} // namespace

bool NumberOfText(const QString& text, const NumberMarks& marks, double* value)
{
    QString s = text.trimmed();
    // This must come before the split into words, which would break "12 345" into 12 and 345.
    // Exactly three digits must follow: "1 234 567" closes up to 1234567, while "12 34" stays two
    // words and reads as 12.
    if (marks.thousands == ThousandsMark::Space || marks.thousands == ThousandsMark::Any) {
        // "12 345": a blank between digits followed by a group of three is a thousands mark.
        static const QRegularExpression groups(QStringLiteral("(?<=\\d)[ \\x{00A0}\\x{202F}](?=\\d{3}(?!\\d))"));
        s.replace(groups, QString());
    }
    // The first word that reads ends the search, so a text with several numbers gives the
    // leftmost.
    for (const QString& word : s.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        if (readWord(word, marks, value))
            return true;
    return false;
}

bool StringToNumeric(DataModule& dm, ProjectState& project, const QString& source, bool integer,
    const NumberMarks& marks, const TextConversionTarget& target)
{
    // Checked before any work starts, and only in place: with a destination the source column is
    // left as it is.
    if (target.inPlace && RefuseFilteredVariable(project, source, dm.reporter()))
        return false;
    // Lives until the function returns, and so spans the reading, the change of the column and the
    // writing.
    ConversionWork work(dm, project);
    qint64 empty = 0;
    const auto texts = sourceTexts(dm, source, false, &empty);
    QList<QPair<qint64, QVariant>> values;
    qint64 found = 0;
    for (const auto& [rec, text] : texts) {
        double x = 0;
        // A text without a number gets no entry, which leaves its case empty in the result.
        if (NumberOfText(text, marks, &x)) {
            ++found;
            values.append({ rec, integer ? QVariant(std::nearbyint(x)) : QVariant(x) });
        }
    }
    // Asked only in place, where the texts that could not be read would be lost. Declining returns
    // before the column is touched.
    if (target.inPlace
        && !askFound(
            QStringLiteral("%1 number(s) found out of %2 string(s).\r\nDo you want to carry out the transformation?"),
            found, texts.size(), dm.reporter()))
        return false;
    const QString name = prepareTarget(
        dm, project, source, integer ? QStringLiteral("INTEGER,4,NULL") : QStringLiteral("DOUBLE,8,2,NULL"), target);
    reportRefused(writeValues(dm, name, values), name, dm.reporter());
    SaveVariableStructure(dm.variables(), project);
    project.ProjectModified = true;
    return true;
}

bool StringToDate(DataModule& dm, ProjectState& project, const QString& source, DateOrder order, bool withTime,
    const TextConversionTarget& target)
{
    if (target.inPlace && RefuseFilteredVariable(project, source, dm.reporter()))
        return false;
    const int index = FindVariableIndex(dm.variables(), source);
    // A source with value labels is read through them, because its cells hold codes and not the
    // date texts. A source without a description is read as it stands.
    const bool throughLabels = index >= 0 && HasValueLabelsAt(dm.variables(), index);
    ConversionWork work(dm, project);
    qint64 empty = 0;
    const auto texts = sourceTexts(dm, source, throughLabels, &empty);
    QList<QPair<qint64, QVariant>> values;
    for (const auto& [rec, text] : texts) {
        double x = 0;
        if (ExtractDate(text, order, &x)) {
            const QDateTime when = ScaleToDateTime(x);
            // Without the time only the day is kept, whatever time the text gave.
            values.append({ rec, withTime ? QVariant(when) : QVariant(when.date()) });
        }
    }
    if (target.inPlace
        && !askFound(
            QStringLiteral(
                "%1 date(s) found out of %2 strings.\r\nAre you sur you want to transform this string into a date?"),
            values.size(), texts.size(), dm.reporter()))
        return false;
    const QString name = prepareTarget(
        dm, project, source, withTime ? QStringLiteral("TIMESTAMP,8,NULL") : QStringLiteral("DATE,8,NULL"), target);
    reportRefused(writeValues(dm, name, values), name, dm.reporter());
    if (VariableInfo* v = FindVariableInfo(dm.variables(), name)) {
        // A date keeps no codes: the labels a nominal source had are no longer its own.
        v->linkTo = -1;
        v->valueLabels.clear();
    }
    SaveVariableStructure(dm.variables(), project);
    // The labels are saved along with the structure, as they may just have been cleared above.
    SaveValueLabelsFile(dm.variables(), project);
    project.ProjectModified = true;
    return true;
}

int LongestDocumentText(DataModule& dm, const QString& source)
{
    VfpTable& t = projectTable(dm);
    const int f = t.fieldIndex(source);
    const qint64 total = std::max<qint64>(1, t.recordCount());
    ProgressThrottle throttle(500);
    // Starts at 1 so that a column of empty documents still gets a valid width.
    int longest = 1;
    // Once the largest width is reached no later document can change the result, so the pass ends
    // early.
    for (t.first(); !t.eof() && longest < kMaxStringWidth; t.next()) {
        if (throttle.due())
            dm.reporter().progress(QCoreApplication::translate("vx::TextConversion", "Variable Transformation"), false,
                100.0 * double(t.recNo()) / double(total));
        // Measured in UTF-8 bytes, the unit in which fitBytes cuts.
        longest = std::max(longest, int(documentText(t.value(f)).toUtf8().size()));
    }
    // The last text read may go beyond the limit: 300 bytes come back as 254.
    return std::min(longest, kMaxStringWidth);
}

bool DocumentToString(
    DataModule& dm, ProjectState& project, const QString& source, int maxLength, const TextConversionTarget& target)
{
    if (target.inPlace && RefuseFilteredVariable(project, source, dm.reporter()))
        return false;
    ConversionWork work(dm, project);
    // A length of 0 or less costs a first pass over all documents. They are measured before their
    // blanks are joined, which can only shorten them, so the width found is never too small for
    // that reason.
    const int length = maxLength > 0 ? std::min(maxLength, kMaxStringWidth) : LongestDocumentText(dm, source);
    QList<QPair<qint64, QVariant>> values;
    qint64 cut = 0;
    {
        VfpTable& t = projectTable(dm);
        const int f = t.fieldIndex(source);
        const qint64 total = std::max<qint64>(1, t.recordCount());
        ProgressThrottle throttle(250);
        for (t.first(); !t.eof(); t.next()) {
            if (throttle.due())
                dm.reporter().progress(QCoreApplication::translate("vx::TextConversion", "Variable Transformation"),
                    false, 100.0 * double(t.recNo()) / double(total));
            QString text = documentText(t.value(f));
            if (!target.inPlace) {
                // Control characters are replaced first because simplified() joins only white
                // space and would keep the others. "a", a line break and "b" become "a b".
                for (QChar& c : text)
                    if (c.unicode() < 32)
                        c = u' ';
                text = text.simplified();
            }
            bool wasCut = false;
            // Cut last, so that blanks about to be removed do not use up the width.
            text = fitBytes(text, length, &wasCut);
            cut += wasCut ? 1 : 0;
            if (!text.isEmpty())
                values.append({ t.recNo(), text });
        }
    }
    const QString name = prepareTarget(dm, project, source, QStringLiteral("CHAR,%1,NULL").arg(length), target);
    reportRefused(writeValues(dm, name, values), name, dm.reporter());
    if (VariableInfo* v = FindVariableInfo(dm.variables(), name))
        v->width = length;
    SaveVariableStructure(dm.variables(), project);
    project.ProjectModified = true;
    dm.reporter().progress(QString(), false, 0);
    if (cut > 0)
        dm.reporter().message(QCoreApplication::translate("vx::TextConversion", "%1 text(s) were cut to %2 characters.")
                                  .arg(cut)
                                  .arg(length));
    return true;
}

DestinationCheck CheckDocumentDestination(DataModule& dm, const QString& typed)
{
    // The check works on a copy; the lookup below uses the name as typed, trimmed and in upper
    // case.
    QString made = typed;
    if (!MakeVariableName(made)) {
        dm.reporter().message(QCoreApplication::translate("vx::TextConversion", "Invalid variable name"));
        return DestinationCheck::Refused;
    }
    const QString name = typed.trimmed().toUpper();
    const int i = dm.fields().GetFieldIndex(name);
    // A name not yet in use needs no question.
    if (i < 0)
        return DestinationCheck::Accepted;
    // An existing variable can be replaced only when its field type is 15; for another type the
    // user is told and not asked.
    if (dm.fields().GetFieldType(i) != 15) {
        dm.reporter().message(
            QCoreApplication::translate("vx::TextConversion", "Cannot store documents in variable %1").arg(name));
        return DestinationCheck::Refused;
    }
    return dm.reporter().askYesNo(
               QCoreApplication::translate("vx::TextConversion", "Do you want to overwrite %1?").arg(name))
        ? DestinationCheck::Accepted
        : DestinationCheck::Refused;
}

} // namespace vx
