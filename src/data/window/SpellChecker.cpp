// Hunspell behind the program's spell checks: one instance per main dictionary.
#include "data/window/SpellChecker.h"

#include "common/environment/ProgramState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <hunspell.hxx>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <vector>

// Hunspell bounds some of its searches for suggestions by the processor time that clock() reports,
// which counts every thread of the process: suggestions asked on several threads at once would each be
// cut short by the others' work, and differ from those asked on one thread. clock() answers here with
// the processor time of the calling thread, which is what it answered when one thread worked; the
// program itself does not read clock().
// Hunspell reads it dozens of times a millisecond while it suggests, and a thread's processor time is
// a system call each time (1.4 microseconds on a virtual machine, where the readings took a twentieth of
// a search). So a reading is answered again for a millisecond of wall time, which the clock that only
// counts time reads without a call: the answer is never ahead of the thread's time and at most a
// millisecond behind it, against Hunspell's bounds of tenths of a second.
extern "C" clock_t clock() noexcept
{
    constexpr int64_t kFreshNs = 1000000;
    thread_local clock_t lastReading = clock_t(-1);
    thread_local int64_t readAt = 0;
    timespec t {};
    const bool timed = clock_gettime(CLOCK_MONOTONIC, &t) == 0;
    const int64_t now = int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
    if (timed && lastReading != clock_t(-1) && now - readAt < kFreshNs)
        return lastReading;
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0)
        return clock_t(-1);
    lastReading = clock_t(t.tv_sec) * CLOCKS_PER_SEC + clock_t(t.tv_nsec) / (1000000000 / CLOCKS_PER_SEC);
    readAt = now;
    return lastReading;
}

namespace vx
{

namespace
{

// One main dictionary; its encoding is the dictionary's own (UTF-8 or an 8-bit code page, taken as Latin-1).
struct Dictionary {
    std::unique_ptr<Hunspell> hunspell;
    QString affPath, dicPath;
    QStringList added; // the words added to it, in order (a copy of the checker adds them again)
    bool utf8 = true;
    void add(const QString& w)
    {
        hunspell->add(encode(w));
        added << w;
    }
    std::string encode(const QString& s) const
    {
        return utf8 ? s.toStdString() : s.toLatin1().toStdString();
    }
    QString decode(const std::string& s) const
    {
        return utf8 ? QString::fromStdString(s) : QString::fromLatin1(s.data(), qsizetype(s.size()));
    }
    // A word the dictionary's code page cannot hold is not in it.
    bool encodable(const QString& s) const
    {
        if (utf8)
            return true;
        for (QChar c : s)
            if (c.unicode() > 255)
                return false;
        return true;
    }
};

QStringList readWords(const QString& path)
{
    QStringList out;
    QFile words(path);
    if (words.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&words);
        in.setEncoding(QStringConverter::Utf8);
        while (!in.atEnd()) {
            const QString w = in.readLine().trimmed();
            if (!w.isEmpty())
                out << w;
        }
    }
    return out;
}

bool looksLikeAddress(const QString& w)
{
    return w.contains(u'@') || w.startsWith(QLatin1String("http:"), Qt::CaseInsensitive)
        || w.startsWith(QLatin1String("https:"), Qt::CaseInsensitive)
        || w.startsWith(QLatin1String("www."), Qt::CaseInsensitive)
        || w.startsWith(QLatin1String("ftp:"), Qt::CaseInsensitive);
}

} // namespace

struct SpellChecker::Impl {
    explicit Impl(const ProgramState& p)
        : program(p)
    {
    }
    const ProgramState& program;
    std::vector<Dictionary> dictionaries;
    QString customWordsFile;
    QStringList customWords;
    SpellOptions options;

    bool spell(const QString& word) const
    {
        for (const Dictionary& d : dictionaries)
            if (d.encodable(word) && d.hunspell->spell(d.encode(word)))
                return true;
        return false;
    }
};

QString SpellChecker::userWordsPath(const ProgramState& program)
{
    return QDir(program.MakerDataFolder.isEmpty() ? QDir::homePath() : program.MakerDataFolder)
        .filePath(QStringLiteral("UserWords.dic"));
}

SpellChecker::SpellChecker(const ProgramState& program, const QString& language)
    : d(std::make_unique<Impl>(program))
{
    QStringList folders;
    if (!program.SpellingFolder.isEmpty())
        folders << program.SpellingFolder;
    if (!program.ProgramProofFolder.isEmpty())
        folders << program.ProgramProofFolder;
    folders << QStringLiteral("/usr/share/hunspell");
    for (const QString& f : folders) {
        const QString aff = QDir(f).filePath(language + QStringLiteral(".aff"));
        const QString dic = QDir(f).filePath(language + QStringLiteral(".dic"));
        if (addDictionary(aff, dic))
            break;
    }
    if (d->dictionaries.empty())
        return;
    d->customWords = readWords(userWordsPath(program));
    for (const QString& w : d->customWords)
        d->dictionaries.front().add(w);
}

SpellChecker::SpellChecker(const SpellChecker& other, CopyTag)
    : d(std::make_unique<Impl>(other.d->program))
{
    d->customWordsFile = other.d->customWordsFile;
    d->customWords = other.d->customWords;
    d->options = other.d->options;
    for (const Dictionary& from : other.d->dictionaries) {
        Dictionary dict;
        dict.hunspell = std::make_unique<Hunspell>(
            QFile::encodeName(from.affPath).constData(), QFile::encodeName(from.dicPath).constData());
        dict.utf8 = from.utf8;
        dict.affPath = from.affPath;
        dict.dicPath = from.dicPath;
        for (const QString& w : from.added)
            dict.add(w);
        d->dictionaries.push_back(std::move(dict));
    }
}

std::unique_ptr<SpellChecker> SpellChecker::copy() const
{
    return std::unique_ptr<SpellChecker>(new SpellChecker(*this, CopyTag {}));
}

void SpellChecker::clearDictionaries()
{
    d->dictionaries.clear();
}

bool SpellChecker::addDictionary(const QString& affPath, const QString& dicPath)
{
    if (!QFileInfo(affPath).isFile() || !QFileInfo(dicPath).isFile())
        return false;
    Dictionary dict;
    dict.hunspell = std::make_unique<Hunspell>(QFile::encodeName(affPath).constData(), QFile::encodeName(dicPath).constData());
    dict.utf8 = QString::fromStdString(dict.hunspell->get_dict_encoding()).compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0;
    dict.affPath = affPath;
    dict.dicPath = dicPath;
    for (const QString& w : d->customWords)
        if (dict.encodable(w))
            dict.add(w);
    d->dictionaries.push_back(std::move(dict));
    return true;
}

int SpellChecker::dictionaryCount() const
{
    return int(d->dictionaries.size());
}

QString SpellChecker::dictionaryPath(int i) const
{
    return i >= 0 && i < dictionaryCount() ? d->dictionaries[size_t(i)].dicPath : QString();
}

void SpellChecker::setCustomWordsFile(const QString& path)
{
    d->customWordsFile = path;
    d->customWords = path.isEmpty() ? QStringList() : readWords(path);
    for (Dictionary& dict : d->dictionaries)
        for (const QString& w : d->customWords)
            if (dict.encodable(w))
                dict.add(w);
}

QString SpellChecker::customWordsFile() const
{
    return d->customWordsFile;
}

void SpellChecker::setOptions(const SpellOptions& options)
{
    d->options = options;
}

SpellOptions SpellChecker::options() const
{
    return d->options;
}

bool SpellChecker::isAcceptable(const QString& word) const
{
    if (d->dictionaries.empty())
        return false;
    if (word.isEmpty())
        return true;
    if (d->options.skipAddresses && looksLikeAddress(word))
        return true;
    if (d->options.ignoreNumbers && std::any_of(word.begin(), word.end(), [](QChar c) { return c.isDigit(); }))
        return true;
    if (d->options.ignoreUppercase && word == word.toUpper() && word != word.toLower())
        return true;
    return d->spell(word);
}

SpellChecker::~SpellChecker() = default;

bool SpellChecker::isReady() const
{
    return !d->dictionaries.empty();
}

bool SpellChecker::isCorrect(const QString& word) const
{
    if (d->dictionaries.empty() || word.isEmpty())
        return true;
    for (QChar c : word)
        if (c.isDigit())
            return true;
    return d->spell(word);
}

QStringList SpellChecker::suggestions(const QString& word) const
{
    QStringList out;
    for (const Dictionary& dict : d->dictionaries) {
        if (!dict.encodable(word))
            continue;
        for (const std::string& s : dict.hunspell->suggest(dict.encode(word))) {
            const QString w = dict.decode(s);
            if (!out.contains(w))
                out << w;
        }
    }
    return out;
}

void SpellChecker::addUserWord(const QString& word)
{
    const QString w = word.trimmed();
    if (w.isEmpty())
        return;
    for (Dictionary& dict : d->dictionaries)
        if (dict.encodable(w))
            dict.add(w);
    if (!d->customWords.contains(w))
        d->customWords << w;
    QFile f(d->customWordsFile.isEmpty() ? userWordsPath(d->program) : d->customWordsFile);
    if (f.open(QIODevice::Append | QIODevice::Text))
        f.write(w.toUtf8() + '\n');
}

QList<Misspelling> SpellChecker::misspellings(const QString& text) const
{
    QList<Misspelling> out;
    int start = 0;
    auto flush = [&](int end) {
        // Apostrophes at the ends belong to quotes, not to the word.
        while (start < end && text[start] == u'\'')
            ++start;
        while (end > start && text[end - 1] == u'\'')
            --end;
        const QString w = text.mid(start, end - start);
        if (!w.isEmpty() && !isCorrect(w))
            out.append({ start, w });
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!c.isLetterOrNumber() && c != u'\'') {
            flush(i);
            start = i + 1;
        }
    }
    flush(int(text.size()));
    return out;
}

QStringList SpellChecker::misspelt(const QString& text) const
{
    QStringList out;
    for (const Misspelling& m : misspellings(text))
        out << m.word;
    return out;
}

const ProgramState& SpellChecker::program() const
{
    return d->program;
}

ProgramSpellChecker::ProgramSpellChecker(const ProgramState& program)
    : program_(program)
{
}

ProgramSpellChecker::~ProgramSpellChecker() = default;

SpellChecker& ProgramSpellChecker::checker()
{
    if (!checker_)
        checker_ = std::make_unique<SpellChecker>(program_);
    if (!configured_ && setup) {
        configured_ = true;
        setup(*checker_);
    }
    return *checker_;
}

} // namespace vx
