// Rewrites the texts of the open windows after a switch of the interface language: each caption, menu
// entry, tab, tooltip and choice that reads a text of the language shown before is looked up in the
// translations and shown in the new one. What the windows build at run time (a message with a count)
// is built anew by the windows themselves.
#pragma once

#include <QList>
#include <QStringList>

class QObject;

namespace vx
{

class LanguageTexts;

// Rewrites every open widget and its actions. `before` holds the texts of the language shown so far (empty
// for English), `now` those of the language switched to (empty for English); the translators of the new
// language are installed already. A widget or action whose property "untranslated" is true keeps its
// texts, with all it holds (a project's own texts: variable names, words, categories).
// Returns the number of texts rewritten.
int rewriteWindowTexts(const LanguageTexts& before, const LanguageTexts& now);
// The same for the given objects and what they hold.
int rewriteWindowTexts(const QList<QObject*>& roots, const LanguageTexts& before, const LanguageTexts& now);
// Texts kept aside to be shown later (a page's status line), in the new language; a text that is no
// text of the interface stays as it is.
QStringList rewriteTexts(const QStringList& shown, const LanguageTexts& before, const LanguageTexts& now);

} // namespace vx
