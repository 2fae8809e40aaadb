// Fuzzes reading a categorization model file, then checks that writing the model and reading it
// again gives the same file (what the program writes it reads back unchanged).
#include "common/strings/StringUtils.h"
#include "common/ui/ScriptedDialogs.h"
#include "engine/model/CategorizationModel.h"
#include "engine/model/ModelFile.h"
#include "engine/options/TextProcessingOptions.h"

#include <QRegularExpression>

#include <cstdint>

using namespace vx;

namespace
{

void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

QStringList linesOf(const QByteArray& bytes)
{
    QByteArray b = bytes;
    if (b.startsWith("\xEF\xBB\xBF"))
        b.remove(0, 3);
    return Utf8ToAnsiOrRaw(b).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ScriptedDialogs dialogs;
    static ScopedUserDialogs guard(dialogs);
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    TextProcessingOptions options;
    options.StemmingLanguages = TextProcessingOptions::defaultStemmerNames();
    CategorizationModel model(&options);
    ApplyModelFileLines(model, linesOf(bytes), true);
    check(!model.substitution.isEmpty());
    const QStringList written = ModelFileLines(model, true);
    TextProcessingOptions options2;
    options2.StemmingLanguages = TextProcessingOptions::defaultStemmerNames();
    CategorizationModel again(&options2);
    ApplyModelFileLines(again, written, true);
    check(ModelFileLines(again, true) == written);
    dialogs.clear();
    return 0;
}
