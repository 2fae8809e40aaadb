// The document conversion as the import's forms run it, for the import tests: the run-wide settings,
// the program's folders and the progress line of the document.
#pragma once

#include "common/environment/ProgramState.h"
#include "import/DocumentConversion.h"

namespace vxtest
{

inline vx::DocumentConversionSettings importSettings()
{
    vx::DocumentConversionSettings s = vx::WithProgramFolders(vx::documentConversionSettings(), vx::programState());
    s.progressText = vx::DocumentProgressText();
    return s;
}

} // namespace vxtest
