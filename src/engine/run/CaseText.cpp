// The plain text of a case's document variable.
#include "engine/run/CaseText.h"

#include "common/environment/ProjectState.h"
#include "common/richtext/DocumentText.h"
#include "data/project/DataModule.h"
#include "data/variables/VariableInfo.h"
#include "engine/preprocess/PreprocessingRoutine.h"

#include <QVariant>

#include <memory>
#include <utility>

namespace vx
{

CaseTextOptions& caseTextOptions()
{
    static CaseTextOptions value;
    return value;
}

namespace
{
    FieldPlainTextFunction& hook()
    {
        static FieldPlainTextFunction h;
        return h;
    }

    FieldTextReader& readerHook()
    {
        static FieldTextReader h;
        return h;
    }

    PendingText ready(QString text)
    {
        PendingText t;
        t.finish = [text = std::move(text)] { return text; };
        return t;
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
    PendingText t = DefaultFieldText(variable);
    if (t.convert)
        t.convert();
    return t.finish();
}

bool CaseTextConvertsApart()
{
    return readerHook() || !hook();
}

void setFieldTextReaderHook(FieldTextReader h)
{
    readerHook() = std::move(h);
}

PendingText CaseFieldText(const QString& variable)
{
    if (readerHook())
        return readerHook()(variable);
    if (hook())
        return ready(hook()(variable));
    return DefaultFieldText(variable);
}

// The default: a document located now and read and converted in the convert step (a value being
// edited is read now); the preprocessing routine on the program's thread when it is active.
PendingText DefaultFieldText(const QString& variable)
{
    DataModule& dm = DM2();
    DocumentTextOptions options;
    if (caseTextOptions().ConvertEmojisSwitch)
        options.emojiNames = caseTextOptions().EmojiNameTable;
    QString text;
    QByteArray document;
    // Where the document lies in the table: its bytes are read where it is converted, so that the
    // program's thread neither copies them nor gives them back.
    ByteSource source = dm.GetDocumentSourceByName(variable);
    if (source.size == 0)
        source = {}; // a null or empty document: no text
    else if (!source.isValid()) {
        const QVariant v = dm.GetValueByName(variable);
        if (v.typeId() == QMetaType::QByteArray)
            document = v.toByteArray();
        else
            text = v.toString();
        if (document.isNull() && text.startsWith(QLatin1String("{\\rtf")))
            document = text.toUtf8();
    }
    struct State {
        QString text;
        QByteArray document;
        ByteSource source;
        DocumentTextOptions options;
        std::exception_ptr error;
        void read()
        {
            if (!source.isValid())
                return;
            document = QByteArray(qsizetype(source.size), Qt::Uninitialized);
            source.readAt(0, document.data(), source.size);
            source = {};
        }
    };
    auto owner
        = std::make_shared<State>(State { std::move(text), std::move(document), std::move(source), options, nullptr });
    State* state = owner.get();
    PendingText t;
    t.state = std::move(owner);
    t.convertBytes = state->source.isValid() ? qsizetype(state->source.size) : state->document.size();
    if (!state->document.isNull() || state->source.isValid())
        t.convert = [state] {
            try {
                state->read();
                state->text = documentPlainText(state->document, state->options);
                state->document = QByteArray();
            } catch (...) {
                state->error = std::current_exception();
            }
        };
    t.finish = [state] {
        if (state->error)
            std::rethrow_exception(state->error);
        state->read();
        if (!state->document.isNull())
            state->text = documentPlainText(state->document, state->options);
        if (preprocessState().PreprocessInfo.IsActive)
            ApplyPreprocessingRoutine(state->text);
        // Given once: the state keeps no copy, so that the text goes where its reader is done with it.
        return std::exchange(state->text, QString());
    };
    // The routine runs on the program's thread; its state does not change during a run.
    if (!preprocessState().PreprocessInfo.IsActive)
        t.finishesAnywhere = [state] { return !state->error; };
    return t;
}

} // namespace vx
