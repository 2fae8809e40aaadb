// WordNet's text files as the lexical database's contents (see WordNetImport.h).
#include "extraction/lexicon/WordNetImport.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <map>

namespace vx
{

namespace
{

    // One WordNet word class: the suffix completes both "data." and "index." in a file name, and
    // the section is the database's own number for that class.
    struct PosFile {
        const char* suffix;
        int section;
    };
    // The order matters: the index files are read in this order, so a word's noun sets come before
    // its verb, adjective and adverb sets.
    const PosFile kPosFiles[] = { { "noun", kNoun }, { "verb", kVerb }, { "adj", kAdjective }, { "adv", kAdverb } };

    // Satellite adjectives ("s") share the section of the plain ones ("a"). A letter outside the
    // five gives -1, which `readWordNet` reports as a malformed line.
    int sectionOfPosChar(QChar c)
    {
        switch (c.unicode()) {
        case u'n':
            return kNoun;
        case u'v':
            return kVerb;
        case u'a':
        case u's':
            return kAdjective;
        case u'r':
            return kAdverb;
        default:
            return -1;
        }
    }

    // A file that ends with a line feed yields an empty last entry, so callers have to skip empty
    // lines. A file that cannot be opened raises LexiconError with its path.
    QList<QByteArray> wordNetImportReadLines(const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            throw LexiconError(QStringLiteral("Cannot open \"%1\". %2").arg(path, f.errorString()).toStdString());
        QList<QByteArray> lines = f.readAll().split('\n');
        return lines;
    }

    // Takes the zero-based list position and reports it counted from one. It never returns, so
    // callers use the fields right after their check without another branch.
    [[noreturn]] void malformed(const QString& path, qsizetype line)
    {
        throw LexiconError(QStringLiteral("\"%1\", line %2: not a WordNet line").arg(path).arg(line + 1).toStdString());
    }

    // A lemma as written: blanks for underscores, without the adjective position marker "(a)", "(p)", "(ip)".
    QString writtenLemma(const QByteArray& raw)
    {
        QString w = QString::fromUtf8(raw);
        // "galore(ip)" has its bracket at 6 and becomes "galore". A bracket at position 0 is left
        // alone, since cutting there would leave an empty word.
        if (w.endsWith(u')')) {
            const qsizetype open = w.lastIndexOf(u'(');
            if (open > 0)
                w.truncate(open);
        }
        w.replace(u'_', u' ');
        return w;
    }

    // Estimates syllables by counting runs of vowels in lower-case text; "y" counts as a vowel
    // except as the first letter. "happy" has the runs "a" and "y", so 2.
    int syllables(const QString& word)
    {
        int groups = 0;
        bool inVowel = false;
        for (qsizetype i = 0; i < word.size(); ++i) {
            const QChar c = word[i];
            const bool vowel = QStringLiteral("aeiou").contains(c) || (c == u'y' && i > 0);
            if (vowel && !inVowel)
                ++groups;
            inVowel = vowel;
        }
        // A final "e" is taken as silent: "large" has two runs and gives 1. "simple" keeps its 2
        // because of the "le" ending, and a word with a single run, such as "free", never drops to
        // 0.
        if (groups > 1 && word.endsWith(u'e') && !word.endsWith(QLatin1String("le")))
            --groups;
        return groups;
    }

    // A line holds the inflected form first and then one or more bases. Each base makes its own
    // pair (form, base): "axes ax axis" gives (axes, ax) and (axes, axis). Lines with fewer than
    // two fields, the empty last one included, are skipped.
    QList<QPair<QString, QString>> readExceptions(const QString& path)
    {
        QList<QPair<QString, QString>> pairs;
        for (const QByteArray& line : wordNetImportReadLines(path)) {
            const QList<QByteArray> f = line.simplified().split(' ');
            if (f.size() < 2)
                continue;
            for (qsizetype i = 1; i < f.size(); ++i)
                pairs.append({ writtenLemma(f[0]), writtenLemma(f[i]) });
        }
        return pairs;
    }

} // namespace

int wordNetPointerType(const QString& s)
{
    // Several symbols share a type, so the type alone no longer tells them apart; code that needs
    // the exact relation has to look at the symbol, as `readWordNet` does for ";r".
    static const QHash<QString, int> types {
        { "!", 0 },
        { "&", 1 },
        { "@", 2 },
        { "@i", 2 },
        { "~", 3 },
        { "~i", 3 },
        { "#m", 4 },
        { "#s", 4 },
        { "#p", 4 },
        { "%m", 4 },
        { "%s", 4 },
        { "%p", 4 },
        { "^", 5 },
        { "+", 6 },
        { "\\", 7 },
        { "=", 8 },
        { "*", 9 },
        { ">", 9 },
        { ";c", 10 },
        { ";r", 10 },
        { ";u", 10 },
        { "-c", 10 },
        { "-r", 10 },
        { "-u", 10 },
        { "$", 11 },
        { "<", 11 },
    };
    return types.value(s, -1);
}

const QStringList& wordNetCategories()
{
    // The position in the list is the file number found in the data lines, so entries must not be
    // reordered or removed: number 5 is "noun.animal".
    static const QStringList names { "adj.all", "adj.pert", "adv.all", "noun.Tops", "noun.act", "noun.animal",
        "noun.artifact", "noun.attribute", "noun.body", "noun.cognition", "noun.communication", "noun.event",
        "noun.feeling", "noun.food", "noun.group", "noun.location", "noun.motive", "noun.object", "noun.person",
        "noun.phenomenon", "noun.plant", "noun.possession", "noun.process", "noun.quantity", "noun.relation",
        "noun.shape", "noun.state", "noun.substance", "noun.time", "verb.body", "verb.change", "verb.cognition",
        "verb.communication", "verb.competition", "verb.consumption", "verb.contact", "verb.creation", "verb.emotion",
        "verb.motion", "verb.perception", "verb.possession", "verb.social", "verb.stative", "verb.weather", "adj.ppl" };
    return names;
}

void fillMorpherFromWordNet(WordMorpher& morpher, const QList<QPair<QString, QString>>& nounForms,
    const QList<QPair<QString, QString>>& verbForms, const QList<QPair<QString, QString>>& adjectiveForms,
    const QStringList& adjectives)
{
    // Irregular plurals: base,plural[,plural...]
    std::map<QString, QStringList> nouns;
    // Grouping turns the pairs around, from form to base: (axes, ax) and (axes, axis) become the
    // lines "ax,axes" and "axis,axes". The map also puts the lines in order of their base.
    for (const auto& [form, base] : nounForms)
        if (!nouns[base].contains(form))
            nouns[base] << form;
    QStringList lines;
    for (const auto& [base, forms] : nouns)
        lines << base + QLatin1Char(',') + forms.join(u',');
    morpher.setLines(WordMorpher::NounExceptions, lines);

    // Irregular verbs: base,past,past participle,present participle,third person; each form placed by its
    // ending, further forms after the fourth field (read as past forms).
    std::map<QString, QStringList> verbs;
    std::map<QString, QStringList> extra;
    QStringList doubling, british;
    for (const auto& [form, base] : verbForms) {
        QStringList& f = verbs[base];
        // A base met for the first time gets four empty fields, so that each field number chosen
        // below is a valid position.
        if (f.isEmpty())
            f = QStringList(4);
        // Fields count from 0: past, past participle, present participle, third person. The first
        // matching ending decides: "given" goes to 1 by its "en", while "gave" matches none and
        // takes 0, or 1 if 0 is already filled.
        int field;
        if (form.endsWith(QLatin1String("ing")))
            field = 2;
        else if (form.endsWith(u's') && form.left(2) == base.left(2) && !form.endsWith(QLatin1String("ss")))
            field = 3;
        else if (form.endsWith(QLatin1String("en")) || form.endsWith(QLatin1String("wn"))
            || form.endsWith(QLatin1String("ne")))
            field = 1;
        else
            field = f[0].isEmpty() ? 0 : 1;
        // A field keeps the first form it receives. A different later one goes to the extra list,
        // so it cannot displace a form whose position carries its meaning.
        if (f[field].isEmpty())
            f[field] = form;
        else if (f[field] != form)
            extra[base] << form;
        // A verb that doubles its last consonant: stop, stopped, stopping.
        const QChar last = base.isEmpty() ? QChar() : base.back();
        // An empty base gives a null character, which is not a letter and so ends the test here.
        // For "stop" the forms looked for are "stopped" and "stopping"; either one is enough.
        if (!base.contains(u' ') && last.isLetter() && !QStringLiteral("aeiouwxy").contains(last)
            && (form == base + last + QLatin1String("ed") || form == base + last + QLatin1String("ing"))) {
            // Verbs in "l" with two or more syllables, such as "travel" with "travelled", go to
            // the British list; "stop" goes to the general one. Both forms of a verb can lead
            // here, hence the check for a capitalised entry already present.
            QStringList& list = (last == u'l' && syllables(base) >= 2) ? british : doubling;
            const QString upper = UpperIndexWord(base);
            if (!list.contains(upper))
                list << upper;
        }
    }
    lines.clear();
    for (auto& [base, f] : verbs) {
        QStringList fields = f;
        fields += extra[base];
        // Only trailing empty fields are dropped; an empty one in the middle must stay to hold the
        // later positions. "stop" with "stopped" and "stopping" becomes "stop,stopped,,stopping".
        while (!fields.isEmpty() && fields.back().isEmpty())
            fields.removeLast();
        lines << base + QLatin1Char(',') + fields.join(u',');
    }
    morpher.setLines(WordMorpher::VerbExceptions, lines);
    morpher.setLines(WordMorpher::DoublingVerbs, doubling);
    morpher.setLines(WordMorpher::BritishDoublingVerbs, british);

    // Irregular comparison: base,comparative,superlative; the stems of these forms and of the short
    // adjectives take the endings.
    std::map<QString, QStringList> adjs;
    QStringList stems;
    // Stems are stored in the capitals of `UpperIndexWord` and compared in that form, so "bigger"
    // and "biggest" add the single stem "BIGG".
    const auto addStem = [&stems](const QString& s) {
        const QString u = UpperIndexWord(s);
        if (!u.isEmpty() && !stems.contains(u))
            stems << u;
    };
    for (const auto& [form, base] : adjectiveForms) {
        QStringList& f = adjs[base];
        if (f.isEmpty())
            f = QStringList(2);
        const bool superlative = form.endsWith(QLatin1String("est"));
        if (superlative)
            addStem(form.chopped(3));
        else if (form.endsWith(QLatin1String("er")))
            addStem(form.chopped(2));
        // Slot 0 is the comparative, slot 1 the superlative, and further forms follow after both.
        // The reference points into the list, so it must not be used after the append, which may
        // move the elements.
        QString& slot = f[superlative ? 1 : 0];
        if (slot.isEmpty())
            slot = form;
        else if (slot != form)
            f << form;
    }
    lines.clear();
    for (const auto& [base, f] : adjs)
        lines << base + QLatin1Char(',') + f.join(u',');
    morpher.setLines(WordMorpher::AdjectiveExceptions, lines);
    for (const QString& a : adjectives) {
        // Only words of two or more letters, all a to z, pass. Index lemmas carry underscores, so
        // compounds drop out here, as do words with hyphens, digits or capitals.
        bool plain = a.size() > 1;
        for (QChar c : a)
            plain = plain && c >= u'a' && c <= u'z';
        if (!plain)
            continue;
        const int n = syllables(a);
        // Longer adjectives are left out because they are normally compared with "more" and
        // "most". Of those that pass, "large" gives "LARG", "happy" gives "HAPPI", and "grey"
        // stays whole because a vowel stands before its "y".
        if (n == 1 || (n == 2 && a.endsWith(u'y'))) {
            // The stem as the regular form spells it before the ending.
            if (a.endsWith(u'e'))
                addStem(a.chopped(1));
            else if (a.endsWith(u'y') && a.size() > 1 && !QStringLiteral("aeiou").contains(a[a.size() - 2]))
                addStem(a.chopped(1) + QLatin1Char('i'));
            else
                addStem(a);
        }
    }
    morpher.setLines(WordMorpher::ComparableStems, stems);
    morpher.setLines(WordMorpher::FurtherText, {});
}

// Works in passes that depend on each other: all data files become sets, then pointers are
// resolved to set numbers, then the index files attach words to sets, and last the morpher's lists
// are derived, using the adjectives gathered from the index.
LexiconWriter readWordNet(const QString& folder)
{
    const QString dir = folder.endsWith(u'/') ? folder : folder + QLatin1Char('/');
    LexiconWriter w;
    QHash<QString, int> setOf; // "n00001740" -> set
    // A pointer kept as read, because its target may stand further on or in a data file not yet
    // loaded. `source` and `targetWord` number the words of their sets from 1; 0 means the whole
    // set.
    struct RawPointer {
        int set;
        QString symbol;
        QString target;
        int source;
        int targetWord;
    };
    QList<RawPointer> raw;
    // A quoted example with the attribution some carry after it ("...\"- W.B.Yeats").
    static const QRegularExpression quoted(QStringLiteral("\"[^\"\\n]*?\"(\\s*-+\\s*[^;\"]*)?"));
    // Captures only the text between the quotes, so an attribution after the closing quote is not
    // part of the example.
    static const QRegularExpression example(QStringLiteral("\"([^\"]*)\""));
    const QStringList& categories = wordNetCategories();
    for (const PosFile& pf : kPosFiles) {
        const QString path = dir + QLatin1String("data.") + QLatin1String(pf.suffix);
        const QList<QByteArray> lines = wordNetImportReadLines(path);
        for (qsizetype ln = 0; ln < lines.size(); ++ln) {
            const QByteArray& line = lines[ln];
            // The licence text at the head of WordNet's files is indented by blanks, which is what
            // tells it from data.
            if (line.isEmpty() || line.startsWith(' '))
                continue;
            const qsizetype bar = line.indexOf('|');
            // Only the part before the bar is split, so words of the gloss are never counted as
            // fields.
            const QList<QByteArray> f = (bar < 0 ? line : line.left(bar)).simplified().split(' ');
            if (f.size() < 4)
                malformed(path, ln);
            bool ok = false;
            const int lexFile = f[1].toInt(&ok);
            const int section = sectionOfPosChar(QChar::fromLatin1(f[2].at(0)));
            // The word count is hexadecimal, the pointer count further on decimal. With 2 words a
            // line needs at least 9 fields: four leading ones, two for each word, and the pointer
            // count at position 8.
            const int wordCount = f[3].toInt(nullptr, 16);
            if (!ok || section < 0 || f.size() < 5 + 2 * wordCount)
                malformed(path, ln);
            LexiconWriter::Set set;
            set.section = section;
            // A number beyond the list gives an empty category rather than an error.
            set.category = categories.value(lexFile);
            // Each word is followed by a lexical id that is not kept, hence the step of two.
            for (int i = 0; i < wordCount; ++i)
                set.words.append({ writtenLemma(f[4 + 2 * i]), 0 });
            qsizetype at = 4 + 2 * wordCount;
            const int pointerCount = f[at++].toInt();
            // More fields than needed are accepted, since verb lines carry sentence frames after
            // their pointers; these are not read.
            if (f.size() < at + 4 * pointerCount)
                malformed(path, ln);
            // The position this set takes when it is appended at the end of the loop body. Nothing
            // may be added to the sets in between, or its pointers and its key would name another
            // set.
            const int index = int(w.sets.size());
            for (int i = 0; i < pointerCount; ++i, at += 4) {
                // The key is the class letter and the offset, as offsets are unique only within
                // one data file. "s" is folded to "a" here and where the set is registered, so
                // that satellites are found under the same key.
                const QString target = QChar::fromLatin1(f[at + 2].at(0) == 's' ? 'a' : f[at + 2].at(0))
                    + QString::fromLatin1(f[at + 1]);
                // Four hexadecimal digits, two for each word number: "0102" is source word 1 and
                // target word 2, "0000" relates the sets as wholes.
                const int st = f[at + 3].toInt(nullptr, 16);
                raw.append({ index, QString::fromLatin1(f[at]), target, st >> 8, st & 0xFF });
            }
            // The definition without its quoted examples (WordNet's "definition; \"example\""); the
            // examples follow as further lines.
            const QString gloss = bar < 0 ? QString() : QString::fromUtf8(line.mid(bar + 1)).trimmed();
            // Examples are removed before the split at semicolons, so a semicolon inside one
            // cannot break up the definition.
            QString def = gloss;
            def.remove(quoted);
            // The examples leave their separators behind ("before; ; ; "): the parts that hold text stay.
            QStringList parts;
            for (const QString& part : def.split(u';')) {
                if (!part.trimmed().isEmpty())
                    parts << part.trimmed();
            }
            set.gloss = parts.join(QStringLiteral("; "));
            // Searches the untouched gloss, since the definition has already lost its examples.
            for (auto it = example.globalMatch(gloss); it.hasNext();)
                set.furtherLines << it.next().captured(1);
            const QChar posChar = QChar::fromLatin1(f[2].at(0) == 's' ? 'a' : f[2].at(0));
            setOf.insert(posChar + QString::fromLatin1(f[0]), index);
            w.sets.append(set);
        }
    }
    // Pointers, and the usage flags of British and American words from the region domain.
    QSet<int> britain, america;
    // Finds the sets that stand for the two countries by their words, because set numbers depend
    // on the files read. This has to precede the pointer loop, which compares targets with them.
    for (int i = 0; i < w.sets.size(); ++i) {
        if (w.sets[i].section != kNoun)
            continue;
        const QStringList words = wordsOf(w.sets[i].words);
        if (words.contains(QStringLiteral("United Kingdom")) || words.contains(QStringLiteral("Britain")))
            britain.insert(i);
        if (words.contains(QStringLiteral("United States")))
            america.insert(i);
    }
    for (const RawPointer& p : raw) {
        const int type = wordNetPointerType(p.symbol);
        const auto target = setOf.constFind(p.target);
        // A pointer with an unknown symbol or a target that was not loaded is dropped without an
        // error.
        if (type < 0 || target == setOf.constEnd())
            continue;
        w.sets[p.set].pointers.append({ type, *target, p.source, p.targetWord });
        // Tests the symbol, not the type: type 10 also covers topic and usage domains and the
        // reverse direction. Should a target be in both groups, "B" is the flag set.
        if (p.symbol == QLatin1String(";r") && (britain.contains(*target) || america.contains(*target))) {
            const quint16 flag = FlagsFromText(britain.contains(*target) ? QStringLiteral("B") : QStringLiteral("A"));
            QList<FlaggedWord>& words = w.sets[p.set].words;
            // Source 0 flags every word of the set; source 2 flags only the second, at position 1.
            for (int i = 0; i < words.size(); ++i)
                if (p.source == 0 || p.source == i + 1)
                    words[i].flags |= flag;
        }
    }
    // The index: every word as written, with its sets in WordNet's sense order, nouns first.
    QHash<QString, int> row;
    QStringList adjectives;
    for (const PosFile& pf : kPosFiles) {
        const QString path = dir + QLatin1String("index.") + QLatin1String(pf.suffix);
        const QList<QByteArray> lines = wordNetImportReadLines(path);
        for (qsizetype ln = 0; ln < lines.size(); ++ln) {
            const QByteArray& line = lines[ln];
            if (line.isEmpty() || line.startsWith(' '))
                continue;
            const QList<QByteArray> f = line.simplified().split(' ');
            if (f.size() < 4)
                malformed(path, ln);
            // Kept in the file's form, lower case with underscores, because the set's words are
            // brought to that form for the comparison below.
            const QString lemma = QString::fromUtf8(f[0]);
            const QChar posChar = QChar::fromLatin1(f[1].at(0));
            const int count = f[2].toInt();
            if (count < 1 || f.size() < count + 4)
                malformed(path, ln);
            if (pf.section == kAdjective)
                adjectives << lemma;
            // The set offsets are the last `count` fields. They are counted from the end because
            // the number of pointer symbols before them varies: with 10 fields and a count of 3
            // they are at 7 to 9.
            for (qsizetype i = f.size() - count; i < f.size(); ++i) {
                const auto set = setOf.constFind(posChar + QString::fromLatin1(f[i]));
                if (set == setOf.constEnd())
                    continue;
                for (const FlaggedWord& word : w.sets[*set].words) {
                    // The index file has lost the capitals, so the spelling is taken from the set.
                    // Under the lemma "polish", a set that holds "Polish" adds to that row and one
                    // that holds "polish" to the other; the set's other words are passed over.
                    if (QString(word.word).replace(u' ', u'_').toLower() != lemma)
                        continue;
                    auto r = row.constFind(word.word);
                    if (r == row.constEnd()) {
                        // The row number is the index size before the append, so these two
                        // statements must stay together and in this order.
                        r = row.insert(word.word, int(w.index.size()));
                        w.index.append({ word.word, {} });
                    }
                    QList<int>& sets = w.index[*r].second;
                    // Lists a set once for a word. Appending keeps the order of the offsets, which
                    // is WordNet's sense order.
                    if (!sets.contains(*set))
                        sets.append(*set);
                }
            }
        }
    }
    fillMorpherFromWordNet(w.morpher, readExceptions(dir + QLatin1String("noun.exc")),
        readExceptions(dir + QLatin1String("verb.exc")), readExceptions(dir + QLatin1String("adj.exc")), adjectives);
    w.notice = QStringLiteral("Verbarix lexical database, written from WordNet 3.0 (Debian's wordnet-base). "
                              "WordNet 3.0 Copyright 2006 by Princeton University.  All rights reserved. "
                              "The WordNet license is in the file \"Lexd.LX3.license.txt\" beside this database.");
    w.chooseTokens();
    return w;
}

} // namespace vx
