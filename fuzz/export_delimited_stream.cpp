// Fuzzes the delimited-text stream's scanner: any bytes, fed whole or in two pieces split anywhere,
// give the same analysis and the same records, and a record never holds more fields than delimiters
// allow.
#include "FuzzCheck.h"
#include "export/DelimitedStream.h"

#include <QByteArray>

#include <cstdint>

namespace
{

// One scan's outcome is held here so that two scans of the same bytes can be compared. The entry
// point takes its settings from the first byte, then scans the rest once whole and once in two
// pieces, in both modes. The two outcomes must agree.
struct Run {
    QString result;
    QList<QByteArray> records;
    qint64 count = 0;
    bool ok = true;
};

// The split must lie between 0 and the size of the bytes; 0 makes the first piece empty and the
// second the whole input.
Run scan(const QByteArray& bytes, vx::DelimitedScan::Mode mode, qsizetype split, const vx::DelimitedStreamSettings& s)
{
    Run run;
    vx::DelimitedScan scanner(s, mode);
    scanner.onRecord = [&](const QByteArray& r) { run.records << r; };
    // A failed first piece skips the second, and finish is called only when both were accepted.
    run.ok = scanner.feed(bytes.constData(), split) && scanner.feed(bytes.constData() + split, bytes.size() - split);
    if (run.ok)
        scanner.finish();
    run.result = scanner.analysisResult();
    run.count = scanner.recordCount();
    return run;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    vx::DelimitedStreamSettings s;
    // The first byte picks settings.
    s.fieldDelimiter = (data[0] & 1) ? ',' : '\t';
    s.ignoreQuote = data[0] & 2;
    s.recordDelimiter = (data[0] & 4) ? ';' : 0;
    s.processEmptyRecords = data[0] & 8;
    s.containsDescription = data[0] & 16;
    s.descriptionRowStartsAt = 2;
    s.dataRowStartsAt = (data[0] & 16) ? 3 : 2;
    // The small limit lets short inputs reach it.
    s.maxRecordSize = (data[0] & 32) ? 64 : 1048576;
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    // The last byte picks the split and is also scanned: with 9 bytes to scan, a last byte of 25
    // splits at 25 % 10 = 5.
    const qsizetype split = bytes.isEmpty() ? 0 : qsizetype(data[size - 1]) % (bytes.size() + 1);
    for (auto mode : { vx::DelimitedScan::Mode::Analyse, vx::DelimitedScan::Mode::Records }) {
        const Run whole = scan(bytes, mode, 0, s);
        const Run pieces = scan(bytes, mode, split, s);
        vx::fuzz::check(whole.ok == pieces.ok);
        // After a failure only the failing itself has to match, not what was gathered before it.
        if (!whole.ok)
            continue;
        vx::fuzz::check(whole.result == pieces.result && whole.records == pieces.records && whole.count == pieces.count);
        if (mode == vx::DelimitedScan::Mode::Records) {
            vx::fuzz::check(whole.count == whole.records.size());
            // Separators already in the input count towards the bound too.
            for (const QByteArray& r : whole.records)
                vx::fuzz::check(r.count(char(vx::kPartSeparator)) <= bytes.count(s.fieldDelimiter) + bytes.count(char(vx::kPartSeparator)));
        }
    }
    return 0;
}
