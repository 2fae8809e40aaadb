// English base forms and inflections for the lexical database (see WordMorpher.h).
#include "extraction/lexicon/WordMorpher.h"

#include <QLocale>

#include <algorithm>

namespace vx
{

namespace
{

// Finds the base forms of English words and builds their inflections from spelling rules and the
// word lists in texts_. Each list is one string framed by line breaks and searched as text, so
// setLines or load has to fill it first. The base form methods look up irregular forms, then cut
// endings and pass each guess to addCandidate, which can check it against the exceptions and
// against VerbForm. InflectWord goes the other way, choosing between NounPlural, VerbForm and
// AdjectiveForm. The free functions merge flagged words and bring words into index spelling.
const char kFlagLetters[] = "0BACEUINZSVO";
// The two masks must agree with the places of B and A in kFlagLetters, where a letter's place is
// its bit number.
constexpr quint16 kFlagB = 1u << 1;
constexpr quint16 kFlagA = 1u << 2;
constexpr int kMaxWord = 255;

bool isVowel(QChar c)
{
    // Lower case only, and y does not count: the callers treat a final y by the letter before it.
    return c == u'a' || c == u'e' || c == u'i' || c == u'o' || c == u'u';
}

// Windows-1252's accented letters (as Unicode) by their base letter; 0 for a character that is dropped.
char baseLetter(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return char(c);
    if (c >= u'A' && c <= u'Z')
        return char(c);
    if (c >= u'a' && c <= u'z')
        return char(c - 32);
    if ((c >= 0xC0 && c <= 0xC5) || (c >= 0xE0 && c <= 0xE5))
        return 'A';
    if (c == 0xC7 || c == 0xE7)
        return 'C';
    if ((c >= 0xC8 && c <= 0xCB) || (c >= 0xE8 && c <= 0xEB))
        return 'E';
    if ((c >= 0xCC && c <= 0xCF) || (c >= 0xEC && c <= 0xEF))
        return 'I';
    if (c == 0xD1 || c == 0xF1)
        return 'N';
    // The ranges leave out 0xD7 and 0xF7, the multiplication and division signs that sit among the
    // letters.
    if ((c >= 0xD2 && c <= 0xD6) || c == 0xD8 || (c >= 0xF2 && c <= 0xF6) || c == 0xF8)
        return 'O';
    if ((c >= 0xD9 && c <= 0xDC) || (c >= 0xF9 && c <= 0xFC))
        return 'U';
    if (c == 0x160 || c == 0x161)
        return 'S';
    if (c == 0x17D || c == 0x17E)
        return 'Z';
    if (c == 0x178 || c == 0xFF)
        return 'Y';
    return 0;
}

// After o, s, x, z, or h preceded by c or s (the letter before an ending of the given length).
bool takesEs(const QString& w, qsizetype endingLength)
{
    // The place of the last letter before the ending: for "boxes" and an ending of 2 it is 5 - 1 -
    // 2 = 2, the x.
    const qsizetype i = w.size() - 1 - endingLength;
    if (i < 0)
        return false;
    const QChar c = w[i];
    if (c == u'o' || c == u's' || c == u'x' || c == u'z')
        return true;
    return c == u'h' && i > 0 && (w[i - 1] == u'c' || w[i - 1] == u's');
}

} // namespace

quint16 FlagsFromText(const QString& text)
{
    // Order and repeats do not matter and unknown characters are ignored. "BE" sets bits 1 and 4,
    // which is 18.
    quint16 flags = 0;
    for (QChar c : text)
        for (int bit = 0; bit < 12; ++bit)
            if (c == QLatin1Char(kFlagLetters[bit]))
                flags |= quint16(1u << bit);
    return flags;
}

QString FlagsToText(quint16 flags)
{
    QString text;
    for (int bit = 0; bit < 12; ++bit)
        if (flags & (1u << bit))
            text += QLatin1Char(kFlagLetters[bit]);
    return text;
}

void MergeWordList(QList<FlaggedWord>& target, const QList<FlaggedWord>& source)
{
    // The binary search needs target sorted without regard to case, and inserting at the place
    // found keeps it so. The source may come in any order.
    const auto less = [](const FlaggedWord& a, const QString& b) { return a.word.compare(b, Qt::CaseInsensitive) < 0; };
    for (const FlaggedWord& s : source) {
        auto it = std::lower_bound(target.begin(), target.end(), s.word, less);
        if (it != target.end() && it->word.compare(s.word, Qt::CaseInsensitive) == 0) {
            // A source word without flags clears those of the target instead of being merged.
            if (s.flags == 0) {
                it->flags = 0;
                continue;
            }
            const quint16 common = it->flags & s.flags;
            const quint16 all = it->flags | s.flags;
            // B and A exclude each other: if both turn up, only the flags the two entries share
            // survive, so B merged with A gives 0. Otherwise the flags are united, B with E giving
            // 18, except that V and O (bits 10 and 11, outside 0x3FF) stay only when both entries
            // have them.
            it->flags = ((all & kFlagB) && (all & kFlagA)) ? common : quint16(common | (all & 0x3FF));
        } else {
            target.insert(it, s);
        }
    }
}

QStringList wordsOf(const QList<FlaggedWord>& list)
{
    QStringList out;
    out.reserve(list.size());
    for (const FlaggedWord& w : list)
        out << w.word;
    return out;
}

QString NormalizeIndexWord(const QString& word)
{
    QString out;
    // The limit counts characters read, not letters kept.
    const qsizetype n = std::min<qsizetype>(word.size(), kMaxWord);
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = word[i].unicode();
        // Everything from the opening bracket on is left out. Blanks and punctuation are dropped
        // further down, so "crème brûlée" becomes CREMEBRULEE.
        if (c == u'[')
            break;
        if (const char b = baseLetter(c))
            out += QLatin1Char(b);
    }
    return out;
}

QString UpperIndexWord(const QString& word)
{
    QString out;
    const qsizetype n = std::min<qsizetype>(word.size(), kMaxWord);
    for (qsizetype i = 0; i < n; ++i) {
        // Unlike NormalizeIndexWord this keeps brackets and leaves accented letters as they are;
        // baseLetter only decides whether a character stays. "ice-cream" becomes ICECREAM.
        const char16_t c = word[i].unicode();
        if (c >= u'a' && c <= u'z')
            out += QChar(char16_t(c - 32));
        else if (c == u'[' || c == u']' || baseLetter(c))
            out += QChar(c);
    }
    return out;
}

QStringList SplitWordList(const QString& text, QChar separator)
{
    if (text.isEmpty())
        return {};
    QStringList parts = text.split(separator);
    // A closing separator ends the last word and does not start an empty one: "a,b," gives two
    // words, while "a,,b" keeps its empty middle one.
    if (text.endsWith(separator))
        parts.removeLast();
    return parts;
}

QString JoinWordList(const QStringList& list, QChar separator)
{
    return list.join(separator);
}

QString ExceptionField(const QString& line, int n)
{
    const QStringList fields = line.split(u',');
    // Field 0 is the base form and is not handed out; a field the line does not have gives empty
    // text.
    return (n >= 1 && n < fields.size()) ? fields[n] : QString();
}

quint32 DecodeRecordPointer(const char* bytes)
{
    // Three bytes, lowest first, so 01 02 00 is 513. Reading them as unsigned keeps bytes from
    // 0x80 up from turning negative.
    const auto* p = reinterpret_cast<const uchar*>(bytes);
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16;
}

void WordMorpher::setLines(Text which, const QStringList& lines)
{
    // The line breaks at both ends let the first and last entries be found by the same search
    // patterns as the others.
    texts_[which] = lines.isEmpty() ? QString() : QLatin1Char('\n') + lines.join(u'\n') + QLatin1Char('\n');
}

void WordMorpher::SetSpellingVariant()
{
    const QLocale l = QLocale::system();
    // Any system locale other than English in the United States counts as British, a German one
    // too. It decides whether VerbForm uses BritishDoublingVerbs.
    british_ = !(l.language() == QLocale::English && l.territory() == QLocale::UnitedStates);
}

void WordMorpher::save(QByteArray& out) const
{
    // Each text is its UTF-8 byte count in four bytes, lowest first, then the bytes. Nothing names
    // the text, so the order of texts_ is part of the format and load must follow it.
    for (const QString& t : texts_) {
        const QByteArray b = t.toUtf8();
        const quint32 n = quint32(b.size());
        for (int i = 0; i < 4; ++i)
            out.append(char((n >> (8 * i)) & 0xFF));
        out.append(b);
    }
}

qsizetype WordMorpher::load(const char* data, qsizetype size)
{
    qsizetype pos = 0;
    for (QString& t : texts_) {
        // Returns the bytes used, or -1 when the data ends too early; the texts read up to then
        // have already been replaced.
        if (pos + 4 > size)
            return -1;
        const auto* p = reinterpret_cast<const uchar*>(data + pos);
        // Read as signed, so a length with the top bit set is treated like 0 and gives an empty
        // text.
        const qint32 n = qint32(quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24);
        pos += 4;
        if (n <= 0) {
            t.clear();
            continue;
        }
        if (n > size - pos)
            return -1;
        t = QString::fromUtf8(data + pos, n);
        pos += n;
    }
    return pos;
}

int WordMorpher::FindExceptionBases(const QString& word, QStringList& list, Text which) const
{
    if (word.size() < 2)
        return 0;
    const QString& t = texts_[which];
    // The leading comma keeps the base form at the start of a line from matching; only its
    // inflected fields can.
    const QString needle = QLatin1Char(',') + word;
    int field = 0;
    for (qsizetype at = t.indexOf(needle); at >= 0; at = t.indexOf(needle, at + 1)) {
        const qsizetype after = at + needle.size();
        // The match must fill the whole field: ",ran" inside ",rang" is passed over.
        if (after < t.size() && t[after] != u',' && t[after] != u'\n')
            continue;
        if (after >= t.size())
            continue;
        const qsizetype lineStart = t.lastIndexOf(u'\n', at) + 1;
        const qsizetype comma = t.indexOf(u',', lineStart);
        const QString base = t.mid(lineStart, comma - lineStart);
        if (!list.contains(base)) // a form may fill several fields of one line
            list << base;
        // The commas up to the match give the field number: for "gone" in "go,went,gone" there are
        // two. With several matches the last one's field is returned, while the bases of all are
        // collected.
        field = int(t.mid(lineStart, at - lineStart + 1).count(u','));
    }
    return field;
}

QString WordMorpher::exceptionLine(const QString& word, Text which) const
{
    const QString& t = texts_[which];
    // Finds the word as the base form opening a line, in the exact case given. The result is the
    // whole line without its line breaks.
    const qsizetype at = t.indexOf(QLatin1Char('\n') + word + QLatin1Char(','));
    if (at < 0 || word.isEmpty())
        return {};
    qsizetype end = t.indexOf(u'\n', at + 1);
    if (end < 0)
        end = t.size();
    return t.mid(at + 1, end - at - 1);
}

bool WordMorpher::inWordList(const QString& word, Text which) const
{
    return !word.isEmpty() && texts_[which].contains(QLatin1Char('\n') + word + QLatin1Char('\n'));
}

bool WordMorpher::IsDoublingVerb(const QString& word) const
{
    // Asks both lists whatever british_ says, unlike VerbForm, so a doubled consonant is
    // recognised under either setting.
    const QString w = UpperIndexWord(word);
    return inWordList(w, DoublingVerbs) || inWordList(w, BritishDoublingVerbs);
}

bool WordMorpher::isComparableStem(const QString& stem) const
{
    return inWordList(UpperIndexWord(stem), ComparableStems);
}

void WordMorpher::addCandidate(QStringList& list, const QString& candidate, Filter filter, bool check,
    Text exceptions, const QString& query, int kind) const
{
    if (candidate.isEmpty())
        return;
    // This filter is used where an ending was cut without a doubled consonant. A verb that must
    // double cannot have that form: with STOP in the list, "stoped" does not lead to "stop". The
    // British list is not asked, so its verbs pass with a single consonant.
    if (check && filter == Filter::FilteredNotDoubling && exceptions == VerbExceptions
        && inWordList(UpperIndexWord(candidate), DoublingVerbs))
        return;
    if (check && filter != Filter::None) {
        const QString line = exceptionLine(candidate, exceptions);
        // A candidate with irregular forms has to account for the query. With the line
        // "go,went,gone", "goed" is refused for "go", while "goes" passes because VerbForm builds
        // it.
        if (!line.isEmpty()) {
            const bool inLine = line.contains(query.toLower());
            const bool sameForm = exceptions == VerbExceptions && VerbForm(candidate, kind) == query;
            if (!inLine && !sameForm)
                return;
        }
    }
    list << candidate;
}

int WordMorpher::NounBaseForms(const QString& word, QStringList& candidates, bool check) const
{
    const qsizetype before = candidates.size();
    const QString w = word.toLower();
    // An irregular form settles the matter and no rule is tried. The lists are searched
    // case-sensitively, so the spelling as given gets a second chance.
    if (FindExceptionBases(w, candidates, NounExceptions) > 0
        || (w != word && FindExceptionBases(word, candidates, NounExceptions) > 0))
        return int(candidates.size() - before);
    const auto add = [&](const QString& c) { addCandidate(candidates, c, Filter::Filtered, check, NounExceptions, w, 1); };
    // The rules are not exclusive: "berries" gives "berry" here and "berrie" from the last rule,
    // and choosing between them is left to the caller. The length test spares short words, so
    // "ties" gives only "tie".
    if (w.size() > 4 && w.endsWith(QLatin1String("ies")))
        add(w.chopped(3) + QLatin1Char('y'));
    if (w.size() > 4 && w.endsWith(QLatin1String("es")) && takesEs(w, 2))
        add(w.chopped(2));
    if (w.size() > 4 && w.contains(u' ')) {
        const qsizetype blank = w.indexOf(u' ');
        QStringList heads;
        // Works on the first word and puts the rest back: "heads of state" becomes "head of
        // state".
        NounBaseForms(w.left(blank), heads, check);
        for (const QString& h : heads)
            add(h + w.mid(blank));
    }
    if (w.endsWith(u's'))
        add(w.chopped(1));
    return int(candidates.size() - before);
}

int WordMorpher::VerbBaseForms(const QString& word, QStringList& candidates, bool check, int& kind) const
{
    const qsizetype before = candidates.size();
    kind = kThirdPerson;
    if (word == QLatin1String("am")) {
        candidates << QStringLiteral("be");
        kind = kBaseForm;
        return int(candidates.size() - before);
    }
    const QString w = word.toLower();
    if (const int field = FindExceptionBases(w, candidates, VerbExceptions); field > 0) {
        // The field order of the verb exceptions, the same one VerbForm reads by.
        static const int kByField[] = { 0, kPast, kPastParticiple, kPresentParticiple, kThirdPerson };
        kind = field <= 4 ? kByField[field] : kPast;
        return int(candidates.size() - before);
    }
    // Takes kind by reference, and addCandidate compares with VerbForm of that kind, so kind has
    // to be set before each add.
    const auto add = [&](const QString& c, Filter f) { addCandidate(candidates, c, f, check, VerbExceptions, w, kind); };
    const bool endsDS = w.endsWith(u'd') || w.endsWith(u's');
    if (w.size() > 2 && endsDS && w.chopped(1).endsWith(QLatin1String("ie"))) {
        if (w.endsWith(u'd'))
            kind = kPast;
        // Both spellings are offered: "carried" needs "carry", "tied" needs "tie".
        add(w.chopped(3) + QLatin1Char('y'), Filter::Filtered);
        add(w.chopped(1), Filter::Filtered);
    } else if (w.size() > 1 && endsDS && w[w.size() - 2] == u'e') {
        if (w.endsWith(u'd'))
            kind = kPast;
        // For "stopped" the two letters before "ed" are equal and "stop" is a doubling verb, so it
        // is the sole candidate. "missed" fails the second test and gives "misse" and "miss".
        if (w.size() > 4 && w[w.size() - 3] == w[w.size() - 4] && IsDoublingVerb(w.chopped(3))) {
            add(w.chopped(3), Filter::Filtered);
        } else {
            add(w.chopped(1), Filter::Filtered);
            add(w.chopped(2), Filter::FilteredNotDoubling);
        }
    } else if (!w.endsWith(QLatin1String("ing")) && w.endsWith(u's')) {
        add(w.chopped(1), Filter::Filtered);
    } else if (w.endsWith(QLatin1String("ing"))) {
        kind = kPresentParticiple;
        if (w.size() > 5 && w[w.size() - 4] == w[w.size() - 5] && IsDoublingVerb(w.chopped(4))) {
            add(w.chopped(4), Filter::None);
        } else {
            // The dropped e cannot be seen in the form, so "making" gives both "make" and "mak".
            add(w.chopped(3) + QLatin1Char('e'), Filter::None);
            add(w.chopped(3), Filter::FilteredNotDoubling);
        }
    }
    if (const qsizetype blank = word.indexOf(u' '); blank >= 0) {
        QStringList heads;
        // The recursion also sets kind, so for a phrase it ends as the kind of the first word.
        VerbBaseForms(word.left(blank), heads, check, kind);
        const QString rest = NormalizeIndexWord(word.mid(blank));
        for (const QString& h : heads)
            add(h + rest, Filter::None);
    }
    return int(candidates.size() - before);
}

int WordMorpher::AdjectiveBaseForms(const QString& word, QStringList& candidates, bool check, int& kind) const
{
    const qsizetype before = candidates.size();
    const QString w = word.toLower();
    if (const int field = FindExceptionBases(w, candidates, AdjectiveExceptions); field > 0) {
        // In "good,better,best" field 1 is the comparative and field 2 the superlative; field 3
        // counts as a comparative again. When neither an exception nor a rule applies, kind keeps
        // the caller's value.
        kind = (field == 1 || field == 3) ? kComparative : kSuperlative;
        return int(candidates.size() - before);
    }
    const auto add = [&](const QString& c) { addCandidate(candidates, c, Filter::Filtered, check, AdjectiveExceptions, w, kind); };
    // ComparableStems is asked for the letters left after the bare ending, so "nicer" is looked up
    // as NIC and "happier" as HAPPI.
    const bool regular = w.size() > 3
        && ((w.endsWith(QLatin1String("er")) && isComparableStem(w.chopped(2)))
            || (w.endsWith(QLatin1String("est")) && isComparableStem(w.chopped(3))));
    if (regular) {
        if (w.size() >= 5 && w.endsWith(QLatin1String("iest"))) {
            kind = kSuperlative;
            add(w.chopped(4) + QLatin1Char('y'));
        } else if (w.endsWith(QLatin1String("ier"))) {
            kind = kComparative;
            add(w.chopped(3) + QLatin1Char('y'));
        }
        if (w.endsWith(QLatin1String("est"))) {
            kind = kSuperlative;
            // Both cuts are needed, as the e may belong to the word: "nicest" gives "nic" and
            // "nice".
            add(w.chopped(3));
            add(w.chopped(2));
        } else if (w.endsWith(QLatin1String("er"))) {
            kind = kComparative;
            add(w.chopped(2));
            add(w.chopped(1));
        }
    }
    // The three words handled here have four letters, so the blank must be at place 4.
    if (word.indexOf(u' ') == 4) {
        const QString head = word.left(4).toLower();
        const QString rest = UpperIndexWord(word.mid(5));
        if (head == QLatin1String("more")) {
            kind = kComparative;
            add(rest);
        } else if (head == QLatin1String("less")) {
            kind = kComparative;
            // Reverses AdjectiveForm, which writes the comparative of "unhappy" as "less happy".
            add(QStringLiteral("un") + rest);
        } else if (head == QLatin1String("most")) {
            kind = kSuperlative;
            add(rest);
        }
    }
    return int(candidates.size() - before);
}

QString WordMorpher::NounPlural(const QString& word) const
{
    if (word.isEmpty())
        return {};
    if (const QString line = exceptionLine(word, NounExceptions); !line.isEmpty())
        return ExceptionField(line, 1);
    if (word.size() == 1)
        return word + QLatin1Char('s');
    const qsizetype blank = word.indexOf(u' ');
    // In a lower-case phrase with "of" the first word takes the plural: "head of state" becomes
    // "heads of state". Other phrases fall through to the empty result unless the exceptions list
    // them.
    if (word == word.toLower() && blank >= 0 && word.mid(blank + 1).startsWith(QLatin1String("of "))) {
        const QString head = NounPlural(word.left(blank));
        return head.isEmpty() ? QString() : head + word.mid(blank);
    }
    // A capital followed by a small letter is taken for a name and gets no plural: "London" gives
    // empty text, "CD" gives "CDs". Single letters have returned above, so word[1] exists.
    if (blank < 0 && (word[0].isLower() || !word[1].isLower())) {
        if (takesEs(word, 0))
            return word + QLatin1String("es");
        if (word.endsWith(u'y'))
            return (word.size() > 1 && isVowel(word[word.size() - 2])) ? word + QLatin1Char('s')
                                                                       : word.chopped(1) + QLatin1String("ies");
        return word + QLatin1Char('s');
    }
    return {};
}

QString WordMorpher::regularVerbForm(const QString& word, int kind) const
{
    if (const qsizetype blank = word.indexOf(u' '); blank >= 0) {
        // Goes back through VerbForm so that an irregular or doubling first word is inflected
        // properly before the rest is added.
        const QString head = VerbForm(word.left(blank), kind);
        return head.isEmpty() ? QString() : head + word.mid(blank);
    }
    if (word.isEmpty())
        return {};
    if (kind == kPresentParticiple) {
        QString w = word;
        // "tie" becomes "tying", "make" loses its e for "making", and "see" keeps both for
        // "seeing".
        if (w.endsWith(QLatin1String("ie")))
            w = w.chopped(2) + QLatin1Char('y');
        else if (w.endsWith(u'e') && !w.endsWith(QLatin1String("ee")))
            w.chop(1);
        return w + QLatin1String("ing");
    }
    if (word.endsWith(u'y')) {
        if (word.size() > 1 && isVowel(word[word.size() - 2]))
            return word + (kind == kThirdPerson ? QLatin1String("s") : QLatin1String("ed"));
        return word.chopped(1) + (kind == kThirdPerson ? QLatin1String("ies") : QLatin1String("ied"));
    }
    if (word.endsWith(u'e'))
        return word + (kind == kThirdPerson ? QLatin1String("s") : QLatin1String("d"));
    if (kind == kThirdPerson)
        return word + (takesEs(word, 0) ? QLatin1String("es") : QLatin1String("s"));
    return word + QLatin1String("ed");
}

QString WordMorpher::VerbForm(const QString& word, int kind) const
{
    // The range test relies on kPast and kPastParticiple lying between the two outer kinds.
    if (word.size() < 2 || kind < kThirdPerson || kind > kPresentParticiple)
        return {};
    if (const QString line = exceptionLine(word, VerbExceptions); !line.isEmpty()) {
        QString form;
        switch (kind) {
        case kPast: form = ExceptionField(line, 1); break;
        case kPastParticiple:
            form = ExceptionField(line, 2);
            // A line may leave out the participle when it equals the past form.
            if (form.isEmpty())
                form = ExceptionField(line, 1);
            break;
        case kPresentParticiple: form = ExceptionField(line, 3); break;
        default: form = ExceptionField(line, 4); break;
        }
        if (!form.isEmpty() || kind == kPastParticiple)
            return form;
        // An empty field means the form is regular: with "go,went,gone" the third person is built
        // as "goes". The doubling lists are not consulted on this path.
        return regularVerbForm(word, kind);
    }
    const QString upper = UpperIndexWord(word);
    if (inWordList(upper, DoublingVerbs) || (british_ && inWordList(upper, BritishDoublingVerbs))) {
        const QChar last = word[word.size() - 1];
        // The third person doubles only s and z, "quiz" giving "quizzes"; "stop" gives "stops" but
        // "stopped" and "stopping".
        if (kind == kThirdPerson)
            return (last == u's' || last == u'z') ? word + last + QLatin1String("es") : word + QLatin1Char('s');
        return word + last + (kind == kPresentParticiple ? QLatin1String("ing") : QLatin1String("ed"));
    }
    return regularVerbForm(word, kind);
}

QString WordMorpher::AdjectiveForm(const QString& word, int kind) const
{
    if (word.size() < 2 || (kind != kComparative && kind != kSuperlative))
        return {};
    const bool sup = kind == kSuperlative;
    if (const QString line = exceptionLine(word, AdjectiveExceptions); !line.isEmpty())
        return ExceptionField(line, sup ? 2 : 1);
    QString regular;
    if (word.endsWith(u'e'))
        regular = word + (sup ? QLatin1String("st") : QLatin1String("r"));
    else if (word.endsWith(u'y') && isVowel(word[word.size() - 2]))
        regular = word + (sup ? QLatin1String("est") : QLatin1String("er"));
    else if (word.endsWith(u'y'))
        regular = word.chopped(1) + (sup ? QLatin1String("iest") : QLatin1String("ier"));
    else
        regular = word + (sup ? QLatin1String("est") : QLatin1String("er"));
    // Cutting the bare ending gives the same stem AdjectiveBaseForms looks up, so both directions
    // agree on which adjectives take an ending: "nicest" and "nicer" both leave "nic".
    if (isComparableStem(regular.chopped(sup ? 3 : 2)))
        return regular;
    if (sup)
        return QStringLiteral("most ") + word;
    // Applies to the comparative alone; the superlative of "unhappy" without an ending is "most
    // unhappy".
    if (word.size() > 5 && word.startsWith(QLatin1String("un")))
        return QStringLiteral("less ") + word.mid(2);
    return QStringLiteral("more ") + word;
}

QString WordMorpher::InflectWord(const QString& word, int kind) const
{
    if (kind == kPlural)
        return NounPlural(word);
    if (kind >= kThirdPerson && kind <= kPresentParticiple)
        return VerbForm(word, kind);
    if (kind == kComparative || kind == kSuperlative)
        return AdjectiveForm(word, kind);
    // A kind outside the three groups returns the word unchanged, whereas empty text means that no
    // form was found.
    return word;
}

QStringList WordMorpher::InflectWordList(const QStringList& list, int kind) const
{
    QStringList out;
    out.reserve(list.size());
    for (const QString& w : list) {
        const QString f = InflectWord(w, kind);
        // Each word keeps its place in the list, so the output runs parallel to the input; the
        // star marks a word without such a form, as in "London*" for the plural.
        out << (f.isEmpty() ? w + QLatin1Char('*') : f);
    }
    return out;
}

} // namespace vx
