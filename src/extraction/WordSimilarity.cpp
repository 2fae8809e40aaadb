// Phonetic keys and string similarities for ranking spelling corrections.
#include "extraction/WordSimilarity.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace vx
{

namespace
{

// Upper-casing that changes only a-z: accented letters keep their case, as the keys expect.
QString plainUpper(const QString& s)
{
    QString out = s;
    for (QChar& c : out)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return out;
}

// Y does not count as a vowel here, unlike in DoubleMetaphoneCoder::isVowel, and neither does the
// blank that stands for a position outside the word.
bool isVowelAZ(QChar c)
{
    return c == u'A' || c == u'E' || c == u'I' || c == u'O' || c == u'U';
}

// ---- Metaphone ---------------------------------------------------------------------------------

QString metaphoneKey(const QString& word)
{
    const QString upper = plainUpper(word);
    // The length of the raw input, taken before any letter is dropped; it caps the key at the end
    // of the main loop.
    const qsizetype n0 = upper.size();
    QString w;
    // Digits, hyphens, apostrophes and accented letters are dropped, so their neighbours close up
    // and the letter rules see them as adjacent: O'NEIL is coded as ONEIL.
    for (QChar c : upper)
        if (c >= u'A' && c <= u'Z')
            w += c;
    if (w.isEmpty())
        return {};
    // The first letter of these pairs is silent, so KNIGHT goes on as NIGHT. The pair test needs
    // two letters, which also means that at least one remains for the w[0] access below.
    if (w.size() >= 2) {
        const QString two = w.left(2);
        if (two == u"AE" || two == u"GN" || two == u"KN" || two == u"PN" || two == u"WR")
            w.remove(0, 1);
    }
    if (w[0] == u'X')
        w[0] = u'S';
    if (w.size() > 2 && w.startsWith(u"WH"))
        w.remove(1, 1);
    // One final S is dropped so that a plural keys like its singular: CATS and CAT both give KT. A
    // word that is only S keeps it.
    if (w.size() > 1 && w.back() == u'S')
        w.chop(1);

    // Taken after the edits above, because the rules below measure distances from the end of the
    // shortened word.
    const int n = int(w.size());
    // 1-based access; a blank outside the word.
    auto at = [&](int i) -> QChar { return i >= 1 && i <= n ? w[i - 1] : QChar(u' '); };
    auto in = [](QChar c, const char* set) {
        for (; *set; ++set)
            if (c == QLatin1Char(*set))
                return true;
        return false;
    };
    QString key;
    for (int i = 1; i <= n; ++i) {
        const QChar c = at(i), prev = at(i - 1), next = at(i + 1), next2 = at(i + 2), next3 = at(i + 3);
        // A vowel is coded only as the first letter. Later ones reach the default case of the
        // switch and add nothing, though their neighbours still see them.
        if (i == 1 && isVowelAZ(c)) {
            key += c;
        } else if (c == next) {
            // a doubled letter counts once
        } else {
            // Of a doubled letter only the last one gets here, so prev can be the same letter as
            // c. The C and G cases test for that.
            switch (c.unicode()) {
            case u'B':
                // B is silent in a final MB: LAMB gives LM.
                if (!(i == n && prev == u'M'))
                    key += u'B';
                break;
            case u'C':
                if (i >= 3 && prev == u'S' && in(next, "EIY"))
                    break;
                // The order matters, since CIA must be tried before the plain soft C: SOCIAL gives
                // SXL, where the next test alone would give SSL.
                if (i >= 2 && next == u'I' && next2 == u'A')
                    key += u'X';
                else if (in(next, "EIY"))
                    key += u'S';
                else if (i >= 3 && prev == u'S' && next == u'H')
                    key += u'K';
                else if (next == u'H')
                    key += (i == 1 && !isVowelAZ(next2)) ? u'K' : u'X';
                else if (prev == u'C')
                    key += u'C';
                else
                    key += u'K';
                break;
            case u'D':
                key += (next == u'G' && in(next2, "EIY")) ? u'J' : u'T';
                break;
            case u'F':
            case u'J':
            case u'L':
            case u'M':
            case u'N':
            case u'R':
                key += c;
                break;
            case u'G':
                // GH is silent unless a vowel follows: NIGHT gives NT, since the H case skips an H
                // after G as well.
                if (next == u'H' && !isVowelAZ(next2))
                    break;
                if (i == n - 4 && next == u'N' && next2 == u'E' && next3 == u'D')
                    break;
                if (i == n - 2 && next == u'N')
                    break;
                if (prev == u'D' && in(next, "EIY"))
                    break;
                // The test on prev keeps a doubled G hard: GEM gives JM, but BIGGER gives BKR.
                key += (in(next, "EIY") && prev != u'G') ? u'J' : u'K';
                break;
            case u'H':
                // After C, S, P, T or G the H belongs to a pair handled at that letter. After a
                // vowel it is heard only when another vowel follows: JOHN gives JN, AHEAD gives
                // AHT.
                if (in(prev, "CSPTG") || (isVowelAZ(prev) && !isVowelAZ(next)))
                    break;
                key += u'H';
                break;
            case u'K':
                // In CK the C has already given the K: BACK gives BK.
                if (prev != u'C')
                    key += u'K';
                break;
            case u'P':
                key += next == u'H' ? u'F' : u'P';
                break;
            case u'Q':
                key += u'K';
                break;
            case u'S':
                if (i >= 3 && next == u'I' && (next2 == u'O' || next2 == u'A'))
                    key += u'X';
                key += next == u'H' ? u'X' : u'S';
                break;
            case u'T':
                if (next == u'I' && (next2 == u'O' || next2 == u'A'))
                    key += u'X';
                // The digit 0 stands for the TH sound, so THIN gives 0N. At the start of a word
                // before a non-vowel, TH is a plain T.
                if (next == u'H')
                    key += (i == 1 && !isVowelAZ(next2)) ? u'T' : u'0';
                else if (!(i < n - 3 && next == u'C' && next2 == u'H'))
                    key += u'T';
                break;
            case u'V':
                key += u'F';
                break;
            case u'W':
            case u'Y':
                // Coded only before a vowel, and i < n - 1 asks that this vowel not be the last
                // letter: TOWEL gives TWL.
                if (i < n - 1 && isVowelAZ(next))
                    key += c;
                break;
            case u'X':
                key += QStringLiteral("KS");
                break;
            case u'Z':
                key += u'S';
                break;
            default:
                break;
            }
        }
        // The cap is tested after a whole letter is coded, so a letter that adds two characters
        // can pass it by one: AX has n0 = 2 and gives AKS.
        if (key.size() >= n0)
            break;
    }
    return key;
}

// ---- Double Metaphone --------------------------------------------------------------------------
// The published letter rules, one case per letter, over the trimmed word with one blank behind it.

class DoubleMetaphoneCoder
{
public:
    // Prepares the word that the rules read. The replacements and the trimming come before length_
    // is taken, because they change the length and last_ must point at the final real letter.
    explicit DoubleMetaphoneCoder(const QString& word)
    {
        QString w = plainUpper(word);
        w.replace(QChar(0xC4), QStringLiteral("AE"));
        w.replace(QChar(0xD6), QStringLiteral("OE"));
        w.replace(QChar(0xDC), QStringLiteral("UE"));
        w.replace(QChar(0xDF), QStringLiteral("SS"));
        w = w.trimmed();
        length_ = int(w.size());
        last_ = length_ - 1;
        // The blank behind the word is not counted in length_. It lets a pattern such as "IER "
        // match only at the end of a word.
        w_ = w + u' ';
        // Decided once from the whole word, wherever the letters stand; several rules drop or
        // change their alternate sound when it is set.
        slavoGermanic_ = w.contains(u'W') || w.contains(u'K') || w.contains(u"CZ") || w.contains(u"WITZ");
    }

    // Builds both keys side by side while step() moves through the word. SMITH gives S/X for the
    // S, M for both and 0/T for the TH, so the keys are SM0 and XMT. The keys pile up in members,
    // so one coder serves one call.
    DoubleMetaphoneAnswer run()
    {
        if (length_ == 0)
            return {};
        int current = 0;
        // The first letter of these pairs is silent, and coding starts at the second.
        if (at(0, { "GN", "KN", "PN", "WR", "PS" }))
            current = 1;
        if (charAt(0) == u'X') {
            add("S");
            current = 1;
        } else if (isVowel(0)) {
            // Every first vowel, Y included, is coded as A, so words that differ only in that
            // vowel share a key. Later vowels add nothing.
            add("A");
            current = 1;
        }
        // Only the primary key is measured, and only between steps. A step that adds two letters
        // at length four therefore ends at six, and the alternate key may be longer or shorter.
        // The loop ends because each step returns a position past the one it was given.
        while (current < length_ && primary_.size() < 5)
            current = step(current);
        return { primary_, secondary_ };
    }

private:
    QString w_;
    int length_ = 0, last_ = -1;
    bool slavoGermanic_ = false;
    QString primary_, secondary_;

    // Outside the text this gives a null character, which equals no letter, so rules may look
    // behind the first letter or past the last without checking. Position length_ gives the blank.
    QChar charAt(int i) const { return i >= 0 && i < w_.size() ? w_[i] : QChar(u'\0'); }
    bool isVowel(int i) const
    {
        const QChar c = charAt(i);
        return c == u'A' || c == u'E' || c == u'I' || c == u'O' || c == u'U' || c == u'Y';
    }
    // True when one of the texts stands at position start.
    bool at(int start, std::initializer_list<const char*> texts) const
    {
        // Rules pass positions such as current - 4 near the start of a word; a negative one simply
        // fails to match.
        if (start < 0)
            return false;
        for (const char* t : texts) {
            const QLatin1StringView v(t);
            // The whole text must fit, so a pattern cut off by the end of the word never matches
            // in part.
            if (start + v.size() <= w_.size() && QStringView(w_).mid(start, v.size()) == v)
                return true;
        }
        return false;
    }
    void add(const char* both)
    {
        primary_ += QLatin1StringView(both);
        secondary_ += QLatin1StringView(both);
    }
    // Adds different sounds to the two keys. An empty alt gives main to both keys, a single blank
    // leaves the alternate key as it is, and an empty main changes the alternate key only.
    void add(const char* main, const char* alt)
    {
        primary_ += QLatin1StringView(main);
        if (*alt) {
            if (alt[0] != ' ')
                secondary_ += QLatin1StringView(alt);
        } else {
            secondary_ += QLatin1StringView(main);
        }
    }
    // The blank after VAN and VON asks for a separate word, so VANITY does not count, while SCH
    // counts as a bare prefix.
    bool germanicStart() const { return at(0, { "VAN ", "VON " }) || at(0, { "SCH" }); }

    // Codes the letter at current and returns where to go on. Letters swallowed by a pair or group
    // are skipped through the returned position, which must always lie beyond current or run()
    // would not end.
    int step(int current)
    {
        const QChar c = charAt(current);
        switch (c.unicode()) {
        case u'A':
        case u'E':
        case u'I':
        case u'O':
        case u'U':
        case u'Y':
        case u' ':
        case u'\'':
        case u'-':
            return current + 1;
        case u'B':
            add("P");
            return charAt(current + 1) == u'B' ? current + 2 : current + 1;
        case 0xC7: // Ç
            add("S");
            return current + 1;
        case u'C':
            return codeC(current);
        case u'D':
            // Before I, E or Y the DG is one soft sound and the vowel is skipped too; otherwise
            // both letters are heard. EDGE gives AJ, EDGAR gives ATKR.
            if (at(current, { "DG" })) {
                if (at(current + 2, { "I", "E", "Y" })) {
                    add("J");
                    return current + 3;
                }
                add("TK");
                return current + 2;
            }
            add("T");
            return at(current, { "DT", "DD" }) ? current + 2 : current + 1;
        case u'F':
            add("F");
            return charAt(current + 1) == u'F' ? current + 2 : current + 1;
        case u'G':
            return codeG(current);
        case u'H':
            // H is heard only before a vowel, and only at the start or after another vowel. The
            // vowel behind it is skipped as well, since it would add nothing.
            if ((current == 0 || isVowel(current - 1)) && isVowel(current + 1)) {
                add("H");
                return current + 2;
            }
            return current + 1;
        case u'J':
            return codeJ(current);
        case u'K':
            add("K");
            return charAt(current + 1) == u'K' ? current + 2 : current + 1;
        case u'L':
            return codeL(current);
        case u'M':
            add("M");
            // Skips the silent B of a final UMB or of UMBER: in DUMB the M is at 2 and last_ is 3,
            // so the result is TM.
            if ((at(current - 1, { "UMB" }) && (current + 1 == last_ || at(current + 2, { "ER" })))
                || charAt(current + 1) == u'M')
                return current + 2;
            return current + 1;
        case u'N':
            add("N");
            return charAt(current + 1) == u'N' ? current + 2 : current + 1;
        case 0xD1: // Ñ
            add("N");
            return current + 1;
        case u'P':
            if (charAt(current + 1) == u'H') {
                add("F");
                return current + 2;
            }
            add("P");
            return at(current + 1, { "P", "B" }) ? current + 2 : current + 1;
        case u'Q':
            add("K");
            return charAt(current + 1) == u'Q' ? current + 2 : current + 1;
        case u'R':
            // A final R after IE may be silent, so only the alternate key gets it: DOSSIER gives
            // TS and TSR. The look-back at current - 4 keeps the R for endings such as MEIER.
            if (current == last_ && !slavoGermanic_ && at(current - 2, { "IE" }) && !at(current - 4, { "ME", "MA" }))
                add("", "R");
            else
                add("R");
            return charAt(current + 1) == u'R' ? current + 2 : current + 1;
        case u'S':
            return codeS(current);
        case u'T':
            return codeT(current);
        case u'V':
            add("F");
            return charAt(current + 1) == u'V' ? current + 2 : current + 1;
        case u'W':
            return codeW(current);
        case u'X':
            // A final X after these vowel groups is silent: BUREAUX gives PR.
            if (!(current == last_ && (at(current - 3, { "IAU", "EAU" }) || at(current - 2, { "AU", "OU" }))))
                add("KS");
            return at(current + 1, { "C", "X" }) ? current + 2 : current + 1;
        case u'Z':
            return codeZ(current);
        default:
            return current + 1;
        }
    }

    int codeL(int current)
    {
        if (charAt(current + 1) == u'L') {
            // The LL of these endings may not be heard as L, so the alternate key leaves it out.
            // CABRILLO has length 8 and its first L at 5, which gives KPRL and KPR.
            if ((current == length_ - 3 && at(current - 1, { "ILLO", "ILLA", "ALLE" }))
                || ((at(last_ - 1, { "AS", "OS" }) || at(last_, { "A", "O" })) && at(current - 1, { "ALLE" }))) {
                add("L", " ");
                return current + 2;
            }
            add("L");
            return current + 2;
        }
        add("L");
        return current + 1;
    }

    int codeT(int current)
    {
        if (at(current, { "TION" })) {
            add("X");
            return current + 3;
        }
        if (at(current, { "TIA", "TCH" })) {
            add("X");
            return current + 3;
        }
        // For TTH the returned position skips only the two Ts. The H left over follows a
        // consonant, so step() adds nothing for it.
        if (at(current, { "TH" }) || at(current, { "TTH" })) {
            // THOMAS and words with a Germanic start have a plain T. Elsewhere the primary key
            // takes 0 for the TH sound and the alternate key takes T.
            if (at(current + 2, { "OM", "AM" }) || germanicStart())
                add("T");
            else
                add("0", "T");
            return current + 2;
        }
        add("T");
        return at(current + 1, { "T", "D" }) ? current + 2 : current + 1;
    }

    int codeW(int current)
    {
        if (at(current, { "WR" })) {
            add("R");
            return current + 2;
        }
        // There is no return here: a first W adds its sound and then still runs through the tests
        // below, so the letters of a leading WITZ are coded as well.
        if (current == 0 && (isVowel(current + 1) || at(current, { "WH" }))) {
            if (isVowel(current + 1))
                add("A", "F");
            else
                add("A");
        }
        // A final W after a vowel may sound like F, and only the alternate key records that: ARNOW
        // gives ARN and ARNF.
        if ((current == last_ && isVowel(current - 1)) || at(current - 1, { "EWSKI", "EWSKY", "OWSKI", "OWSKY" })
            || at(0, { "SCH" })) {
            add("", "F");
            return current + 1;
        }
        if (at(current, { "WICZ", "WITZ" })) {
            add("TS", "FX");
            return current + 4;
        }
        return current + 1;
    }

    int codeZ(int current)
    {
        if (charAt(current + 1) == u'H') {
            add("J");
            return current + 2;
        }
        if (at(current + 1, { "ZO", "ZI", "ZA" }) || (slavoGermanic_ && current > 0 && charAt(current - 1) != u'T'))
            add("S", "TS");
        else
            add("S");
        return charAt(current + 1) == u'Z' ? current + 2 : current + 1;
    }

    // Tests run from the most specific group of letters to the single C, and the first that fits
    // returns. Moving a general test up would hide the special ones below it.
    int codeC(int current)
    {
        if (current > 1 && !isVowel(current - 2) && at(current - 1, { "ACH" }) && charAt(current + 2) != u'I'
            && (charAt(current + 2) != u'E' || at(current - 2, { "BACHER", "MACHER" }))) {
            add("K");
            return current + 2;
        }
        if (current == 0 && at(current, { "CAESAR" })) {
            add("S");
            return current + 2;
        }
        if (at(current, { "CHIA" })) {
            add("K");
            return current + 2;
        }
        if (at(current, { "CH" })) {
            // Inside a word CHAE is mostly hard, with the soft sound as the alternate: MICHAEL
            // gives MKL and MXL.
            if (current > 0 && at(current, { "CHAE" })) {
                add("K", "X");
                return current + 2;
            }
            // Words such as CHARACTER and CHEMISTRY start with a hard CH; CHORE matches HOR too
            // and has to be excluded by name.
            if (current == 0 && (at(current + 1, { "HARAC", "HARIS" }) || at(current + 1, { "HOR", "HYM", "HIA", "HEM" }))
                && !at(0, { "CHORE" })) {
                add("K");
                return current + 2;
            }
            // The remaining hard cases. The blank in the last list matches the one behind the
            // word, so a final CH after A, O, U or E is K: LOCH gives LK.
            if (germanicStart() || at(current - 2, { "ORCHES", "ARCHIT", "ORCHID" }) || at(current + 2, { "T", "S" })
                || ((at(current - 1, { "A", "O", "U", "E" }) || current == 0)
                    && at(current + 2, { "L", "R", "N", "M", "B", "H", "F", "V", "W", " " }))) {
                add("K");
            } else if (current > 0) {
                if (at(0, { "MC" }))
                    add("K");
                else
                    add("X", "K");
            } else {
                add("X");
            }
            return current + 2;
        }
        if (at(current, { "CZ" }) && !at(current - 2, { "WICZ" })) {
            add("S", "X");
            return current + 2;
        }
        if (at(current + 1, { "CIA" })) {
            add("X");
            return current + 3;
        }
        // Words starting with MCC are excluded, because their second C begins the name proper.
        if (at(current, { "CC" }) && !(current == 1 && charAt(0) == u'M')) {
            if (at(current + 2, { "I", "E", "H" }) && !at(current + 2, { "HU" })) {
                // CC before a soft vowel is heard as KS in ACCIDENT and SUCCESS, and as X in other
                // words, such as BACCI.
                if ((current == 1 && charAt(current - 1) == u'A') || at(current - 1, { "UCCEE", "UCCES" }))
                    add("KS");
                else
                    add("X");
                return current + 3;
            }
            add("K");
            return current + 2;
        }
        if (at(current, { "CK", "CG", "CQ" })) {
            add("K");
            return current + 2;
        }
        if (at(current, { "CI", "CE", "CY" })) {
            if (at(current, { "CIO", "CIE", "CIA" }))
                add("S", "X");
            else
                add("S");
            return current + 2;
        }
        add("K");
        // In a name of two words, such as MAC CAFFREY, the hard sounds on both sides of the blank
        // count once, so C, blank and C are passed together.
        if (at(current + 1, { " C", " Q", " G" }))
            return current + 3;
        if (at(current + 1, { "C", "K", "Q" }) && !at(current + 1, { "CE", "CI" }))
            return current + 2;
        return current + 1;
    }

    int codeG(int current)
    {
        if (charAt(current + 1) == u'H') {
            // GH after a consonant is a hard G: BURGH gives PRK.
            if (current > 0 && !isVowel(current - 1)) {
                add("K");
                return current + 2;
            }
            if (current == 0) {
                add(charAt(current + 2) == u'I' ? "J" : "K");
                return current + 2;
            }
            // GH is silent when B, H or D stands two or three letters earlier, or B or H four
            // letters earlier. In BOUGH the G is at 3 and the B at 0.
            if ((current > 1 && at(current - 2, { "B", "H", "D" })) || (current > 2 && at(current - 3, { "B", "H", "D" }))
                || (current > 3 && at(current - 4, { "B", "H" })))
                return current + 2;
            // After U, with one of these letters three places back, GH sounds as F: LAUGH gives
            // LF. Otherwise it is K, except after I, where it is silent as in NIGHT.
            if (current > 2 && charAt(current - 1) == u'U' && at(current - 3, { "C", "G", "L", "R", "T" }))
                add("F");
            else if (current > 0 && charAt(current - 1) != u'I')
                add("K");
            return current + 2;
        }
        if (charAt(current + 1) == u'N') {
            // In a word starting vowel-G-N both letters are heard first and N alone is the
            // alternate: AGNES gives AKNS and ANS.
            if (current == 1 && isVowel(0) && !slavoGermanic_)
                add("KN", "N");
            else if (!at(current + 2, { "EY" }) && charAt(current + 1) != u'Y' && !slavoGermanic_)
                add("N", "KN");
            else
                add("KN");
            return current + 2;
        }
        if (at(current + 1, { "LI" }) && !slavoGermanic_) {
            add("KL", "L");
            return current + 2;
        }
        if (current == 0
            && (charAt(current + 1) == u'Y'
                || at(current + 1, { "ES", "EP", "EB", "EL", "EY", "IB", "IL", "IN", "IE", "EI", "ER" }))) {
            add("K", "J");
            return current + 2;
        }
        // DANGER, RANGER and MANGER are excluded here so that they fall through to the soft G
        // below: DANGER gives TNJR and TNKR.
        if ((at(current + 1, { "ER" }) || charAt(current + 1) == u'Y') && !at(0, { "DANGER", "RANGER", "MANGER" })
            && !at(current - 1, { "E", "I" }) && !at(current - 1, { "RGY", "OGY" })) {
            add("K", "J");
            return current + 2;
        }
        if (at(current + 1, { "E", "I", "Y" }) || at(current - 1, { "AGGI", "OGGI" })) {
            if (germanicStart() || at(current + 1, { "ET" }))
                add("K");
            else if (at(current + 1, { "IER " }))
                add("J");
            else
                add("J", "K");
            return current + 2;
        }
        add("K");
        return charAt(current + 1) == u'G' ? current + 2 : current + 1;
    }

    int codeJ(int current)
    {
        if (at(current, { "JOSE" }) || at(0, { "SAN " })) {
            // JOSE as a word by itself, and names starting with SAN, take the Spanish sound in
            // both keys. JOSEPH has a P at position 4 and gets J with H as the alternate.
            if ((current == 0 && charAt(current + 4) == u' ') || at(0, { "SAN " }))
                add("H");
            else
                add("J", "H");
            return current + 1;
        }
        if (current == 0 && !at(current, { "JOSE" }))
            add("J", "A");
        else if (isVowel(current - 1) && !slavoGermanic_ && (charAt(current + 1) == u'A' || charAt(current + 1) == u'O'))
            add("J", "H");
        else if (current == last_)
            add("J", " ");
        else if (!at(current + 1, { "L", "T", "K", "S", "N", "M", "B", "Z" }) && !at(current - 1, { "S", "K", "L" }))
            add("J");
        return charAt(current + 1) == u'J' ? current + 2 : current + 1;
    }

    int codeS(int current)
    {
        // S is silent in ISL and YSL: ISLAND gives ALNT.
        if (at(current - 1, { "ISL", "YSL" }))
            return current + 1;
        if (current == 0 && at(current, { "SUGAR" })) {
            add("X", "S");
            return current + 1;
        }
        if (at(current, { "SH" })) {
            add(at(current + 1, { "HEIM", "HOEK", "HOLM", "HOLZ" }) ? "S" : "X");
            return current + 2;
        }
        if (at(current, { "SIO", "SIA" }) || at(current, { "SIAN" })) {
            if (!slavoGermanic_)
                add("S", "X");
            else
                add("S");
            return current + 3;
        }
        // The alternate X lets a word such as SMITH meet the spelling with SCH: its alternate key
        // XMT is the primary key of SCHMIDT.
        if ((current == 0 && at(current + 1, { "M", "N", "L", "W" })) || at(current + 1, { "Z" })) {
            add("S", "X");
            return at(current + 1, { "Z" }) ? current + 2 : current + 1;
        }
        if (at(current, { "SC" })) {
            if (charAt(current + 2) == u'H') {
                // SCH before these letters may be the Dutch SK sound, as in SCHOOL. Before ER and
                // EN the primary key takes X and the alternate SK.
                if (at(current + 3, { "OO", "ER", "EN", "UY", "ED", "EM" })) {
                    if (at(current + 3, { "ER", "EN" }))
                        add("X", "SK");
                    else
                        add("SK");
                    return current + 3;
                }
                if (current == 0 && !isVowel(3) && charAt(3) != u'W')
                    add("X", "S");
                else
                    add("X");
                return current + 3;
            }
            if (at(current + 2, { "I", "E", "Y" })) {
                add("S");
                return current + 3;
            }
            add("SK");
            return current + 3;
        }
        // A final S after AI or OI may be silent, so only the alternate key gets it: ARTOIS gives
        // ART and ARTS.
        if (current == last_ && at(current - 2, { "AI", "OI" }))
            add("", "S");
        else
            add("S");
        return at(current + 1, { "S", "Z" }) ? current + 2 : current + 1;
    }
};

// nearbyint follows the current rounding mode. The default one sends halves to the even neighbour,
// so 2.5 gives 2 and 3.5 gives 4.
int roundHalfEven(double v)
{
    return int(std::nearbyint(v));
}

} // namespace

QString Metaphone(const QString& word)
{
    return metaphoneKey(word);
}

// Two words without any letter A-Z both have an empty key and therefore match.
bool MetaphoneMatch(const QString& a, const QString& b)
{
    return Metaphone(a) == Metaphone(b);
}

DoubleMetaphoneAnswer DoubleMetaphone(const QString& word)
{
    return DoubleMetaphoneCoder(word).run();
}

bool DoubleMetaphoneMatch(const QString& a, const QString& b)
{
    const DoubleMetaphoneAnswer ka = DoubleMetaphone(a), kb = DoubleMetaphone(b);
    // SMITH (SM0, XMT) and SCHMIDT (XMT, SMT) match through alternate and primary. Two empty words
    // match as well, because empty keys compare equal.
    return ka.primary == kb.primary || ka.primary == kb.alternate || ka.alternate == kb.primary
        || ka.alternate == kb.alternate;
}

bool StrInArray(const QString& text, const QStringList& list)
{
    return list.contains(text);
}

QString KeepFlaggedChars(const QString& text, const std::vector<bool>& flags)
{
    QString out;
    // Stops at the shorter of the two, so characters without a flag are dropped.
    for (qsizetype i = 0; i < text.size() && i < qsizetype(flags.size()); ++i)
        if (flags[size_t(i)])
            out += text[i];
    return out;
}

double JaroWinkler(const QString& a, const QString& b, double prefixScale)
{
    const int l1 = int(a.size()), l2 = int(b.size());
    // Returning here also keeps the divisions by l1 and l2 below from meeting a zero.
    if (l1 == 0 || l2 == 0)
        return 0;
    // The window: half the longer length rounded half-to-even, less one (7 gives 3, 5 gives 1, 1 gives -1).
    const int window = roundHalfEven(std::max(l1, l2) / 2.0) - 1;
    // A flag for each character lets it be matched at most once, so repeated letters are not
    // counted again.
    std::vector<bool> matchedA(size_t(l1), false), matchedB(size_t(l2), false);
    int m = 0;
    for (int i = 0; i < l1; ++i) {
        const int lo = std::max(i - window, 0), hi = std::min(i + window, l2 - 1);
        // Each character of a takes the first free equal character of b inside the window, going
        // from left to right.
        for (int k = lo; k <= hi; ++k) {
            if (!matchedB[size_t(k)] && b[k] == a[i]) {
                matchedA[size_t(i)] = matchedB[size_t(k)] = true;
                ++m;
                break;
            }
        }
    }
    if (m == 0)
        return 0;
    // Flags are set in pairs, so both texts have exactly m characters and can be compared position
    // by position.
    const QString ma = KeepFlaggedChars(a, matchedA), mb = KeepFlaggedChars(b, matchedB);
    int differing = 0;
    for (int i = 0; i < m; ++i)
        if (ma[i] != mb[i])
            ++differing;
    // Two swapped letters differ at two places but count as one transposition. MARTHA and MARHTA
    // have m = 6 and t = 1, so jaro = (5/6 + 1 + 1) / 3 = 0.944.
    const int t = differing / 2;
    const double jaro = (double(m - t) / m + double(m) / l1 + double(m) / l2) / 3.0;
    int prefix = 0;
    const int maxPrefix = std::min({ 4, l1, l2 });
    while (prefix < maxPrefix && a[prefix] == b[prefix])
        ++prefix;
    // Each shared leading letter, up to four, closes part of the gap to 1. MARTHA and MARHTA share
    // three, so with scale 0.1 the result is 0.944 + 0.3 * 0.056 = 0.961.
    const double result = jaro + prefix * prefixScale * (1.0 - jaro);
    return result >= 1.0 ? 0.999 : result;
}

double JaroWinklerSimilarity(const QString& a, const QString& b, bool upperCase)
{
    // toUpper follows the Unicode rules, so accented letters are raised too, unlike in plainUpper.
    if (upperCase)
        return JaroWinkler(a.toUpper(), b.toUpper(), 0.1);
    return JaroWinkler(a, b, 0.1);
}

int LevenshteinDistanceWithin(QStringView a, QStringView b, int maxDistance)
{
    const int n = int(a.size()), m = int(b.size());
    if (maxDistance < 0)
        return 0 == std::abs(n - m) && a == b ? 0 : maxDistance + 1;
    // The distance is at least the difference in length, so no table is needed in this case.
    if (std::abs(n - m) > maxDistance)
        return maxDistance + 1;
    // The two rows keep their memory between calls, one pair for each thread. Old contents stay in
    // them, which is harmless because every cell is written before it is read.
    thread_local std::vector<int> prev, cur;
    prev.resize(size_t(m + 1));
    cur.resize(size_t(m + 1));
    // Row zero: building the first j characters of b from nothing takes j insertions.
    for (int j = 0; j <= m; ++j)
        prev[size_t(j)] = j;
    for (int i = 1; i <= n; ++i) {
        cur[0] = i;
        int rowMin = cur[0];
        for (int j = 1; j <= m; ++j) {
            // Equal characters cost nothing and take the diagonal cell. Otherwise the cheapest of
            // insertion, replacement and deletion is taken, plus one.
            const int v = a[i - 1] == b[j - 1] ? prev[size_t(j - 1)]
                                               : 1 + std::min({ cur[size_t(j - 1)], prev[size_t(j - 1)], prev[size_t(j)] });
            cur[size_t(j)] = v;
            rowMin = std::min(rowMin, v);
        }
        // The smallest value of a row never goes down in later rows, so once it passes the bound
        // the final distance must pass it too.
        if (rowMin > maxDistance)
            return maxDistance + 1;
        std::swap(prev, cur);
    }
    // After the swap prev holds the last finished row, or row zero when a is empty. The limit
    // keeps every result above the bound at maxDistance + 1.
    return std::min(prev[size_t(m)], maxDistance + 1);
}

int LevenshteinDistance(const QString& a, const QString& b)
{
    // The distance never exceeds the longer length, so that bound never cuts it short.
    return LevenshteinDistanceWithin(a, b, int(std::max(a.size(), b.size())));
}

double LevenshteinSimilarity(const QString& a, const QString& b)
{
    const qsizetype longer = std::max(a.size(), b.size());
    // Avoids dividing by zero. For KITTEN and SITTING the distance is 3 and the longer length 7,
    // so the result is 1 - 3/7 = 0.571.
    if (longer == 0)
        return 1.0;
    return 1.0 - double(LevenshteinDistance(a, b)) / double(longer);
}

} // namespace vx
