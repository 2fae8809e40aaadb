// Parameters of post-processing scripts (see ScriptParameters.h).
#include "engine/scripts/ScriptParameters.h"

#include "common/settings/IniFile.h"

namespace vx
{

// Turns the text fields of a script parameter into typed pieces for a form, and carries parameter
// values between runs through an ini file. The parsing functions keep no state and report no
// errors: unknown types become Other, and missing options stay unset. ReadRememberedValues and
// WriteRememberedValues use the script name as section and the variable name as key, so a
// parameter without a variable name is skipped by both.
ParameterKind ParameterKindOf(const QString& type)
{
    if (type == QLatin1String("Floating point") || type == QLatin1String("Virgule flotante"))
        return ParameterKind::FloatingPoint;
    if (type == QLatin1String("Integer") || type == QLatin1String("Entier"))
        return ParameterKind::Integer;
    if (type == QLatin1String("String") || type == QStringLiteral("Cha\u00eene"))
        return ParameterKind::String;
    // From here on a fragment is enough and the first match wins, so the order of the tests
    // decides for a text holding two fragments.
    if (type.contains(QLatin1String("Boo")))
        return ParameterKind::Boolean;
    if (type.contains(QLatin1String("Lis")))
        return ParameterKind::List;
    if (type.contains(QLatin1String(" var")))
        return ParameterKind::ProjectVariable;
    if (type.contains(QLatin1String("Sec")))
        return ParameterKind::Section;
    return ParameterKind::Other;
}

ParameterRange ParseParameterRange(const QString& options)
{
    ParameterRange r;
    // Each value runs up to the next blank.
    const auto valueAfter = [&options](const QString& key) -> QString {
        // With "Min=1  Max=10", the key "Min=" is found at 0, so start is 4, the next blank is at
        // 5 and the value is "1".
        const qsizetype at = options.indexOf(key);
        if (at < 0)
            return {};
        const qsizetype start = at + key.size();
        qsizetype end = options.indexOf(u' ', start);
        if (end < 0)
            end = options.size();
        return options.mid(start, end - start);
    };
    bool ok = false;
    const double min = valueAfter(QStringLiteral("Min=")).toDouble(&ok);
    // A missing or non-numeric value clears ok, which leaves the limit unset instead of making it
    // 0.
    if (ok)
        r.minimum = min;
    const double max = valueAfter(QStringLiteral("Max=")).toDouble(&ok);
    if (ok)
        r.maximum = max;
    r.defaultValue = valueAfter(QStringLiteral("Def="));
    return r;
}

QString ParameterPrompt(const QString& promptField)
{
    return promptField.section(u'|', 0, 0);
}

QString ParameterDescription(const QString& promptField)
{
    const qsizetype bar = promptField.indexOf(u'|');
    if (bar < 0)
        return {};
    // Trimming comes before the replacement, so a "^n" at either end survives as a line break.
    return promptField.mid(bar + 1).trimmed().replace(QStringLiteral("^n"), QStringLiteral("\n"));
}

QString ScriptsIniFile(const QString& scriptFolder)
{
    return scriptFolder + QStringLiteral("Scripts.ini");
}

void ReadRememberedValues(const QString& iniFile, const QString& scriptName, QList<ScriptParameter>& parameters)
{
    const IniFile ini(iniFile);
    // The parameter's present value is also the fallback handed to readString.
    for (ScriptParameter& p : parameters)
        if (!p.variable.isEmpty() && ini.valueExists(scriptName, p.variable))
            p.value = ini.readString(scriptName, p.variable, p.value);
}

void WriteRememberedValues(const QString& iniFile, const QString& scriptName, const QList<ScriptParameter>& parameters)
{
    IniFile ini(iniFile);
    for (const ScriptParameter& p : parameters) {
        // One line per value: a value with a line break (only a script file can hold one) is not kept.
        if (!p.variable.isEmpty() && !p.value.contains(u'\n') && !p.value.contains(u'\r'))
            ini.writeString(scriptName, p.variable, p.value);
    }
    ini.saveIfModified();
}

} // namespace vx
