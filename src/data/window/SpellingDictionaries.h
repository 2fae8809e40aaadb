// The spelling dictionaries under the program's names ("American.adm" for Hunspell's en_US): found in the
// Proof folders and the system's Hunspell folder, and the set-up of the program's checker from the
// dictionaries the user ticked.
#pragma once

#include "data/window/SpellChecker.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace vx
{

struct SpellingDictionaryFiles {
    QString aff;
    QString dic;
    bool found() const { return !aff.isEmpty() && !dic.isEmpty(); }
};

// "American.adm" for "en_US", "French.adm" for "fr_FR" or "fr"...; a base name outside the table keeps
// its own name ("xx_YY.adm").
QString spellingDictionaryName(const QString& hunspellBase);
// The Hunspell base name of a program name ("American.adm" gives "en_US"); empty outside the table.
QString spellingDictionaryLocale(const QString& name);
// The files of a dictionary: "<name>.aff/.dic" (the name without ".adm") in the program's Proof folders,
// else the table's locale in the Proof folders, then in hunspellFolder.
SpellingDictionaryFiles findSpellingDictionary(const ProgramState& program, const QString& name,
    const QString& hunspellFolder = QStringLiteral("/usr/share/hunspell"));
// Every dictionary found in the program's Proof and spelling folders and in hunspellFolder, by program
// name, sorted.
QStringList installedSpellingDictionaries(
    const ProgramState& program, const QString& hunspellFolder = QStringLiteral("/usr/share/hunspell"));
// The Debian package that holds a dictionary ("hunspell-en-us" for "American.adm"); empty when unknown.
QString spellingDictionaryPackage(const QString& name);

// Configures the checker from the folders of its program's state: the custom word file "CUSTOM.DIC"
// (of the Proof folders, else a new one in the spelling folder), the ticked dictionaries in order
// ("American.adm" when none of them could be added), and the options. Each missing file is reported
// once through `missing` (its name); the others are still added, and the result is false.
bool SetupSpellChecker(SpellChecker& checker, const QStringList& tickedNames, const SpellOptions& options,
    const std::function<void(const QString& missingName)>& missing,
    const QString& hunspellFolder = QStringLiteral("/usr/share/hunspell"));

} // namespace vx
