// The interface-language switcher: English is built in; further languages are Qt translation files
// "verbarix_<language>.qm" in the folders handed over at start, each with its table of texts
// "verbarix_<language>.texts" (what each source text reads in that language). Switching installs the
// translators and tells the windows before and after, so they can save, rewrite the texts they show and
// re-lay-out.
#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QTranslator;

namespace vx
{

struct LanguageEntry {
    int locale = 9; // 9 English, 12 French, 3084 French (Canada), 3082 Spanish
    QString name; // "English", "French", "Spanish"...
    QString file; // the translation file; empty for the built-in English
};

// One text of the interface as the translation knows it.
struct SourceText {
    QString context; // the translation context: the class or window that shows it
    QString source; // the English text
};

// The texts of one language: what a shown text was translated from. Empty for English.
class LanguageTexts
{
public:
    // Reads "<context> TAB <source> TAB <translation>" lines (backslash escapes \t \n \\); a missing
    // file gives an empty table, an unreadable one an error in *error.
    static LanguageTexts read(const QString& file, QString* error = nullptr);
    // The source texts that read `shown` in this language.
    QList<SourceText> sourcesOf(const QString& shown) const { return byTranslation_.value(shown); }
    // The contexts that hold `source` as a source text.
    QStringList contextsOf(const QString& source) const { return contextsOfSource_.value(source); }
    bool isEmpty() const { return byTranslation_.isEmpty(); }
    // Every translated text with the source texts it reads, and every source text with its contexts.
    const QHash<QString, QList<SourceText>>& translations() const { return byTranslation_; }
    const QHash<QString, QStringList>& sources() const { return contextsOfSource_; }
    void add(const QString& context, const QString& source, const QString& translation);

private:
    QHash<QString, QList<SourceText>> byTranslation_;
    QHash<QString, QStringList> contextsOfSource_;
};

class Localizer : public QObject
{
    Q_OBJECT
public:
    explicit Localizer(QObject* parent = nullptr);
    ~Localizer() override;

    // The folders in which the translation files are listed, in order: the first that holds a
    // language's file gives it.
    void setLanguageFolders(const QStringList& folders);
    // The built-in language first, then one entry per translation file found.
    QList<LanguageEntry> languages() const;
    int currentLocale() const { return current_; }
    // Switches to the locale; false when no such language is available. Runs beforeSwitch and
    // afterSwitch around a real change; switching to the current language does nothing.
    bool switchTo(int locale);

    // The texts of the language shown before the last switch and of the current one.
    const LanguageTexts& previousTexts() const { return previousTexts_; }
    const LanguageTexts& currentTexts() const { return currentTexts_; }

    std::function<void()> beforeSwitch;
    std::function<void()> afterSwitch;

    // Locale identifier of a language code ("fr" -> 12, "fr_CA" -> 3084, "es" -> 3082); 0 when unknown.
    static int localeOfCode(const QString& code);
    // The language code of a locale identifier ("fr" for 12 and 3084's base); empty when unknown.
    static QString codeOfLocale(int locale);

private:
    QStringList folders_;
    int current_ = 9;
    std::unique_ptr<QTranslator> translator_;
    std::unique_ptr<QTranslator> qtTranslator_;
    LanguageTexts previousTexts_;
    LanguageTexts currentTexts_;
};

} // namespace vx
