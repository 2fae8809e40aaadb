// Hunspell behind the document editor's spell checks.
#include "data/window/SpellChecker.h"

#include "common/environment/ProgramState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <hunspell.hxx>

namespace vx
{

struct SpellChecker::Impl {
    std::unique_ptr<Hunspell> hunspell;
    bool utf8 = true;
    std::string encode(const QString& s) const
    {
        return utf8 ? s.toStdString() : s.toLatin1().toStdString();
    }
    QString decode(const std::string& s) const
    {
        return utf8 ? QString::fromStdString(s) : QString::fromLatin1(s.data(), qsizetype(s.size()));
    }
};

QString SpellChecker::userWordsPath()
{
    return QDir(programState().MakerDataFolder.isEmpty() ? QDir::homePath() : programState().MakerDataFolder).filePath(QStringLiteral("UserWords.dic"));
}

SpellChecker::SpellChecker(const QString& language)
    : d(std::make_unique<Impl>())
{
    QStringList folders;
    if (!programState().SpellingFolder.isEmpty())
        folders << programState().SpellingFolder;
    if (!programState().ProgramProofFolder.isEmpty())
        folders << programState().ProgramProofFolder;
    folders << QStringLiteral("/usr/share/hunspell");
    for (const QString& f : folders) {
        const QString aff = QDir(f).filePath(language + QStringLiteral(".aff"));
        const QString dic = QDir(f).filePath(language + QStringLiteral(".dic"));
        if (QFileInfo::exists(aff) && QFileInfo::exists(dic)) {
            d->hunspell = std::make_unique<Hunspell>(QFile::encodeName(aff).constData(), QFile::encodeName(dic).constData());
            d->utf8 = QString::fromStdString(d->hunspell->get_dict_encoding()).compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0;
            break;
        }
    }
    if (!d->hunspell)
        return;
    QFile words(userWordsPath());
    if (words.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&words);
        in.setEncoding(QStringConverter::Utf8);
        while (!in.atEnd()) {
            const QString w = in.readLine().trimmed();
            if (!w.isEmpty())
                d->hunspell->add(d->encode(w));
        }
    }
}

SpellChecker::~SpellChecker() = default;

bool SpellChecker::isReady() const
{
    return d->hunspell != nullptr;
}

bool SpellChecker::isCorrect(const QString& word) const
{
    if (!d->hunspell || word.isEmpty())
        return true;
    for (QChar c : word)
        if (c.isDigit())
            return true;
    return d->hunspell->spell(d->encode(word));
}

QStringList SpellChecker::suggestions(const QString& word) const
{
    QStringList out;
    if (!d->hunspell)
        return out;
    for (const std::string& s : d->hunspell->suggest(d->encode(word)))
        out << d->decode(s);
    return out;
}

void SpellChecker::addUserWord(const QString& word)
{
    if (!d->hunspell || word.trimmed().isEmpty())
        return;
    d->hunspell->add(d->encode(word.trimmed()));
    QFile f(userWordsPath());
    if (f.open(QIODevice::Append | QIODevice::Text))
        f.write(word.trimmed().toUtf8() + '\n');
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

SpellChecker& SetupSpellChecker()
{
    static SpellChecker checker;
    return checker;
}

} // namespace vx
