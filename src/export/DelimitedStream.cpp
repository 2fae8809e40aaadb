// The delimited-text stream: the byte scanner and its worker thread.
#include "export/DelimitedStream.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTime>

#include <sys/statvfs.h>
#include <unistd.h>

#include <chrono>

namespace vx
{

// Splits a delimited text file into fields and records on a worker thread, either to find the
// type, longest value and name of the columns or to hand out the records one by one.
// DelimitedStream::Start checks the file, copies the settings and launches work, which reads
// blocks and feeds them to a DelimitedScan in small pieces. The scanner ends fields and records as
// it meets their delimiters, and finish closes the last record and builds the analysis text. Its
// state lives across feed calls, so a piece may end inside a character, a quoted field or a
// line-break pair. Error and result text cross the threads under resultLock_.
quint32 automaticBufferSize(qint64 fileSize, qint64 freeMemory, quint32 clusterSize)
{
    qint64 size = 128;
    // Doubles while the next size stays below the file size and within 2097152 bytes: a file of
    // 1000 bytes gets 512, since 1024 would pass its end.
    while (size * 2 < fileSize && size * 2 <= 2097152)
        size *= 2;
    // A freeMemory of 0 means unknown and sets no limit. Otherwise a buffer larger than the free
    // memory shrinks to half of that memory.
    if (freeMemory > 0 && freeMemory < size)
        size = std::max<qint64>(freeMemory / 2, 3);
    // Rounds down to whole clusters: 500000 bytes with clusters of 4096 become 499712. A size at
    // or below one cluster is left as it is, so this step can't bring it to 0.
    if (clusterSize > 0 && size > clusterSize)
        size -= size % clusterSize;
    return quint32(std::max<qint64>(size, 3));
}

namespace
{

// Reads text against a date or time format of the few letters the classification uses, as Qt's
// fromString would: "yyyy" four digits (a leading "-" for years before Christ), "MM", "dd", "hh", "mm",
// "ss" two digits, "M", "d", "h" one or two, "zzz" three; any other character stands for itself.
// Runs once per field of a column of dates, so it allocates nothing.
bool readFormat(QStringView text, const char* format, int& year, int& month, int& day, int& hour, int& minute,
    int& second, int& msec)
{
    qsizetype pos = 0;
    // Reads ASCII digits from pos on. One digit more than maxDigits fails at once, so "123" can't
    // pass as a two-digit month with a rest.
    auto number = [&](int minDigits, int maxDigits, int& value) {
        const qsizetype start = pos;
        value = 0;
        while (pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9') {
            if (pos - start >= maxDigits)
                return false;
            value = value * 10 + (text[pos].unicode() - u'0');
            ++pos;
        }
        return pos - start >= minDigits;
    };
    for (const char* f = format; *f;) {
        const char c = *f;
        int run = 0;
        // Counts the repeats of one format letter, so that "MM" and "M" are each handled as one
        // unit; the count tells the fixed form from the one-or-two-digit form.
        while (f[run] == c)
            ++run;
        f += run;
        bool ok = true;
        switch (c) {
        case 'y': {
            const bool negative = pos < text.size() && text[pos] == u'-';
            if (negative)
                ++pos;
            ok = number(4, 4, year);
            if (negative)
                year = -year;
            break;
        }
        case 'M':
            ok = number(run == 1 ? 1 : 2, 2, month);
            break;
        case 'd':
            ok = number(run == 1 ? 1 : 2, 2, day);
            break;
        case 'h':
            ok = number(run == 1 ? 1 : 2, 2, hour);
            break;
        case 'm':
            ok = number(2, 2, minute);
            break;
        case 's':
            ok = number(2, 2, second);
            break;
        case 'z':
            ok = number(3, 3, msec);
            break;
        default:
            for (int i = 0; i < run && ok; ++i, ++pos)
                ok = pos < text.size() && text[pos] == QLatin1Char(c);
        }
        if (!ok)
            return false;
    }
    // Text left over after the format is a mismatch: "12:30:45" is refused by "hh:mm" here.
    return pos == text.size();
}

// The format checks only the digits and separators; QDate then refuses days that don't exist, so
// "2023-02-30" is no date.
bool isDateIn(QStringView text, std::initializer_list<const char*> formats)
{
    for (const char* f : formats) {
        int y = 0, m = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
        if (readFormat(text, f, y, m, d, h, mi, s, ms) && QDate(y, m, d).isValid())
            return true;
    }
    return false;
}

// Parts that a format lacks stay 0, so "12:30" is tested as 12:30:00.000.
bool isTimeIn(QStringView text, std::initializer_list<const char*> formats)
{
    for (const char* f : formats) {
        int y = 0, m = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
        if (readFormat(text, f, y, m, d, h, mi, s, ms) && QTime(h, mi, s, ms).isValid())
            return true;
    }
    return false;
}

} // namespace

// Returns 0 for neither, 1 for a time, 2 for a date and 3 for a date with a time; typeField
// depends on these numbers. Only the kind is told, not the value, so it doesn't matter whether
// "03/04/2024" matched day first or month first.
int ClassifyDateTimeString(const QString& text, bool extended)
{
    const QString trimmed = text.trimmed();
    const QStringView t(trimmed);
    if (t.isEmpty())
        return 0;
    auto isDate = [extended](QStringView s) {
        return isDateIn(s, { "yyyy-MM-dd", "yyyy/MM/dd" })
            || (extended && isDateIn(s, { "dd/MM/yyyy", "MM/dd/yyyy", "dd.MM.yyyy", "d/M/yyyy", "M/d/yyyy", "d.M.yyyy" }));
    };
    auto isTime = [extended](QStringView s) {
        return isTimeIn(s, { "hh:mm:ss", "hh:mm:ss.zzz" }) || (extended && isTimeIn(s, { "hh:mm", "h:mm", "h:mm:ss" }));
    };
    // Only the first space or "T" splits the text: "2024-03-05T10:20:30" splits at 10 into a date
    // and a time. Further spaces before the time are trimmed away.
    qsizetype split = -1;
    for (qsizetype i = 0; i < t.size() && split < 0; ++i)
        if (t[i] == u' ' || t[i] == u'T')
            split = i;
    if (split > 0 && isDate(t.left(split)) && isTime(t.mid(split + 1).trimmed()))
        return 3;
    if (isDate(t))
        return 2;
    if (isTime(t))
        return 1;
    return 0;
}

// ---------------------------------------------------------------- the scanner

DelimitedScan::DelimitedScan(const DelimitedStreamSettings& settings, Mode mode)
    : s_(settings)
    , mode_(mode)
{
    // The bytes that end a run of plain field characters: everything the scanner decides on.
    for (int b = 0x80; b < 256; ++b)
        special_[b] = true;
    // Marking a byte as special only takes it out of scan's fast run; the byte-by-byte part still
    // decides what it means. CR and LF are marked even when another record delimiter is set, and
    // are then stored as field text.
    for (const char c : { '\r', '\n', s_.fieldDelimiter, s_.recordDelimiter })
        special_[uchar(c)] = true;
    if (!s_.ignoreQuote)
        special_[uchar(s_.quoteChar)] = true;
    special_[0] = s_.fieldDelimiter == 0 || s_.recordDelimiter == 0 || (!s_.ignoreQuote && s_.quoteChar == 0);
}

// Follows one field byte by byte and clears fieldNumeric_ at the first byte that can't belong to a
// number. A sign counts only before any digit or decimal separator, and a second decimal separator
// ends the number. With "," for thousands and "." for decimals, "-1,234.5" stays numeric while
// "1-2" does not. A thousands separator is accepted at any place.
void DelimitedScan::numericByte(char c)
{
    if (c >= '0' && c <= '9')
        fieldDigit_ = true;
    else if ((c == '+' || c == '-') && !fieldDigit_ && !fieldSign_ && !fieldDecimal_)
        fieldSign_ = true;
    else if (c == s_.decimalSeparator && !fieldDecimal_)
        fieldDecimal_ = true;
    else if (c != s_.thousandsSeparator || c == s_.decimalSeparator)
        fieldNumeric_ = false;
}

// Takes the next piece of the file, of any length. Returns false once the record limit is
// exceeded, after which no more should be fed.
bool DelimitedScan::feed(const char* data, qsizetype size)
{
    if (headDone_)
        return scan(data, size);
    // The first three bytes are held until they tell whether the file starts with a byte-order mark.
    static const QByteArray mark("\xEF\xBB\xBF");
    qsizetype i = 0;
    while (i < size && head_.size() < 3)
        head_ += data[i++];
    // Waits for more only while the bytes held could still begin the mark; a file that starts with
    // "a" goes on to scan at once.
    if (head_.size() < 3 && mark.startsWith(head_))
        return true;
    headDone_ = true;
    // The mark itself is not scanned, so it doesn't become part of the first field or column name.
    if (head_ == mark)
        bom_ = true;
    else if (!scan(head_.constData(), head_.size()))
        return false;
    return scan(data + i, size - i);
}

// Handles each byte in a fixed order: fast run, UTF-8 check, second half of a line break, quotes,
// delimiters, and last the storing of the byte. A byte that means something to an earlier step is
// skipped with continue and so isn't stored or counted in recordBytes_.
bool DelimitedScan::scan(const char* data, qsizetype size)
{
    const bool quoting = !s_.ignoreQuote;
    for (qsizetype i = 0; i < size; ++i) {
        const char c = data[i];
        // While a multi-byte character is incomplete, even a plain byte must take the slow path,
        // because only there is the broken sequence noticed.
        const uchar b = uchar(c);
        // A run of plain ASCII field characters (most of a file) goes in at once.
        if (!special_[b] && expectContinuation_ == 0) {
            qsizetype end = i + 1;
            while (end < size && !special_[uchar(data[end])])
                ++end;
            const qsizetype run = end - i;
            // The run does by itself what the slow path does for a single character: it drops the
            // wait for a second line-break byte and the chance of a doubled quote. Leaving either
            // set would let a later byte be misread.
            pendingPair_ = 0;
            justClosedQuote_ = false;
            anyChar_ = true;
            recordBytes_ += run;
            if (recordBytes_ > qsizetype(s_.maxRecordSize)) {
                error_ = QStringLiteral("Record size exceeds maximum allowed.");
                return false;
            }
            field_.append(data + i, size_t(run));
            fieldChars_ += run;
            if (mode_ == Mode::Analyse)
                for (qsizetype k = i; k < end && fieldNumeric_; ++k)
                    numericByte(data[k]);
            // The loop's own increment then moves on to the byte at end, the first one that needs
            // a decision.
            i = end - 1;
            continue;
        }
        // UTF-8 well-formedness.
        bool continuation = false;
        // Malformed text is only flagged; its bytes still go into the fields. For the bytes C3 A9,
        // C3 sets the count to 1 and A9 brings it to 0, which records a complete multi-byte
        // character.
        if (expectContinuation_ > 0) {
            if ((b & 0xC0) == 0x80) {
                continuation = true;
                if (--expectContinuation_ == 0)
                    sawMultiByte_ = true;
            } else {
                malformed_ = true;
                expectContinuation_ = 0;
            }
        }
        if (!continuation) {
            if ((b & 0xC0) == 0x80 || b >= 0xF8)
                malformed_ = true; // a continuation without its lead, or no UTF-8 lead at all
            else if ((b & 0xE0) == 0xC0)
                expectContinuation_ = 1;
            else if ((b & 0xF0) == 0xE0)
                expectContinuation_ = 2;
            else if ((b & 0xF8) == 0xF0)
                expectContinuation_ = 3;
        }

        // The second byte of a CR LF or LF CR pair belongs to the record end already handled and
        // is swallowed. Two equal bytes such as LF LF are two record ends. The flag outlives the
        // call, so a pair split between two pieces still counts once.
        if (pendingPair_) {
            const char pair = pendingPair_;
            pendingPair_ = 0;
            if (c == pair)
                continue;
        }
        // A quote opens quoting only while the field is empty, so the one in 5" is ordinary text.
        // Within quotes it closes, and a quote directly after that reopens and is stored: "a""b"
        // gives a"b.
        if (quoting && c == s_.quoteChar) {
            anyChar_ = true;
            if (inQuotes_) {
                inQuotes_ = false;
                justClosedQuote_ = true;
                continue;
            }
            if (justClosedQuote_) {
                inQuotes_ = true;
                justClosedQuote_ = false;
                // the doubled quote stands for one quote: fall through as a character
            } else if (field_.empty()) {
                inQuotes_ = true;
                continue;
            }
        } else {
            justClosedQuote_ = false;
            // Within quotes, delimiters and line breaks skip this block and are stored as text, so
            // a quoted field may span lines.
            if (!inQuotes_) {
                if (c == s_.fieldDelimiter) {
                    // A line holding nothing but field delimiters is thus a record of empty
                    // fields, not a blank line.
                    anyChar_ = true;
                    endField(false);
                    continue;
                }
                const bool lineBreak = c == '\r' || c == '\n';
                // A recordDelimiter of 0 means that CR or LF ends the record; otherwise only the
                // given character does.
                if (s_.recordDelimiter == 0 ? lineBreak : c == s_.recordDelimiter) {
                    if (s_.recordDelimiter == 0)
                        pendingPair_ = c == '\r' ? '\n' : '\r';
                    endRecord();
                    continue;
                }
            }
        }
        anyChar_ = true;
        if (++recordBytes_ > qsizetype(s_.maxRecordSize)) {
            error_ = QStringLiteral("Record size exceeds maximum allowed.");
            return false;
        }
        field_.push_back(c);
        // Counts characters, not bytes, by leaving out UTF-8 continuation bytes.
        if ((b & 0xC0) != 0x80)
            ++fieldChars_;
        if (mode_ == Mode::Analyse && fieldNumeric_)
            numericByte(c);
    }
    return true;
}

// Narrows a column's type with each data value. The first value sets it; later empty values leave
// it alone. The values 12, 3.5 and an empty one give Integer, Float, Float, and a following "abc"
// gives String, which is final. A column that began with an empty value turns to String at its
// first non-empty one, number or not.
void DelimitedScan::typeField(int column, std::string_view field, bool numeric, bool decimal, qsizetype chars)
{
    // A row with more fields than the rows before it adds columns here, which start without a
    // type.
    while (types_.size() <= column) {
        types_ << ColumnType::None;
        longest_ << 0;
    }
    ColumnType& type = types_[column];
    const auto dateKind = [&] {
        switch (ClassifyDateTimeString(QString::fromUtf8(field.data(), qsizetype(field.size())), s_.extendedDateTimeCheck)) {
        case 3:
            return ColumnType::DateTime;
        case 2:
            return ColumnType::Date;
        case 1:
            return ColumnType::Time;
        default:
            return ColumnType::None;
        }
    };
    const bool isNumber = type == ColumnType::Float || type == ColumnType::Integer;
    const bool isDate = type == ColumnType::DateTime || type == ColumnType::Date || type == ColumnType::Time;
    if (type == ColumnType::None) {
        if (field.empty())
            type = ColumnType::Empty;
        else if (numeric)
            type = decimal ? ColumnType::Float : ColumnType::Integer;
        else {
            type = dateKind();
            if (type == ColumnType::None)
                type = ColumnType::String;
        }
    } else if (!field.empty()) {
        if (!numeric) {
            // A date column keeps its type only while the values are of the same kind: a date
            // followed by a date with a time makes it String.
            if (isNumber || type == ColumnType::Empty)
                type = ColumnType::String;
            else if (isDate && dateKind() != type)
                type = ColumnType::String;
        } else if (!isNumber && type != ColumnType::String) {
            type = ColumnType::String;
        } else if (type == ColumnType::Integer && decimal) {
            type = ColumnType::Float;
        }
    }
    longest_[column] = std::max(longest_[column], chars);
}

// Closes the current field and readies the state for the next. Names, descriptions and types are
// gathered in column order, so their list index is the column number. In record mode the separator
// follows every field but the last.
void DelimitedScan::endField(bool last)
{
    if (mode_ == Mode::Analyse) {
        // The digit is required too, since an empty field or a lone "-" never clears
        // fieldNumeric_.
        const bool numeric = fieldNumeric_ && fieldDigit_;
        if (s_.containsFieldName && row_ == s_.fieldNameRowStartsAt)
            names_ << QByteArray::fromStdString(field_);
        else if (s_.containsDescription && row_ == s_.descriptionRowStartsAt)
            descriptions_ << QByteArray::fromStdString(field_);
        else if (row_ >= s_.dataRowStartsAt) {
            anyData_ = true;
            typeField(column_, field_, numeric, fieldDecimal_, fieldChars_);
        }
    } else {
        record_.append(field_.data(), qsizetype(field_.size()));
        if (!last)
            record_ += kPartSeparator;
    }
    field_.clear();
    fieldChars_ = 0;
    // A field counts as numeric until a byte disproves it.
    fieldNumeric_ = true;
    fieldDigit_ = fieldSign_ = fieldDecimal_ = false;
    justClosedQuote_ = false;
    ++column_;
}

// Called at each record end, also for blank lines, and by finish for a last record without one.
void DelimitedScan::endRecord()
{
    // A blank line doesn't advance row_, so the row settings count only lines with content. In the
    // data part it is counted and delivered as an empty record if processEmptyRecords is set.
    if (!anyChar_) {
        if (row_ >= s_.dataRowStartsAt && s_.processEmptyRecords) {
            ++records_;
            if (mode_ == Mode::Records && onRecord)
                onRecord(QByteArray());
        }
        return;
    }
    endField(true);
    if (row_ >= s_.dataRowStartsAt) {
        ++records_;
        if (mode_ == Mode::Records && onRecord)
            onRecord(record_);
    }
    ++row_;
    record_.resize(0); // keeps its room for the next record
    recordBytes_ = 0;
    column_ = 0;
    anyChar_ = false;
    // Needed when the file ended inside an open quote, as endField doesn't reset this.
    inQuotes_ = false;
}

void DelimitedScan::finish()
{
    // The head is still held here only if the input ended with nothing more than the beginning of
    // a byte-order mark; those bytes are then ordinary data.
    if (!headDone_) {
        headDone_ = true;
        if (!scan(head_.constData(), head_.size()))
            return;
    }
    if (anyChar_)
        endRecord();
    if (mode_ != Mode::Analyse)
        return;
    // The header and the data rows may differ in width. The widest list sets the number of
    // entries, and value() fills the gaps with empty text, None or 0.
    const qsizetype n = std::max({ types_.size(), names_.size(), descriptions_.size() });
    QByteArrayList entries;
    const QByteArray part(1, kPartSeparator);
    for (qsizetype c = 0; c < n; ++c) {
        const QByteArray name = names_.value(c);
        const QByteArray description = descriptions_.value(c);
        if (!anyData_)
            entries << part + part + name + part + description;
        else {
            // Indexed by the number of the ColumnType value, so the order here must follow that
            // enumeration. With names read, a column "age" holding 12 and 3.5 gives F, 3 and age,
            // then its description.
            static const char* const names[] { "U", "U", "I", "F", "S", "D", "T", "DT" };
            const QByteArray type(names[int(types_.value(c, ColumnType::None))]);
            entries << type + part + QByteArray::number(longest_.value(c)) + part
                    + (s_.containsFieldName ? name : part) + part + description;
        }
    }
    result_ = QString::fromUtf8(entries.join(kColumnSeparator));
}

// ---------------------------------------------------------------- the stream

DelimitedStream::DelimitedStream(QObject* parent)
    : QObject(parent)
{
}

// The worker uses this object's members, and destroying a std::thread that is still joinable ends
// the program, so the thread must be joined first.
DelimitedStream::~DelimitedStream()
{
    Cancel();
    joinWorker();
}

void DelimitedStream::joinWorker()
{
    // The thread isn't joinable before the first start or after an earlier join, so repeated calls
    // do nothing.
    if (worker_.joinable())
        worker_.join();
}

QString DelimitedStream::ErrorMessage() const
{
    std::lock_guard lock(resultLock_);
    return error_;
}

QString DelimitedStream::AnalysisResult() const
{
    std::lock_guard lock(resultLock_);
    return result_;
}

// With dllCall the event runs at once on the calling thread, which is the worker for events sent
// by work. Otherwise it is queued to the thread this object lives in, whose event loop must run
// for it to arrive.
void DelimitedStream::deliver(std::function<void()> event)
{
    if (dllCall)
        event();
    else
        QMetaObject::invokeMethod(this, std::move(event), Qt::QueuedConnection);
}

// Does nothing while a run is active. A missing name or file ends the start without a thread or a
// finished event; the reason is left in error_.
void DelimitedStream::Start(DelimitedScan::Mode mode)
{
    if (running_.exchange(true))
        return;
    // The last worker may have ended without being joined, and assigning a new thread to a
    // joinable one would end the program.
    joinWorker();
    auto failNow = [&](const QString& message) {
        std::lock_guard lock(resultLock_);
        error_ = message;
        result_.clear();
        running_ = false;
    };
    if (settings.fileName.isEmpty())
        return failNow(QStringLiteral("File name not specified."));
    if (!QFileInfo::exists(settings.fileName))
        return failNow(QStringLiteral("File %1 not found.").arg(settings.fileName));
    {
        std::lock_guard lock(resultLock_);
        error_.clear();
        result_.clear();
    }
    cancelled_ = false;
    hasBom_ = plainAscii_ = utf8_ = false;
    recordCount_ = 0;
    // The worker gets its own copy of the settings, so changing them during a run has no effect on
    // it.
    worker_ = std::thread([this, copy = settings, mode] { work(copy, mode); });
}

// Runs an analysis. With wait it polls until the run ends, handling events in between so that
// windows stay responsive and the run can be cancelled meanwhile.
void DelimitedStream::StartAndWait(bool wait, int pauseMs)
{
    Start(DelimitedScan::Mode::Analyse);
    if (!wait)
        return;
    while (Running() && !Cancelled()) {
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(std::max(1, pauseMs)));
    }
    // The loop also ends on a cancel, when the worker may still be finishing its current piece.
    joinWorker();
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(); // the queued progress and finished events
}

// The body of the worker thread. It stops at the end of the file, at a cancel or at a record that
// is too long. A file that can't be opened or is empty ends in endWith, which sets the error but
// sends no events.
void DelimitedStream::work(DelimitedStreamSettings s, DelimitedScan::Mode mode)
{
    QElapsedTimer clock;
    clock.start();
    auto endWith = [&](const QString& message) {
        std::lock_guard lock(resultLock_);
        error_ = message;
        result_.clear();
        running_ = false;
    };
    QFile file(s.fileName);
    if (!file.open(QIODevice::ReadOnly))
        return endWith(QStringLiteral("Error opening file %1 : %2.").arg(s.fileName, file.errorString()));
    const qint64 size = file.size();
    if (size == 0)
        return endWith(QStringLiteral("File %1 is empty.").arg(s.fileName));
    quint32 bufferSize = s.bufferSize;
    // A bufferSize of 0 asks for the automatic size. If the system doesn't tell the cluster size,
    // 4096 is taken; unknown free memory is passed as 0, which sets no limit.
    if (bufferSize == 0) {
        struct statvfs vfs {};
        const quint32 cluster = statvfs(QFile::encodeName(s.fileName).constData(), &vfs) == 0 && vfs.f_bsize > 0 ? quint32(vfs.f_bsize) : 4096;
        const long pages = sysconf(_SC_AVPHYS_PAGES);
        const long page = sysconf(_SC_PAGESIZE);
        bufferSize = automaticBufferSize(size, pages > 0 && page > 0 ? qint64(pages) * page : 0, cluster);
    }
    bufferSize = std::max<quint32>(bufferSize, 3);

    const bool analyse = mode == DelimitedScan::Mode::Analyse;
    auto progress = [&](qint64 pos) {
        auto& handler = analyse ? onAnalyseProgress : onRecordsProgress;
        // The handler is captured by value because a queued event may run after this function has
        // returned.
        if (handler)
            deliver([handler, pos, size] { handler(pos, size); });
    };
    DelimitedScan scan(s, mode);
    if (!analyse)
        scan.onRecord = onReadRecord;
    progress(0);
    qint64 lastProgress = 0;
    QByteArray buffer(qsizetype(bufferSize), Qt::Uninitialized);
    qint64 pos = 0;
    bool ok = true;
    while (ok && !cancelled_.load(std::memory_order_relaxed)) {
        const qint64 n = file.read(buffer.data(), buffer.size());
        if (n <= 0)
            break;
        // The cancel flag and the clock are looked at every few kilobytes.
        for (qint64 at = 0; at < n && ok; at += 4096) {
            if (cancelled_.load(std::memory_order_relaxed))
                break;
            ok = scan.feed(buffer.constData() + at, std::min<qint64>(4096, n - at));
            if (clock.elapsed() - lastProgress >= qint64(s.progressUpdateInterval)) {
                lastProgress = clock.elapsed();
                progress(pos + at);
            }
        }
        pos += n;
    }
    const bool cancelled = cancelled_.load();
    // After a cancel or an error the unfinished record is dropped instead of being delivered as if
    // it were whole.
    if (ok && !cancelled)
        scan.finish();
    {
        // Results and flags are stored before the finished event goes out, so its handler can read
        // them. A run stopped by the record limit also sends that event, with cancelled false, so
        // the handler has to look at the error text.
        std::lock_guard lock(resultLock_);
        error_ = scan.error();
        result_ = ok && !cancelled ? scan.analysisResult() : QString();
    }
    recordCount_ = scan.recordCount();
    plainAscii_ = scan.isPlainAscii();
    utf8_ = scan.isUtf8();
    hasBom_ = scan.hasBom();
    progress(size);
    auto& finished = analyse ? onAnalyseFinished : onRecordsFinished;
    const quint32 elapsed = quint32(clock.elapsed());
    if (finished)
        deliver([finished, elapsed, cancelled] { finished(elapsed, cancelled); });
    // Comes last: a finished handler called directly on this thread still finds the flag set, so a
    // Start from there returns at once instead of joining its own thread.
    running_ = false;
}

} // namespace vx
