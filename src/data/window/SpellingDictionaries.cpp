// Program names of the Hunspell dictionaries, where their files are, and the checker's set-up.
#include "data/window/SpellingDictionaries.h"

#include "common/environment/ProgramState.h"
#include "common/files/FileUtils.h"

#include <QDir>
#include <QFileInfo>

namespace vx
{

namespace
{

    // Translates between program names, Hunspell base names and Debian packages by scanning one
    // constant table, finds the .aff/.dic pair behind a name, and sets up a checker from such
    // names. A lookup drops ".adm", tries the rest as a file name, then tries the table's locales,
    // and gives back either a full pair or two empty paths, which found() tells apart.
    // SetupSpellChecker runs that lookup for the ticked names and hands the pairs to the checker.
    // No result is kept between calls, so the folders are searched anew.
    struct NamedDictionary {
        const char* name; // without ".adm"
        const char* locale;
        const char* package;
    };

    // The program's names of the dictionaries Debian ships; the first locale of a name is the one looked up.
    constexpr NamedDictionary kDictionaries[] = {
        { "American", "en_US", "hunspell-en-us" },
        { "British", "en_GB", "hunspell-en-gb" },
        { "Canadian", "en_CA", "hunspell-en-ca" },
        { "Australian", "en_AU", "hunspell-en-au" },
        { "French", "fr_FR", "hunspell-fr" },
        { "French", "fr", "hunspell-fr" },
        { "German", "de_DE", "hunspell-de-de" },
        { "Swiss German", "de_CH", "hunspell-de-ch" },
        { "Spanish", "es_ES", "hunspell-es" },
        { "Italian", "it_IT", "hunspell-it" },
        { "Portuguese", "pt_PT", "hunspell-pt-pt" },
        { "Brazilian", "pt_BR", "hunspell-pt-br" },
        { "Dutch", "nl_NL", "hunspell-nl" },
        { "Swedish", "sv_SE", "hunspell-sv" },
        { "Danish", "da_DK", "hunspell-da" },
        { "Norwegian", "nb_NO", "hunspell-no" },
        { "Polish", "pl_PL", "hunspell-pl" },
        { "Russian", "ru_RU", "hunspell-ru" },
    };

    // Cuts the last four characters when they are ".adm" in any letter case: "French.ADM" gives
    // "French", while "fr_FR" comes back unchanged. The lookups can therefore take a name with or
    // without the ending.
    QString stripAdm(const QString& name)
    {
        return name.endsWith(QLatin1String(".adm"), Qt::CaseInsensitive) ? name.chopped(4) : name;
    }

    // Gives both paths or neither. An empty folder is refused first because QDir takes an empty
    // path as the working directory, and the search would land there.
    SpellingDictionaryFiles inFolder(const QString& folder, const QString& base)
    {
        if (folder.isEmpty() || base.isEmpty())
            return {};
        const QString aff = QDir(folder).filePath(base + QStringLiteral(".aff"));
        const QString dic = QDir(folder).filePath(base + QStringLiteral(".dic"));
        if (QFileInfo(aff).isFile() && QFileInfo(dic).isFile())
            return { aff, dic };
        return {};
    }

    // The .dic found decides the folder: the .aff has to lie beside it, so a pair is never put
    // together from two folders.
    SpellingDictionaryFiles inProof(const ProgramState& program, const QString& base)
    {
        const QString dic = FindProofFile(program, base + QStringLiteral(".dic"));
        if (dic.isEmpty())
            return {};
        return inFolder(QFileInfo(dic).absolutePath(), base);
    }

} // namespace

QString spellingDictionaryName(const QString& hunspellBase)
{
    // Letter case counts here: "en_us" matches no row and becomes "en_us.adm".
    for (const NamedDictionary& d : kDictionaries)
        if (hunspellBase == QLatin1String(d.locale))
            return QLatin1String(d.name) + QStringLiteral(".adm");
    return hunspellBase + QStringLiteral(".adm");
}

// The first row of a name wins, so "French.adm" gives "fr_FR" although "fr" has a row too. An
// empty result also serves installedSpellingDictionaries as the test for a name outside the table.
QString spellingDictionaryLocale(const QString& name)
{
    const QString bare = stripAdm(name);
    for (const NamedDictionary& d : kDictionaries)
        if (bare.compare(QLatin1String(d.name), Qt::CaseInsensitive) == 0)
            return QLatin1String(d.locale);
    return {};
}

// Takes a locale as well as a program name: "Swiss German" and "de_CH.adm" both give
// "hunspell-de-ch".
QString spellingDictionaryPackage(const QString& name)
{
    const QString bare = stripAdm(name);
    for (const NamedDictionary& d : kDictionaries)
        if (bare.compare(QLatin1String(d.name), Qt::CaseInsensitive) == 0 || bare == QLatin1String(d.locale))
            return QLatin1String(d.package);
    return {};
}

SpellingDictionaryFiles findSpellingDictionary(
    const ProgramState& program, const QString& name, const QString& hunspellFolder)
{
    const QString bare = stripAdm(name);
    // The name becomes part of a file path below; a separator in it could lead out of the folders
    // searched.
    if (bare.isEmpty() || bare.contains(u'/') || bare.contains(u'\\'))
        return {};
    // Files that bear the given name itself go ahead of the table's locales.
    if (SpellingDictionaryFiles f = inProof(program, bare); f.found())
        return f;
    QStringList locales;
    // Collects the locales of the name in table order: "french" gives "fr_FR", then "fr".
    for (const NamedDictionary& d : kDictionaries)
        if (bare.compare(QLatin1String(d.name), Qt::CaseInsensitive) == 0)
            locales << QLatin1String(d.locale);
    if (locales.isEmpty())
        locales << bare; // "xx_YY.adm": a dictionary outside the table under its own name
    // Both places are tried for one locale before the next one, so "fr_FR" in hunspellFolder wins
    // over "fr" in a Proof folder.
    for (const QString& locale : locales) {
        if (SpellingDictionaryFiles f = inProof(program, locale); f.found())
            return f;
        if (SpellingDictionaryFiles f = inFolder(hunspellFolder, locale); f.found())
            return f;
    }
    return {};
}

QStringList installedSpellingDictionaries(const ProgramState& program, const QString& hunspellFolder)
{
    QStringList names;
    for (const QString& folder : { program.ProgramProofFolder, program.SpellingFolder, hunspellFolder }) {
        if (folder.isEmpty())
            continue;
        for (const QFileInfo& fi : QDir(folder).entryInfoList({ QStringLiteral("*.dic") }, QDir::Files, QDir::Name)) {
            const QString base = fi.completeBaseName();
            if (base.compare(QLatin1String("CUSTOM"), Qt::CaseInsensitive) == 0
                || base.contains(QLatin1String("lemma"), Qt::CaseInsensitive)
                || !QFileInfo::exists(QDir(folder).filePath(base + QStringLiteral(".aff"))))
                continue;
            // In the system folder only the table's dictionaries are listed (Debian ships many regional
            // variants under other names); a Proof folder's own files are listed under their names.
            const bool known = !spellingDictionaryLocale(spellingDictionaryName(base)).isEmpty();
            // The folders are compared as text, so a Proof or spelling folder set to the same path
            // as hunspellFolder is filtered in the same way.
            if (folder == hunspellFolder && !known)
                continue;
            const QString name = known ? spellingDictionaryName(base) : base + QStringLiteral(".adm");
            // One name can turn up again from another folder, or from "fr" after "fr_FR", which
            // both become "French.adm".
            if (!names.contains(name))
                names << name;
        }
    }
    names.sort(Qt::CaseInsensitive);
    return names;
}

bool SetupSpellChecker(SpellChecker& checker, const QStringList& tickedNames, const SpellOptions& options,
    const std::function<void(const QString&)>& missing, const QString& hunspellFolder)
{
    bool ok = true;
    const ProgramState& program = checker.program();
    checker.clearDictionaries();
    // The user's word file: where the Proof folders have one, else a new one in the first folder set.
    QString custom = FindProofFile(program, QStringLiteral("CUSTOM.DIC"));
    // The first folder that is set fills custom and the later ones are passed over. The file need
    // not exist yet: reading it then gives no words, and addUserWord opens it for appending.
    for (const QString& folder : { program.SpellingFolder, program.MakerDataFolder, program.ProgramProofFolder })
        if (custom.isEmpty() && !folder.isEmpty())
            custom = QDir(folder).filePath(QStringLiteral("CUSTOM.DIC"));
    // Has to come before the dictionaries are added: addDictionary puts the words loaded here into
    // the new dictionary. As the list was just cleared, no word is added twice.
    checker.setCustomWordsFile(custom);
    // A name without files and a pair the checker refuses count alike: the result turns false, the
    // name is reported and the remaining names still get their turn.
    auto add = [&](const QString& name) {
        const SpellingDictionaryFiles f = findSpellingDictionary(program, name, hunspellFolder);
        if (f.found() && checker.addDictionary(f.aff, f.dic))
            return;
        ok = false;
        if (missing)
            missing(name);
    };
    for (const QString& name : tickedNames)
        add(name);
    // Counts what was loaded, not what was ticked, so it also covers an empty list. A fallback
    // that succeeds does not turn an earlier false back to true.
    if (checker.dictionaryCount() == 0)
        add(QStringLiteral("American.adm"));
    checker.setOptions(options);
    return ok;
}

} // namespace vx
