// Wildcard patterns of dictionary items: "*" any run of characters, "?" any one character, "#" one
// digit. Matched character by character (not byte by byte) over UTF-8.
#pragma once

#include <string_view>

namespace vx::engine
{

bool hasWildcard(std::string_view item);
bool wildcardMatch(std::string_view pattern, std::string_view text);

} // namespace vx::engine
