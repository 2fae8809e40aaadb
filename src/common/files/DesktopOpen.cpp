// Opening files with the desktop's programs.
#include "common/files/DesktopOpen.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSet>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>

namespace vx
{

namespace
{
    // The folders that hold desktop entries and association lists, most personal first.
    QStringList desktopFolders()
    {
        // Config folders hold association lists directly, while data folders keep them with the
        // desktop entries under "applications". That is why the suffix goes on the data folders
        // alone.
        QStringList folders;
        const auto fromEnvironment = [](const char* name, const QString& fallback) {
            // A variable that is set but empty counts as unset, so the fallback applies in both
            // cases.
            const QString v = qEnvironmentVariable(name);
            return v.isEmpty() ? fallback : v;
        };
        const QString home = QDir::homePath();
        folders << fromEnvironment("XDG_CONFIG_HOME", home + QStringLiteral("/.config"));
        folders << fromEnvironment("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"))
                       .split(QLatin1Char(':'), Qt::SkipEmptyParts);
        const QString dataHome = fromEnvironment("XDG_DATA_HOME", home + QStringLiteral("/.local/share"));
        folders << dataHome + QStringLiteral("/applications");
        // The variable may name several folders. Skipping empty parts keeps a value such as
        // "/a::/b" from adding "/applications" at the root of the file system.
        for (const QString& d : fromEnvironment("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"))
                                    .split(QLatin1Char(':'), Qt::SkipEmptyParts))
            folders << d + QStringLiteral("/applications");
        return folders;
    }

    // The types a line of an association list or a desktop entry names ("MimeType=a/b;c/d;").
    bool listsType(const QString& line, const QString& key, const QSet<QString>& types, bool keyIsType)
    {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // A line without "=" or with nothing before it names no key. Blank lines and section
        // headings usually end here.
        if (eq <= 0)
            return false;
        const QString left = line.left(eq).trimmed();
        const QString right = line.mid(eq + 1).trimmed();
        // In an association list the type is the key, as in "text/plain=editor.desktop;". A type
        // with nothing after the "=" is given no program and does not count.
        if (keyIsType)
            return types.contains(left) && !right.isEmpty();
        if (left != key)
            return false;
        const QStringList listed = right.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        return std::any_of(listed.begin(), listed.end(), [&](const QString& t) { return types.contains(t.trimmed()); });
    }

    // A file that cannot be opened or is larger than 4 MB gives no lines, so the search goes on as
    // if it listed nothing. A CR before the LF stays on the line; the callers trim it.
    QStringList textLines(const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly) || f.size() > (qint64(4) << 20))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    }
} // namespace

bool DesktopOpensFile(const QString& file, const QStringList& applicationFolders)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
        return false;
    // The browser settles the answer only for the standard folders. With folders given by the
    // caller, the lists and entries in them decide alone.
    if (applicationFolders.isEmpty() && !QStandardPaths::findExecutable(QStringLiteral("x-www-browser")).isEmpty())
        return true;
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(file);
    QSet<QString> types { mime.name() };
    // An entry may name the type by one of its aliases, so these count as the type itself.
    for (const QString& t : mime.aliases())
        types << t;
    // Every file is a stream of bytes: an entry for bytes in general does not open this kind.
    for (const QString& t : mime.allAncestors())
        if (t != QLatin1String("application/octet-stream"))
            types << t;
    // The file's own type can be the general one as well. If nothing else is left, no entry can be
    // said to open this kind of file.
    types.remove(QLatin1String("application/octet-stream"));
    if (types.isEmpty())
        return false;
    for (const QString& folder : applicationFolders.isEmpty() ? desktopFolders() : applicationFolders) {
        const QDir dir(folder);
        for (const QString& list : { QStringLiteral("mimeapps.list"), QStringLiteral("defaults.list") }) {
            // Starts anew for each list. Only the two sections that give a type a program count,
            // so a line under "[Removed Associations]" is passed over.
            bool inSection = false;
            for (const QString& line : textLines(dir.filePath(list))) {
                const QString l = line.trimmed();
                if (l.startsWith(QLatin1Char('[')))
                    inSection
                        = l == QLatin1String("[Default Applications]") || l == QLatin1String("[Added Associations]");
                else if (inSection && listsType(l, QString(), types, true))
                    return true;
            }
        }
        const QStringList entries = dir.entryList({ QStringLiteral("*.desktop") }, QDir::Files);
        for (const QString& entry : entries)
            for (const QString& line : textLines(dir.filePath(entry)))
                if (listsType(line.trimmed(), QStringLiteral("MimeType"), types, false))
                    return true;
    }
    return false;
}

bool OpenWithDesktopProgram(const QString& file)
{
    // The check comes first and stops the expression, so the opener is not called for a file that
    // nothing takes.
    return DesktopOpensFile(file) && QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

QString NoProgramOpensText(const QString& file)
{
    // Only the part after the last dot: "a.tar.gz" is reported as ".gz", and a name without a
    // suffix reads "opens such files". Both values go into one arg() call, so a "%1" or "%2"
    // inside the path is not replaced in turn.
    const QString suffix = QFileInfo(file).suffix();
    return QCoreApplication::translate(
        "vx::DesktopOpen", "No program on this computer opens %1 files; the file is saved as %2.")
        .arg(suffix.isEmpty() ? QStringLiteral("such") : QLatin1Char('.') + suffix, QDir::toNativeSeparators(file));
}

} // namespace vx
