// Choose Variables: the two check lists, the stored choice and the two ways on.
#include "mainwindow/choosevars/ChooseVariables.h"

#include "common/environment/ProjectState.h"
#include "common/settings/Settings.h"
#include "common/userio/WorkReporter.h"
#include "data/project/DataModule.h"
#include "data/table/DbfLayout.h"
#include "engine/options/TextProcessingOptions.h"

#include <QCoreApplication>

namespace vx
{

namespace
{

    // Splits the open table's fields into texts to analyse and variables to relate them to, and
    // keeps the ticks and the project's two name lists in step. Filling turns the project's lists
    // into ticks; from then on the ticks lead, and SetVariables rebuilds the lists, the text count
    // and the button state from them. ResetVariableNames therefore has to follow a fill, and both
    // ways on rely on the count from the last SetVariables. The names go to the project options as
    // one delimited text per list, which is parsed back here.
    const QString kSection = QStringLiteral("VARIABLES");
    const QString kDependent = QStringLiteral("DEPENDENT");
    const QString kIndependent = QStringLiteral("INDEPENDENT");

    // Covers what the parser could misread: control characters and blanks up to the space, commas,
    // quotes, and the empty name, which unquoted would leave no trace in a list of one.
    bool needsQuotes(const QString& name)
    {
        if (name.isEmpty())
            return true;
        for (const QChar c : name)
            if (c.unicode() <= ' ' || c == QLatin1Char(',') || c == QLatin1Char('"'))
                return true;
        return false;
    }

    void tick(QList<VariableChoice>& items, const QStringList& names)
    {
        for (VariableChoice& item : items)
            if (names.contains(item.name))
                item.checked = true;
    }

} // namespace

ChooseVariablesHost::~ChooseVariablesHost() = default;

// The names Age, raw and 5"x become "Age, raw","5""x" in the stored text.
QString FormatDelimitedNames(const QStringList& names)
{
    QStringList parts;
    for (const QString& name : names) {
        if (needsQuotes(name)) {
            const QChar quote(0x22); // a double quote, written twice inside a quoted name
            QString quoted = name;
            quoted.replace(quote, QString(2, quote));
            parts.append(quote + quoted + quote);
        } else {
            parts.append(name);
        }
    }
    return parts.join(QLatin1Char(','));
}

// Each pass of the loop takes one name and at most one comma, so a trailing comma adds nothing,
// while a,,b gives a, an empty name and b. Blanks alone separate too: a b gives two names.
QStringList ParseDelimitedNames(const QString& text)
{
    QStringList names;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto isSeparator = [](QChar c) { return c == QLatin1Char(',') || c.unicode() <= ' '; };
    while (i < n) {
        while (i < n && text.at(i).unicode() <= ' ')
            ++i;
        if (i >= n)
            break;
        QString name;
        if (text.at(i) == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (text.at(i) == QLatin1Char('"')) {
                    // A doubled quote stands for one quote in the name; a single one ends the
                    // quoted part. Text that ends before a closing quote still yields the name
                    // read so far.
                    if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
                        name += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                name += text.at(i++);
            }
            // Anything glued to the closing quote belongs to the same name.
            while (i < n && !isSeparator(text.at(i)))
                name += text.at(i++);
        } else {
            while (i < n && !isSeparator(text.at(i)))
                name += text.at(i++);
        }
        names.append(name);
        while (i < n && text.at(i).unicode() <= ' ')
            ++i;
        if (i < n && text.at(i) == QLatin1Char(','))
            ++i;
    }
    return names;
}

void ChooseVariables::fillFromProject()
{
    textItems.clear();
    relatedItems.clear();
    DataModule& dm = m_dm;
    QStringList names;
    try {
        dm.fields().GetFieldNames(names);
    } catch (const std::exception&) {
        // No table is open (the project closed meanwhile): there is nothing to choose from, and the
        // stored choice stays in the project untouched.
        names.clear();
    }
    // The position in the name list is also the field number used to ask for the type, so a
    // skipped name must still be counted.
    for (int i = 0; i < names.size(); ++i) {
        const QString& name = names.at(i);
        if (name.compare(QLatin1String("R3C_N0"), Qt::CaseInsensitive) == 0)
            continue;
        const FieldKind kind = FieldKind(dm.fields().GetFieldType(i));
        if (kind == FieldKind::String || kind == FieldKind::Blob || kind == FieldKind::Memo)
            textItems.append({ name, m_project.TextVariables.contains(name) });
        else
            relatedItems.append({ name, m_project.IndependentVariables.contains(name) });
    }
}

void ChooseVariables::setRelatedItems(const QStringList& names, const QStringList& checked)
{
    relatedItems.clear();
    for (const QString& name : names)
        relatedItems.append({ name, checked.contains(name) });
}

void ChooseVariables::setTextChecked(int row, bool checked)
{
    if (row >= 0 && row < textItems.size())
        textItems[row].checked = checked;
    SetVariables();
}

void ChooseVariables::setRelatedChecked(int row, bool checked)
{
    if (row >= 0 && row < relatedItems.size())
        relatedItems[row].checked = checked;
    SetVariables();
}

void ChooseVariables::ResetVariableNames()
{
    // Stored names that match no list item, compared with regard to case, tick nothing, and
    // SetVariables then leaves them out of the project's lists.
    tick(textItems, ParseDelimitedNames(ReadProjectOption(m_project, kSection, kDependent)));
    tick(relatedItems, ParseDelimitedNames(ReadProjectOption(m_project, kSection, kIndependent)));
    SetVariables();
}

void ChooseVariables::SetVariables()
{
    m_buttonsEnabled = false;
    m_project.TextVariables.clear();
    m_project.IndependentVariables.clear();
    m_textVariableCount = 0;
    // Names are collected in list order, whatever the order of ticking. One ticked text enables
    // the buttons; related variables alone do not.
    for (const VariableChoice& item : textItems) {
        if (!item.checked)
            continue;
        m_buttonsEnabled = true;
        m_project.TextVariables.append(item.name);
        ++m_textVariableCount;
    }
    for (const VariableChoice& item : relatedItems)
        if (item.checked)
            m_project.IndependentVariables.append(item.name);
    if (m_options.notify.simplyReActivate)
        m_options.notify.simplyReActivate();
}

void ChooseVariables::SaveVariableNames(WorkReporter& reporter)
{
    QString error;
    // The second list is written only when the first succeeded, so a failure gives one report; the
    // callers go on either way.
    if (!WriteProjectOption(m_project, kSection, kDependent, FormatDelimitedNames(m_project.TextVariables), &error)
        || !WriteProjectOption(
            m_project, kSection, kIndependent, FormatDelimitedNames(m_project.IndependentVariables), &error))
        reporter.error(QCoreApplication::translate(
            "ChooseVariables", "The chosen variables could not be stored in the project: %1")
                           .arg(error));
}

void ChooseVariables::RunBtnClick(ChooseVariablesHost& host, WorkReporter& reporter)
{
    host.setTextVariableCount(m_textVariableCount);
    // A model is looked for only when none is chosen; if none is found either, the dictionary page
    // is reset before the modal dialog opens.
    if (!host.modelChosen() && !host.loadProjectModel()) {
        m_options.ResetDictionaryPage();
        host.resetDictionaryPage();
        host.showCreateCategorization();
    }
    host.FillIndepList();
    host.resetCrosstabIndepLists();
    host.RefreshTabs();
    host.showTextProcessingPage();
    host.SetExplorerMode(false);
    SaveVariableNames(reporter);
}

void ChooseVariables::ExploreBtnClick(ChooseVariablesHost& host, WorkReporter& reporter)
{
    host.setTextVariableCount(m_textVariableCount);
    host.FillIndepList();
    host.resetCrosstabIndepLists();
    // The names are stored before the wizard opens; unlike expert mode, this way looks for no
    // model.
    SaveVariableNames(reporter);
    host.showConfigurationWizard();
}

} // namespace vx
