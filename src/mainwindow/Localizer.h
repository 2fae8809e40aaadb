// The interface-language switcher: English is built in; further languages are Qt translation files
// "verbarix_<language>.qm" in the folder handed over at start. Switching installs the translator
// and tells the windows before and after, so they can save and re-lay-out what the switch rewrites.
#pragma once

#include <QList>
#include <QObject>
#include <QString>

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

class Localizer : public QObject
{
    Q_OBJECT
public:
    explicit Localizer(QObject* parent = nullptr);
    ~Localizer() override;

    // The folder in which the translation files are listed and from which they are loaded.
    void setLanguageFolder(const QString& folder);
    QString languageFolder() const { return folder_; }
    // The built-in language first, then one entry per translation file found.
    QList<LanguageEntry> languages() const;
    int currentLocale() const { return current_; }
    // Switches to the locale; false when no such language is available. Runs beforeSwitch and
    // afterSwitch around a real change; switching to the current language does nothing.
    bool switchTo(int locale);

    std::function<void()> beforeSwitch;
    std::function<void()> afterSwitch;

    // Locale identifier of a language code ("fr" -> 12, "fr_CA" -> 3084, "es" -> 3082); 0 when unknown.
    static int localeOfCode(const QString& code);

private:
    QString folder_;
    int current_ = 9;
    std::unique_ptr<QTranslator> translator_;
};

} // namespace vx
