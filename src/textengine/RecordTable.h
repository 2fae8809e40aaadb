// The record-by-item table of an instance's batch: for every record, the (weighted) frequency of each
// item line (a category, or else a leftover word), then the record's weighted number of tokens. Rows
// are kept by their cells other than 0: most records hold few of many items.
#pragma once

#include "textengine/ResultBlocks.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vx::engine
{

class BatchStore;

class RecordTable
{
public:
    // kinds, when not empty, holds one letter per item line: 'C' the line is a category, counted by the
    // dictionary's hits only (not a namesake word promoted into it), 'W' a word, counted by its
    // occurrences (leftover or promoted); any other letter, or a line past its end, takes the category
    // of that name when there is one, else the word.
    void build(const BatchStore& store, std::string_view items, std::string_view kinds = {});
    bool exists() const { return m_exists; }
    // The number of item lines the table was made for: every cell's item line is below it.
    size_t itemLines() const { return m_items; }
    void clear()
    {
        m_rows.clear();
        m_cells.clear();
        m_cells.shrink_to_fit();
        m_items = 0;
        m_exists = false;
    }
    // The row of a record, every item line and then the tokens; empty when the record has none.
    std::vector<double> row(uint32_t record) const;
    // The items of a record's row whose frequency is not 0, by item line; empty when the record has
    // none or no row. Points into the table: valid until the table is made again or cleared.
    std::span<const ItemFrequency> cells(uint32_t record) const;
    // A record's row by its positive values: the row's length, its last value (the record's tokens), then
    // index and value of every other entry above 0, by ascending index; empty when the record has none.
    std::vector<double> positiveRow(uint32_t record) const;

private:
    // Every record's cells lie in one array, the records by ascending number, so that a reader going
    // through the records in order reads one stretch of memory.
    struct Row {
        size_t first = 0; // in m_cells
        size_t count = 0;
        double tokens = 0;
    };
    bool m_exists = false;
    size_t m_items = 0;
    std::unordered_map<uint32_t, Row> m_rows;
    std::vector<ItemFrequency> m_cells;
};

} // namespace vx::engine
