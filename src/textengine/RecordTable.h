// The record-by-item table of an instance's batch: for every record, the (weighted) frequency of each
// item line (a category, or else a leftover word), then the record's weighted number of tokens.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vx::engine
{

class BatchStore;

class RecordTable
{
public:
    void build(const BatchStore& store, std::string_view items);
    bool exists() const { return m_exists; }
    void clear()
    {
        m_rows.clear();
        m_exists = false;
    }
    // The row of a record; empty when the record has none.
    std::vector<double> row(uint32_t record) const;

private:
    bool m_exists = false;
    std::unordered_map<uint32_t, std::vector<double>> m_rows;
};

} // namespace vx::engine
