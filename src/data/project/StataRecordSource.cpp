// The Stata mode of the data module over StataFile, and the addition of variables to the open file.
#include "data/project/StataRecordSource.h"

#include "common/files/FileUtils.h"
#include "common/userio/WorkReporter.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectFiles.h"
#include "data/table/TableError.h"

#include <QCoreApplication>
#include <QFile>

#include <limits>

namespace vx
{

int fieldTypeOfStataKind(int kind, bool byName)
{
    switch (kind) {
    case kStataFixedString:
        return 1;
    case kStataLongString:
        return 16;
    case kStataByte:
    case kStataLong:
    case kStataInt:
        return 3;
    case kStataFloat:
    case kStataDouble:
        return 6;
    case kStataDate:
        return 9;
    case kStataDateTime:
        return byName ? 9 : 11;
    }
    return 0;
}

StataRecordSource::StataRecordSource(const QString& workFolder, ProjectState& project, WorkReporter& reporter)
    : m_workFolder(workFolder)
    , m_project(project)
    , m_reporter(reporter)
    , m_data(workFolder)
{
    m_data.setMessageHandler([&reporter](const QString& text) { reporter.message(text); });
}

const RecordSourceOffers& StataRecordSource::offers() const
{
    // A Stata file filters in its own language, labels its values itself and is saved as itself; it
    // holds neither rich text nor pictures and takes new variables only through addVariables.
    static const RecordSourceOffers kOffers { .filterLanguage = FilterLanguage::Stata,
        .filtersLongTexts = false,
        .hasSortIndex = false,
        .ownsValueLabels = true,
        .savesInPlace = true,
        .supportsRichText = false,
        .supportsImages = false,
        .canRestructure = false,
        .keepsStructureFile = false };
    return kOffers;
}

bool StataRecordSource::openFile(const QString& path)
{
    // Records still waiting belong to the file that is open now: it gets them before it is left.
    QString error;
    if (!saveChanges(&error)) {
        m_reporter.message(error);
        return false;
    }
    return m_data.OpenFile(path);
}

void StataRecordSource::open(const QString& path)
{
    if (!openFile(path))
        throw TableError(
            kTableFileError, QCoreApplication::translate("vx::StataRecordSource", "Cannot open %1").arg(path));
    m_project.StataDataChanged = false;
}

void StataRecordSource::moveBy(int count)
{
    for (int i = 0; i < count; ++i)
        m_data.Next();
}

qint64 StataRecordSource::filteredRecordCount()
{
    return m_data.Filter().isOn() ? m_data.Filter().passingCount() : m_data.ObsCount();
}

bool StataRecordSource::saveChanges(QString* error)
{
    if (!m_data.IsOpen() || m_data.UnsavedRecordCount() == 0)
        return true;
    if (m_data.SaveChanges())
        return true;
    if (error)
        *error = QCoreApplication::translate("vx::StataRecordSource", "The changes to %1 cannot be saved: %2")
                     .arg(m_data.FileName(), m_data.ErrorString());
    return false;
}

void StataRecordSource::post()
{
    // Posting without an edit does nothing, as for the table; a record that cannot be written must not
    // pass for saved.
    if (!m_data.IsEditing())
        return;
    if (!m_data.Post(false))
        throw TableError(kTableFileError, m_data.ErrorString());
}

void StataRecordSource::setString(int index, const QString& text)
{
    m_data.SetString(index, text);
    m_project.StataDataChanged = true;
}

void StataRecordSource::setStringByName(const QString& name, const QString& text)
{
    m_data.SetStringByName(name, text);
    m_project.StataDataChanged = true;
}

void StataRecordSource::setInteger(int index, qint64 value)
{
    // The file holds 32-bit integers at most; a wider value goes through the number setter, which
    // stores what does not fit the variable as missing.
    if (value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max())
        m_data.SetInteger(index, qint32(value));
    else
        m_data.SetFloat(index, double(value));
    m_project.StataDataChanged = true;
}

void StataRecordSource::setIntegerByName(const QString& name, qint64 value)
{
    const int i = m_data.FindVariable(name);
    if (i >= 0)
        setInteger(i, value);
    m_project.StataDataChanged = true;
}

void StataRecordSource::setFloat(int index, double value)
{
    m_data.SetFloat(index, value);
    m_project.StataDataChanged = true;
}

void StataRecordSource::setFloatByName(const QString& name, double value)
{
    m_data.SetFloatByName(name, value);
    m_project.StataDataChanged = true;
}

QStringList StataRecordSource::fieldNames()
{
    QStringList names;
    m_data.GetVariableNames(names);
    return names;
}

QString StataRecordSource::fieldName(int index)
{
    const auto& vars = m_data.Layout().vars;
    return index >= 0 && index < int(vars.size()) ? vars[size_t(index)].name : QString();
}

int StataRecordSource::fieldType(int index)
{
    const auto& vars = m_data.Layout().vars;
    return index >= 0 && index < int(vars.size()) ? fieldTypeOfStataKind(vars[size_t(index)].kind, false) : 0;
}

int StataRecordSource::fieldTypeByName(const QString& name)
{
    const int i = m_data.FindVariable(name);
    return i < 0 ? 0 : fieldTypeOfStataKind(m_data.Layout().vars[size_t(i)].kind, true);
}

int StataRecordSource::fieldAlignment(const QString&)
{
    return kAlignCenter;
}

void StataRecordSource::setFiltered(bool& on)
{
    if (on && !m_data.ApplyFilter()) {
        m_data.Filter().setOff();
        on = false;
    } else if (!on) {
        m_data.Filter().setOff();
    }
}

QStringList StataRecordSource::valueLabelEntries(int index) const
{
    const auto& vars = m_data.Layout().vars;
    if (index < 0 || index >= int(vars.size()) || vars[size_t(index)].labelSet.isEmpty())
        return {};
    const auto set = m_data.Layout().labelSets.find(vars[size_t(index)].labelSet);
    if (set == m_data.Layout().labelSets.end())
        return {};
    QStringList entries;
    for (const StataLabel& pair : set->second)
        entries << QString::number(pair.value) + QLatin1String(" = '") + pair.label + QLatin1Char('\'');
    return entries;
}

// Copies every case of the open file into the output; kept pairs source index -> output index.
bool StataRecordSource::copyCases(StataFile& output, const std::vector<std::pair<int, int>>& kept)
{
    const auto& vars = m_data.Layout().vars;
    for (m_data.First(); !m_data.Eof(); m_data.Next()) {
        output.Append();
        for (const auto& [from, to] : kept) {
            switch (vars[size_t(from)].kind) {
            case kStataFixedString:
            case kStataLongString:
                output.SetString(to, m_data.GetString(from, false));
                break;
            case kStataByte:
            case kStataInt:
            case kStataLong:
                output.SetInteger(to, m_data.GetInteger(from, false));
                break;
            case kStataDate:
            case kStataDateTime: {
                // The getter gives the stored count (days, or milliseconds for a date-time) from 1960;
                // the date setter takes the program's day numbers.
                const double stored = m_data.GetFloat(from, false);
                const double days = vars[size_t(from)].kind == kStataDate ? stored : stored / 86400000.0;
                output.SetDate(to, stored == StataFile::MissingNumber ? stored : days + StataFile::kStataEpochSerial);
                break;
            }
            default:
                output.SetFloat(to, m_data.GetFloat(from, false));
                break;
            }
        }
        if (!output.Post(true))
            return false;
    }
    return true;
}

bool StataRecordSource::addVariables(
    const QString& pendingDefinitions, bool withLabels, const QString& labelSetName, const QStringList& labels)
{
    if (!m_data.IsOpen())
        return false;
    // Either the data file's form (lines of name, type letter, width and label separated by TABs) or the
    // table's ("NAME,DOUBLE,8,6,NULL;" per variable, without a label: its fourth field is the decimals).
    QString list = pendingDefinitions;
    const bool tableForm = !list.contains(QLatin1Char('\t'));
    if (tableForm)
        list.replace(QLatin1Char(','), QLatin1Char('\t'));
    list.remove(QLatin1Char('\r'));
    QList<QStringList> added;
    QStringList addedNames;
    for (const QString& line : list.split(tableForm ? QLatin1Char(';') : QLatin1Char('\n'))) {
        QStringList fields = line.trimmed().split(QLatin1Char('\t'));
        if (tableForm && fields.size() > 3)
            fields[3].clear();
        const QString name = fields.value(0).trimmed();
        if (name.isEmpty())
            continue;
        added << fields;
        addedNames << name;
    }

    const QString sourcePath = m_data.FileName();
    const QString newPath = m_workFolder + QStringLiteral("new.dta");
    StataFile output(m_workFolder);
    output.setMessageHandler([this](const QString& text) { m_reporter.message(text); });
    if (!output.CreateFile(newPath, m_data.Layout().group))
        return false;

    QString setName;
    if (withLabels) {
        setName = labelSetName;
        if (setName.isEmpty() && !labels.isEmpty())
            setName = QStringLiteral("VarLabel_lbl");
        // A set name is a Stata name; one taken in the file gets the first free number.
        StataDeclarations::MakeValidName(setName);
        if (!setName.isEmpty() && m_data.Layout().labelSets.count(setName)) {
            int n = 1;
            while (m_data.Layout().labelSets.count(setName + QString::number(n)))
                ++n;
            setName += QString::number(n);
        }
    }

    std::vector<std::pair<int, int>> kept;
    const auto& vars = m_data.Layout().vars;
    for (int i = 0; i < int(vars.size()); ++i) {
        if (addedNames.contains(vars[size_t(i)].name))
            continue;
        kept.emplace_back(i, output.VarCount());
        output.Declarations().AddVariableLike(vars[size_t(i)]);
    }
    output.Declarations().CopyValueLabelSets(m_data.Layout().labelSets);
    if (withLabels && !setName.isEmpty())
        for (int i = 0; i < labels.size(); ++i) {
            // An entry "value = 'label'" (a variable's own labels) keeps its value; a bare label is
            // numbered by its place from 1.
            const QString& entry = labels.at(i);
            const qsizetype eq = entry.indexOf(QLatin1String(" = '"));
            bool coded = false;
            const qint32 value = eq > 0 ? entry.left(eq).trimmed().toInt(&coded) : 0;
            if (coded && entry.endsWith(QLatin1Char('\'')))
                output.Declarations().SetValueLabel(setName, value, entry.mid(eq + 4, entry.size() - eq - 5));
            else
                output.Declarations().SetValueLabel(setName, i + 1, entry);
        }

    for (const QStringList& fields : added) {
        const QString name = fields.value(0).trimmed();
        const QString label = fields.value(3);
        const QString letter = fields.value(1).trimmed().toUpper();
        const QChar type = letter.isEmpty() ? QChar() : letter.at(0);
        if (type == QLatin1Char('I')) {
            output.Declarations().AddVariable(name, label, kStataLong);
            if (withLabels && !setName.isEmpty())
                output.Declarations().AttachValueLabels(output.Layout().vars.back().name, setName);
        } else if (type == QLatin1Char('B') || type == QLatin1Char('D') || type == QLatin1Char('F')) {
            output.Declarations().AddVariable(name, label, kStataDouble);
        } else if (type == QLatin1Char('C')) {
            output.Declarations().AddVariableWithSize(
                name, label, fields.value(2).trimmed().toInt(), kStataFixedString);
        }
    }

    // Every case is copied, also those a filter hides; the filter applies again to the new file.
    const QString filterText = m_data.Filter().text();
    const bool filtered = m_data.Filter().isOn();
    m_data.Filter().setOff();
    // Written record by record: each Append counts one, and the trailer writes the final count.
    output.WriteHeader(0);
    const bool copied = copyCases(output, kept);
    const bool written = copied && output.WriteTrailer(true);
    const QString error = output.ErrorString();
    output.Close();
    if (!written) {
        // The open file is left as it was.
        QFile::remove(newPath);
        if (filtered)
            m_data.ApplyFilter();
        m_reporter.message(
            QCoreApplication::translate("vx::StataRecordSource", "The variables could not be added to %1.\r\n%2")
                .arg(sourcePath, error));
        return false;
    }

    // The open file stays open (and its waiting edits with it) until the new one is in place.
    QString why;
    const bool replaced = CopyFileOver(newPath, sourcePath, &why);
    QFile::remove(newPath);
    if (!replaced) {
        if (filtered)
            m_data.ApplyFilter();
        m_reporter.message(QCoreApplication::translate(
            "vx::StataRecordSource", "The variables could not be added: %1 cannot be written.\r\n%2")
                               .arg(sourcePath, why));
        return false;
    }
    m_data.Close();
    const bool reopened = m_data.OpenFile(sourcePath);
    m_data.Filter().setText(filterText);
    if (reopened && filtered)
        m_data.ApplyFilter();
    return reopened;
}

} // namespace vx
