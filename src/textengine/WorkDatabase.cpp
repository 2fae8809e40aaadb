// SQLite work database of an engine instance.
#include "textengine/WorkDatabase.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <sqlite3.h>

namespace vx::engine
{

double nowAsDays()
{
    // Days since 30 December 1899 in local time, as the program's date-times count them.
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local {};
    localtime_r(&t, &local);
    const double secondsFromUtc = static_cast<double>(local.tm_gmtoff);
    const double unixSeconds = std::chrono::duration<double>(now.time_since_epoch()).count();
    return (unixSeconds + secondsFromUtc) / 86400.0 + 25569.0;
}

WorkDatabase::WorkDatabase(std::string path)
    : m_path(std::move(path))
{
}

WorkDatabase::~WorkDatabase()
{
    close();
}

bool WorkDatabase::open()
{
    if (m_db)
        return true;
    if (m_path.empty() || sqlite3_open(m_path.c_str(), &m_db) != SQLITE_OK) {
        if (m_db)
            sqlite3_close(m_db);
        m_db = nullptr;
        return false;
    }
    sqlite3_exec(m_db,
        "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;"
        "CREATE TABLE IF NOT EXISTS documents(record INTEGER, variable INTEGER, tokens INTEGER, hits INTEGER, weight "
        "REAL);"
        "CREATE TABLE IF NOT EXISTS categories(name TEXT PRIMARY KEY, frequency REAL, records INTEGER);"
        "CREATE TABLE IF NOT EXISTS leftovers(word TEXT PRIMARY KEY, frequency REAL, records INTEGER);",
        nullptr, nullptr, nullptr);
    return true;
}

void WorkDatabase::close()
{
    waitForIndexing();
    if (m_db)
        sqlite3_close(m_db);
    m_db = nullptr;
}

void WorkDatabase::startIndexing(DatabaseSnapshot snapshot)
{
    waitForIndexing();
    if (!m_db)
        return;
    m_finished = false;
    m_started = nowAsDays();
    const size_t rows = snapshot.documents.size() + snapshot.categories.size() + snapshot.leftovers.size();
    m_estimatedSeconds = 0.05 + static_cast<double>(rows) / 500000.0;
    m_thread = std::thread([this, s = std::move(snapshot)]() {
        write(s);
        m_finished = true;
    });
}

void WorkDatabase::waitForIndexing()
{
    if (m_thread.joinable())
        m_thread.join();
    m_finished = true;
}

double WorkDatabase::estimatedCompletion() const
{
    if (m_finished)
        return nowAsDays();
    return m_started + m_estimatedSeconds / 86400.0;
}

namespace
{
    // Names inserted in key order only ever extend the end of the name index, which SQLite does
    // faster than inserting them where they fall.
    std::vector<const DatabaseSnapshot::Item*> sortedByName(const std::vector<DatabaseSnapshot::Item>& items)
    {
        std::vector<const DatabaseSnapshot::Item*> out;
        out.reserve(items.size());
        for (const auto& it : items)
            out.push_back(&it);
        std::sort(out.begin(), out.end(), [](const auto* a, const auto* b) { return a->name < b->name; });
        return out;
    }
} // namespace

void WorkDatabase::write(const DatabaseSnapshot& s)
{
    sqlite3_exec(m_db, "BEGIN; DELETE FROM documents; DELETE FROM categories; DELETE FROM leftovers;", nullptr, nullptr,
        nullptr);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(m_db, "INSERT INTO documents VALUES(?,?,?,?,?)", -1, &st, nullptr) == SQLITE_OK) {
        for (const auto& d : s.documents) {
            sqlite3_bind_int64(st, 1, d.record);
            sqlite3_bind_int64(st, 2, d.documentVariable);
            sqlite3_bind_int64(st, 3, d.tokens);
            sqlite3_bind_int64(st, 4, d.hits);
            sqlite3_bind_double(st, 5, d.weight);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
    }
    auto items = [&](const char* sql, const std::vector<const DatabaseSnapshot::Item*>& list) {
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &q, nullptr) != SQLITE_OK)
            return;
        for (const DatabaseSnapshot::Item* it : list) {
            sqlite3_bind_text(q, 1, it->name.data(), static_cast<int>(it->name.size()), SQLITE_STATIC);
            sqlite3_bind_double(q, 2, it->frequency);
            sqlite3_bind_int64(q, 3, it->records);
            sqlite3_step(q);
            sqlite3_reset(q);
        }
        sqlite3_finalize(q);
    };
    items("INSERT OR REPLACE INTO categories VALUES(?,?,?)", sortedByName(s.categories));
    items("INSERT OR REPLACE INTO leftovers VALUES(?,?,?)", sortedByName(s.leftovers));
    sqlite3_exec(
        m_db, "COMMIT; CREATE INDEX IF NOT EXISTS documents_record ON documents(record);", nullptr, nullptr, nullptr);
}

} // namespace vx::engine
