// Writing out a Hunspell dictionary's words (see AffixExpander.h).
#include "extraction/lexicon/AffixExpander.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <map>

namespace vx
{

namespace
{

// Turns a Hunspell affix file and word list into all the word forms they describe, and answers
// which of those words begin with a given text. The affix lines are parsed first, because they set
// how flags are split and which flags exclude an entry. Each dictionary line is then cut into stem
// and flags, and the matching prefix and suffix rules are applied to the stem. The forms end in a
// sorted upper-case list that is searched by bisection. GetPrefixWords ties these steps together
// and keeps one finished list for each dictionary path.
QStringList readLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    // The encoding is found by trying: one invalid UTF-8 sequence makes the whole file be read
    // again as Latin-1, in which every byte is a character.
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    // The two-character break stands first in the pattern; otherwise each such line end would give
    // an extra empty line.
    return text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
}

QStringList fields(const QString& line)
{
    static const QRegularExpression blanks(QStringLiteral("[ \t]+"));
    return line.trimmed().split(blanks, Qt::SkipEmptyParts);
}

// A condition's positions: each a set of characters, negated or not ("." takes any).
struct CharClass {
    QString chars;
    bool negated = false;
    bool any = false;
    // For [^aeiou] the letter b is not contained and negated is true, so the two differ and b is
    // accepted.
    bool accepts(QChar c) const { return any || (chars.contains(c) != negated); }
};

// Gives one entry for each letter position, so the size of the list is the number of characters
// the condition covers: "[^aeiou]y" gives two.
QList<CharClass> parseCondition(const QString& condition)
{
    QList<CharClass> out;
    for (qsizetype i = 0; i < condition.size(); ++i) {
        const QChar c = condition[i];
        if (c == u'.') {
            out.append({ QString(), false, true });
        } else if (c == u'[') {
            CharClass cc;
            qsizetype j = i + 1;
            if (j < condition.size() && condition[j] == u'^') {
                cc.negated = true;
                ++j;
            }
            while (j < condition.size() && condition[j] != u']')
                cc.chars += condition[j++];
            out.append(cc);
            // i now stands on the closing bracket and the loop's own step moves past it. Without a
            // closing bracket the set runs to the end of the text.
            i = j;
        } else {
            out.append({ QString(c), false, false });
        }
    }
    return out;
}

} // namespace

bool AffixExpander::Rule::matches(const QString& word, bool suffix) const
{
    // The text to strip must stand at the edge where the affix goes; apply() cuts by length alone
    // and relies on this.
    if (suffix ? !word.endsWith(strip) : !word.startsWith(strip))
        return false;
    if (word.size() <= strip.size() && !strip.isEmpty() && word == strip)
        return false; // nothing would be left of the stem
    if (condition.isEmpty() || condition == QLatin1String("."))
        return true;
    const QList<CharClass> cond = parseCondition(condition);
    if (cond.size() > word.size())
        return false;
    // A suffix condition is lined up with the end of the word: for "happy" and "[^aeiou]y" the
    // start is 5 - 2 = 3, so the second p and the y are tested.
    const qsizetype start = suffix ? word.size() - cond.size() : 0;
    for (qsizetype k = 0; k < cond.size(); ++k)
        if (!cond[k].accepts(word[start + k]))
            return false;
    return true;
}

QStringList AffixExpander::splitFlags(const QString& flags) const
{
    QStringList out;
    switch (mode_) {
    case FlagMode::Long:
        // Flags are pairs of characters; an odd one left at the end is ignored.
        for (qsizetype i = 0; i + 1 < flags.size(); i += 2)
            out << flags.mid(i, 2);
        break;
    case FlagMode::Number:
        out = flags.split(u',', Qt::SkipEmptyParts);
        break;
    case FlagMode::Utf8:
    case FlagMode::Char:
        for (qsizetype i = 0; i < flags.size(); ++i) {
            // A character outside the basic plane takes two QChars, which must stay together as
            // one flag.
            if (flags[i].isHighSurrogate() && i + 1 < flags.size()) {
                out << flags.mid(i, 2);
                ++i;
            } else {
                out << QString(flags[i]);
            }
        }
        break;
    }
    return out;
}

bool AffixExpander::loadAffixes(const QString& affPath)
{
    const QStringList lines = readLines(affPath);
    return !lines.isEmpty() && parseAffixes(lines);
}

bool AffixExpander::parseAffixes(const QStringList& affLines)
{
    affixes_.clear();
    QHash<QString, qsizetype> open; // "SFX flag" -> affix index with rules still to read
    // Rules still expected for each id. The header and the rule lines share the same first fields,
    // so this count alone tells them apart.
    QHash<QString, int> remaining;
    for (const QString& line : affLines) {
        const QStringList f = fields(line);
        if (f.isEmpty() || f[0].startsWith(u'#'))
            continue;
        const QString& key = f[0];
        if (key == QLatin1String("FLAG") && f.size() > 1) {
            mode_ = f[1] == QLatin1String("long") ? FlagMode::Long
                : f[1] == QLatin1String("num")    ? FlagMode::Number
                : f[1] == QLatin1String("UTF-8")  ? FlagMode::Utf8
                                                  : FlagMode::Char;
        } else if (key == QLatin1String("NEEDAFFIX") && f.size() > 1) {
            needAffix_ = f[1];
        } else if (key == QLatin1String("FORBIDDENWORD") && f.size() > 1) {
            forbidden_ = f[1];
        } else if (key == QLatin1String("ONLYINCOMPOUND") && f.size() > 1) {
            onlyInCompound_ = f[1];
        } else if ((key == QLatin1String("SFX") || key == QLatin1String("PFX")) && f.size() >= 4) {
            const QString id = key + u' ' + f[1];
            // After "SFX D Y 2" the next two SFX D lines are read as rules. Once the count is back
            // at zero, another SFX D line is a header again.
            if (remaining.value(id) > 0) {
                Rule r;
                r.strip = f[2] == QLatin1String("0") ? QString() : f[2];
                QString add = f[3];
                const qsizetype slash = add.indexOf(u'/');
                if (slash >= 0)
                    add = add.left(slash); // continuation classes are not followed
                r.add = add == QLatin1String("0") ? QString() : add;
                r.condition = f.size() > 4 ? f[4] : QStringLiteral(".");
                // The map holds an index and not a pointer, because appending to affixes_ may move
                // its elements.
                affixes_[open.value(id)].rules.append(r);
                --remaining[id];
            } else {
                bool ok = false;
                const int count = f[3].toInt(&ok);
                // Without a valid count nothing is opened, so the rule lines that follow are tried
                // as headers and skipped too unless their fourth field is a positive number.
                if (!ok || count <= 0)
                    continue;
                Affix a;
                a.flag = f[1];
                a.suffix = key == QLatin1String("SFX");
                a.cross = f[2] == QLatin1String("Y");
                affixes_.append(a);
                open[id] = affixes_.size() - 1;
                remaining[id] = count;
            }
        }
    }
    return !affixes_.isEmpty();
}

// For "happy" with strip "y" and add "iest" this gives "happ" + "iest". The caller must have
// checked the rule with matches() first.
QString AffixExpander::apply(const Rule& r, const QString& word, bool suffix) const
{
    return suffix ? word.left(word.size() - r.strip.size()) + r.add : r.add + word.mid(r.strip.size());
}

QList<StemForms> AffixExpander::expand(const QString& dicPath) const
{
    return expandLines(readLines(dicPath));
}

QList<StemForms> AffixExpander::expandLines(const QStringList& dicLines) const
{
    // The letter in front keeps a prefix and a suffix with the same flag apart. The pointers lead
    // into affixes_, which must not change while they are in use.
    QHash<QString, const Affix*> byFlag;
    for (const Affix& a : affixes_)
        byFlag.insert((a.suffix ? QStringLiteral("S") : QStringLiteral("P")) + a.flag, &a);
    QList<StemForms> out;
    for (qsizetype n = 0; n < dicLines.size(); ++n) {
        QString line = dicLines[n];
        // Only a first line that is a plain positive number is taken as the count; any other first
        // line is read as an entry.
        if (n == 0 && !line.isEmpty() && line.trimmed().toInt() > 0 && !line.contains(u'/'))
            continue; // the count line
        const qsizetype blank = line.indexOf(QRegularExpression(QStringLiteral("[ \t]")));
        if (blank >= 0)
            line = line.left(blank);
        if (line.isEmpty())
            continue;
        QString stem = line, flagText;
        // Looks for the first slash that is neither escaped nor at the very start. In "km\/h/S"
        // the escaped one is stepped over, which gives the stem "km/h" and the flags "S".
        for (qsizetype i = 0; i < line.size(); ++i) {
            if (line[i] == u'\\' && i + 1 < line.size()) {
                ++i;
                continue;
            }
            if (line[i] == u'/' && i > 0) {
                stem = line.left(i).replace(QStringLiteral("\\/"), QStringLiteral("/"));
                flagText = line.mid(i + 1);
                break;
            }
        }
        const QStringList flags = splitFlags(flagText);
        if ((!forbidden_.isEmpty() && flags.contains(forbidden_))
            || (!onlyInCompound_.isEmpty() && flags.contains(onlyInCompound_)))
            continue;
        StemForms sf { stem, {} };
        QSet<QString> seen;
        // Different rules can give the same form; it is kept once, at the place where it first
        // came up.
        auto add = [&](const QString& w) {
            if (!w.isEmpty() && !seen.contains(w)) {
                seen.insert(w);
                sf.forms << w;
            }
        };
        // A stem with this flag is not a word by itself, so only its affixed forms are listed.
        if (needAffix_.isEmpty() || !flags.contains(needAffix_))
            add(stem);
        // Filled by the prefix loop and read by the suffix loop, so the prefixes have to be
        // handled first.
        QList<const Rule*> crossPrefixes; // prefix rules that may join a suffix
        for (const QString& flag : flags)
            if (const Affix* p = byFlag.value(QStringLiteral("P") + flag))
                for (const Rule& r : p->rules)
                    if (r.matches(stem, false)) {
                        add(apply(r, stem, false));
                        if (p->cross)
                            crossPrefixes << &r;
                    }
        for (const QString& flag : flags)
            if (const Affix* s = byFlag.value(QStringLiteral("S") + flag))
                for (const Rule& r : s->rules)
                    if (r.matches(stem, true)) {
                        const QString suffixed = apply(r, stem, true);
                        add(suffixed);
                        // Both sides must allow combining. The prefix rule was tested on the bare
                        // stem and is not tested again, so "happy" with "un" and "iest" also gives
                        // "unhappiest".
                        if (s->cross)
                            for (const Rule* pr : crossPrefixes)
                                add(apply(*pr, suffixed, false));
                    }
        if (!sf.forms.isEmpty())
            out.append(sf);
    }
    return out;
}

void PrefixWordList::assign(const QList<StemForms>& stems)
{
    words_.clear();
    for (const StemForms& s : stems)
        for (const QString& f : s.forms)
            words_ << f.toUpper();
    // unique removes only neighbours that are equal, and lower_bound needs sorted words, so the
    // sort has to come first.
    std::sort(words_.begin(), words_.end());
    words_.erase(std::unique(words_.begin(), words_.end()), words_.end());
}

QStringList PrefixWordList::wordsBeginning(const QString& text) const
{
    const QString key = text.toUpper();
    QStringList out;
    // Every word begins with an empty text, so without this return the whole list would be given
    // back.
    if (key.isEmpty())
        return out;
    // In sorted order the words sharing a beginning stand together, starting at the first word not
    // less than the key, so the scan can stop at the first mismatch.
    for (auto it = std::lower_bound(words_.begin(), words_.end(), key); it != words_.end() && it->startsWith(key); ++it)
        out << *it;
    return out;
}

QStringList GetPrefixWords(const QString& dicPath, const QString& text)
{
    static QMutex mutex;
    static std::map<QString, PrefixWordList> lists;
    // Held while a list is built and searched, so a second caller waits for the first instead of
    // reading the same files again.
    QMutexLocker lock(&mutex);
    auto it = lists.find(dicPath);
    // A list is built once for each path and then kept, so later changes to the files are not
    // seen. An unreadable dictionary leaves an empty list that is kept as well.
    if (it == lists.end()) {
        PrefixWordList list;
        AffixExpander e;
        QString aff = dicPath;
        if (aff.endsWith(QLatin1String(".dic"), Qt::CaseInsensitive))
            aff = aff.chopped(4) + QStringLiteral(".aff");
        // The result is not needed: without affixes the expansion still gives the stems
        // themselves.
        e.loadAffixes(aff);
        list.assign(e.expand(dicPath));
        it = lists.emplace(dicPath, std::move(list)).first;
    }
    return it->second.wordsBeginning(text);
}

} // namespace vx
