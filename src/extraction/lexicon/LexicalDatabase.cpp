// Reader and writer of the lexical database "Lexd.LX3" (layout in LexicalDatabase.h).
#include "extraction/lexicon/LexicalDatabase.h"

#include <QHash>
#include <QSaveFile>

#include <algorithm>
#include <map>

namespace vx
{

namespace
{

// Assembled from unsigned bytes, lowest first, so neither the host's byte order nor a signed char
// changes the value: the bytes 78 56 34 12 give 0x12345678.
quint32 le32(const char* p)
{
    const auto* u = reinterpret_cast<const uchar*>(p);
    return quint32(u[0]) | quint32(u[1]) << 8 | quint32(u[2]) << 16 | quint32(u[3]) << 24;
}

void put32(QByteArray& out, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
}

// The top byte of the value is dropped silently, so the writer checks positions and offsets
// against 0xFFFFFF before they get here.
void put24(QByteArray& out, quint32 v)
{
    for (int i = 0; i < 3; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
}

QList<FlaggedWord> parseWords(const QString& text)
{
    QList<FlaggedWord> words;
    for (const QString& part : SplitWordList(text, u';')) {
        const qsizetype caret = part.indexOf(u'^');
        if (caret < 0)
            words.append({ part, 0 });
        else
            words.append({ part.left(caret), FlagsFromText(part.mid(caret + 1)) });
    }
    return words;
}

QString joinedWords(const QList<FlaggedWord>& words, const QString& sep)
{
    return wordsOf(words).join(sep);
}

void mergeWords(QList<FlaggedWord>& target, const QList<FlaggedWord>& words)
{
    MergeWordList(target, words);
}

} // namespace

// Splits "cat;dog:{animals}a pet\nmore" into the words cat and dog, the category "animals", the
// gloss "a pet" and the further line "more". Only the first colon divides, so a gloss may hold
// colons but a word may not.
void Synset::setText(const QString& text)
{
    const qsizetype colon = text.indexOf(u':');
    const QString head = colon < 0 ? text : text.left(colon);
    QString rest = colon < 0 ? QString() : text.mid(colon + 1);
    category.clear();
    if (rest.startsWith(u'{')) {
        const qsizetype close = rest.indexOf(u'}');
        // The brace opens at 0, so a closing one is found at 1 or later. Without one the text
        // stays in the gloss as it is.
        if (close > 0) {
            category = rest.mid(1, close - 1);
            rest = rest.mid(close + 1);
        }
    }
    const qsizetype lf = rest.indexOf(u'\n');
    gloss = lf < 0 ? rest : rest.left(lf);
    furtherLines = lf < 0 ? QStringList() : rest.mid(lf + 1).split(u'\n');
    words = parseWords(head);
    // selectKeyWord takes a word out of `words`, while pointers number the words as stored, so the
    // full list is kept beside it.
    wordsAsRead = words;
    // A set without a gloss shows its words instead, and text() then writes that list as the
    // gloss.
    if (gloss.isEmpty())
        gloss = joinedWords(words, QStringLiteral(", "));
}

// The reverse of setText. It starts from the words as read, so a key word already taken out of
// `words` is still written at its old place.
QString Synset::text() const
{
    QStringList parts;
    for (const FlaggedWord& w : wordsAsRead)
        parts << (w.flags ? w.word + QLatin1Char('^') + FlagsToText(w.flags) : w.word);
    QString t = parts.join(u';') + QLatin1Char(':');
    if (!category.isEmpty())
        t += QLatin1Char('{') + category + QLatin1Char('}');
    t += gloss;
    for (const QString& l : furtherLines)
        t += QLatin1Char('\n') + l;
    return t;
}

// Moves one word out of `words` into the key fields, leaving only its synonyms. The exact spelling
// wins over one that is equal only when normalized, and a word in neither form throws.
void Synset::selectKeyWord(const QString& word)
{
    qsizetype at = -1;
    for (qsizetype i = 0; i < words.size() && at < 0; ++i)
        if (words[i].word == word)
            at = i;
    if (at < 0) {
        const QString n = NormalizeIndexWord(word);
        for (qsizetype i = 0; i < words.size() && at < 0; ++i)
            if (NormalizeIndexWord(words[i].word) == n)
                at = i;
    }
    if (at < 0)
        throw LexiconKeyWordError("Key does not exist in synset");
    keyWord = words[at].word;
    keyFlags = words[at].flags;
    words.removeAt(at);
    // The place of the key word in the set as read (1-based) decides which word pointers stay.
    int place = 0;
    for (qsizetype i = 0; i < wordsAsRead.size(); ++i)
        if (wordsAsRead[i].word == keyWord) {
            place = int(i + 1);
            break;
        }
    // Pointers with source word 0 belong to the whole set and stay. With "a;b;c" and the key word
    // b the place is 2, so pointers from words 1 and 3 go.
    pointers.erase(std::remove_if(pointers.begin(), pointers.end(),
                       [place](const LexiconPointer& p) { return p.sourceWord != 0 && p.sourceWord != place; }),
        pointers.end());
}

void WordLookup::clear()
{
    found.clear();
    selected.clear();
    synonyms.clear();
    related.clear();
    relatedWords.clear();
    relatedTypes.clear();
    relatedValid = false;
    pointerTypes.clear();
    sections.clear();
    // A cleared lookup counts every section as chosen, whereas selectSynsets builds the set anew
    // from the synsets it accepts.
    for (int i = 0; i < kSectionCount; ++i)
        sections.insert(i);
    roots.clear();
}

// A set already present by position is ignored, so the first arrival fixes its key word and
// inflection. findWord therefore collects direct hits before base forms.
void WordLookup::addSynset(std::shared_ptr<Synset> s)
{
    for (const auto& f : found)
        if (f->position == s->position)
            return;
    // Sections ascending; sets of one key word side by side.
    qsizetype at = found.size();
    qsizetype lastOfKey = -1;
    for (qsizetype i = 0; i < found.size(); ++i)
        if (found[i]->section == s->section && found[i]->keyWord == s->keyWord)
            lastOfKey = i;
    if (lastOfKey >= 0) {
        at = lastOfKey + 1;
    } else {
        // Inserting before the first higher section puts the set behind those of its own: with
        // sections 0, 0, 2 a new set of section 1 lands at index 2.
        for (qsizetype i = 0; i < found.size(); ++i)
            if (found[i]->section > s->section) {
                at = i;
                break;
            }
    }
    found.insert(at, std::move(s));
}

void WordLookup::sortSynsets(const QString& query)
{
    // The query's own sets first (of them the section "Other" first, its categories side by side), then
    // all others in their order.
    QList<std::shared_ptr<Synset>> own, others;
    for (const auto& s : found)
        (s->keyWord == query ? own : others).append(s);
    QList<std::shared_ptr<Synset>> other8, rest;
    for (const auto& s : own)
        (s->section == kOtherSection ? other8 : rest).append(s);
    QStringList categories;
    for (const auto& s : other8)
        if (!categories.contains(s->category))
            categories << s->category;
    // Categories follow their first appearance, not the alphabet, and the stable sort keeps the
    // order of sets within a category.
    std::stable_sort(other8.begin(), other8.end(), [&](const auto& a, const auto& b) {
        return categories.indexOf(a->category) < categories.indexOf(b->category);
    });
    found = other8 + rest + others;
}

// Rebuilds the selection and all that derives from it out of `found`, which stays untouched, so a
// narrower choice can be widened again without reading the file. An empty key word means no filter
// by key word.
void WordLookup::selectSynsets(const QSet<int>& secs, const QString& keyWord)
{
    selected.clear();
    synonyms.clear();
    pointerTypes.clear();
    sections.clear();
    // The related words were gathered from the former selection, so relatedWords must not answer
    // from them any more.
    relatedValid = false;
    for (const auto& s : found) {
        if (!secs.contains(s->section) || (!keyWord.isEmpty() && s->keyWord != keyWord))
            continue;
        selected.append(s);
        mergeWords(synonyms, s->words);
        for (const LexiconPointer& p : s->pointers)
            pointerTypes.insert(p.type);
        sections.insert(s->section);
    }
}

void WordLookup::selectAll()
{
    QSet<int> all;
    for (int i = 0; i < kSectionCount; ++i)
        all.insert(i);
    selectSynsets(all);
}

LexicalDatabase::LexicalDatabase()
{
    lookup_.clear();
}

LexicalDatabase::~LexicalDatabase() = default;

// Refused while any open is counted, even for the same path. A new path drops the loaded state and
// the cached blocks, so the next loadIndex reads the new file.
void LexicalDatabase::setFileName(const QString& path)
{
    if (openCount_ > 0)
        throw LexiconError("Cannot change open database file");
    if (path != path_) {
        path_ = path;
        loaded_ = false;
        cache_.clear();
    }
}

// Opens are counted: only the first one touches the file, so nested scopes within a lookup share
// one handle. Each successful call needs its closeFile.
void LexicalDatabase::openFile()
{
    if (openCount_++ > 0)
        return;
    file_ = std::make_unique<QFile>(path_);
    if (!file_->open(QIODevice::ReadOnly)) {
        // The reason is fetched before the reset destroys the file object.
        const QString reason = file_->errorString();
        file_.reset();
        // The count was raised before the attempt. Left at 1, it would make the next call return
        // early with no file behind it.
        openCount_ = 0;
        throw LexiconError(QStringLiteral("Cannot open file \"%1\". %2").arg(path_, reason).toStdString());
    }
}

void LexicalDatabase::closeFile()
{
    if (openCount_ > 0 && --openCount_ == 0)
        file_.reset();
}

namespace
{
// Closes a counted open when the scope ends, also on failure.
struct OpenScope {
    // When openFile throws, the destructor does not run, which fits the count that openFile has
    // already set back to 0.
    explicit OpenScope(LexicalDatabase& db)
        : db(db)
    {
        db.openFile();
    }
    ~OpenScope() { db.closeFile(); }
    LexicalDatabase& db;
};
} // namespace

// Returns fewer bytes than asked at the end of the file, and none without an open file or with a
// position outside it. Callers have to check the size or pad the result.
QByteArray LexicalDatabase::readAt(qint64 position, qint64 length)
{
    QByteArray bytes;
    if (!file_ || position < 0 || position > file_->size())
        return bytes;
    if (!file_->seek(position))
        return bytes;
    bytes = file_->read(std::min(length, file_->size() - position));
    return bytes;
}

// Works from the end of the file: the trailer gives the start of the blocks, the start of the
// index and the section bounds, and the index area then yields the directory, the tokens and the
// morpher's data in turn. `loaded_` is set last, so after a failure the next call tries again.
void LexicalDatabase::loadIndex()
{
    if (loaded_)
        return;
    OpenScope open(*this);
    const qint64 size = file_->size();
    const auto bad = [this]() { return LexiconError(QStringLiteral("\"%1\" is no lexical database").arg(path_).toStdString()); };
    if (size < kTrailerBytes)
        throw bad();
    const QByteArray trailer = readAt(size - kTrailerBytes, kTrailerBytes);
    if (trailer.size() != kTrailerBytes)
        throw bad();
    blockBase_ = le32(trailer.constData());
    indexPosition_ = le32(trailer.constData() + 4);
    for (int i = 0; i < kSectionCount; ++i)
        bounds_[i] = le32(trailer.constData() + 8 + 4 * i);
    // sectionOfPointer takes the first bound above a position, which is right only when the bounds
    // never fall.
    for (int i = 1; i < kSectionCount; ++i)
        if (bounds_[i] < bounds_[i - 1])
            throw bad();
    // The areas must follow one another: records up to the block base, index blocks up to the
    // index position, then the index area up to the trailer.
    if (blockBase_ > indexPosition_ || qint64(indexPosition_) > size - kTrailerBytes || bounds_[8] > blockBase_)
        throw bad();
    const QByteArray tail = readAt(indexPosition_, size - kTrailerBytes - indexPosition_);
    qsizetype pos = 0;
    const quint32 blockArea = indexPosition_ - blockBase_;
    // Each of the 256 rows is a count byte followed by four bytes per block, the low key byte and
    // a 3-byte offset, so a row of two blocks takes 9 bytes. Rows are cleared first because an
    // earlier load may have filled them.
    for (auto& row : directory_) {
        row.clear();
        if (pos >= tail.size())
            throw bad();
        const int count = uchar(tail[pos++]);
        if (pos + 4 * count > tail.size())
            throw bad();
        for (int i = 0; i < count; ++i, pos += 4) {
            const quint32 offset = DecodeRecordPointer(tail.constData() + pos + 1);
            if (offset > blockArea)
                throw bad();
            row.append({ uchar(tail[pos]), offset });
        }
    }
    const qsizetype tokenBytes = tokens_.load(tail.constData() + pos, tail.size() - pos);
    if (tokenBytes < 0)
        throw bad();
    pos += tokenBytes;
    if (morpher_.load(tail.constData() + pos, tail.size() - pos) < 0)
        throw bad();
    morpher_.SetSpellingVariant();
    cache_.clear();
    loaded_ = true;
}

// Each bound is the exclusive end of its section. With bounds 100, 100, 250 the position 100
// belongs to section 2 and section 1 is empty. A position at or past the last bound throws.
int LexicalDatabase::sectionOfPointer(quint32 position) const
{
    for (int i = 0; i < kSectionCount; ++i)
        if (position < bounds_[i])
            return i;
    throw LexiconError("Invalid database pointer");
}

std::shared_ptr<Synset> LexicalDatabase::readSynset(quint32 position)
{
    const int section = sectionOfPointer(position);
    OpenScope open(*this);
    // No record length is stored, so the largest possible record is read. The bytes may run into
    // the next record or stop short at the end of the file.
    auto s = std::make_shared<Synset>(decodeSynsetRecord(readAt(position, kMaxRecordBytes), tokens_));
    s->position = position;
    s->section = section;
    return s;
}

// A record is the pointer block, then a 3-byte target for each pointer, then the compressed text.
// How far the block reached decides where the targets begin, and their number where the text
// begins.
Synset decodeSynsetRecord(const QByteArray& bytes, const TokenTable& tokens)
{
    QByteArray record = bytes.left(kMaxRecordBytes);
    record.resize(kMaxRecordBytes, '\0'); // missing bytes read as zeros
    qsizetype used = 0;
    const PointerBlock block = decodePointerBlock(record.constData(), record.size(), kMaxRecordBytes / 3, &used);
    Synset s;
    qsizetype pos = used;
    for (qsizetype i = 0; i < block.types.size(); ++i) {
        LexiconPointer p;
        p.type = block.types[i];
        // Word numbers come in pairs, so pointer 1 has its source at 2 and its target at 3. A
        // missing number reads as 0, which stands for the whole set.
        p.sourceWord = block.wordNumbers.value(2 * i);
        p.targetWord = block.wordNumbers.value(2 * i + 1);
        p.target = pos + 3 <= record.size() ? DecodeRecordPointer(record.constData() + pos) : 0;
        pos += 3;
        s.pointers.append(p);
    }
    if (pos < record.size())
        s.setText(QString::fromUtf8(tokens.expand(record.mid(pos))));
    return s;
}

// A block holds the compressed words, a zero byte, the plain roots, a zero byte, the counts and
// then all positions in one run. The counts alone tell which positions belong to which word, so
// their number must equal that of the words.
QList<IndexEntry> decodeIndexBlock(const QByteArray& bytes, const TokenTable& tokens)
{
    const auto fail = []() { return LexiconError("Lexdb index error"); };
    const qsizetype end0 = bytes.indexOf('\0');
    if (end0 < 0)
        throw fail();
    const QStringList words = SplitWordList(QString::fromUtf8(tokens.expand(bytes.left(end0))), u';');
    QList<IndexEntry> entries;
    if (words.isEmpty())
        return entries;
    const qsizetype end1 = bytes.indexOf('\0', end0 + 1);
    if (end1 < 0)
        throw fail();
    const QStringList roots = QString::fromUtf8(bytes.mid(end0 + 1, end1 - end0 - 1)).split(u';');
    qsizetype used = 0;
    const QList<int> counts = decodeCounts(bytes.constData() + end1 + 1, bytes.size() - end1 - 1, words.size() + 1, &used);
    if (counts.size() != words.size())
        throw fail();
    qsizetype pos = end1 + 1 + used;
    for (qsizetype i = 0; i < words.size(); ++i) {
        IndexEntry e;
        e.word = words[i];
        e.normalized = NormalizeIndexWord(e.word);
        e.root = roots.value(i);
        if (pos + 3 * counts[i] > bytes.size())
            throw fail();
        // `pos` runs on across the words: with counts 2 and 1 the first word takes bytes 0 to 5 of
        // the run and the second takes 6 to 8.
        for (int c = 0; c < counts[i]; ++c, pos += 3)
            e.positions.append(DecodeRecordPointer(bytes.constData() + pos));
        entries.append(e);
    }
    // Sorting has to wait until here, since roots, counts and positions are matched by stored
    // order. Words with equal normalized forms keep that order.
    std::stable_sort(entries.begin(), entries.end(),
        [](const IndexEntry& a, const IndexEntry& b) { return a.normalized < b.normalized; });
    return entries;
}

// The reference points into the cache, or to an empty block for an unknown key, and holds only
// until the next call, which may move or evict entries. The most recently used block is at the
// back.
const LexicalDatabase::Block& LexicalDatabase::loadBlock(int key)
{
    for (qsizetype i = 0; i < cache_.size(); ++i)
        if (cache_[i].key == key) {
            cache_.move(i, cache_.size() - 1);
            return cache_.back();
        }
    const QList<DirEntry>& row = directory_[(key >> 8) & 0xFF];
    const uchar low = uchar(key & 0xFF);
    // The binary search needs each row ascending by low byte, which the writer gets by walking its
    // keys in order.
    const auto it = std::lower_bound(row.begin(), row.end(), low, [](const DirEntry& e, uchar v) { return e.low < v; });
    if (it == row.end() || it->low != low)
        return empty_;
    // A block's length is not stored either: it ends where the next one begins, in this row or the
    // next filled one, and the very last ends at the index position. With blocks at 40 and 90, the
    // first is bytes 40 to 89.
    quint32 end = indexPosition_ - blockBase_;
    if (it + 1 != row.end()) {
        end = (it + 1)->offset;
    } else {
        for (int r = ((key >> 8) & 0xFF) + 1; r < 256; ++r)
            if (!directory_[r].isEmpty()) {
                end = directory_[r].front().offset;
                break;
            }
    }
    if (end < it->offset)
        throw LexiconError("Lexdb index error");
    // Decoding comes before any change to the cache, so a block that fails is not kept and pushes
    // nothing out.
    Block block;
    block.key = key;
    block.entries = decodeIndexBlock(readAt(qint64(blockBase_) + it->offset, end - it->offset), tokens_);
    if (cache_.size() >= 12)
        cache_.removeFirst();
    cache_.append(std::move(block));
    return cache_.back();
}

void LexicalDatabase::collect(const IndexEntry& e, const QSet<int>& sections, const QString& base, int kind)
{
    Q_UNUSED(base);
    for (quint32 position : e.positions) {
        if (!sections.contains(sectionOfPointer(position)))
            continue;
        std::shared_ptr<Synset> s = readSynset(position);
        // The key word is picked while the words still have their stored spelling. It has then
        // left `words`, so the inflection below changes only the synonyms.
        s->selectKeyWord(e.word);
        if (kind != 0 && inflect_) {
            const QStringList inflected = morpher_.InflectWordList(s->wordList(), kind);
            for (qsizetype i = 0; i < s->words.size(); ++i)
                s->words[i].word = inflected[i];
            // Remembered so that relatedWords can put the words of linked sets into the same form.
            s->kind = kind;
        }
        lookup_.addSynset(std::move(s));
    }
    for (const auto& r : lookup_.roots)
        if (r.first == e.word)
            return;
    lookup_.roots.append({ e.word, e.root });
}

// Entries spelled exactly like the query come first, then those equal only when normalized, and
// base forms last. As addSynset keeps the first arrival, a set found directly is not replaced by
// an inflected copy.
void LexicalDatabase::findWord(const QString& q)
{
    const QString n = NormalizeIndexWord(q);
    const QSet<int> all { 0, 1, 2, 3, 4, 5, 6, 7, 8 };
    {
        const QList<IndexEntry> entries = loadBlock(WordKey(q)).entries; // a copy: loads below may evict it
        for (const IndexEntry& e : entries)
            if (e.normalized == n && e.word == q)
                collect(e, all, QString(), 0);
        for (const IndexEntry& e : entries)
            if (e.normalized == n && e.word != q)
                collect(e, all, QString(), 0);
    }
    if (!morphing_)
        return;
    // `j` picks the base-form rule and is also the section searched: 0 for nouns, 1 for verbs, 2
    // for adjectives. Nouns keep the plural kind set below, while the other two calls receive
    // `kind` to fill in.
    for (int j = 0; j < 3; ++j) {
        QStringList candidates;
        int kind = kPlural;
        if (j == 0)
            morpher_.NounBaseForms(q, candidates, true);
        else if (j == 1)
            morpher_.VerbBaseForms(q, candidates, true, kind);
        else
            morpher_.AdjectiveBaseForms(q, candidates, true, kind);
        for (const QString& c : candidates) {
            const QString cn = NormalizeIndexWord(c);
            // Such a candidate is the query itself, whose entries were all collected above.
            if (cn == n)
                continue;
            const QList<IndexEntry> entries = loadBlock(WordKey(c)).entries;
            for (const IndexEntry& e : entries) {
                if (e.normalized != cn)
                    continue;
                // collect notes a root even when no position passes its section filter, so entries
                // without a set in this section are kept away from it.
                const bool inSection = std::any_of(e.positions.begin(), e.positions.end(),
                    [&](quint32 p) { return sectionOfPointer(p) == j; });
                if (inSection)
                    collect(e, { j }, c, kind);
            }
        }
    }
}

// Holds the file open over the whole search, so the many record reads reuse one handle. An empty
// word only clears the result and loads the index, and the previous query is kept.
void LexicalDatabase::lookupWord(const QString& word)
{
    lookup_.clear();
    QString q = word;
    if (q.isEmpty()) {
        loadIndex();
        return;
    }
    // "dog's" is looked up as "dog". "It's" stays whole in any case, and so does a bare "'s",
    // which would leave nothing.
    if (q.size() > 2 && (q.endsWith(QLatin1String("'s"), Qt::CaseInsensitive)
                            || q.endsWith(QLatin1String("`s"), Qt::CaseInsensitive))
        && q.toUpper() != QLatin1String("IT'S"))
        q.chop(2);
    OpenScope open(*this);
    loadIndex();
    query_ = q;
    findWord(q);
    lookup_.selectAll();
    lookup_.sortSynsets(q);
    // The selection and the synonyms take the order of `found`, so they are built again after the
    // sort.
    lookup_.selectAll();
}

// Runs the last query again, which also discards any narrower selection made since.
void LexicalDatabase::setMorphing(bool on)
{
    morphing_ = on;
    if (!query_.isEmpty())
        lookupWord(query_);
}

// Asked for synonyms alone, it needs no file. Otherwise the last answer is reused while the types
// and the selection are unchanged, and a new one reads each linked set from the file.
QStringList LexicalDatabase::relatedWords(const QSet<int>& types)
{
    if (types == QSet<int> { kSynonymRequest })
        return wordsOf(lookup_.synonyms);
    if (lookup_.relatedValid && lookup_.relatedTypes == types)
        return wordsOf(lookup_.relatedWords);
    lookup_.related.clear();
    lookup_.relatedWords.clear();
    OpenScope open(*this);
    // Starting with the selected sets keeps them from turning up as their own relations; adding
    // each target below lets it in once, however many pointers lead to it.
    QSet<qint64> seen;
    for (const auto& s : lookup_.selected)
        seen.insert(s->position);
    for (const auto& s : lookup_.selected) {
        for (const LexiconPointer& p : s->pointers) {
            if (!types.contains(p.type) || seen.contains(p.target))
                continue;
            seen.insert(p.target);
            std::shared_ptr<Synset> t = readSynset(p.target);
            const bool inflectable = p.type == 0 || p.type == 5 || p.type == 6 || p.type == 7 || p.type == 11;
            // Only sets reached through a base form have a kind other than 0, so a direct hit
            // leaves its linked words as stored.
            if (inflect_ && inflectable && s->kind != 0) {
                const QStringList inflected = morpher_.InflectWordList(t->wordList(), s->kind);
                for (qsizetype i = 0; i < t->words.size(); ++i)
                    t->words[i].word = inflected[i];
            }
            // Target words count from 1 and 0 means the whole set, so 2 leaves just words[1].
            if (p.targetWord > 0 && p.targetWord <= t->words.size())
                t->words = { t->words[p.targetWord - 1] };
            t->kind = s->kind;
            lookup_.related.append(t);
        }
    }
    for (const auto& t : lookup_.related)
        mergeWords(lookup_.relatedWords, t->words);
    if (types.contains(kSynonymRequest))
        mergeWords(lookup_.relatedWords, lookup_.synonyms);
    lookup_.relatedTypes = types;
    lookup_.relatedValid = true;
    return wordsOf(lookup_.relatedWords);
}

// The writer.

void LexiconWriter::chooseTokens()
{
    QHash<QString, qint64> counts;
    for (const Set& s : sets) {
        const QStringList parts = s.gloss.split(u' ', Qt::SkipEmptyParts);
        for (const QString& p : parts) {
            if (p.size() < 2 || p.size() > 10)
                continue;
            bool plain = true;
            for (QChar c : p)
                plain = plain && c.unicode() < 128 && c.isLetter();
            if (plain)
                ++counts[p + QLatin1Char(' ')];
        }
    }
    QList<QPair<qint64, QString>> ranked;
    // The weight is the bytes saved: "the " is four bytes and its token one, so 100 uses weigh
    // 300. Only ASCII letters were admitted, so characters and bytes agree.
    for (auto it = counts.begin(); it != counts.end(); ++it)
        ranked.append({ it.value() * (it.key().size() - 1), it.key() });
    // Ties go by the alphabet, since the order of the hash is not fixed and equal input should
    // give equal tokens.
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    // Bytes a UTF-8 text never holds: control codes other than the line feed, and 0xF5-0xFF.
    QList<uchar> codes;
    // Zero is left out because it ends the texts in the file. That makes 30 control codes and 11
    // high bytes, so at most 41 tokens.
    for (int b = 1; b < 32; ++b)
        if (b != '\n')
            codes << uchar(b);
    for (int b = 0xF5; b <= 0xFF; ++b)
        codes << uchar(b);
    tokens.clear();
    for (qsizetype i = 0; i < codes.size() && i < ranked.size(); ++i)
        tokens.add(codes[i], ranked[i].second.toUtf8());
}

// Two passes over the sets: the first fixes every record's size and position, the second writes
// them. A pointer may lead to a later record, so no target can be written before all positions are
// known.
void LexiconWriter::write(const QString& path) const
{
    droppedPointers = 0;
    // Records by section; a set's place in the file is its identity.
    QList<int> order(sets.size());
    for (int i = 0; i < sets.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) { return sets[a].section < sets[b].section; });

    struct Prepared {
        QByteArray text;
        QList<Pointer> pointers;
        QByteArray block;
        quint32 position = 0;
    };
    // Indexed by a set's place in `sets`, not by file order, because pointers and index rows name
    // sets that way.
    QList<Prepared> prepared(sets.size());
    quint64 position = 0;
    std::array<quint32, kSectionCount> bounds {};
    int section = 0;
    for (int idx : order) {
        const Set& s = sets[idx];
        if (s.section < 0 || s.section >= kSectionCount)
            throw LexiconError("synonym set outside the nine sections");
        // Closes the sections before this one at the current position. If the first set is in
        // section 2, sections 0 and 1 both end at 0 and are empty.
        for (; section < s.section; ++section)
            bounds[section] = quint32(position);
        Synset view;
        view.wordsAsRead = s.words;
        view.category = s.category;
        view.gloss = s.gloss;
        view.furtherLines = s.furtherLines;
        Prepared& p = prepared[idx];
        p.text = tokens.compress(view.text().toUtf8());
        if (p.text.contains('\0'))
            throw LexiconError("a synonym-set text holds a byte 0");
        for (const Pointer& ptr : s.pointers)
            if (ptr.sourceWord <= 27 && ptr.targetWord <= 27 && ptr.target >= 0 && ptr.target < sets.size())
                p.pointers.append(ptr);
            else
                ++droppedPointers;
        // Drops pointers from the end until the record fits, encoding the block anew each time
        // since its size depends on them. The extra 1 is the closing zero byte. A text too long
        // even without pointers throws.
        for (;;) {
            PointerBlock pb;
            for (const Pointer& ptr : p.pointers) {
                pb.types << ptr.type;
                pb.wordNumbers << ptr.sourceWord << ptr.targetWord;
            }
            p.block = encodePointerBlock(pb);
            if (p.block.size() + 3 * p.pointers.size() + p.text.size() + 1 <= kMaxRecordBytes)
                break;
            if (p.pointers.isEmpty())
                throw LexiconError("a synonym-set text exceeds a record");
            p.pointers.removeLast();
            ++droppedPointers;
        }
        p.position = quint32(position);
        position += p.block.size() + 3 * p.pointers.size() + p.text.size() + 1;
        if (position > 0xFFFFFF)
            throw LexiconError("the records exceed the 3-byte positions");
    }
    for (; section < kSectionCount; ++section)
        bounds[section] = quint32(position);

    QByteArray out;
    out.reserve(qsizetype(position) + (8 << 20));
    // Must follow the order and sizes of the first pass exactly, or the positions already given
    // out would miss their records.
    for (int idx : order) {
        const Prepared& p = prepared[idx];
        out.append(p.block);
        for (const Pointer& ptr : p.pointers)
            put24(out, prepared[ptr.target].position);
        out.append(p.text);
        out.append('\0');
    }
    const quint32 blockBase = quint32(out.size());

    // Index blocks by key.
    std::map<int, QList<int>> byKey; // key -> index rows
    for (int i = 0; i < index.size(); ++i)
        byKey[WordKey(index[i].first)].append(i);
    std::array<QList<QPair<uchar, quint32>>, 256> directory;
    for (const auto& [key, rows] : byKey) {
        QStringList words;
        QStringList roots;
        QList<int> counts;
        QByteArray positions;
        for (int r : rows) {
            const QString& w = index[r].first;
            if (w.contains(u';') || w.isEmpty())
                throw LexiconError(QStringLiteral("index word \"%1\" cannot be stored").arg(w).toStdString());
            // At most 128 sets are kept for a word, the first ones listed; a word with none is
            // left out of the index.
            const QList<int> targets = index[r].second.mid(0, 128);
            if (targets.isEmpty())
                continue;
            words << w;
            // An empty root keeps the lists in step: three words give ";;", which splits back into
            // three.
            roots << QString();
            counts << int(targets.size());
            for (int t : targets)
                put24(positions, prepared[t].position);
        }
        if (words.isEmpty())
            continue;
        const quint32 offset = quint32(out.size()) - blockBase;
        if (offset > 0xFFFFFF)
            throw LexiconError("the index exceeds the 3-byte offsets");
        directory[(key >> 8) & 0xFF].append({ uchar(key & 0xFF), offset });
        out.append(tokens.compress(words.join(u';').toUtf8()));
        out.append('\0');
        out.append(roots.join(u';').toUtf8());
        out.append('\0');
        out.append(encodeCounts(counts));
        out.append(positions);
    }
    const quint32 indexPosition = quint32(out.size());
    for (const auto& row : directory) {
        if (row.size() > 255)
            throw LexiconError("a directory row exceeds 255 blocks");
        out.append(char(row.size()));
        for (const auto& [low, offset] : row) {
            out.append(char(low));
            put24(out, offset);
        }
    }
    // loadIndex reads the tokens and then the morpher's data from where the directory ends, so
    // this order is fixed.
    tokens.save(out);
    morpher.save(out);
    QByteArray n = notice.toUtf8().left(kNoticeBytes);
    // Cut or padded to a fixed length. The notice lies between the morpher's data and the trailer,
    // and loadIndex does not interpret it.
    n.resize(kNoticeBytes, ' ');
    out.append(n);
    // The trailer comes last because the reader finds it by counting back from the end of the
    // file.
    put32(out, blockBase);
    put32(out, indexPosition);
    for (quint32 b : bounds)
        put32(out, b);

    // The data goes to a temporary file that takes the target's place only on commit, so a failed
    // write leaves an existing database as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit())
        throw LexiconError(QStringLiteral("Cannot write \"%1\". %2").arg(path, file.errorString()).toStdString());
}

} // namespace vx
