// Fuzzes opening a categorization model from its file (".wmodel"): a refused file says so naming the
// file, a file read only in part says which, and a read model has its substitution table.
#include "../tests/support/RecordingReporter.h"
#include "FuzzCheck.h"
#include "FuzzFile.h"
#include "common/text/DictionaryLists.h"
#include "common/userio/ScriptedDialogs.h"
#include "engine/model/CategorizationModel.h"
#include "engine/model/ModelFile.h"
#include "engine/options/TextProcessingOptions.h"

#include <cstdint>

using namespace vx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static DictionaryLists lists; // the lists the models share, as the program's
    const QString file = fuzz::inputFile(data, size, QStringLiteral("input.wmodel"));
    TextProcessingOptions options;
    options.StemmingLanguages = TextProcessingOptions::defaultStemmerNames();
    vxtest::RecordingReporter reporter;
    CategorizationModel model(options, lists, reporter);
    const bool loaded = LoadCategorizationModel(model, file, true);
    const QStringList told = reporter.errors + reporter.messages;
    if (loaded) {
        fuzz::check(!model.substitution.isEmpty());
        for (const QString& text : told)
            fuzz::check(text.contains(QLatin1String("input.wmodel")));
    } else {
        fuzz::check(told.size() == 1 && told.first().contains(QLatin1String("input.wmodel")));
    }
    return 0;
}
