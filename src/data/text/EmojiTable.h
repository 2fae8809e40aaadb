// The emoji table of "Convert Emojis to text": read from "emojis.tab" in a spelling folder.
#pragma once

#include <QStringList>

namespace vx
{

// The two parallel lists the document readers take (TextReaderOptions::EmojiCodes and EmojiNames).
struct EmojiTable {
    QStringList codes; // decimal code points
    QStringList names; // the replacement texts
};

// Reads "emojis.tab" from the first of the folders (each ending in "/") that holds one. Each line is an
// emoji (its character, or its code point in decimal), a TAB and the text that replaces it; the lines are
// taken in sorted order. Without a file the table is empty; a file that cannot be read throws FileError.
EmojiTable LoadEmojiTable(const QStringList& folders);

} // namespace vx
