// Finding the phrase window among the program's windows.
#include "mainwindow/ui/PhrasePort.h"

#include "mainwindow/ui/WindowRegistry.h"

namespace vx
{

PhrasePort::~PhrasePort() = default;

PhrasePort* phrasePort()
{
    return dynamic_cast<PhrasePort*>(programWindow(WindowKey::Phrase));
}

} // namespace vx
