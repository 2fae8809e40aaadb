// Adding words to the categorization dictionary and the exclusion list from other windows.
#include "mainwindow/ui/DictionaryAdding.h"

#include "common/strings/StringUtils.h"
#include "common/text/DictionaryLists.h"
#include "common/ui/ProgramProgress.h"
#include "engine/model/CategorizationModel.h"
#include "engine/model/CategoryEditing.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/Session.h"
#include "engine/ui/dictionary/NewWordsDialog.h"
#include "engine/ui/model/AddWordsDialog.h"
#include "engine/ui/model/CategoryTreeWidget.h"
#include "engine/ui/model/DictionaryTreePanel.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/WindowRegistry.h"

#include <QDialog>
#include <QDoubleSpinBox>
#include <QPlainTextEdit>

namespace vx
{

namespace
{
    // Brings words into the form the dictionaries store, lets the user or an installed callback
    // edit them, and writes the result into the categorization model or the exclusion list. Both
    // paths keep the same order: fold the words, ask, return 0 on a refusal, add, and mark the
    // dictionaries changed only when something was added. The callbacks live in function-local
    // statics that start empty; while one is empty its real dialog is shown, otherwise the
    // callback takes the dialog's place.
    AddWordsAsk& categorizationAnswer()
    {
        static AddWordsAsk ask;
        return ask;
    }
    ExclusionAsk& exclusionAnswer()
    {
        static ExclusionAsk ask;
        return ask;
    }

    // "Add Words / Categories" in its words mode, confirming: the words and the target category.
    bool askWords(CategorizationModel& model, QWidget* parent, QString& words, QString& category)
    {
        AddWordsDialog d(model, parent);
        // The dialog class writes the top of the tree as "\" while the callers use an empty
        // string, so the value is translated here and back after OK. The category is shared by the
        // class, so it is set on each call to replace what an earlier use left.
        AddWordsDialog::ChangeToCategory() = category.isEmpty() ? QStringLiteral("\\") : category;
        d.setMode(AddWordsDialog::Mode::Words);
        d.configure(true, true);
        d.FromStr->setPlainText(words);
        d.ResetButtons();
        if (d.exec() != QDialog::Accepted)
            return false;
        words = d.FromStr->toPlainText();
        category = AddWordsDialog::ChangeToCategory() == QLatin1String("\\") ? QString()
                                                                             : AddWordsDialog::ChangeToCategory();
        // The weight travels through the model, not through a parameter; the caller sets it back
        // to 1.0 after adding.
        model.newWordWeight = d.ToWeight->value();
        return true;
    }

    MainWindow* mainForm()
    {
        return programWindowAs<MainWindow>(WindowKey::MainWindow);
    }
} // namespace

QString DictionaryWordForm(const QString& word, bool caseSensitive)
{
    // Trimming comes first so that outer blanks do not turn into "_": " new york " becomes
    // "new_york", then "NEW_YORK" when folded.
    QString w = word.trimmed();
    w.replace(QLatin1Char(' '), QLatin1Char('_'));
    return CaseFold(w, caseSensitive ? WordCase::Sensitive : WordCase::Folded);
}

void setDictionaryAddAnswers(AddWordsAsk categorization, ExclusionAsk exclusion)
{
    categorizationAnswer() = std::move(categorization);
    exclusionAnswer() = std::move(exclusion);
}

int AddWordsToCategorization(QWidget* parent, const QString& words, QString* category, bool* accepted)
{
    if (accepted)
        *accepted = false;
    MainWindow* form = mainForm();
    return form
        ? AddWordsToCategorization(form->model(), form->dictionaryTreePanel(), parent, words, category, accepted)
        : 0;
}

int AddWordsToCategorization(CategorizationModel& model, DictionaryTreePanel* panel, QWidget* parent,
    const QString& words, QString* category, bool* accepted)
{
    if (accepted)
        *accepted = false;
    QStringList categories;
    for (int i = 0; i < model.tree.count(); ++i)
        if (model.isCategory(i))
            categories << model.path(i);
    // -1 stands for no focused entry, which is also the case without a panel.
    const int focused = panel ? panel->tree()->focusedEntry() : -1;
    QString target = AddWordsCategory(model, focused);
    if (target == QLatin1String("\\"))
        target.clear();
    QString lines;
    for (const QString& w : words.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        lines += DictionaryWordForm(w, model.options().CaseSensitive) + QLatin1Char('\n');
    // Lines and target are passed by reference, so what is added below is the edited text and
    // category, not the words the caller sent.
    const bool ok = categorizationAnswer() ? categorizationAnswer()(lines, target, categories)
                                           : askWords(model, parent, lines, target);
    // A line of blanks survives SkipEmptyParts as an empty word, so the text is tested again after
    // trimming.
    if (!ok || lines.trimmed().isEmpty())
        return 0;
    if (accepted)
        *accepted = true;
    const int added = model.AddAllInclusionWOrds(lines, target, QString());
    // Back to the default, so that a later addition does not inherit the weight chosen in this
    // dialog.
    model.newWordWeight = 1.0;
    if (added > 0) {
        if (panel) {
            panel->tree()->refresh(model.lastAddedItem);
            panel->RefreshButtons();
        }
        model.markChanged();
        MarkDictionaryChanged();
    }
    // Written even when no word was new; on a refusal the caller's value stays untouched.
    if (category)
        *category = target;
    return added;
}

int AddWordsToExclusionList(Session& session, const NeighbourServices& services, QWidget* parent, const QString& words)
{
    QString text;
    const bool caseSensitive = session.options().CaseSensitive;
    for (const QString& w : words.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        text += DictionaryWordForm(w, caseSensitive) + QLatin1Char('\n');
    if (exclusionAnswer()) {
        if (!exclusionAnswer()(text))
            return 0;
    } else {
        NewWordsDialog& d = NewWord(session.options(), session.theme());
        // The one-argument setParent would reset the window flags and embed the dialog in its
        // parent; passing the present flags keeps it a window.
        d.setParent(parent, d.windowFlags());
        d.wordsEdit->setPlainText(text);
        if (d.exec() != QDialog::Accepted)
            return 0;
        text = d.wordsEdit->toPlainText();
    }
    const QStringList entries = NewWordTyping::entries(text);
    int added = 0;
    for (const QString& e : entries)
        added += AddExclusionWord(session.dictionaryLists(), services, e) ? 1 : 0;
    if (added > 0)
        MarkDictionaryChanged();
    return added;
}

} // namespace vx
