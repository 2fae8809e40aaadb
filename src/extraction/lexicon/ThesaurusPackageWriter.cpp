// Writing thesaurus packages (see ThesaurusPackageWriter.h).
#include "extraction/lexicon/ThesaurusPackageWriter.h"

#include "common/archive/ZipFiles.h"
#include "common/files/AtomicFile.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <memory>

namespace vx
{

namespace
{

// Collects lemmas and synonyms in two sorted maps and turns them into the three members of a
// package. The synonym members depend on each other: indexWords fixes the word numbers, sidxText
// works out where each record starts, and sdatData lays the records out, so all three must keep
// the same word order and the same counts. write builds the members in memory, packs them through
// libzip into an AtomicFile and commits that as its last step; failures are thrown as
// PackageWriteError.
const QByteArray kBom("\xEF\xBB\xBF");
constexpr quint16 kNoWord = 0xFFFF;

void appendUnit(QByteArray& out, quint32 unit)
{
    // Low byte first, the order in which ThesaurusPackage puts a unit together again.
    out.append(char(unit & 0xFF));
    out.append(char((unit >> 8) & 0xFF));
}

} // namespace

namespace
{

// Appends the words the list does not hold yet, in their order.
void appendNew(QStringList& list, const QStringList& words)
{
    // The set makes repeated calls for one key add up without duplicates. The comparison is exact,
    // so "Run" and "RUN" both stay.
    QSet<QString> held(list.begin(), list.end());
    for (const QString& w : words)
        if (!w.isEmpty() && !held.contains(w)) {
            held.insert(w);
            list << w;
        }
}

} // namespace

void ThesaurusPackageWriter::addLemma(const QString& lemma, const QStringList& forms)
{
    // The lookup creates the entry even when forms is empty, so a lemma without forms still gets
    // its line.
    appendNew(forms_[lemma], forms);
}

void ThesaurusPackageWriter::addSynonyms(const QString& word, const QStringList& synonyms)
{
    appendNew(synonyms_[word], synonyms);
}

QStringList ThesaurusPackageWriter::indexWords() const
{
    QStringList words;
    for (auto it = synonyms_.cbegin(); it != synonyms_.cend(); ++it) {
        words << it.key().toUpper();
        for (const QString& s : it.value())
            words << s.toUpper();
    }
    // This is QString's own order, the one ThesaurusPackage::load sorts the index by. Another
    // order would make the word numbers point at the wrong words.
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    return words;
}

// Lines "LEMMA<TAB>n" (n: the characters the lemma shares with all its forms) and "<TAB>ending".
QByteArray ThesaurusPackageWriter::flexText() const
{
    QString text;
    for (auto it = forms_.cbegin(); it != forms_.cend(); ++it) {
        const QString& lemma = it.key();
        // Starts at the whole lemma and shrinks to the beginning shared by all forms. For "carry"
        // with "carries" and "carrying" it ends at 4, giving the endings "ies" and "ying".
        qsizetype n = lemma.size();
        for (const QString& f : it.value()) {
            qsizetype k = 0;
            while (k < n && k < f.size() && f[k] == lemma[k])
                ++k;
            n = k;
        }
        text += lemma + u'\t' + QString::number(n) + QStringLiteral("\r\n");
        for (const QString& f : it.value())
            text += u'\t' + f.mid(n) + QStringLiteral("\r\n");
    }
    return kBom + text.toUtf8();
}

QByteArray ThesaurusPackageWriter::sidxText(QList<quint32>* positions) const
{
    const QStringList words = indexWords();
    // Position 0 holds a count of 0: the words that are only synonyms point there.
    QHash<QString, quint32> position;
    // Unit 0 is the shared empty record, so the first real one starts at 1.
    quint32 next = 1;
    QHash<QString, int> count;
    // Keys that differ only in case fall together in capitals, and their counts add up.
    for (auto it = synonyms_.cbegin(); it != synonyms_.cend(); ++it)
        count[it.key().toUpper()] += int(it.value().size());
    for (const QString& w : words)
        if (count.value(w) > 0) {
            position.insert(w, next);
            // A record takes one unit for the count and one per synonym: words with 2 and 3
            // synonyms start at 1 and 4, and the next would start at 8.
            next += 1 + quint32(count.value(w));
        }
    QString text;
    for (const QString& w : words) {
        const quint32 p = position.value(w, 0);
        if (positions)
            *positions << p;
        text += w + u'\t' + QString::number(p) + QStringLiteral("\r\n");
    }
    return kBom + text.toUtf8();
}

QByteArray ThesaurusPackageWriter::sdatData() const
{
    const QStringList words = indexWords();
    // Keeps the highest word number below 0xFFFF, which the reader takes for no word.
    if (words.size() >= kNoWord)
        throw PackageWriteError(QStringLiteral("%1 index words: a package counts at most %2")
                                    .arg(words.size())
                                    .arg(kNoWord - 1)
                                    .toStdString());
    QHash<QString, quint16> number;
    for (qsizetype i = 0; i < words.size(); ++i)
        number.insert(words[i], quint16(i));
    // Words of one spelling in capitals share one record, in index order.
    QMap<QString, QStringList> byIndexWord;
    // The lists are joined without removing repeats, because sidxText sums their sizes; dropping
    // one here would shift the records that follow.
    for (auto it = synonyms_.cbegin(); it != synonyms_.cend(); ++it)
        byIndexWord[it.key().toUpper()] += it.value();
    QByteArray out;
    appendUnit(out, 0);
    for (const QString& w : words) {
        const auto it = byIndexWord.constFind(w);
        // Skips the same words that sidxText sends to position 0.
        if (it == byIndexWord.constEnd() || it->isEmpty())
            continue;
        appendUnit(out, quint32(it->size()));
        for (const QString& s : *it)
            appendUnit(out, number.value(s.toUpper(), kNoWord));
    }
    return out;
}

void ThesaurusPackageWriter::write(const QString& wthPath) const
{
    const QString name = QFileInfo(wthPath).completeBaseName();
    // Built before the file is opened, so too many index words raise the error before the target
    // is touched.
    const QList<QPair<QString, QByteArray>> members { { name + QStringLiteral(".flex"), flexText() },
        { name + QStringLiteral(".sidx"), sidxText() }, { name + QStringLiteral(".sdat"), sdatData() } };
    AtomicFile file(wthPath);
    if (!file.open(QIODevice::ReadWrite))
        throw PackageWriteError(file.errorString().toStdString());
    QString why;
    zip_t* zip = OpenZipOnDevice(&file, ZIP_CREATE, &why);
    if (!zip)
        throw PackageWriteError(QStringLiteral("Cannot create %1: %2").arg(wthPath, why).toStdString());
    for (const auto& member : members) {
        // libzip keeps the buffer until zip_close: the list lives until then.
        zip_source_t* src = zip_source_buffer(zip, member.second.constData(), zip_uint64_t(member.second.size()), 0);
        // libzip takes over the source once it is added; after a failed add it still belongs to
        // the caller and must be freed.
        if (!src || zip_file_add(zip, member.first.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8) < 0) {
            if (src)
                zip_source_free(src);
            // The message belongs to the archive, so it is copied before zip_discard frees it.
            const QString e = QString::fromUtf8(zip_strerror(zip));
            zip_discard(zip);
            throw PackageWriteError(QStringLiteral("Cannot add %1 to %2: %3").arg(member.first, wthPath, e).toStdString());
        }
    }
    // libzip writes the archive out in zip_close. When that fails the handle stays open and has to
    // be discarded.
    if (zip_close(zip) != 0) {
        const QString e = QString::fromUtf8(zip_strerror(zip));
        zip_discard(zip);
        throw PackageWriteError(QStringLiteral("Cannot write %1: %2").arg(wthPath, e).toStdString());
    }
    if (!file.commit())
        throw PackageWriteError(file.errorString().toStdString());
}

} // namespace vx
