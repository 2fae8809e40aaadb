// The bracket options of the analysis: which bracketed text a reader of documents leaves out.
#pragma once

namespace vx
{

struct BracketOptions {
    bool SkipBraces = false; // leave out text within "{" "}"
    bool SkipBrackets = false; // leave out text within "[" "]"
    bool OnlyBrackets = false; // keep only text within "[" "]"
};

} // namespace vx
