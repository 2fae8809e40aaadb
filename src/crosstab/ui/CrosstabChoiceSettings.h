// The crosstab window's choices kept in the program's options ("CrossWhat", "DisplayStat",
// "SortTableList", "CrossProbability", "CrossRelativeFreq", "CGrid", "DropPanel2") and read back at the
// next start.
#pragma once

namespace vx
{

class CrosstabWindow;

class CrosstabChoiceSettings
{
public:
    explicit CrosstabChoiceSettings(CrosstabWindow& window);

    void store() const;
    // Sets the controls from the options kept (a position a list does not have yet widens it first).
    void apply();

private:
    CrosstabWindow& w_;
};

} // namespace vx
