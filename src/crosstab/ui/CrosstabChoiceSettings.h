// The crosstab window's choices kept in the program's options ("CrossWhat", "DisplayStat",
// "SortTableList", "CrossProbability", "CrossRelativeFreq", "CGrid", "DropPanel2") and read back at the
// next start.
#pragma once

#include <functional>

namespace vx
{

class OptionStore;
struct CrosstabControls;

class CrosstabChoiceSettings
{
public:
    // The choices are read from and written to the controls (made later than this object); `dropWidth` is
    // the drop panel's remembered width; `widenDisplayList` gives "Display:" its long list (true) before a
    // position only that list has is set; `applyGridLook` draws the grid with the lines chosen.
    CrosstabChoiceSettings(OptionStore& options, CrosstabControls& controls, int& dropWidth,
        std::function<void(bool)> widenDisplayList, std::function<void()> applyGridLook);

    void store() const;
    // Sets the controls from the options kept (a position a list does not have yet widens it first).
    void apply();

private:
    OptionStore& options_;
    CrosstabControls& c_;
    int& dropWidth_;
    std::function<void(bool)> widenDisplayList_;
    std::function<void()> applyGridLook_;
};

} // namespace vx
