// The plain text of a case's document variable and the missing-value test of a case.
#include "engine/run/CaseText.h"

#include "common/richtext/DocumentText.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectState.h"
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

    // A value is missing when it equals one of its variable's missing values, compared as numbers
    // when both read as numbers (so "9" matches "9.0"), else as trimmed texts.
    bool isMissingValue(const VariableInfo& info, const QString& value)
    {
        bool valueIsNumber = false;
        const double number = value.toDouble(&valueIsNumber);
        for (const QString* m : { &info.missing1, &info.missing2, &info.missing3 }) {
            const QString code = m->trimmed();
            if (code.isEmpty())
                continue;
            bool codeIsNumber = false;
            const double c = code.toDouble(&codeIsNumber);
            if (valueIsNumber && codeIsNumber ? c == number : code == value)
                return true;
        }
        return false;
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
    TDM2& dm = DM2();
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

bool CaseHasAllValues()
{
    if (IncludeMissingCases)
        return true;
    TDM2& dm = DM2();
    for (const QString& name : IndependentVariables) {
        const QString value = dm.GetStringByName(name).trimmed();
        if (value.isEmpty())
            return false;
        if (value.size() < 30) {
            const VariableInfo* info = FindVariableInfo(name);
            if (info && isMissingValue(*info, value))
                return false;
        }
    }
    return true;
}

} // namespace vx
