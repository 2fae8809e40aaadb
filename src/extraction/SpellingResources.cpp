// Synonym and lemma look-ups for the spelling tools and the word suggestions.
#include "extraction/SpellingResources.h"

#include "common/strings/StringUtils.h"
#include "engine/ZV_Common_Interface.h"
#include "extraction/ThesaurusFile.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <mythes.hxx>

#include <algorithm>
#include <memory>

namespace vx
{

namespace
{

// Sorted case-blind, one entry per case-blind form, then case-folded and joined by CR LF.
QString joinedSorted(QStringList words, WordCase wordCase)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // The loop below compares a word only with the last one kept, so equal forms must stand side
    // by side; sorting with the same collator puts them there. "rapid", "Fast", "fast" leave two
    // entries.
    std::sort(words.begin(), words.end(), [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    QStringList out;
    for (const QString& w : std::as_const(words))
        if (!w.isEmpty() && (out.isEmpty() || collator.compare(out.back(), w) != 0))
            out << w;
    for (QString& w : out)
        w = CaseFold(w, wordCase);
    return out.join(QStringLiteral("\r\n"));
}

// The one MyThes instance behind OpenSpellThesaurus, FreeSpellThesaurus and
// GetThesaurusFileSynonyms; null while no thesaurus is open.
std::unique_ptr<MyThes>& thesaurus()
{
    static std::unique_ptr<MyThes> t;
    return t;
}

} // namespace

QString LemmatizeWord(const QString& word)
{
    QString lemma;
    Lemmatizer_Lemmatize(word, QStringLiteral("English - Lemmatization"), lemma);
    return lemma.isEmpty() ? word : lemma;
}

QString thsSynonymsText(const QString& word, const ThsLookup& lookup)
{
    if (lookup.disabled || lookup.thesaurusPath.isEmpty() || !QFileInfo(lookup.thesaurusPath).isFile())
        return {};
    ThsReader reader;
    if (!reader.open(lookup.thesaurusPath))
        return {};
    // The reader answers only if the entry, re-cased after the query, equals the query. "FAST"
    // holds no lower-case letter, so its entry would come back as "fast" and be refused; the
    // lower-case query matches and brings lower-case synonyms.
    const QString lower = word.toLower();
    QStringList found = reader.getSynonyms(lower);
    if (lookup.lemmatize) {
        try {
            // LemmatizeWord hands back the word itself when it finds no lemma; the comparison
            // below then saves a second search for the same synonyms.
            const QString lemma = lookup.lemmatize(word).toLower();
            if (!lemma.isEmpty() && lemma != lower)
                found += reader.getSynonyms(lemma);
        } catch (...) {
            // A failing lemmatizer gives fewer synonyms, never an error.
        }
    }
    return joinedSorted(found, lookup.wordCase);
}

QString GetThsSynonyms(const QString& word, const QString& programFolder, bool noThesaurus, WordCase wordCase)
{
    ThsLookup lookup;
    // An empty program folder leaves the path empty, which thsSynonymsText answers with an empty
    // text.
    if (!programFolder.isEmpty())
        lookup.thesaurusPath = QDir(programFolder).filePath(QStringLiteral("English.Ths"));
    lookup.disabled = noThesaurus;
    lookup.wordCase = wordCase;
    lookup.lemmatize = [](const QString& w) { return LemmatizeWord(w); };
    return thsSynonymsText(word, lookup);
}

bool OpenSpellThesaurus(const QString& proofFolder, const QString& systemFolder)
{
    // Dropped first, so that no earlier thesaurus stays in use when neither folder has the files.
    thesaurus().reset();
    for (const QString& folder : { proofFolder, systemFolder }) {
        if (folder.isEmpty())
            continue;
        const QString idx = QDir(folder).filePath(QStringLiteral("th_en_US_v2.idx"));
        const QString dat = QDir(folder).filePath(QStringLiteral("th_en_US_v2.dat"));
        // Index and data must come from the same folder; one that holds only one of them is passed
        // over.
        if (QFileInfo(idx).isFile() && QFileInfo(dat).isFile()) {
            thesaurus() = std::make_unique<MyThes>(QFile::encodeName(idx).constData(), QFile::encodeName(dat).constData());
            return true;
        }
    }
    return false;
}

void FreeSpellThesaurus()
{
    thesaurus().reset();
}

QString GetThesaurusFileSynonyms(const QString& word, WordCase wordCase)
{
    MyThes* t = thesaurus().get();
    if (!t || word.isEmpty())
        return {};
    // MyThes takes the length in bytes, not characters: "café" has 4 characters but 5 bytes in
    // UTF-8.
    const QByteArray key = word.toLower().toUtf8();
    mentry* meanings = nullptr;
    const int count = t->Lookup(key.constData(), int(key.size()), &meanings);
    QStringList words;
    for (int i = 0; i < count; ++i)
        for (int k = 0; k < meanings[i].count; ++k) {
            // Entries read "word (generic term)" and the like: the word only.
            QString w = QString::fromUtf8(meanings[i].psyns[k]);
            if (const qsizetype paren = w.indexOf(QLatin1String(" (")); paren > 0)
                w.truncate(paren);
            // The part of speech, "(noun)", is no word.
            if (!w.startsWith(u'(') && w.compare(word, Qt::CaseInsensitive) != 0)
                words << w.trimmed();
        }
    // Releases what the lookup allocated, which needs the same count; the words are QString copies
    // by now and outlive it.
    if (count > 0)
        t->CleanUpAfterLookup(&meanings, count);
    return joinedSorted(words, wordCase);
}

QString FormatThousands(double value)
{
    // The 'f' format keeps large numbers in plain digits, without an exponent.
    return QLocale().toString(value, 'f', 0);
}

} // namespace vx
