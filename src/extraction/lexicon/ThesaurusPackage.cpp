// Thesaurus packages ".wth" (see ThesaurusPackage.h).
#include "extraction/lexicon/ThesaurusPackage.h"

#include "common/archive/ZipFiles.h"
#include "common/strings/StringUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace vx
{

namespace
{

    // Answers lemma, form and synonym lookups from lists sorted once at construction. The
    // constructor unpacks the members, then load fills lemmas_, forms_ and index_, which the
    // lookups binary-search with a capitalised key. Forms and lemmas refer to each other by list
    // position, and the synonym data names words by their place in index_, so the three lists must
    // keep their order after load. The synonym data stays on disk: synonymList seeks and reads in
    // the open data_ on each call, so even const lookups share one file position.
    const QString kCrlf = QStringLiteral("\r\n");
    constexpr qint64 kMemberLimit = qint64(1) << 30;

    // The package's lines in capitals. Unicode upper-casing, so accented capitals match too.
    QStringList upperLines(const QString& path)
    {
        QStringList lines;
        if (!QFileInfo::exists(path))
            return lines;
        try {
            LoadUnicodeStrings(lines, path);
        } catch (const std::exception&) {
            // A package file that cannot be read gives no entries, as a package without it.
            return {};
        }
        // The lookups capitalise their key with the same toUpper, so both sides have to pass
        // through it to meet.
        for (QString& l : lines)
            l = l.toUpper();
        return lines;
    }

    bool wholeNumber(const QString& text, quint32* value)
    {
        // Parsed as signed 64-bit so that a negative or too large number is seen and refused
        // instead of wrapping: 4294967295 passes, 4294967296 does not. On failure the caller's
        // value stays untouched.
        bool ok = false;
        const qlonglong v = text.trimmed().toLongLong(&ok);
        if (!ok || v < 0 || v > 0xFFFFFFFFLL)
            return false;
        *value = quint32(v);
        return true;
    }

    template <typename T> auto equalRange(const QList<T>& list, const QString& key)
    {
        // std::equal_range calls the comparison both ways round, key first and element first; the
        // compile-time branch tells which side is the QString. The list must already be sorted by
        // text.
        return std::equal_range(list.begin(), list.end(), key, [](const auto& a, const auto& b) {
            if constexpr (std::is_same_v<std::decay_t<decltype(a)>, QString>)
                return a < b.text;
            else
                return a.text < b;
        });
    }

} // namespace

ThesaurusPackage::ThesaurusPackage(const QString& fileName, const QString& dataFolder)
{
    const QFileInfo info(fileName);
    const QString name = info.completeBaseName();
    const QString package = info.path() + QLatin1Char('/') + name + QStringLiteral(".wth");
    base_ = QDir(dataFolder).filePath(name);
    // Only the three members named after the package are unpacked, by their exact names: nothing else
    // of the archive reaches the disk, whatever folders or names it holds.
    int err = 0;
    if (zip_t* zip
        = QFileInfo::exists(package) ? zip_open(QFile::encodeName(package).constData(), ZIP_RDONLY, &err) : nullptr) {
        for (const char* ext : { ".flex", ".sidx", ".sdat" }) {
            const QString member = name + QLatin1String(ext);
            const zip_int64_t index = zip_name_locate(zip, member.toUtf8().constData(), 0);
            if (index < 0)
                continue;
            QString error;
            if (ExtractZipMember(zip, zip_uint64_t(index), base_ + QLatin1String(ext), kMemberLimit, &error))
                unpacked_ << base_ + QLatin1String(ext);
            else
                report(error);
        }
        zip_close(zip);
    }
    // Runs even when no archive was opened: files of this name already in the data folder are read
    // too, and the destructor leaves them there because they are not in unpacked_.
    load();
}

ThesaurusPackage::~ThesaurusPackage()
{
    // Closes the data file before the removal, since Windows does not delete a file that is still
    // open.
    data_.reset();
    for (const QString& f : unpacked_)
        QFile::remove(f);
}

void ThesaurusPackage::report(const QString& text)
{
    if (!reports_.contains(text))
        reports_ << text;
}

void ThesaurusPackage::load()
{
    const QString badNumber
        = QCoreApplication::translate("ThesaurusPackage", "Lines without a whole number were skipped in \"%1\"");
    const QString noLemma = QCoreApplication::translate("ThesaurusPackage", "Cannot find the lemma of %1");
    QString stem;
    int current = -1;
    // Holds the lemma's text and not its place, because sorting lemmas_ below changes the places.
    QList<QPair<QString, QString>> rawForms; // form, lemma text
    QHash<QString, int> lemmaPlaces; // a package holds tens of thousands of lemmas: no linear search
    for (const QString& line : upperLines(base_ + QStringLiteral(".flex"))) {
        if (line.startsWith(u'\t')) {
            // A form before the first lemma has an empty stem. It is kept without a lemma, so
            // GetLemma does not find one through it.
            if (current < 0) {
                report(noLemma.arg(stem + line.mid(1, 255)));
                rawForms.append({ stem + line.mid(1, 255), QString() });
            } else {
                rawForms.append({ stem + line.mid(1, 255), lemmas_[current].text });
            }
            continue;
        }
        const qsizetype tab = line.indexOf(u'\t');
        quint32 n = 0;
        if (tab < 0 || !wholeNumber(line.mid(tab + 1), &n)) {
            if (!line.trimmed().isEmpty())
                report(badNumber.arg(QFileInfo(base_).fileName() + QStringLiteral(".flex")));
            continue;
        }
        const QString lemma = line.left(tab);
        // A count beyond the lemma's length takes the whole lemma. "RUN<TAB>3" followed by
        // "<TAB>NING" gives the form RUNNING.
        stem = lemma.left(qsizetype(std::min<quint32>(n, quint32(lemma.size()))));
        const auto known = lemmaPlaces.constFind(lemma);
        // A lemma listed twice gathers its forms in one entry, so each text occurs once in lemmas_
        // and the search below has at most one hit.
        if (known == lemmaPlaces.cend()) {
            lemmas_.append({ lemma, {} });
            current = int(lemmas_.size() - 1);
            lemmaPlaces.insert(lemma, current);
        } else {
            current = known.value();
        }
    }
    std::sort(lemmas_.begin(), lemmas_.end(), [](const Lemma& a, const Lemma& b) { return a.text < b.text; });
    // Stable, so that a form belonging to several lemmas keeps the file's order, which is the
    // order GetLemma returns them in.
    std::stable_sort(rawForms.begin(), rawForms.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // forms_ grows by one per round, so i is the place in both lists and can be stored in the
    // lemma. As rawForms is sorted, each lemma's forms end up in alphabetical order.
    for (int i = 0; i < rawForms.size(); ++i) {
        Form f { rawForms[i].first, -1 };
        if (!rawForms[i].second.isEmpty()) {
            const auto [lo, hi] = equalRange(lemmas_, rawForms[i].second);
            if (lo != hi) {
                f.lemma = int(lo - lemmas_.begin());
                lemmas_[f.lemma].forms.append(i);
            }
        }
        forms_.append(f);
    }
    for (const QString& line : upperLines(base_ + QStringLiteral(".sidx"))) {
        const qsizetype tab = line.indexOf(u'\t');
        quint32 position = 0;
        if (tab < 0 || !wholeNumber(line.mid(tab + 1), &position)) {
            if (!line.trimmed().isEmpty())
                report(badNumber.arg(QFileInfo(base_).fileName() + QStringLiteral(".sidx")));
            continue;
        }
        index_.append({ line.left(tab), position });
    }
    // The word numbers in the synonym data count places in this sorted list. The stable sort gives
    // repeated words a fixed place as well.
    std::stable_sort(
        index_.begin(), index_.end(), [](const IndexWord& a, const IndexWord& b) { return a.text < b.text; });
    data_ = std::make_unique<QFile>(base_ + QStringLiteral(".sdat"));
    if (!data_->open(QIODevice::ReadOnly))
        data_.reset();
}

// A form shared by several lemmas returns them all, each once. An unknown word comes back as it
// was passed, not capitalised.
QString ThesaurusPackage::GetLemma(const QString& word) const
{
    const auto [lo, hi] = equalRange(forms_, word.toUpper());
    QStringList lemmas;
    for (auto it = lo; it != hi; ++it)
        if (it->lemma >= 0 && !lemmas.contains(lemmas_[it->lemma].text))
            lemmas << lemmas_[it->lemma].text;
    return lemmas.isEmpty() ? word : lemmas.join(kCrlf);
}

QString ThesaurusPackage::GetForms(const QString& lemma) const
{
    QString out = lemma;
    const auto [lo, hi] = equalRange(lemmas_, lemma.toUpper());
    if (lo != hi)
        for (int i : lo->forms)
            out += kCrlf + forms_[i].text;
    return out;
}

QStringList ThesaurusPackage::synonymList(const QString& word) const
{
    QStringList out;
    // When a word is indexed more than once, the first entry's position is used.
    const auto [lo, hi] = equalRange(index_, word.toUpper());
    if (lo == hi || !data_)
        return out;
    // Positions and word numbers outside the data or the index are skipped.
    const qint64 at = qint64(lo->position) * 2;
    // Positions count 16-bit units, so position 5 is byte 10; the doubling is done in 64 bits
    // because a large 32-bit position would overflow. At least the two bytes of the count must lie
    // inside the file.
    if (at + 2 > data_->size() || !data_->seek(at))
        return out;
    const QByteArray countBytes = data_->read(2);
    if (countBytes.size() != 2)
        return out;
    // Low byte first: the bytes 03 01 make 3 + 256 = 259.
    const int count = uchar(countBytes[0]) | uchar(countBytes[1]) << 8;
    const QByteArray numbers = data_->read(qint64(count) * 2);
    // Goes by the bytes really read, so a list cut off by the end of the file gives the words that
    // are complete.
    for (qsizetype i = 0; i + 1 < numbers.size(); i += 2) {
        const int n = uchar(numbers[i]) | uchar(numbers[i + 1]) << 8;
        if (n != 0xFFFF && n < index_.size())
            out << index_[n].text;
    }
    return out;
}

QString ThesaurusPackage::GetSynonyms(const QString& word) const
{
    QString out;
    for (const QString& s : synonymList(word))
        out += s + kCrlf;
    return out;
}

QString ThesaurusPackage::GetSynonymsAndForms(const QString& word) const
{
    QStringList all;
    for (const QString& s : synonymList(word)) {
        // GetForms repeats its argument first, so each synonym is in the list at least twice; the
        // loop after the sort drops the repeats.
        all << s;
        all += GetForms(s).split(kCrlf);
    }
    std::sort(all.begin(), all.end(),
        [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    QString out;
    QString last;
    for (const QString& s : all) {
        // Sorting has put equal words side by side, so comparing with the last one written is
        // enough. The test on out lets the first word through while last is still unset.
        if (!out.isEmpty() && s.compare(last, Qt::CaseInsensitive) == 0)
            continue;
        out += s + kCrlf;
        last = s;
    }
    return out;
}

} // namespace vx
