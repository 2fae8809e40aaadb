// Fuzzes reading a dictionary change log: every entry is described and undone on a small model,
// which must stay a well-formed tree.
#include "../tests/support/RecordingReporter.h"
#include "FuzzCheck.h"
#include "common/TextCodec.h"
#include "common/text/DictionaryLists.h"
#include "common/userio/ScriptedDialogs.h"
#include "engine/model/CategorizationModel.h"
#include "engine/options/TextProcessingOptions.h"

#include <QRegularExpression>

#include <cstdint>

using namespace vx;
using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ScriptedDialogs dialogs;
    static ScopedUserDialogs guard(dialogs);
    static DictionaryLists lists; // the lists the models share, as the program's
    const QString text = decode8Bit(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    TextProcessingOptions options;
    options.Overlap = size % 2;
    // The undo's questions are answered No, as a user who declines them.
    vxtest::RecordingReporter reporter;
    CategorizationModel model(options, lists, reporter);
    model.tree
        = CategoryTree::fromLines({ "A", "\tB", "\t\tW (1)", "\t\tV (2)", "\tC", "D (1)", "E", "\tF", "\t\tG (1)" });
    model.exclusion = { "THE", "OF" };
    model.changes().PriorChangeList
        = DictionaryChangeLog::changeEntriesFromLines(text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))));
    for (int i = int(model.changes().PriorChangeList.size()) - 1; i >= 0 && i < model.changes().PriorChangeList.size();
         --i) {
        QString list, description;
        DictionaryChangeLog::GetUndoDescription(model.changes().PriorChangeList[i], list, description);
        model.changes().PerformUndo(model, kPriorIndexBase + i, i % 2);
        int previous = -1;
        for (const CategoryTreeNode& n : model.tree.nodes) {
            check(n.level >= 0 && n.level <= previous + 1);
            previous = n.level;
        }
    }
    model.changes().rows(false);
    lists.ChangeList.clear();
    dialogs.clear();
    return 0;
}
