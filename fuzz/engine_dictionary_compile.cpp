// Fuzzes compiling a categorization dictionary read from a ".cat"-style text in both level modes,
// then checks the engine text: every line is category TAB item-or-rule TAB weight.
#include "FuzzCheck.h"
#include "common/TextCodec.h"
#include "common/userio/Progress.h"
#include "common/userio/ScriptedDialogs.h"
#include "common/userio/WorkReporter.h"
#include "engine/dictionary/DictionaryCompiler.h"
#include "engine/options/TextProcessingOptions.h"

#include <QRegularExpression>

#include <cstdint>

using namespace vx;
using fuzz::check;

// The first input byte selects the options and the remaining bytes become the dictionary text.
// That text feeds both the category tree and the exclusion items, which are compiled together and
// then written out as engine text. The checks at the end look at the written lines and at the
// order of the compiled entries.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ScriptedDialogs dialogs;
    static ScopedUserDialogs guard(dialogs);
    // The flags need one byte, and without it the size - 1 below would wrap round.
    if (size < 1)
        return 0;
    const uint8_t flags = data[0];
    const QString text = decode8Bit(QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)));
    DictionarySources src;
    src.tree = CategoryTree::fromLines(text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))));
    src.exclusionItems = text.left(200).split(QLatin1Char(' '));
    src.canSelect = flags & 1;
    // Every third node is left unchecked and collapsed: flags 0 clears nodes 0, 3, 6, while flags
    // 1 clears 2, 5, 8.
    for (int i = 0; i < src.tree.count(); ++i)
        src.tree.nodes[i].checked = src.tree.nodes[i].expanded = (i + flags) % 3 != 0;
    if (src.tree.count() > 2)
        src.tree.lockedCategories << src.tree.fullPath(1);
    if (src.tree.count() > 3)
        src.tree.hiddenCategories << src.tree.fullPath(3);
    TextProcessingOptions o;
    // Bits 1 and 2 give a level from 1 to 4, so flags 6 gives 1 + 3 = 4.
    o.IncludeLevel = 1 + (flags >> 1) % 4;
    o.CatOnly = flags & 8;
    o.Collapse = flags & 16;
    o.CaseSensitive = flags & 32;
    o.AsShown = (flags & 64) ? 1 : 0;
    o.ExclusionActive = true;
    CompiledDictionaries out;
    ProgressState progress;
    // The messages go to the scripted dialogs, as the program's would.
    DialogReporter reporter(progress);
    PrepareAnalysisDictionaries(
        o, src, out, progress, reporter, [](const QString&) { return int(OverlapAnswer::EnableOverlap); });
    // The dialogs are static, so what they gathered must not pile up over the runs.
    dialogs.clear();
    const QString engine = WriteEngineDictionary(out, QString());
    // Splitting an empty text would give one empty line, which has no TABs and would fail the
    // check.
    if (!engine.isEmpty())
        for (const QString& line : engine.split(QStringLiteral("\r\n")))
            check(line.count(QLatin1Char('\t')) == 2);
    // Equal neighbours are accepted here; only a descending pair fails.
    for (int i = 1; i < out.CompiledDictionary.count(); ++i)
        check(
            out.CompiledDictionary.compareStrings(out.CompiledDictionary.at(i - 1), out.CompiledDictionary.at(i)) <= 0);
    return 0;
}
