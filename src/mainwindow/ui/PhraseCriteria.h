// The item selection criteria of the phrase window's own analysis (engine session 1), read from the
// controls of its "Options" dialog as the settings store holds them.
#pragma once

#include "engine/wordlists/WordLists.h"

namespace vx
{

class OptionStore;

// The store's "ClusterPhraseDlg.*" values as criteria; a value the store lacks keeps the phrase
// window's default.
SelectionCriteria PhraseSelectionCriteria(const OptionStore& store);

} // namespace vx
