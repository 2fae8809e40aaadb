// The plain text of a case's document variable.
#include "engine/run/CaseText.h"

#include "common/environment/ProjectState.h"
#include "common/richtext/DocumentText.h"
#include "data/project/DataModule.h"
#include "data/variables/VariableInfo.h"
#include "engine/preprocess/PreprocessingRoutine.h"

#include <QVariant>

namespace vx
{

bool ConvertEmojisSwitch = false;
const QHash<char32_t, QString>* EmojiNameTable = nullptr;
bool IncludeMissingCases = false;

namespace
{
    FieldPlainTextFunction& hook()
    {
        static FieldPlainTextFunction h;
        return h;
    }

} // namespace

void setFieldPlainTextHook(FieldPlainTextFunction h)
{
    hook() = std::move(h);
}

QString CaseFieldPlainText(const QString& variable)
{
    if (hook())
        return hook()(variable);
    return DefaultFieldPlainText(variable);
}

QString DefaultFieldPlainText(const QString& variable)
{
    DataModule& dm = DM2();
    DocumentTextOptions options;
    if (ConvertEmojisSwitch)
        options.emojiNames = EmojiNameTable;
    QString text;
    const QVariant v = dm.GetValueByName(variable);
    if (v.typeId() == QMetaType::QByteArray)
        text = documentPlainText(v.toByteArray(), options);
    else {
        text = v.toString();
        if (text.startsWith(QLatin1String("{\\rtf")))
            text = documentPlainText(text.toUtf8(), options);
    }
    if (PreprocessInfo.IsActive)
        ApplyPreprocessingRoutine(text);
    return text;
}

} // namespace vx
