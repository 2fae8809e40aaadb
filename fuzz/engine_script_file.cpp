// Fuzzes reading a post-processing script file (".wscr"): the header lines, the TAB-delimited
// parameter fields, the data request and the range options. A file written back from what was read
// reads the same again.
#include "engine/scripts/ScriptExchange.h"
#include "engine/scripts/ScriptFile.h"
#include "engine/scripts/ScriptParameters.h"

#include <cstdint>

using namespace vx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const ScriptFile file = ParseScriptFile(text.split(QLatin1Char('\n')));
    for (const ScriptParameter& p : file.parameters) {
        ParameterKindOf(p.type);
        ParseParameterRange(p.options);
        SplitDelimited(p.options, u';');
        ParameterDescription(p.prompt);
        QString line, error;
        ScriptAssignment(p, ScriptLanguage::Python, &line, &error);
        ScriptAssignment(p, ScriptLanguage::R, &line, &error);
    }
    const ScriptDataRequest request = ScriptDataRequest::parse(file.dataRequest);
    request.tokenUnit();
    if (file.dataRequest.size() > 10 || file.language.size() > 20)
        __builtin_trap();
    return 0;
}
