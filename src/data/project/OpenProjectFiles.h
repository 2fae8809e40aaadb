// What the open project holds of its files beside the table: the lock of its package, its report store
// and the side files its open made beside the user's own data file.
#pragma once

#include "data/project/ProjectPackage.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <utility>

namespace vx
{

// The report store of the project (".sup" beside the options file), opened and closed by path. The
// report-store code gives the data module one; until then the store is treated as a plain working file.
class ReportStoreLink
{
public:
    virtual ~ReportStoreLink();
    // Opens (creating when needed) the store at this path; false when it cannot be opened.
    virtual bool open(const QString& storePath) { return true; }
    // Writes everything pending and closes the file, so that it can be packed or deleted.
    virtual void close() { }
    virtual bool isOpen() const { return false; }
};

class OpenProjectFiles
{
public:
    // The lock of the open project's package: taken at open, kept across saves (the lock file stays
    // while the package is replaced), released at close.
    PackageLock packageLock;
    // Side files an open made beside the user's own data file (an options file, a report store); a
    // failed open removes them again, so that it leaves nothing behind.
    QStringList madeByOpen;
    // Tests only: the next save's package write fails after storing this many members (before the
    // rename), as a disk that fills up half-way through would leave it; -1 for none.
    int failNextPackageWriteAfter = -1;

    // The project's report store (the neutral one until one is given).
    ReportStoreLink& reportStore() { return m_store ? *m_store : m_noStore; }
    void setReportStore(std::unique_ptr<ReportStoreLink> store) { m_store = std::move(store); }

private:
    std::unique_ptr<ReportStoreLink> m_store;
    ReportStoreLink m_noStore;
};

} // namespace vx
