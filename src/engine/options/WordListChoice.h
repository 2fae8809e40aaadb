// Which word list the frequency page shows: every word, the included words or the leftover words.
#pragma once

namespace vx
{

// The numbers are the item positions of the list chooser ("All", "Included", "Leftover"), which the
// option store and the settings files keep.
enum class WordListChoice { All = 0, Included = 1, Leftover = 2 };

// The choice an item position stands for; a position outside the items (-1: no item chosen) is All.
constexpr WordListChoice wordListChoiceAt(int position)
{
    switch (position) {
    case 1:
        return WordListChoice::Included;
    case 2:
        return WordListChoice::Leftover;
    default:
        return WordListChoice::All;
    }
}

constexpr int wordListChoicePosition(WordListChoice choice)
{
    return static_cast<int>(choice);
}

} // namespace vx
