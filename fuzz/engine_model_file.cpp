// Fuzzes reading a categorization model file, then checks that what the program writes reads back
// unchanged: the lists, the tree and the information at once, the whole file once the options have
// settled (an active stemmer without a language line, for instance, is switched off on reading).
#include "../tests/support/RecordingReporter.h"
#include "FuzzCheck.h"
#include "common/strings/StringUtils.h"
#include "common/text/DictionaryLists.h"
#include "common/userio/ScriptedDialogs.h"
#include "engine/model/CategorizationModel.h"
#include "engine/model/ModelFile.h"
#include "engine/options/TextProcessingOptions.h"

#include <QRegularExpression>

#include <cstdint>

using namespace vx;
using fuzz::check;

namespace
{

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
    static DictionaryLists lists; // the lists the models share, as the program's
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    TextProcessingOptions options;
    options.StemmingLanguages = TextProcessingOptions::defaultStemmerNames();
    vxtest::RecordingReporter reporter;
    CategorizationModel model(options, lists, reporter);
    ApplyModelFileLines(model, linesOf(bytes), true);
    check(!model.substitution.isEmpty());
    const QStringList written = ModelFileLines(model, true);
    TextProcessingOptions options2;
    options2.StemmingLanguages = TextProcessingOptions::defaultStemmerNames();
    CategorizationModel again(options2, lists, reporter);
    ApplyModelFileLines(again, written, true);
    const QStringList settled = ModelFileLines(again, true);
    // Rows without a term are the grid's empty rows; they are not written.
    auto rows = [](const CategorizationModel& m) {
        QVector<SubstitutionRow> out;
        for (const SubstitutionRow& r : m.substitution)
            if (!r.first.isEmpty())
                out << r;
        return out;
    };
    check(again.exclusion == model.exclusion && rows(again) == rows(model));
    // A comment is held as "path TAB comment". Entry texts never hold a TAB, so the program never
    // writes a comment line whose path has one; such a hand-made line cannot come back the same and
    // only the rest of the information is compared then.
    DictionaryInfo expected = model.info, actual = again.info;
    for (const QString& line : ReadModelSection(linesOf(bytes), QStringLiteral("[CATEGORIES]")))
        if (line.left(line.indexOf(u'=')).contains(u'\t'))
            expected.CategoryComments = actual.CategoryComments = {};
    check(actual == expected);
    TextProcessingOptions options3;
    options3.StemmingLanguages = TextProcessingOptions::defaultStemmerNames();
    CategorizationModel third(options3, lists, reporter);
    ApplyModelFileLines(third, settled, true);
    check(ModelFileLines(third, true) == settled);
    dialogs.clear();
    return 0;
}
