// Texts and files of the program itself: the version shown by the splash window and the About box, the
// help file, the web addresses of the help menu, and the settings read from another project.
#pragma once

#include <QString>

namespace vx
{

class Settings;
struct ProgramState;
struct SettingsTarget;

// "Version 8" for 8.0.0, "Version 8.1" for 8.1 or 8.1.0, "Version 8.1.2" for 8.1.2; a fourth part is
// dropped. An empty version gives "Version 7.0.2" (the text shown when formatting fails).
QString versionLabel(const QString& version);

// The help menu's item of this version's changes: "What's new in version 0.1?" for "0.1"; "What's new?"
// when the version is not known.
QString whatsNewCaption(const QString& version);

// The program's HTML help: "help/index.html" in the program folder or in the shared documentation
// folder; empty when neither is installed.
QString helpFilePath(const QString& programFolder);

// Web addresses of the help menu. Each is a setting of section "OPTIONS" in the settings given
// ("Home page", "Maker page", "Support address"), with our defaults.
QString programHomePage(const Settings& settings);
QString makerHomePage(const Settings& settings);
QString supportMailLink(const Settings& settings); // "mailto:..."

// "Import Settings...": the settings of a project options file (".wpj") or of the options member
// "MRWProj.wpj" of a project package (".qpj"), loaded into the options without the window geometry and
// without opening the project. A package's member is read into the work folder's "MRW_Temp" folder
// through the package reader, which refuses member names with folders or "..". False with *error on
// failure (the options are then as they were). The program's work folder is that of the target's
// program; the package reader's member limit comes from the settings.
bool ImportSettingsFrom(
    const SettingsTarget& target, const Settings& settings, const QString& fileName, QString* error);

} // namespace vx
