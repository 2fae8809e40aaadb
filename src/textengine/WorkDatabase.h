// The work database of an instance ("verbarix<N>.db3"): after a batch the instance's documents,
// categories and leftover words are written to SQLite in the background ("indexing").
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

struct sqlite3;

namespace vx::engine
{

struct DatabaseSnapshot {
    struct Document {
        uint32_t record, documentVariable, tokens, hits;
        double weight;
    };
    struct Item {
        std::string name;
        double frequency;
        uint32_t records;
    };
    std::vector<Document> documents;
    std::vector<Item> categories, leftovers;
};

class WorkDatabase
{
public:
    explicit WorkDatabase(std::string path);
    ~WorkDatabase();
    bool open();
    void close();
    bool isOpen() const { return m_db != nullptr; }
    // Starts writing the snapshot on a thread of its own; a previous write is waited for first.
    void startIndexing(DatabaseSnapshot snapshot);
    void waitForIndexing();
    bool indexingIsFinished() const { return m_finished.load(); }
    // Estimated completion as a date-time in days (the program's usual date-time).
    double estimatedCompletion() const;

private:
    void write(const DatabaseSnapshot& s);
    std::string m_path;
    sqlite3* m_db = nullptr;
    std::thread m_thread;
    std::atomic<bool> m_finished { true };
    double m_started = 0, m_estimatedSeconds = 0;
};

double nowAsDays();

} // namespace vx::engine
