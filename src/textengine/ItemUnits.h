// The unit-by-item table behind the co-occurrence and frequency matrices: for every unit of text
// (record, document, paragraph, sentence, or a window of words inside one of them) the items found
// there with their number of occurrences.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace vx::engine
{

// One unit: (item line, occurrences) pairs sorted by item line. Units without any item are left out.
using UnitItems = std::vector<std::pair<uint32_t, uint32_t>>;
using UnitTable = std::vector<UnitItems>;

class BatchStore;

// The unit-by-item table of an instance's documents. Each line of items names a category that has
// hits, or else a leftover word; unit is "R", "D", "P" or "S"; a window of n words cuts every unit
// into consecutive runs of n words.
UnitTable itemUnits(const BatchStore& store, std::string_view items, char unit, uint32_t window);

} // namespace vx::engine
