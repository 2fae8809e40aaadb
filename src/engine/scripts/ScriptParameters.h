// What the parameter form needs of a script's parameters without a window: the kind of a parameter
// from its type text, its range options, and the values remembered in "Scripts.ini".
#pragma once

#include "engine/scripts/ScriptFile.h"

#include <QString>

#include <optional>

namespace vx
{

enum class ParameterKind { FloatingPoint, Integer, String, Boolean, List, Section, ProjectVariable, Other };

// The kind of a type text: the English names, the French "Virgule flotante", "Entier", "Chaîne", and
// types containing "Boo", "Lis", " var" or "Sec".
ParameterKind ParameterKindOf(const QString& type);

// The options of a number: "Min=1  Max=10  Def=5", each part optional.
struct ParameterRange {
    std::optional<double> minimum;
    std::optional<double> maximum;
    QString defaultValue;
};
ParameterRange ParseParameterRange(const QString& options);

// The prompt (the text before "|") and the description (after it, trimmed, "^n" made a line break).
QString ParameterPrompt(const QString& promptField);
QString ParameterDescription(const QString& promptField);

// The file that remembers the last values: "Scripts.ini" in the scripts folder (ending in a separator).
QString ScriptsIniFile(const QString& scriptFolder);
// Each parameter with a name takes the value remembered under [script] name=; a missing key keeps it.
void ReadRememberedValues(const QString& iniFile, const QString& scriptName, QList<ScriptParameter>& parameters);
// Remembers the values of the named parameters. Throws SettingsWriteError when the file cannot be written.
void WriteRememberedValues(const QString& iniFile, const QString& scriptName, const QList<ScriptParameter>& parameters);

} // namespace vx
