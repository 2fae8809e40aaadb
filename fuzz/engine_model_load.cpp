// Fuzzes opening a categorization model from its file (".wmodel"): a refused file says so naming the
// file, a file read only in part says which, and a read model has its substitution table.
#include "FuzzCheck.h"
#include "FuzzFile.h"
#include "common/environment/ServiceSlot.h"
#include "common/text/DictionaryLists.h"
#include "common/text/NeighbourServices.h"
#include "common/ui/ProgramWindows.h"
#include "common/userio/ScriptedDialogs.h"
#include "engine/model/CategorizationModel.h"
#include "engine/model/ModelFile.h"
#include "engine/options/TextProcessingOptions.h"

#include <cstdint>

using namespace vx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ScriptedDialogs dialogs;
    static ScopedUserDialogs guard(dialogs);
    static DictionaryLists lists; // the lists the models share, as the program's
    static ScopedService<ProgramWindows> neutralWindows(setProgramWindows); // no program windows here
    static ScopedNeutralServices neutralServices; // no engine, no main window
    const QString file = fuzz::inputFile(data, size, QStringLiteral("input.wmodel"));
    TextProcessingOptions options;
    options.StemmingLanguages = TextProcessingOptions::defaultStemmerNames();
    CategorizationModel model(options, lists);
    dialogs.clear();
    if (LoadCategorizationModel(model, file, true)) {
        fuzz::check(!model.substitution.isEmpty());
        for (const QString& text : dialogs.shownTexts())
            fuzz::check(text.contains(QLatin1String("input.wmodel")));
    } else {
        fuzz::check(
            dialogs.shownTexts().size() == 1 && dialogs.shownTexts().first().contains(QLatin1String("input.wmodel")));
    }
    dialogs.clear();
    return 0;
}
