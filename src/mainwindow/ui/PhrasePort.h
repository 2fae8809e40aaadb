// What the main window asks of the phrase window: its sub-page of the Extraction page is shown, or
// exploring starts a search. The window implements it; the main window finds it among the program's
// windows without linking its library.
#pragma once

namespace vx
{

class PhrasePort
{
public:
    virtual ~PhrasePort();

    // The Phrases sub-page was shown: the status line says how many phrases the last search found, or
    // how to start one; the current phrase's selection work runs again.
    virtual void phrasePageShown() = 0;
    // The search: asks first when no exclusion list is active, then extracts the phrases.
    virtual void FindPhrasesBtnClick() = 0;
};

// The phrase window when it has been created, else nullptr.
PhrasePort* phrasePort();

} // namespace vx
