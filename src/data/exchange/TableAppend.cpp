// Appending cases and variables from another data file.
#include "data/exchange/TableAppend.h"

#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/files/FileUtils.h"
#include "common/richtext/RtfToText.h"
#include "common/settings/Settings.h"
#include "common/strings/StringUtils.h"
#include "common/userio/Progress.h"
#include "common/userio/WorkReporter.h"
#include "data/labels/ValueLabels.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectFiles.h"
#include "data/project/ProjectPackage.h"
#include "data/project/ProjectTable.h"
#include "data/table/VfpTable.h"
#include "data/variables/VariableInfo.h"
#include "data/window/DataCommands.h"
#include "data/writers/TableWriter.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cmath>

namespace vx
{

// Numbers from label files, key fields and copied cases pass through here, so equal values give
// equal text whatever their spelling in the file: 1, 1.0 and 1.00 end as the same string. Hash
// lookups of labels and keys depend on this, so a number compared as text anywhere else must take
// the same way.
QString normalisedNumber(double x)
{
    return shortestNumberText(x);
}

// Reads blocks of value labels. A line with a TAB opens the block of the variable named before the
// TAB, and the lines after it, such as 1 = 'Male', fill it. Lines before the first block, or
// without " =" or an opening quote, are skipped rather than reported.
SourceValueLabels ParseSourceValueLabels(const QByteArray& contents)
{
    SourceValueLabels out;
    QString text = QString::fromUtf8(contents);
    // Bytes that are not valid UTF-8 decode to the replacement character, so its presence shows
    // that the first decoding was the wrong one. Latin-1 maps each byte to a character and cannot
    // fail.
    if (text.contains(QChar::ReplacementCharacter))
        text = QString::fromLatin1(contents); // an older file in an 8-bit code page
    QHash<QString, QString>* block = nullptr;
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty())
            continue;
        if (const qsizetype tab = line.indexOf(QLatin1Char('\t')); tab >= 0) {
            // The pointer into the hash stays usable because out gains entries only at this line,
            // where block is replaced at the same time. Inserting into out elsewhere in the loop
            // could move the values and leave block dangling. A repeated variable name continues
            // its earlier block.
            block = &out[line.left(tab)];
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1String(" ="));
        const qsizetype quote = line.indexOf(QLatin1Char('\''));
        // The last test demands at least one character after the opening quote, so the length
        // computed for the label below cannot be negative. 1 = '' passes with an empty label,
        // while a line ending at its opening quote is skipped.
        if (!block || eq < 0 || quote < 0 || quote + 1 > line.size() - 1)
            continue;
        QString value = line.left(eq).trimmed();
        bool ok = false;
        // A decimal comma is accepted, so 1,50 and 1.5 become the same key. Only a copy is
        // changed: a value that is no number keeps its own text as the key.
        const double x = QString(value).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (ok)
            value = normalisedNumber(x);
        // The label runs from the first quote to the character before the last one of the line, so
        // apostrophes inside it survive: 1 = 'Don't know' has its quote at 4 and a length of 16,
        // which gives the 10 characters Don't know.
        const QString label = line.mid(quote + 1, line.size() - quote - 2);
        // The first label of a value wins; later lines for the same normalised value are ignored.
        if (!block->contains(value))
            block->insert(value, label);
    }
    return out;
}

bool NeedsImport(const QString& file)
{
    const QString name = QFileInfo(file).fileName();
    if (!name.contains(QLatin1Char('.')))
        return false;
    // The dot added at the end makes the search below match whole extensions only: .xls becomes
    // .XLS. and is found, while .xl becomes .XL. and is not. An entry added to the list needs a
    // dot on both sides.
    const QString ext = name.mid(name.lastIndexOf(QLatin1Char('.'))).toUpper() + QLatin1Char('.');
    return QStringLiteral(".XLS.XLSX.TAB.TSV.CSV.MDB.DTA.SAV.").contains(ext);
}

// ---------------------------------------------------------------- the source

AppendSource::AppendSource(const TableDateFormat& dates)
    : m_table(std::make_unique<VfpTable>())
{
    m_table->setDateFormat(dates);
}

AppendSource::~AppendSource() = default;

bool AppendSource::open(const QString& file, const QString& workFolder, const QString& projectFile,
    const UnpackLimits& limits, QString* error, const AppendImport& importFile)
{
    // Each refusal that has a message goes through here; error may be null when the caller wants
    // only the result.
    auto fail = [&](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    const QFileInfo fi(file);
    const QString ext = fi.suffix().toUpper();
    // The branches below differ only in how they find m_tablePath. From the check for identical
    // files onwards, the imported, plain and unpacked tables are treated alike.
    if (NeedsImport(file)) {
        if (!importFile)
            return fail(QStringLiteral("%1 files cannot be appended: importing this kind of file is not available in "
                                       "this version. Import it as a new project first, then append that project.")
                            .arg(ext));
        // The import writes the file's table into the side folder and tells the user when it cannot.
        importFile(fi.absoluteFilePath());
        // The importer returns nothing, so the table's presence in the work folder is the only
        // sign of success. When it is absent, *error stays as it was, and openSource then shows no
        // second message.
        m_tablePath = FindFileNoCase(workFolder, QStringLiteral("MRWProj.DBF"));
        if (m_tablePath.isEmpty())
            return false;
    } else if (ext == QLatin1String("DBF")) {
        m_tablePath = fi.absoluteFilePath();
    } else if (ext == QLatin1String("WPJ")) {
        // The complete base name keeps inner dots, so survey.2.wpj looks for survey.2.DBF in the
        // same folder, in any letter case.
        m_tablePath = FindFileNoCase(fi.absolutePath(), fi.completeBaseName() + QStringLiteral(".DBF"));
        if (m_tablePath.isEmpty())
            return fail(QCoreApplication::translate("vx::TableAppend", "No table was found beside %1").arg(file));
    } else {
        // Any other extension, or none, is taken for a project package and unpacked into the work
        // folder within the given limits. The unpacker's own reason is preferred to the general
        // message.
        QString why;
        if (!UnpackProjectPackage(workFolder, file, limits, &why))
            return fail(why.isEmpty() ? QStringLiteral("%1 cannot be read.").arg(file) : why);
        m_tablePath = FindFileNoCase(workFolder, QStringLiteral("MRWProj.DBF"));
        if (m_tablePath.isEmpty())
            return fail(QStringLiteral("%1 holds no project table.").arg(file));
    }
    // Canonical paths resolve links and relative parts, so the open project is recognised under
    // another spelling of its path too. Appending a table to itself would read from the table
    // being written. An empty projectFile skips the check.
    if (!projectFile.isEmpty()
        && QFileInfo(m_tablePath).canonicalFilePath() == QFileInfo(projectFile).canonicalFilePath())
        return fail(QCoreApplication::translate("vx::TableAppend", "Identical file name"));
    try {
        m_table->open(m_tablePath, VfpTable::OpenMode::ReadOnly);
    } catch (const std::exception& e) {
        return fail(QStringLiteral("%1 cannot be opened: %2").arg(m_tablePath, QString::fromUtf8(e.what())));
    }
    const QFileInfo t(m_tablePath);
    // Labels are optional. Without a .VLB file beside the table, or when it cannot be opened,
    // m_labels stays empty, the lookups return empty strings and callers fall back to the plain
    // values.
    const QString vlb = FindFileNoCase(t.absolutePath(), t.completeBaseName() + QStringLiteral(".VLB"));
    if (!vlb.isEmpty()) {
        QFile f(vlb);
        if (f.open(QIODevice::ReadOnly))
            m_labels = ParseSourceValueLabels(f.readAll());
    }
    return true;
}

// The value must already be in the form normalisedNumber gives, as that is how the parser stored
// its keys. An unknown variable and an unlabelled value both give an empty string, so callers
// cannot tell them apart.
QString AppendSource::labelOf(const QString& variable, const QString& value) const
{
    auto it = m_labels.constFind(variable);
    return it == m_labels.constEnd() ? QString() : it->value(value);
}

// The reverse of labelOf, found by scanning the variable's block, since the hash is keyed by
// value. The label must match exactly, including letter case and blanks. The result is the
// normalised code, ready to be part of a key.
QString AppendSource::codeOf(const QString& variable, const QString& label) const
{
    auto it = m_labels.constFind(variable);
    if (it == m_labels.constEnd())
        return QString();
    for (auto l = it->constBegin(); l != it->constEnd(); ++l)
        if (l.value() == label)
            return l.key();
    return QString();
}

namespace
{

    bool isNumberKind(FieldKind k)
    {
        // Logical counts as a number, so a true value in a key becomes "1" and matches a numeric
        // field that holds 1.
        return k == FieldKind::Integer || k == FieldKind::Float || k == FieldKind::Logical;
    }
    bool isDateKind(FieldKind k)
    {
        return k == FieldKind::Date || k == FieldKind::DateTime;
    }

    // A key value as both sides compare it: dates as ISO text, numbers in their shortest form, texts trimmed.
    QString keyText(const QVariant& v, FieldKind kind)
    {
        // A missing value gives the empty text, so cases with missing keys match each other, and
        // an empty text value as well.
        if (!v.isValid() || v.isNull())
            return QString();
        if (isDateKind(kind)) {
            // The type of the value decides, not the field's kind: a date gives 2024-03-05 and a
            // date with time 2024-03-05T00:00:00, and these two do not match.
            if (v.typeId() == QMetaType::QDateTime)
                return v.toDateTime().toString(Qt::ISODate);
            return v.toDate().toString(Qt::ISODate);
        }
        if (isNumberKind(kind))
            return v.typeId() == QMetaType::Bool ? QString::number(v.toBool() ? 1 : 0) : normalisedNumber(v.toDouble());
        if (v.typeId() == QMetaType::QByteArray)
            return QString::fromUtf8(v.toByteArray()).trimmed();
        return v.toString().trimmed();
    }

    QString joinKey(const QStringList& parts)
    {
        // The separator is a control character not expected in data, which keeps the parts apart:
        // "a" with "bc" and "ab" with "c" would both be "abc" without it. Both sides of a
        // comparison must join their parts in the same key order.
        return parts.join(QChar(0x1F));
    }

    // Shows progress at most every interval; true when Stop was pressed.
    struct ThrottledProgress {
        QElapsedTimer timer;
        int interval;
        WorkReporter& reporter;
        bool first = true;
        ThrottledProgress(int ms, WorkReporter& work)
            : interval(ms)
            , reporter(work)
        {
            timer.start();
        }
        bool step(const QString& text, bool withStop, qint64 done, qint64 total)
        {
            // The first step is shown at once, so that a short pass gives a sign of life too. A
            // total of 0 shows 0 percent instead of dividing by zero; 150 of 600 shows 25.
            if (first || timer.elapsed() >= interval) {
                first = false;
                reporter.progress(text, withStop, total > 0 ? double(done) / double(total) * 100.0 : 0.0);
                timer.restart();
            }
            // Stop is asked for at every step, not only when progress is drawn, so the pass ends
            // at the next case after the button is pressed.
            return reporter.stopRequested();
        }
    };

    // Keeps the project table's filter off during a pass over every case, and restores it.
    struct FilterPause {
        VfpTable& t;
        // The state is noted before the constructor switches the filter off. A table that was not
        // filtered is left alone at both ends.
        bool was;
        explicit FilterPause(VfpTable& table)
            : t(table)
            , was(table.isFiltered())
        {
            if (was)
                t.setFiltered(false);
        }
        ~FilterPause()
        {
            if (was) {
                try {
                    t.setFiltered(true);
                } catch (...) {
                    // A destructor must not throw; the table then shows every case until the filter is set again.
                }
            }
        }
    };

    // Opens the other file of an append; a refusal is shown to the user.
    bool openSource(AppendSource& source, const QString& file, ProjectState& state, const ProgramState& program,
        const AppendImport& importFile, WorkReporter& reporter)
    {
        // Without an open project there is nothing to append to: every variable of the file would be
        // "not identical", which says nothing of the real cause.
        if (state.DataFileName.isEmpty()) {
            reporter.error(QCoreApplication::translate(
                "TableAppend", "No project is open. Open or create a project before appending from a data file."));
            return false;
        }
        QString error;
        const UnpackLimits limits = ProjectUnpackLimits(Settings(program, state));
        if (source.open(file, program.WorkTempFolder, state.DataFileName, limits, &error, importFile))
            return true;
        if (!error.isEmpty())
            reporter.error(error);
        return false;
    }

} // namespace

QString CasesAddedMessage(qint64 added)
{
    if (added == 0)
        return QCoreApplication::translate("vx::TableAppend", "No new cases have been added!");
    if (added == 1)
        return QCoreApplication::translate("vx::TableAppend", "One new case added!");
    return QStringLiteral("%1 new cases have been added!").arg(added);
}

// ---------------------------------------------------------------- cases

namespace
{

    // The variables the source shares with the project, in the order of the project's variable list; the
    // key candidates among them go into the choice (the stored "Match" keys as keys).
    QStringList chooseCommonVariables(const ProjectVariables& variables, const ProjectState& state, VfpTable& src,
        CaseAppendChoice& choice, WorkReporter& reporter)
    {
        reporter.progress(QCoreApplication::translate("vx::TableAppend", "Pass 5"), false, 0);
        // The stored keys are a TAB-separated list of variable names. Skipping empty parts keeps
        // an option that was never set from yielding one empty name.
        const QStringList stored = ReadProjectOption(state, QStringLiteral("Monitor"), QStringLiteral("Match"))
                                       .split(QLatin1Char('\t'), Qt::SkipEmptyParts);
        QStringList common;
        for (const VariableInfo& v : std::as_const(variables.VariableList)) {
            const int s = src.fieldIndex(v.name);
            // Names must be spelled identically, letter case included, whatever fieldIndex accepts
            // as a match.
            if (s < 0 || src.field(s).name != v.name)
                continue;
            common << v.name;
            const FieldKind k = src.field(s).kind();
            // Memo and blob fields and the case identifier are common variables and are copied,
            // but they are not offered as keys. They are therefore in the returned list and in
            // neither list of the choice.
            if (k == FieldKind::Memo || k == FieldKind::Blob || v.name == QLatin1String("R3C_N0"))
                continue;
            (stored.contains(v.name) ? choice.keys : choice.common) << v.name;
        }
        reporter.progress(QString(), false, 0);
        return common;
    }

    // How one common variable is copied from the source's field into the project's.
    struct CaseCopy {
        int from;
        int to;
        FieldKind fromKind;
        FieldKind toKind;
        int variable; // position in the variable list
        // True when the project's field is a number with value labels. Such a value is carried
        // over by its label and not by its code.
        bool labelled;
    };

    // What the append does to each case: the copies, the identifier field, the key fields.
    struct CaseAppendPlan {
        QList<CaseCopy> copies;
        // Negative when the project has no identifier field; no identifier is then made.
        int idField;
        QList<QPair<int, int>> keyFields; // project field, source field
        bool byKey; // only cases of keys the project does not hold yet are appended
    };

    CaseAppendPlan planCaseAppend(ProjectVariables& variables, VfpTable& src, VfpTable& project,
        const QStringList& common, const CaseAppendChoice& choice)
    {
        // Field positions, kinds and label state are looked up once here, so the pass over the
        // cases needs no search by name. The plan holds only as long as neither table changes its
        // structure.
        CaseAppendPlan plan;
        for (const QString& name : common) {
            CaseCopy c;
            c.from = src.fieldIndex(name);
            c.to = project.fieldIndex(name);
            c.fromKind = src.field(c.from).kind();
            c.toKind = project.field(c.to).kind();
            c.variable = FindVariableIndex(variables, name);
            c.labelled = (c.toKind == FieldKind::Integer || c.toKind == FieldKind::Float) && c.variable >= 0
                && HasValueLabelsAt(variables, c.variable);
            plan.copies << c;
        }
        plan.idField = project.fieldIndex(QStringLiteral("R3C_N0"));
        for (const QString& k : choice.keys)
            plan.keyFields.append({ project.fieldIndex(k), src.fieldIndex(k) });
        // Asking for new cases only has no effect without a key: every case of the source is then
        // appended.
        plan.byKey = choice.newOnly && !plan.keyFields.isEmpty();
        return plan;
    }

    // The key of the current record of a table: the key fields' values as the project's fields would hold
    // them. keyFields pairs a project field with a source field; fromSource reads the source's.
    QString caseKey(VfpTable& table, VfpTable& project, const QList<QPair<int, int>>& keyFields, bool fromSource)
    {
        QStringList parts;
        // The kind is that of the project's field for both tables, so both keys are built by the
        // same rule. A source text "12.0" against a numeric project field becomes 12 and matches a
        // stored 12.
        for (const auto& [p, s] : keyFields)
            parts << keyText(table.value(fromSource ? s : p), project.field(p).kind());
        return joinKey(parts);
    }

    // Copies the common variables of the source's current record into the project's new record.
    void copyCaseValues(ProjectVariables& variables, const AppendSource& source, VfpTable& src, VfpTable& project,
        const QList<CaseCopy>& copies)
    {
        for (const CaseCopy& c : copies) {
            // The try block surrounds one variable, not the whole case, so a value that is refused
            // does not cost the case its remaining variables.
            try {
                const QVariant v = src.value(c.from);
                // A missing source value is not written at all; the field stays as the new record
                // was created.
                if (!v.isValid() || v.isNull())
                    continue;
                if (c.toKind == FieldKind::Memo) {
                    project.setValue(
                        c.to, v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray()) : v.toString());
                } else if (c.labelled) {
                    // Codes may differ between the two files, so the label is the link. If the
                    // source has 1 = 'Male' and the project has 2 = 'Male', a source value of 1 is
                    // stored as 2. A source value without a label uses its own number as the label
                    // text.
                    QString label;
                    if (c.fromKind == FieldKind::Integer || c.fromKind == FieldKind::Float) {
                        const QString value = normalisedNumber(v.toDouble());
                        label = source.labelOf(src.field(c.from).name, value);
                        if (label.isEmpty())
                            label = value;
                    } else {
                        // A source field that is not an integer or float holds the label itself,
                        // so its trimmed text is looked up directly. Blank text leaves the field
                        // empty and creates no label.
                        label = src.text(c.from).trimmed();
                    }
                    if (!label.isEmpty())
                        project.setValue(c.to, GetOrAddValueLabel(variables, c.variable, label).toDouble());
                } else if (c.toKind == FieldKind::Integer && c.fromKind == FieldKind::Float) {
                    // Rounding happens here so that the value does not reach the last branch,
                    // which would hand an integer field the text of a fraction. 2.5 becomes 2 and
                    // 3.5 becomes 4.
                    project.setValue(c.to, qint64(std::nearbyint(v.toDouble()))); // halves to even
                } else if (c.fromKind == FieldKind::Blob && c.toKind == FieldKind::String) {
                    // Rich text is reduced to plain text for a character field. This branch must
                    // stand before the next one, which passes any other blob on unconverted.
                    QString text = RtfStringToText(v.toByteArray());
                    text.remove(QLatin1Char('\r'));
                    text.remove(QLatin1Char('\n'));
                    project.setValue(c.to, text);
                } else if (c.fromKind == c.toKind || c.fromKind == FieldKind::Blob) {
                    project.setValue(c.to, v);
                } else {
                    // Fields of different kinds meet through the source's text. Surrounding blanks
                    // are kept for a text field and removed for the others, where they are not
                    // part of the value; blank text writes nothing.
                    const QString text = src.text(c.from);
                    if (!text.trimmed().isEmpty())
                        project.setValue(c.to, c.toKind == FieldKind::String ? text : text.trimmed());
                }
            } catch (const std::exception&) {
                // A value the project's field cannot take leaves that field empty.
            }
        }
    }

    // Appends the source's cases (by key, only those whose key the project does not hold yet: the first
    // case with a key wins), counting them into result; Stop ends the pass.
    void appendSourceCases(ProjectVariables& variables, const AppendSource& source, VfpTable& src, VfpTable& project,
        const CaseAppendPlan& plan, WorkReporter& reporter, CaseAppendResult& result)
    {
        QSet<QString> known;
        // The filter must be off before the keys are collected. Otherwise the keys of hidden cases
        // would be missing from known, and their cases would be appended a second time.
        FilterPause pause(project);
        if (plan.byKey) {
            for (project.first(); !project.eof(); project.next())
                known.insert(caseKey(project, project, plan.keyFields, false));
        }
        const qint64 total = src.filteredRecordCount();
        ThrottledProgress pacer(300, reporter);
        for (src.first(); !src.eof(); src.next()) {
            ++result.read;
            if (plan.byKey) {
                const QString key = caseKey(src, project, plan.keyFields, true);
                if (known.contains(key)) {
                    // Skipped cases take a progress step too, so a long run of known keys still
                    // moves the display and can be stopped.
                    if (pacer.step(QStringLiteral("Appending data"), true, result.read, total))
                        break;
                    continue;
                }
                // Adding the key here also drops duplicates within the source. With 7 in the
                // project and the source keys 5, 5, 7, only the first 5 is appended: read ends at
                // 3 and added at 1.
                known.insert(key);
            }
            project.append();
            ++result.added;
            copyCaseValues(variables, source, src, project, plan.copies);
            // The identifier is among the copied variables when both tables have it, so this test
            // must follow the copying. Only a case that brought none gets a new one.
            if (plan.idField >= 0 && project.text(plan.idField).trimmed().isEmpty())
                project.setValue(plan.idField, MakeRandomId());
            project.post();
            // The step comes after post, so Stop leaves the current case complete in the table.
            if (pacer.step(QStringLiteral("Appending data"), true, result.read, total))
                break;
        }
    }

    // Remembers the appended file and its keys for the monitoring of the source.
    void rememberAppendSource(ProjectState& state, const QString& file, const QStringList& keys)
    {
        const QFileInfo fi(file);
        // The entry holds the path, the day as a count from 30 December 1899 and the file size,
        // separated by TABs. 1 January 1900 counts as 2.
        WriteProjectOption(state, QStringLiteral("MONITOR"), QStringLiteral("Source"),
            QStringLiteral("File\t%1\t%2\t%3")
                .arg(file)
                .arg(QDate(1899, 12, 30).daysTo(QDate::currentDate()))
                .arg(fi.size()));
        WriteProjectOption(state, QStringLiteral("MONITOR"), QStringLiteral("Monitor file"), file);
        // The keys are joined by the same separator at which chooseCommonVariables splits its
        // stored list.
        WriteProjectOption(state, QStringLiteral("MONITOR"), QStringLiteral("Match"), keys.join(QLatin1Char('\t')));
    }

} // namespace

CaseAppendResult AppendCasesFromFile(DataModule& dm, ProjectState& state, const ProgramState& program,
    ProgressState& progress, WorkReporter& reporter, const QString& file,
    const std::function<bool(CaseAppendChoice&)>& dialog, const AppendImport& importFile)
{
    CaseAppendResult result;
    AppendSource source(dm.dateSettings().TableDates);
    if (!openSource(source, file, state, program, importFile, reporter)) {
        // refused marks an append that could not start. Cancelling the dialog leaves it false and
        // only reports that no cases were added.
        result.refused = true;
        return result;
    }
    VfpTable& project = projectTable(dm);
    VfpTable& src = source.table();

    CaseAppendChoice choice;
    const QStringList common = chooseCommonVariables(dm.variables(), state, src, choice, reporter);
    if (choice.common.isEmpty()) {
        reporter.error(QCoreApplication::translate("vx::TableAppend", "No variable with identical names."));
        reporter.message(CasesAddedMessage(0));
        result.refused = true;
        return result;
    }
    if (!dialog(choice)) {
        reporter.message(CasesAddedMessage(0));
        return result;
    }
    const CaseAppendPlan plan = planCaseAppend(dm.variables(), src, project, common, choice);

    dm.controls().DisableDataControls();
    // Cleared before the pass so that a Stop left from an earlier operation does not end this one
    // at its first case.
    progress.StopRequested = false;
    try {
        appendSourceCases(dm.variables(), source, src, project, plan, reporter, result);
    } catch (const std::exception& e) {
        // An error ends the pass but not the command: cases already posted remain, so the steps
        // below still save the labels, update the count and enable the controls again.
        reporter.error(QString::fromUtf8(e.what()));
    }
    // Read before the flag is cleared on the next line, as the answer may depend on it.
    result.stopped = reporter.stopRequested();
    progress.StopRequested = false;
    dm.controls().EnableDataControls();
    reporter.progress(QString(), false, 0);
    try {
        // Copying may have given new labels to the project's variables. They must be saved even
        // after a stop or an error, because posted cases already hold their codes.
        SaveValueLabelsFile(dm.variables(), state);
    } catch (const std::exception& e) {
        reporter.error(QString::fromUtf8(e.what()));
    }
    rememberAppendSource(state, file, choice.keys);
    state.ProjectModified = true;
    progress.TotalCaseCount = project.recordCount();
    reporter.message(CasesAddedMessage(result.added));
    try {
        projectTable(dm).last();
    } catch (const std::exception&) {
        // The cases are added and counted; only the move to the last of them failed.
    }
    return result;
}

// ---------------------------------------------------------------- variables

namespace
{

    // The source's variables the project lacks (to add) and those both hold (possible keys).
    VariableAppendChoice offerVariables(const ProjectVariables& variables, VfpTable& src)
    {
        VariableAppendChoice choice;
        for (const QString& name : src.fieldNames())
            if (name != QLatin1String("R3C_N0"))
                choice.toAdd << name;
        for (const VariableInfo& v : std::as_const(variables.VariableList)) {
            const int s = src.fieldIndex(v.name);
            if (s < 0 || src.field(s).name != v.name || v.name == QLatin1String("R3C_N0"))
                continue;
            if (!src.field(s).isMemo())
                choice.common << v.name;
            // Removed from the variables to add even when it is a memo, which is not offered as a
            // key: the project already has a variable of that name.
            choice.toAdd.removeAll(v.name);
        }
        return choice;
    }

    // A key variable of the append, with its field in the source.
    struct AppendKey {
        QString name;
        int srcField;
        FieldKind srcKind;
    };

    QList<AppendKey> appendKeys(VfpTable& src, const QStringList& names)
    {
        QList<AppendKey> keys;
        // Each name must be a field of the source, as its position is used unchecked. The names
        // offered by offerVariables meet this.
        for (const QString& k : names)
            keys.append({ k, src.fieldIndex(k), src.field(src.fieldIndex(k)).kind() });
        return keys;
    }

    // The source indexed by its keys: the first record of each key.
    QHash<QString, qint64> indexSourceByKeys(VfpTable& src, const QList<AppendKey>& keys)
    {
        QHash<QString, qint64> index;
        for (src.first(); !src.eof(); src.next()) {
            QStringList parts;
            for (const AppendKey& k : keys)
                parts << keyText(src.value(k.srcField), k.srcKind);
            const QString key = joinKey(parts);
            // With the keys 10, 20, 10 in records 1 to 3, the index maps 10 to record 1 and 20 to
            // record 2; record 3 is never used. These keys follow the source's field kinds, so
            // projectKeyPart has to bring the project's values into that form.
            if (!index.contains(key))
                index.insert(key, src.recNo());
        }
        return index;
    }

    // The definitions of the variables to add, in source order; *newSource receives the source field of
    // each.
    QStringList newVariableDefinitions(VfpTable& src, const QStringList& toAdd, QList<int>* newSource)
    {
        QStringList adds;
        // Walking the fields, not the chosen names, gives source order and fills adds and
        // newSource in step. newSource must not be null.
        for (int i = 0; i < src.fieldCount(); ++i) {
            const TableField& f = src.field(i);
            if (!toAdd.contains(f.name))
                continue;
            FieldDefinition d = f;
            // Cases without a match in the source need to be able to hold no value, whatever the
            // source's own field allows.
            d.nullable = true;
            d.position = 0;
            d.keepDefinition = false;
            adds << d.toText();
            *newSource << i;
        }
        return adds;
    }

    // One restructuring adds every new variable; the table is opened again either way. False (the cause
    // shown) when the restructuring failed.
    bool addVariablesToTable(DataModule& dm, ProjectState& state, const QStringList& adds, WorkReporter& reporter)
    {
        try {
            // The table is closed before its structure changes, so references and field positions
            // taken earlier must not be used afterwards. All definitions go in one call, separated
            // by semicolons.
            dm.CloseTable();
            dm.RestructureTable(adds.join(QLatin1Char(';')), QString(), QString());
        } catch (const std::exception& e) {
            dm.controls().EnableDataControls();
            reporter.progress(QString(), false, 0);
            ReopenDatafile(dm, state);
            reporter.error(QString::fromUtf8(e.what()));
            return false;
        }
        ReopenDatafile(dm, state);
        return true;
    }

    // Each new variable's labels (those of the source) replace whatever block it had.
    void takeSourceLabels(
        ProjectVariables& variables, const AppendSource& source, VfpTable& src, const QList<int>& newSource)
    {
        for (int i : newSource) {
            const QString name = src.field(i).name;
            // A new variable is found only once it is in the variable list, so this runs after the
            // table has been opened again. A name that is not found is passed over.
            if (VariableInfo* v = FindVariableInfo(variables, name)) {
                QStringList lines;
                const auto block = source.labels().value(name);
                for (auto it = block.constBegin(); it != block.constEnd(); ++it)
                    lines << it.key() + QStringLiteral(" = '") + it.value() + QLatin1Char('\'');
                // The hash gives its entries in no fixed order. Sorting by the number before the
                // first blank puts 2 before 10, which a comparison as text would not. A code that
                // is no number sorts as 0.
                std::sort(lines.begin(), lines.end(), [](const QString& a, const QString& b) {
                    return a.section(QLatin1Char(' '), 0, 0).toDouble() < b.section(QLatin1Char(' '), 0, 0).toDouble();
                });
                v->valueLabels = lines;
                v->linkTo = -1;
            }
        }
    }

    // One key value of the project's current case as the source holds it: a labelled value matches by
    // its label (the source's code for it, or its text), a text by the source's code when the source's
    // key is a number.
    QString projectKeyPart(
        const ProjectVariables& variables, const AppendSource& source, VfpTable& project, int pf, const AppendKey& key)
    {
        const FieldKind pk = project.field(pf).kind();
        const QVariant pv = project.value(pf);
        // Dates are grouped with numbers because a source key of either kind has to be matched by
        // its value and not by label text.
        const bool srcNumber = isNumberKind(key.srcKind) || isDateKind(key.srcKind);
        if (isDateKind(pk))
            return keyText(
                pv, key.srcKind == FieldKind::DateTime && pv.typeId() == QMetaType::QDate ? FieldKind::Date : pk);
        if (isNumberKind(pk)) {
            const QString v = keyText(pv, pk);
            const QString label
                = pv.isValid() ? GetValueLabel(variables, project.text(pf).trimmed(), key.name, false) : QString();
            // A label that merely repeats the value counts as no label, and the number itself is
            // then the key.
            const bool labelled = !label.isEmpty() && label != project.text(pf).trimmed() && label != v;
            if (!labelled)
                return v;
            // Example: the project holds 2 = 'Male' and the source 1 = 'Male'. A project value of
            // 2 gives "1" for a numeric source key and "Male" for a text one. If the source does
            // not know the label, the project's own number is tried.
            if (srcNumber) {
                const QString code = source.codeOf(key.name, label);
                return code.isEmpty() ? v : code;
            }
            return label;
        }
        const QString text = keyText(pv, pk);
        if (srcNumber) {
            // A project text is first taken as a label of the source and then as a number: "Male"
            // gives the source's code and "007" gives 7. Text that is neither stays as it is, so
            // an ISO date can still match a date key.
            const QString code = source.codeOf(key.name, text);
            bool ok = false;
            const double x = (code.isEmpty() ? text : code).toDouble(&ok);
            return ok ? normalisedNumber(x) : text;
        }
        return text;
    }

    // Where the new variables' values go: the project's fields of the new variables and of the keys.
    struct VariableTargets {
        // Runs parallel to newSource, and projectKeys runs parallel to the list of keys: the same
        // position means the same variable in both tables. Reordering one list alone would mix up
        // the variables.
        QList<int> targets; // project field of each new variable
        QList<int> projectKeys; // project field of each key
    };

    // Gives every project case the new variables' values of the source's case with its key (the
    // variables of a case without one emptied); Stop ends the pass.
    void fillNewVariables(const ProjectVariables& variables, const AppendSource& source, VfpTable& src,
        VfpTable& project, const QList<AppendKey>& keys, const QHash<QString, qint64>& index,
        const QList<int>& newSource, const VariableTargets& fields, WorkReporter& reporter,
        VariableAppendResult& result)
    {
        // Cases hidden by the filter get their values too, and recordCount is then the true number
        // of cases to visit.
        FilterPause pause(project);
        const qint64 total = project.recordCount();
        ThrottledProgress pacer(500, reporter);
        for (project.first(); !project.eof(); project.next()) {
            ++result.visited;
            QStringList parts;
            for (qsizetype k = 0; k < keys.size(); ++k)
                parts << projectKeyPart(variables, source, project, fields.projectKeys[k], keys[k]);
            const auto found = index.constFind(joinKey(parts));
            project.edit();
            if (found != index.constEnd()) {
                // The record number comes from the index, so the order of the cases in the two
                // tables does not matter. One source record can serve several project cases with
                // the same key.
                src.goTo(*found);
                for (qsizetype i = 0; i < fields.targets.size(); ++i) {
                    try {
                        const QVariant v = src.value(newSource[i]);
                        if (v.isValid() && !v.isNull())
                            project.setValue(fields.targets[i], v);
                    } catch (const std::exception&) {
                        // A value that cannot be copied leaves the field empty.
                    }
                }
                ++result.matched;
            } else {
                // Without a match, text is set to empty and integer and float fields are cleared.
                // Fields of other kinds are not touched here.
                for (int t : fields.targets) {
                    const FieldKind k = project.field(t).kind();
                    if (k == FieldKind::String)
                        project.setValue(t, QString());
                    else if (k == FieldKind::Integer || k == FieldKind::Float)
                        project.clearValue(t);
                }
            }
            // Each case is posted whether or not it matched, and before Stop is looked at, so no
            // case is left in edit mode.
            project.post();
            if (pacer.step(QStringLiteral("Importing"), true, result.visited, total))
                break;
        }
    }

} // namespace

VariableAppendResult AppendVariablesFromFile(DataModule& dm, ProjectState& state, const ProgramState& program,
    WorkReporter& reporter, const QString& file, const std::function<bool(VariableAppendChoice&)>& dialog,
    const AppendImport& importFile)
{
    VariableAppendResult result;
    AppendSource source(dm.dateSettings().TableDates);
    if (!openSource(source, file, state, program, importFile, reporter)) {
        result.refused = true;
        return result;
    }
    VfpTable& src = source.table();
    VariableAppendChoice choice = offerVariables(dm.variables(), src);
    if (choice.toAdd.isEmpty()) {
        reporter.error(QCoreApplication::translate("vx::TableAppend", "No variable to add"));
        result.refused = true;
        return result;
    }
    if (choice.common.isEmpty()) {
        reporter.error(QCoreApplication::translate("vx::TableAppend", "No variable with identical names."));
        result.refused = true;
        return result;
    }
    // Cancelling, or leaving no key or no variable chosen, ends the command without a message and
    // with refused still false.
    if (!dialog(choice) || choice.keys.isEmpty() || choice.toAdd.isEmpty())
        return result;
    const int p = int(dm.variables().VariableList.size());
    const int n = int(choice.toAdd.size());
    // The limit covers existing and new variables together: with 2000 in the project, 30 more pass
    // and 31 are refused. It is tested before the question, while the project is still unchanged.
    if (p + n > 2030) {
        reporter.error(QCoreApplication::translate("vx::TableAppend", "Too many variables"));
        result.refused = true;
        return result;
    }
    if (!reporter.askYesNo(
            QCoreApplication::translate("vx::TableAppend", "Are you sure you want to create %1 new variables").arg(n)
            + QLatin1Char('?')))
        return result;

    const QList<AppendKey> keys = appendKeys(src, choice.keys);
    // The index is built while the project table is still untouched. Its record numbers stay valid
    // through the restructuring, because the source is a separate table opened read-only.
    const QHash<QString, qint64> index = indexSourceByKeys(src, keys);
    QList<int> newSource; // source field of each new variable
    const QStringList adds = newVariableDefinitions(src, choice.toAdd, &newSource);
    dm.controls().DisableDataControls();
    if (!addVariablesToTable(dm, state, adds, reporter)) {
        result.refused = true;
        return result;
    }
    // Set only after the restructuring succeeded. From here on the variables exist, even if
    // filling them is stopped or fails.
    result.variablesAdded = n;
    takeSourceLabels(dm.variables(), source, src, newSource);
    try {
        SaveValueLabelsFile(dm.variables(), state);
    } catch (const std::exception& e) {
        reporter.error(QString::fromUtf8(e.what()));
    }

    // Fetched only now because the table was closed and opened again; field positions are looked
    // up afresh below for the same reason.
    VfpTable& project = projectTable(dm);
    dm.controls().DisableDataControls();
    VariableTargets fields;
    for (int i : std::as_const(newSource))
        fields.targets << project.fieldIndex(src.field(i).name);
    for (const AppendKey& k : std::as_const(keys))
        fields.projectKeys << project.fieldIndex(k.name);
    try {
        fillNewVariables(dm.variables(), source, src, project, keys, index, newSource, fields, reporter, result);
    } catch (const std::exception& e) {
        // Values already posted stay, and the project is still marked as modified below, since its
        // structure has changed in any case.
        reporter.error(QString::fromUtf8(e.what()));
    }
    result.stopped = reporter.stopRequested();
    dm.controls().EnableDataControls();
    reporter.progress(QString(), false, 0);
    state.ProjectModified = true;
    state.SettingsChanged = true;
    // Only a stopped pass is reported here; after a full one the caller has the counts in the
    // result. matched counts cases whose key was found, so it can be lower than the number of
    // cases visited.
    if (result.stopped)
        reporter.message(QCoreApplication::translate("vx::TableAppend", "Stopped: %1 of %2 cases got values.")
                             .arg(result.matched)
                             .arg(project.recordCount()));
    return result;
}

} // namespace vx
