// The lock of a run's work folder: a file inside it that the running program keeps locked for as long
// as it runs. A work folder whose lock nobody holds was left by a program that ended without removing
// it (killed, crashed, the machine switched off), and the next start removes it.
#pragma once

#include <QString>
#include <QStringList>

namespace vx
{

// The lock file's name inside each work folder; it holds the process id of the program, for people.
inline constexpr char kWorkFolderLockName[] = "VXDir.lock";

class WorkFolderLock
{
public:
    WorkFolderLock() = default;
    ~WorkFolderLock() { release(); }
    WorkFolderLock(const WorkFolderLock&) = delete;
    WorkFolderLock& operator=(const WorkFolderLock&) = delete;

    // Makes the folder (a path ending in "/", which must not exist) with its lock held by this process.
    // The folder is made under a hidden name beside it (".VXNew_" + its name), locked, and only then
    // renamed: no other start ever sees it without its lock. False, with the cause in *error, when it
    // cannot be made; nothing is left then.
    bool create(const QString& folder, QString* error = nullptr);
    // Lets the lock go (the folder stays as it is).
    void release();
    bool held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

enum class WorkFolderOwner {
    Running, // a program holds its lock
    Gone, // it has a lock that nobody holds
    Unknown, // it has no lock file (made by an older version, or not a work folder of ours)
};
WorkFolderOwner workFolderOwner(const QString& folder);

// Removes the work folders below tempRoot ("VXDir_..." and the ".VXNew_..." of starts killed while
// making theirs) whose program has ended, with everything below them. A folder without a lock file is
// removed once it is `days` whole days old. Answers the folders removed.
QStringList RemoveAbandonedWorkFolders(const QString& tempRoot, int days);

} // namespace vx
