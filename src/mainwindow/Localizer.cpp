// Interface languages through Qt's translators.
#include "mainwindow/Localizer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTranslator>

namespace vx
{

namespace
{
    // Finds the installed interface languages, switches the application between them and keeps a
    // reverse map from translated text to its source. languages() scans the folders for
    // translation files whose code is in the table below, and switchTo() accepts only what that
    // scan returns. A switch calls beforeSwitch, replaces the translators, reads the matching
    // ".texts" file and calls afterSwitch. Folders must therefore be set before any language but
    // English can be chosen.
    struct Known {
        const char* code;
        int locale;
        const char* name;
    };
    const Known kKnown[] = { { "en", 9, "English" }, { "fr_CA", 3084, "French (Canada)" }, { "fr", 12, "French" },
        { "es", 3082, "Spanish" } };

    // Turns backslash-t into a tab and backslash-n into a line break; any other escaped character
    // stands for itself, so a doubled backslash gives one. A lone backslash at the end of the
    // field is kept.
    QString unescape(QStringView field)
    {
        QString out;
        out.reserve(field.size());
        for (qsizetype i = 0; i < field.size(); ++i) {
            const QChar c = field[i];
            if (c != QLatin1Char('\\') || i + 1 == field.size()) {
                out += c;
                continue;
            }
            const QChar n = field[++i];
            out += n == QLatin1Char('t') ? QChar(u'\t') : n == QLatin1Char('n') ? QChar(u'\n') : n;
        }
        return out;
    }
} // namespace

void LanguageTexts::add(const QString& context, const QString& source, const QString& translation)
{
    if (source.isEmpty() || translation.isEmpty())
        return;
    // Different sources can share one translation, so each translation keeps a list of context and
    // source pairs.
    byTranslation_[translation].append({ context, source });
    QStringList& contexts = contextsOfSource_[source];
    if (!contexts.contains(context))
        contexts.append(context);
}

LanguageTexts LanguageTexts::read(const QString& file, QString* error)
{
    LanguageTexts texts;
    QFile f(file);
    // A missing file is no error: the result is empty and *error is left alone. Only a file that
    // exists but cannot be opened sets it.
    if (!f.exists())
        return texts;
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return texts;
    }
    const QString all = QString::fromUtf8(f.readAll());
    for (QStringView line : QStringView(all).split(u'\n')) {
        // Splitting comes before unescaping, so an escaped tab or line break inside a text cannot
        // be taken for a separator. Lines without exactly three fields, such as an empty last one,
        // are skipped.
        const QList<QStringView> fields = line.split(u'\t');
        if (fields.size() != 3)
            continue;
        texts.add(unescape(fields[0]), unescape(fields[1]), unescape(fields[2]));
    }
    return texts;
}

Localizer::Localizer(QObject* parent)
    : QObject(parent)
{
}

Localizer::~Localizer()
{
    // Translators can only be removed while the application object exists, and this object may
    // outlive it.
    if (QCoreApplication::instance()) {
        if (translator_)
            QCoreApplication::removeTranslator(translator_.get());
        if (qtTranslator_)
            QCoreApplication::removeTranslator(qtTranslator_.get());
    }
}

void Localizer::setLanguageFolders(const QStringList& folders)
{
    folders_ = folders;
}

int Localizer::localeOfCode(const QString& code)
{
    for (const Known& k : kKnown)
        if (code.compare(QLatin1String(k.code), Qt::CaseInsensitive) == 0)
            return k.locale;
    return 0;
}

QString Localizer::codeOfLocale(int locale)
{
    for (const Known& k : kKnown)
        if (k.locale == locale)
            return QLatin1String(k.code);
    return {};
}

QList<LanguageEntry> Localizer::languages() const
{
    // English is always offered and has no file, which makes switchTo install no translator for
    // it.
    QList<LanguageEntry> list { { 9, QStringLiteral("English"), QString() } };
    for (const QString& folder : folders_) {
        // An empty path would make QDir search the current directory.
        if (folder.isEmpty())
            continue;
        const QDir dir(folder);
        for (const QString& f : dir.entryList({ QStringLiteral("verbarix_*.qm") }, QDir::Files, QDir::Name)) {
            // Cuts off the 9 characters of "verbarix_" and the 3 of ".qm": "verbarix_fr_CA.qm"
            // gives "fr_CA", which is locale 3084.
            const QString code = f.mid(9, f.size() - 9 - 3);
            const int locale = localeOfCode(code);
            if (locale == 0 || locale == 9)
                continue;
            // The first file found for a locale wins, so earlier folders take precedence over
            // later ones.
            bool listed = false;
            for (const LanguageEntry& e : list)
                listed = listed || e.locale == locale;
            if (listed)
                continue;
            QString name;
            for (const Known& k : kKnown)
                if (k.locale == locale)
                    name = QLatin1String(k.name);
            list.append({ locale, name, dir.filePath(f) });
        }
    }
    return list;
}

bool Localizer::switchTo(int locale)
{
    // Nothing is reloaded and neither callback runs when the language is already current.
    if (locale == current_)
        return true;
    LanguageEntry target;
    bool found = false;
    for (const LanguageEntry& e : languages())
        if (e.locale == locale) {
            target = e;
            found = true;
        }
    if (!found)
        return false;
    if (beforeSwitch)
        beforeSwitch();
    if (translator_) {
        // The application holds plain pointers to its translators, so each is removed before it is
        // freed.
        QCoreApplication::removeTranslator(translator_.get());
        translator_.reset();
    }
    if (qtTranslator_) {
        QCoreApplication::removeTranslator(qtTranslator_.get());
        qtTranslator_.reset();
    }
    // The outgoing texts are kept so that both the old and the new map are at hand when
    // afterSwitch runs.
    previousTexts_ = currentTexts_;
    currentTexts_ = LanguageTexts();
    if (!target.file.isEmpty()) {
        auto t = std::make_unique<QTranslator>();
        if (t->load(target.file)) {
            // Qt's own texts (standard buttons, file dialogs) in the same language, when Qt has them.
            const QString code = codeOfLocale(locale).section(QLatin1Char('_'), 0, 0);
            auto qt = std::make_unique<QTranslator>();
            if (qt->load(QStringLiteral("qtbase_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
                QCoreApplication::installTranslator(qt.get());
                qtTranslator_ = std::move(qt);
            }
            // Installed after Qt's translator because the latest one is searched first, which
            // gives the program's own texts priority.
            QCoreApplication::installTranslator(t.get());
            translator_ = std::move(t);
            QString base = target.file;
            // Drops ".qm", so "verbarix_fr.qm" leads to "verbarix_fr.texts" beside it.
            base.chop(3);
            currentTexts_ = LanguageTexts::read(base + QStringLiteral(".texts"));
        }
    }
    current_ = locale;
    if (afterSwitch)
        afterSwitch();
    return true;
}

} // namespace vx
