// The program's data module and reader options, for the windows not yet given their session's. They
// live with the forms: computing code is handed the data module and the reading it works with.
#include "data/project/DataModule.h"
#include "data/project/ProjectImport.h"
#include "data/text/FieldText.h"

namespace vx
{

DataModule& DM2()
{
    static DataModule module(projectState());
    return module;
}

ProjectVariables& projectVariables()
{
    return DM2().variables();
}

ProjectImportHooks& projectImportHooks()
{
    return DM2().imports();
}

TextReaderOptions& textReaderOptions()
{
    static TextReaderOptions options;
    return options;
}

} // namespace vx
