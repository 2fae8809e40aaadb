// The layered settings lookup over the files of the program's and the project's state it is given.
#include "common/settings/Settings.h"

#include "common/files/FileUtils.h"
#include "common/strings/StringUtils.h"

#include <QFileInfo>

#include <cmath>

namespace vx
{

const QString& Settings::firstFile(bool useMaker) const
{
    return useMaker ? m_program.MakerSettingsFile : m_program.ProgramSettingsFile;
}

void Settings::writeLayered(
    const QString& section, const QString& key, const QString& value, bool useMaker, bool copyShared)
{
    IniFile first(firstFile(useMaker));
    first.writeString(section, key, value);
    first.save();
    // The maker's other programs read this copy of the program settings. SharedMakerFolder is a
    // per-user folder, so one user's settings never reach another user.
    if (copyShared && !m_program.SharedMakerFolder.isEmpty())
        CopyFileOver(m_program.ProgramSettingsFile, m_program.SharedMakerFolder + QStringLiteral("verbarix.ini"));
    if (!m_project.ProjectOptionsFile.isEmpty()) {
        IniFile project(m_project.ProjectOptionsFile);
        project.writeString(section, key, value);
        project.save();
    }
}

QString Settings::readString(
    const QString& section, const QString& key, const QString& defaultValue, bool useMaker) const
{
    const QString first = IniFile(firstFile(useMaker)).readString(section, key, defaultValue);
    if (m_project.ProjectOptionsFile.isEmpty())
        return first;
    return IniFile(m_project.ProjectOptionsFile).readString(section, key, first);
}

int Settings::readInteger(const QString& section, const QString& key, int defaultValue, bool useMaker) const
{
    const int first = IniFile(firstFile(useMaker)).readInteger(section, key, defaultValue);
    if (m_project.ProjectOptionsFile.isEmpty())
        return first;
    return IniFile(m_project.ProjectOptionsFile).readInteger(section, key, first);
}

bool Settings::readBool(const QString& section, const QString& key, bool defaultValue, bool useMaker) const
{
    const bool first = IniFile(firstFile(useMaker)).readBool(section, key, defaultValue);
    if (m_project.ProjectOptionsFile.isEmpty())
        return first;
    return IniFile(m_project.ProjectOptionsFile).readBool(section, key, first);
}

void Settings::writeString(const QString& section, const QString& key, const QString& value, bool useMaker)
{
    writeLayered(section, key, value, useMaker, false);
}

void Settings::writeBool(const QString& section, const QString& key, bool value, bool useMaker)
{
    writeLayered(section, key, value ? QStringLiteral("1") : QStringLiteral("0"), useMaker, false);
}

void Settings::writeInteger(const QString& section, const QString& key, int value, bool useMaker)
{
    writeLayered(section, key, QString::number(value), useMaker, true);
}

QString ReadProjectOption(const ProjectState& project, const QString& section, const QString& key)
{
    if (project.ProjectOptionsFile.isEmpty())
        return {};
    return IniFile(project.ProjectOptionsFile).readString(section, key, QString());
}

namespace
{
    bool writeProjectKey(ProjectState& state, const QString& section, const QString& key, const QString& value,
        bool marksChange, QString* error)
    {
        if (state.ProjectOptionsFile.isEmpty())
            return true;
        try {
            IniFile project(state.ProjectOptionsFile);
            // A value written again as it stands changes nothing: the project is not marked for a save.
            if (project.valueExists(section, key) && project.readString(section, key, QString()) == value)
                return true;
            project.writeString(section, key, value);
            project.save();
            if (marksChange)
                state.ProjectModified = true;
            return true;
        } catch (const SettingsWriteError& e) {
            if (error)
                *error = QString::fromUtf8(e.what());
            return false;
        }
    }
} // namespace

bool WriteProjectOption(
    ProjectState& project, const QString& section, const QString& key, const QString& value, QString* error)
{
    return writeProjectKey(project, section, key, value, true, error);
}

QString Settings::readProjectOption(const QString& section, const QString& key) const
{
    return ReadProjectOption(m_project, section, key);
}

bool Settings::writeProjectOption(const QString& section, const QString& key, const QString& value, QString* error)
{
    return writeProjectKey(m_project, section, key, value, true, error);
}

bool Settings::writeProjectWindowOption(const QString& section, const QString& key, const QString& value)
{
    return writeProjectKey(m_project, section, key, value, false, nullptr);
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
