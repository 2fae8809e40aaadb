// The categorization dictionary's entries behind a row of the keyword-in-context grid: the grid's menu
// removes or edits the entries of the searched category whose word matches the row's keyword.
#pragma once

#include "common/strings/StringUtils.h"

#include <QList>
#include <QString>

namespace vx
{

class CategorizationModel;
class CharacterClass;

// The tree positions of the items under the category `category` (an entry whose path, with "/" between
// its levels, holds "/category/") whose word (the text before " (") matches the keyword by wildcards,
// both folded as wordCase says, the keyword's blanks as "_". When none lies under the category, the one
// item of the whole tree that matches; two or more such items give none.
QList<int> KwicDictionaryEntries(
    const CategorizationModel& model, const QString& category, const QString& keyword, WordCase wordCase);

// True when `category` names a category of the tree with entries under it (the grid's Remove and Edit
// commands are offered only then); the names are compared folded as wordCase says.
bool KwicCategoryHasEntries(const CategorizationModel& model, const QString& category, WordCase wordCase);

// The text the text view's "To Categorization dictionary..." and "To Exclusion list..." send: the
// selection [start, end) extended on both sides to whole words (at most 200 characters), or, without a
// selection, the word at the caret `start` (at most 100 characters). Word characters are letters and the
// ASCII letters and digits of `wordCharacters`. Blanks at either end are trimmed.
QString KwicWordsAtSelection(const QString& text, int start, int end, const CharacterClass& wordCharacters);

} // namespace vx
