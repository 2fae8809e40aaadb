// Where the items of an instance's documents occur, read back from its store: the hit locations in
// the units the program asks for.
#pragma once

#include "textengine/ResultBlocks.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace vx::engine
{

class BatchStore;

// The locations of the item lines. kind: 0 categories, 1 leftover words, 2 each line a category when
// it has hits, else a leftover word. unit "W" gives one location per occurrence; with sum, "S", "P",
// "D" and "R" give one per unit, its weight the sum of the unit's and its positions spanning them.
std::vector<ExpressionLocation> itemLocations(
    const BatchStore& store, std::string_view items, std::string_view unit, int kind, bool sum);
// The locations of every category hit in a record (in one of its document variables, or in all for 0).
std::vector<ExpressionLocation> categoryLocations(BatchStore& store, uint32_t record, uint32_t documentVariable);

} // namespace vx::engine
