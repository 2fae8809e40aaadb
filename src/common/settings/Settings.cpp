// Layered settings lookup: every call opens its files, does its one read or write and closes them,
// so a value written is seen at once by the next read and by the maker's other programs.
#include "common/settings/Settings.h"

#include "common/environment/ProgramState.h"
#include "common/files/FileUtils.h"
#include "common/strings/StringUtils.h"

#include <QFileInfo>

#include <cmath>

namespace vx
{

namespace
{

    const QString& firstFile(bool useMaker)
    {
        return useMaker ? programState().MakerSettingsFile : programState().ProgramSettingsFile;
    }

    void writeLayered(const QString& section, const QString& key, const QString& value, bool useMaker, bool copyShared)
    {
        IniFile first(firstFile(useMaker));
        first.writeString(section, key, value);
        first.save();
        // The maker's other programs read this copy of the program settings. SharedMakerFolder is a
        // per-user folder, so one user's settings never reach another user.
        if (copyShared && !programState().SharedMakerFolder.isEmpty())
            CopyFileOver(
                programState().ProgramSettingsFile, programState().SharedMakerFolder + QStringLiteral("verbarix.ini"));
        if (!projectState().ProjectOptionsFile.isEmpty()) {
            IniFile project(projectState().ProjectOptionsFile);
            project.writeString(section, key, value);
            project.save();
        }
    }

} // namespace

QString ReadIniString(const QString& section, const QString& key, const QString& defaultValue, bool useMaker)
{
    const QString first = IniFile(firstFile(useMaker)).readString(section, key, defaultValue);
    if (projectState().ProjectOptionsFile.isEmpty())
        return first;
    return IniFile(projectState().ProjectOptionsFile).readString(section, key, first);
}

int ReadIniInteger(const QString& section, const QString& key, int defaultValue, bool useMaker)
{
    const int first = IniFile(firstFile(useMaker)).readInteger(section, key, defaultValue);
    if (projectState().ProjectOptionsFile.isEmpty())
        return first;
    return IniFile(projectState().ProjectOptionsFile).readInteger(section, key, first);
}

bool ReadIniBool(const QString& section, const QString& key, bool defaultValue, bool useMaker)
{
    const bool first = IniFile(firstFile(useMaker)).readBool(section, key, defaultValue);
    if (projectState().ProjectOptionsFile.isEmpty())
        return first;
    return IniFile(projectState().ProjectOptionsFile).readBool(section, key, first);
}

void WriteIniString(const QString& section, const QString& key, const QString& value, bool useMaker)
{
    writeLayered(section, key, value, useMaker, false);
}

void WriteIniBool(const QString& section, const QString& key, bool value, bool useMaker)
{
    writeLayered(section, key, value ? QStringLiteral("1") : QStringLiteral("0"), useMaker, false);
}

void WriteIniInteger(const QString& section, const QString& key, int value, bool useMaker)
{
    writeLayered(section, key, QString::number(value), useMaker, true);
}

QString ReadProjectOption(const QString& section, const QString& key)
{
    if (projectState().ProjectOptionsFile.isEmpty())
        return {};
    return IniFile(projectState().ProjectOptionsFile).readString(section, key, QString());
}

namespace
{
    bool writeProjectKey(const QString& section, const QString& key, const QString& value, bool marksChange,
        QString* error)
    {
        if (projectState().ProjectOptionsFile.isEmpty())
            return true;
        try {
            IniFile project(projectState().ProjectOptionsFile);
            project.writeString(section, key, value);
            project.save();
            if (marksChange)
                projectState().ProjectModified = true;
            return true;
        } catch (const SettingsWriteError& e) {
            if (error)
                *error = QString::fromUtf8(e.what());
            return false;
        }
    }
} // namespace

bool WriteProjectOption(const QString& section, const QString& key, const QString& value, QString* error)
{
    return writeProjectKey(section, key, value, true, error);
}

bool WriteProjectWindowOption(const QString& section, const QString& key, const QString& value)
{
    return writeProjectKey(section, key, value, false, nullptr);
}

void ReadFileSection(const QString& fileName, const QString& header, QStringList& lines)
{
    lines.clear();
    if (!QFileInfo::exists(fileName))
        return;
    // A file that is there but cannot be read is not taken for one without the section: the
    // FileError goes to the caller.
    QStringList all;
    LoadUnicodeStrings(all, fileName);
    int i = 0;
    while (i < all.size() && !all[i].startsWith(header))
        ++i;
    if (i == all.size())
        return;
    for (++i; i < all.size(); ++i) {
        const QString& line = all[i];
        if (line.startsWith(QLatin1Char('[')))
            break;
        if (!line.trimmed().isEmpty())
            lines << line;
    }
}

void LoadColorCodes(const QString& projectOptionsFile, ItemStatisticsList& includedList)
{
    IniFile project(projectOptionsFile);
    for (int i = 0; i < includedList.count(); ++i) {
        const QString word = includedList.itemText(i);
        includedList.setStatistic(i, 4, project.readInteger(QStringLiteral("FColors"), word, 0));
        includedList.setStatistic(i, 3, project.readInteger(QStringLiteral("BColors"), word, kWindowBackgroundColor));
    }
}

void SaveColorCodes(const QString& projectOptionsFile, ItemStatisticsList& includedList)
{
    if (projectOptionsFile.isEmpty())
        return;
    IniFile project(projectOptionsFile);
    for (int i = 0; i < includedList.count(); ++i) {
        const QString word = includedList.itemText(i);
        const double back = includedList.statistic(i, 3);
        if (back != -1)
            project.writeInteger(QStringLiteral("BColors"), word, int(std::lround(back)));
        else
            project.deleteKey(QStringLiteral("BColors"), word);
        const double font = includedList.statistic(i, 4);
        if (font != 0)
            project.writeInteger(QStringLiteral("FColors"), word, int(std::lround(font)));
        else
            project.deleteKey(QStringLiteral("FColors"), word);
    }
    project.saveIfModified();
}

} // namespace vx
