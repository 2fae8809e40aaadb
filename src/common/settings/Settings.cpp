// The layered settings lookup over the files of the program's and the project's state it is given.
#include "common/settings/Settings.h"

#include "common/files/BoundedTextFile.h"
#include "common/files/FileUtils.h"
#include "common/strings/StringUtils.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <mutex>
#include <vector>

namespace vx
{

// The files parsed last with the bytes they were parsed from. The bytes, not the file's time and size,
// tell whether a file is unchanged: a settings file is replaced through a new file, whose inode number
// and modification time (of the kernel's coarse clock) may well be those of the file before. Reading
// and comparing a file's bytes costs a small part of parsing them.
class Settings::ParsedFiles
{
public:
    std::shared_ptr<const IniFile> find(const QString& fileName, const QByteArray& bytes) const
    {
        const std::lock_guard lock(m_mutex);
        for (const Entry& e : m_entries)
            if (e.fileName == fileName && e.bytes == bytes)
                return e.ini;
        return nullptr;
    }
    void keep(const QString& fileName, const QByteArray& bytes, std::shared_ptr<const IniFile> ini)
    {
        const std::lock_guard lock(m_mutex);
        std::erase_if(m_entries, [&](const Entry& e) { return e.fileName == fileName; });
        // The program's, the maker's and the project's files.
        if (m_entries.size() >= 3)
            m_entries.erase(m_entries.begin());
        m_entries.push_back({ fileName, bytes, std::move(ini) });
    }

private:
    struct Entry {
        QString fileName;
        QByteArray bytes;
        std::shared_ptr<const IniFile> ini;
    };
    mutable std::mutex m_mutex;
    std::vector<Entry> m_entries;
};

Settings::Settings(const ProgramState& program, ProjectState& project)
    : m_program(program)
    , m_project(project)
    , m_parsed(std::make_shared<ParsedFiles>())
{
}

std::shared_ptr<const IniFile> Settings::parsed(const QString& fileName) const
{
    QFile f(fileName);
    // A missing, unreadable or too large file is left to IniFile, which says why (and costs little).
    if (fileName.isEmpty() || f.size() > kSettingsFileBound.bytes || !f.open(QIODevice::ReadOnly))
        return std::make_shared<const IniFile>(fileName);
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return std::make_shared<const IniFile>(fileName);
    if (auto known = m_parsed->find(fileName, bytes))
        return known;
    auto ini = std::make_shared<const IniFile>(fileName, bytes);
    m_parsed->keep(fileName, bytes, ini);
    return ini;
}

void Settings::writeKey(const QString& fileName, const QString& section, const QString& key, const QString& value)
{
    const std::shared_ptr<const IniFile> now = parsed(fileName);
    // A value the file already holds is not written again: windows write all their settings as they
    // close, and each save writes the whole file to disk.
    const bool plain = value.size() < IniFile::kMaxValueLength && value == value.trimmed()
        && !value.contains(QLatin1Char('\n')) && !value.contains(QLatin1Char('\r'));
    if (plain && now->readError().isEmpty() && now->valueExists(section, key)
        && now->readString(section, key, QString()) == value)
        return;
    auto ini = std::make_shared<IniFile>(*now);
    ini->writeString(section, key, value);
    const QByteArray written = ini->save();
    m_parsed->keep(fileName, written, std::move(ini));
}

const QString& Settings::firstFile(bool useMaker) const
{
    return useMaker ? m_program.MakerSettingsFile : m_program.ProgramSettingsFile;
}

void Settings::writeLayered(
    const QString& section, const QString& key, const QString& value, bool useMaker, bool copyShared)
{
    writeKey(firstFile(useMaker), section, key, value);
    // The maker's other programs read this copy of the program settings. SharedMakerFolder is a
    // per-user folder, so one user's settings never reach another user.
    if (copyShared && !m_program.SharedMakerFolder.isEmpty())
        CopyFileOver(m_program.ProgramSettingsFile, m_program.SharedMakerFolder + QStringLiteral("verbarix.ini"));
    if (!m_project.ProjectOptionsFile.isEmpty())
        writeKey(m_project.ProjectOptionsFile, section, key, value);
}

QString Settings::readString(
    const QString& section, const QString& key, const QString& defaultValue, bool useMaker) const
{
    const QString first = parsed(firstFile(useMaker))->readString(section, key, defaultValue);
    if (m_project.ProjectOptionsFile.isEmpty())
        return first;
    return parsed(m_project.ProjectOptionsFile)->readString(section, key, first);
}

int Settings::readInteger(const QString& section, const QString& key, int defaultValue, bool useMaker) const
{
    const int first = parsed(firstFile(useMaker))->readInteger(section, key, defaultValue);
    if (m_project.ProjectOptionsFile.isEmpty())
        return first;
    return parsed(m_project.ProjectOptionsFile)->readInteger(section, key, first);
}

bool Settings::readBool(const QString& section, const QString& key, bool defaultValue, bool useMaker) const
{
    const bool first = parsed(firstFile(useMaker))->readBool(section, key, defaultValue);
    if (m_project.ProjectOptionsFile.isEmpty())
        return first;
    return parsed(m_project.ProjectOptionsFile)->readBool(section, key, first);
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
