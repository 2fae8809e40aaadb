// Writes the thesaurus packages of the program's "Proof" folder from Debian's data:
//   American.wth: the synonyms of mythes-en-us; lemmas and forms from WordNet (wordnet-base) through the
//                 lexicon's morpher and exception lists.
//   French.wth:   the synonyms of mythes-fr; forms from hunspell-fr, grouped by the dictionary's stem.
// A package counts its words in 16 bits, so it keeps the head words that are stems of the language's
// Hunspell dictionary and the synonyms among them that are single words of that dictionary.
//   verbarix-make-thesauri <wordnet folder> <hunspell folder> <mythes folder> <output folder>
#include "extraction/lexicon/AffixExpander.h"
#include "extraction/lexicon/LexicalDatabase.h"
#include "extraction/lexicon/ThesaurusPackageWriter.h"
#include "extraction/lexicon/WordMorpher.h"
#include "extraction/lexicon/WordNetImport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

#include <cstdio>

namespace
{

// A head word with the synonyms of all its meanings run together: the parts of speech and the
// grouping by meaning are not kept. The list holds neither the head word itself nor a term twice.
struct MythesEntry {
    QString word;
    QStringList synonyms;
};

// A MyThes ".dat" file: a line "word|n" then n meanings "(part of speech)|term|term...". Terms annotated
// "(antonym)" are left out; "(generic term)", "(similar term)", "(related term)" lose their note.
QList<MythesEntry> readMythes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("cannot read " + path).toStdString());
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    in.readLine(); // the encoding line
    // Matches one note at the very end of a term, with the blanks before it: "big (similar term)"
    // gives the note "similar term" and leaves "big". Parentheses further inside a term stay part
    // of it.
    static const QRegularExpression note(QStringLiteral("\\s*\\(([^()]*)\\)$"));
    QList<MythesEntry> out;
    while (!in.atEnd()) {
        const QString head = in.readLine();
        const qsizetype bar = head.lastIndexOf(u'|');
        // A line without a bar, or with nothing before it, is no head line and is passed over
        // alone; the next line is then tried as a head.
        if (bar <= 0)
            continue;
        MythesEntry e { head.left(bar), {} };
        const int meanings = head.mid(bar + 1).toInt();
        // The count in the head line decides how many lines belong to the entry, which keeps the
        // reader in step with the next head. The test for the end lets a file cut short give what
        // it has.
        for (int m = 0; m < meanings && !in.atEnd(); ++m) {
            const QStringList terms = in.readLine().split(u'|');
            // Field 0 is the part of speech, so the terms begin at 1.
            for (qsizetype t = 1; t < terms.size(); ++t) {
                QString term = terms[t];
                const QRegularExpressionMatch match = note.match(term);
                if (match.hasMatch()) {
                    if (match.captured(1) == QLatin1String("antonym"))
                        continue;
                    term = term.left(match.capturedStart());
                }
                // Compared after the note is cut off, so "car" and "car (generic term)" count as
                // one term. The first appearance sets the order.
                if (!term.isEmpty() && term != e.word && !e.synonyms.contains(term))
                    e.synonyms << term;
            }
        }
        out << e;
    }
    return out;
}

// Expands the dictionary "<base>.dic" with the affixes of "<base>.aff" from the same folder. The
// affixes have to be loaded before the expansion, and a failure to load them ends the run by an
// exception.
QList<vx::StemForms> hunspellForms(const QString& folder, const QString& base)
{
    vx::AffixExpander e;
    if (!e.loadAffixes(folder + u'/' + base + QStringLiteral(".aff")))
        throw std::runtime_error(("cannot read the affixes of " + base).toStdString());
    return e.expand(folder + u'/' + base + QStringLiteral(".dic"));
}

// Hyphens, apostrophes, capitals and accented letters pass; a blank, a period or an empty text
// does not.
bool singleWord(const QString& w)
{
    return !w.isEmpty() && !w.contains(u' ') && !w.contains(u'.');
}

// Works in two passes: the synonyms are filtered and written first, which settles the set of words
// in use, and then each of those words, head or synonym, gets one lemma with its forms.
void writeAmerican(const QString& wordnet, const QString& hunspell, const QString& mythes, const QString& out)
{
    QSet<QString> stems;
    for (const vx::StemForms& s : hunspellForms(hunspell, QStringLiteral("en_US")))
        stems.insert(s.stem);
    // Stricter than singleWord: capitals, hyphens, apostrophes and accents are refused, so
    // capitalised stems of the dictionary never match.
    static const QRegularExpression lettersOnly(QStringLiteral("^[a-z]+$"));
    vx::ThesaurusPackageWriter writer;
    QSet<QString> words;
    for (const MythesEntry& e : readMythes(mythes + QStringLiteral("/th_en_US_v2.dat"))) {
        if (!lettersOnly.match(e.word).hasMatch() || !stems.contains(e.word))
            continue;
        QStringList kept;
        for (const QString& s : e.synonyms)
            if (lettersOnly.match(s).hasMatch() && stems.contains(s))
                kept << s;
        // A head word left without synonyms gets no entry of its own, though it may still come in
        // as a synonym of another.
        if (kept.isEmpty())
            continue;
        writer.addSynonyms(e.word, kept);
        words.insert(e.word);
        for (const QString& s : kept)
            words.insert(s);
    }
    // Forms by part of speech from WordNet.
    const vx::LexiconWriter lexicon = vx::readWordNet(wordnet);
    // Gathers the parts of speech of a word: one indexed in a noun set and a verb set gets (1 <<
    // kNoun) | (1 << kVerb). Keys are lowered to match the lower-case words, and index entries
    // that differ only in case are joined by the |=. Set numbers outside the list are skipped
    // before they are used as an index.
    QHash<QString, int> sections; // bit per section
    for (const auto& entry : lexicon.index)
        for (int set : entry.second)
            if (set >= 0 && set < lexicon.sets.size())
                sections[entry.first.toLower()] |= 1 << lexicon.sets[set].section;
    const vx::WordMorpher& morpher = lexicon.morpher;
    for (const QString& w : words) {
        QStringList forms { w };
        // 0 for a word WordNet does not index: it then has itself as its only form.
        const int s = sections.value(w);
        // Takes whatever the morpher answers and keeps it only when it is one word and new, so an
        // empty answer, a form of two words or a form equal to the word adds nothing.
        auto add = [&](const QString& f) {
            if (singleWord(f) && !forms.contains(f))
                forms << f;
        };
        if (s & (1 << vx::kNoun))
            add(morpher.NounPlural(w));
        // The loop runs through the constants as consecutive numbers, so the verb forms must stay
        // next to each other in their enumeration; the same holds for the adjective's degrees
        // below.
        if (s & (1 << vx::kVerb))
            for (int k = vx::kThirdPerson; k <= vx::kPresentParticiple; ++k)
                add(morpher.VerbForm(w, k));
        if (s & (1 << vx::kAdjective))
            for (int k = vx::kComparative; k <= vx::kSuperlative; ++k)
                add(morpher.AdjectiveForm(w, k));
        writer.addLemma(w, forms);
    }
    writer.write(out + QStringLiteral("/American.wth"));
    std::printf("American.wth: %lld index words\n", qint64(writer.indexWords().size()));
}

// Same two passes as writeAmerican, but without WordNet: the dictionary serves both as the filter
// for words and as the source of their forms.
void writeFrench(const QString& hunspell, const QString& mythes, const QString& out)
{
    QHash<QString, QStringList> formsOf;
    // A stem may come more than once from the expansion; appending gathers the forms of all its
    // entries instead of keeping the last.
    for (const vx::StemForms& s : hunspellForms(hunspell, QStringLiteral("fr")))
        formsOf[s.stem] += s.forms;
    vx::ThesaurusPackageWriter writer;
    QSet<QString> words;
    for (const MythesEntry& e : readMythes(mythes + QStringLiteral("/th_fr_FR_v2.dat"))) {
        // singleWord is used here because a test for a to z would throw out French words with
        // accents.
        if (!singleWord(e.word) || !formsOf.contains(e.word))
            continue;
        QStringList kept;
        for (const QString& s : e.synonyms)
            if (singleWord(s) && formsOf.contains(s))
                kept << s;
        if (kept.isEmpty())
            continue;
        writer.addSynonyms(e.word, kept);
        words.insert(e.word);
        for (const QString& s : kept)
            words.insert(s);
    }
    for (const QString& w : words) {
        QStringList forms;
        for (const QString& f : formsOf.value(w))
            if (singleWord(f))
                forms << f;
        writer.addLemma(w, forms);
    }
    writer.write(out + QStringLiteral("/French.wth"));
    std::printf("French.wth: %lld index words\n", qint64(writer.indexWords().size()));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5) {
        std::fprintf(stderr, "usage: verbarix-make-thesauri <wordnet folder> <hunspell folder> <mythes folder> <output folder>\n");
        return 2;
    }
    try {
        QDir().mkpath(args[4]);
        writeAmerican(args[1], args[2], args[3], args[4]);
        // French is optional and skipped silently when either file is absent. Once both exist, an
        // unreadable "fr.aff" still ends the program with code 1, after American.wth has been
        // written.
        if (QFile::exists(args[3] + QStringLiteral("/th_fr_FR_v2.dat")) && QFile::exists(args[2] + QStringLiteral("/fr.dic")))
            writeFrench(args[2], args[3], args[4]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "verbarix-make-thesauri: %s\n", e.what());
        return 1;
    }
    return 0;
}
