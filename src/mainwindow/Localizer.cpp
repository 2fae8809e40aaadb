// Interface languages through Qt's translators.
#include "mainwindow/Localizer.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

namespace vx
{

namespace
{
    struct Known {
        const char* code;
        int locale;
        const char* name;
    };
    const Known kKnown[] = { { "en", 9, "English" }, { "fr_CA", 3084, "French (Canada)" }, { "fr", 12, "French" },
        { "es", 3082, "Spanish" } };
} // namespace

Localizer::Localizer(QObject* parent)
    : QObject(parent)
{
}

Localizer::~Localizer()
{
    if (translator_ && QCoreApplication::instance())
        QCoreApplication::removeTranslator(translator_.get());
}

void Localizer::setLanguageFolder(const QString& folder)
{
    folder_ = folder;
}

int Localizer::localeOfCode(const QString& code)
{
    for (const Known& k : kKnown)
        if (code.compare(QLatin1String(k.code), Qt::CaseInsensitive) == 0)
            return k.locale;
    return 0;
}

QList<LanguageEntry> Localizer::languages() const
{
    QList<LanguageEntry> list { { 9, QStringLiteral("English"), QString() } };
    if (folder_.isEmpty())
        return list;
    const QDir dir(folder_);
    for (const QString& f : dir.entryList({ QStringLiteral("verbarix_*.qm") }, QDir::Files, QDir::Name)) {
        const QString code = f.mid(9, f.size() - 9 - 3);
        const int locale = localeOfCode(code);
        if (locale == 0 || locale == 9)
            continue;
        QString name;
        for (const Known& k : kKnown)
            if (k.locale == locale)
                name = QLatin1String(k.name);
        list.append({ locale, name, dir.filePath(f) });
    }
    return list;
}

bool Localizer::switchTo(int locale)
{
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
        QCoreApplication::removeTranslator(translator_.get());
        translator_.reset();
    }
    if (!target.file.isEmpty()) {
        auto t = std::make_unique<QTranslator>();
        if (t->load(target.file)) {
            QCoreApplication::installTranslator(t.get());
            translator_ = std::move(t);
        }
    }
    current_ = locale;
    if (afterSwitch)
        afterSwitch();
    return true;
}

} // namespace vx
