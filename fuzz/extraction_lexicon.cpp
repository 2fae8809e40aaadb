// Fuzzes the lexical database's readers: any bytes decoded as coded streams, a token table, an index
// block, a synonym-set record, or opened as a whole "Lexd.LX3" stay inside their buffers, and what they
// give keeps its bounds.
#include "FuzzCheck.h"
#include "extraction/lexicon/LexicalDatabase.h"

#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>
#include <unistd.h>

// Feeds the same bytes first to each decoder directly, then to a LexicalDatabase as its file. The
// token table is loaded before the index and synonym-set decoders, which read the bytes left after
// it. A LexiconError counts as a refusal only inside the two try blocks.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    qsizetype used = 0;
    const vx::PointerBlock block = vx::decodePointerBlock(bytes.constData(), bytes.size(), 1365, &used);
    // Two word numbers go with each type: 3 types need 6 numbers.
    vx::fuzz::check(block.wordNumbers.size() == 2 * block.types.size() && block.types.size() <= 1365);
    for (int t : block.types)
        vx::fuzz::check(t >= 0 && t <= 11);
    const QList<int> counts = vx::decodeCounts(bytes.constData(), bytes.size(), 200, &used);
    // Holds for empty input too: used must still be at least 1.
    vx::fuzz::check(counts.size() <= 200 && used >= 1);
    const QByteArray key = vx::decodeStream(bytes.constData(), bytes.size(), vx::characterModel(), 0, 0, 0, 255);
    vx::fuzz::check(key.size() <= 255);

    vx::TokenTable tokens;
    const qsizetype read = tokens.load(bytes.constData(), bytes.size());
    vx::fuzz::check(read <= bytes.size());
    // A negative result means no usable table, so the decoders needing one are skipped.
    if (read >= 0) {
        const QByteArray rest = bytes.mid(read);
        tokens.expand(rest);
        try {
            for (const vx::IndexEntry& e : vx::decodeIndexBlock(rest, tokens))
                vx::fuzz::check(e.positions.size() <= 128);
        } catch (const vx::LexiconError&) {
        }
        // Outside the try, so a LexiconError here would end the run.
        const vx::Synset s = vx::decodeSynsetRecord(rest, tokens);
        vx::fuzz::check(s.pointers.size() <= 1365);
    }

    // The whole file.
    static const QString path = QDir::temp().filePath(QStringLiteral("vx_fuzz_lexicon_%1.LX3").arg(getpid()));
    QFile f(path);
    // The path is shared by all runs of this process; truncating drops a longer earlier input's
    // tail.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    f.write(bytes);
    // Closing flushes the buffered bytes before the database reads the file.
    f.close();
    vx::LexicalDatabase db;
    db.setFileName(path);
    try {
        for (const char* w : { "house", "houses", "fast", "John's" }) {
            db.lookupWord(QString::fromLatin1(w));
            // Takes no word itself, so it must follow its lookupWord.
            db.relatedWords({ 0, 1, 2, 6, vx::kSynonymRequest });
        }
    } catch (const vx::LexiconError&) {
    }
    return 0;
}
