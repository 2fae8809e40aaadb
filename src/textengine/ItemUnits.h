// The unit-by-item table behind the co-occurrence and frequency matrices: for every unit of text
// (record, document, paragraph, sentence, or a window of words inside one of them) the items found
// there with their number of occurrences.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace vx::engine
{

// One unit: (item line, occurrences) pairs sorted by item line. Units without any item are left out.
using UnitItems = std::vector<std::pair<uint32_t, uint32_t>>;
using UnitTable = std::vector<UnitItems>;

} // namespace vx::engine
