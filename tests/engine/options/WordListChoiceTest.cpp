// The word-list choice through the option store: the store and the settings keep the chooser's item
// position, the options the choice, and a position with no item behind it shows every word.
#include "engine/options/WordListChoice.h"
#include "engine/options/OptionStore.h"
#include "engine/options/TextProcessingOptions.h"

#include <gtest/gtest.h>

using namespace vx;

TEST(WordListChoice, TheStoreKeepsTheItemPositionAndTheOptionsTheChoice)
{
    struct Case {
        int written;
        WordListChoice choice;
        int read;
    } const cases[] = {
        { 0, WordListChoice::All, 0 }, { 1, WordListChoice::Included, 1 }, { 2, WordListChoice::Leftover, 2 },
        { -1, WordListChoice::All, 0 }, // no item chosen
        { 3, WordListChoice::All, 0 }, // past the last item
    };
    TextProcessingOptions options;
    OptionStore store(options);
    EXPECT_EQ(options.ShowLst, WordListChoice::Included) << "the included words at first";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        store.setValue(QStringLiteral("ShowLst"), c.written);
        EXPECT_EQ(options.ShowLst, c.choice);
        EXPECT_EQ(store.intValue(QStringLiteral("ShowLst")), c.read);
    }
    options.ShowLst = WordListChoice::Leftover;
    EXPECT_EQ(store.intValue(QStringLiteral("ShowLst")), 2) << "a choice made on the options";
}
