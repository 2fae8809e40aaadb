// The delimited-text stream: reads a delimited file on a worker thread of its own and tells what it
// found. Analysis learns, per column, a type and the longest text, and collects the name and
// description rows; record mode hands every data record over. The Tableau writer analyses its tab
// file with it before it lists the columns of a data source.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace vx
{

struct DelimitedStreamSettings {
    quint32 bufferSize = 0; // bytes read at once; 0: chosen from the file (automaticBufferSize)
    bool containsDescription = false;
    bool containsFieldName = true;
    quint32 dataRowStartsAt = 2; // rows counted from 1
    quint32 descriptionRowStartsAt = 0;
    bool extendedDateTimeCheck = false;
    char fieldDelimiter = '\t';
    quint32 fieldNameRowStartsAt = 1;
    QString fileName;
    bool ignoreQuote = false;
    quint32 maxRecordSize = 1048576; // bytes
    bool processEmptyRecords = true;
    quint32 progressUpdateInterval = 1000; // ms
    char quoteChar = '"';
    char recordDelimiter = 0; // 0: CR, LF or a CR LF / LF CR pair
    // Numbers in the files we read are written for machines: "." and "," whatever the locale.
    char decimalSeparator = '.';
    char thousandsSeparator = ',';
};

// Separators of the analysis result and of a record's fields.
constexpr char kColumnSeparator = 29;
constexpr char kPartSeparator = 30;

// The read buffer for a file: the largest power of two strictly below its size (at least 128, at most
// 2 MB), half the free memory when less is free, cut to a whole number of the drive's clusters.
quint32 automaticBufferSize(qint64 fileSize, qint64 freeMemory, quint32 clusterSize);

// 1 time, 2 date, 3 date and time, 0 when the text is none of these (ISO forms first; with extended,
// also day/month/year and month/day/year dates and times without seconds).
int ClassifyDateTimeString(const QString& text, bool extended = true);

// The byte-level scanner behind the stream; fed in pieces, in one thread. Public for the tests.
class DelimitedScan
{
public:
    enum class Mode { Analyse, Records };
    DelimitedScan(const DelimitedStreamSettings& settings, Mode mode);

    // False once the run must end (a record too long: error() is set).
    bool feed(const char* data, qsizetype size);
    // Processes a last record without a record end and builds the analysis result.
    void finish();

    std::function<void(const QByteArray& record)> onRecord; // record mode
    const QString& error() const { return error_; }
    const QString& analysisResult() const { return result_; }
    qint64 recordCount() const { return records_; }
    bool hasBom() const { return bom_; }
    bool isPlainAscii() const { return !sawMultiByte_; }
    bool isUtf8() const { return bom_ || (sawMultiByte_ && !malformed_); }

private:
    bool scan(const char* data, qsizetype size);
    void endField(bool last);
    void endRecord();
    // A column's type so far: none read yet, then what its values allow.
    enum class ColumnType : quint8 { None, Empty, Integer, Float, String, Date, Time, DateTime };
    void typeField(int column, std::string_view field, bool numeric, bool decimal, qsizetype chars);
    void numericByte(char c);

    DelimitedStreamSettings s_;
    Mode mode_;
    bool special_[256] = {};
    QString error_;
    QString result_;
    QByteArray head_; // the first bytes, until they tell whether a byte-order mark starts the file
    bool headDone_ = false;
    bool bom_ = false;
    bool sawMultiByte_ = false;
    bool malformed_ = false;
    int expectContinuation_ = 0;
    // The record being read (a standard string: it grows a byte at a time and keeps its room).
    std::string field_;
    QByteArray record_;
    qsizetype recordBytes_ = 0;
    qsizetype fieldChars_ = 0;
    int column_ = 0;
    bool inQuotes_ = false;
    bool justClosedQuote_ = false;
    bool fieldNumeric_ = true;
    bool fieldDigit_ = false;
    bool fieldSign_ = false;
    bool fieldDecimal_ = false;
    bool anyChar_ = false; // since the previous record end
    char pendingPair_ = 0; // the second character of a CR LF / LF CR pair to skip
    quint32 row_ = 1;
    qint64 records_ = 0;
    // Analysis.
    QByteArrayList names_;
    QByteArrayList descriptions_;
    QList<ColumnType> types_;
    QList<qsizetype> longest_;
    bool anyData_ = false;
};

class DelimitedStream : public QObject
{
    Q_OBJECT
public:
    explicit DelimitedStream(QObject* parent = nullptr);
    ~DelimitedStream() override;

    DelimitedStreamSettings settings;
    // With dllCall the progress and finished events are called in the worker thread, else in the
    // thread that owns the stream. onReadRecord is always called in the worker thread.
    bool dllCall = false;
    std::function<void(qint64 pos, qint64 size)> onAnalyseProgress;
    std::function<void(qint64 pos, qint64 size)> onRecordsProgress;
    std::function<void(quint32 elapsedMs, bool cancelled)> onAnalyseFinished;
    std::function<void(quint32 elapsedMs, bool cancelled)> onRecordsFinished;
    std::function<void(const QByteArray& record)> onReadRecord;

    // Starts a run unless one is running; a missing name or file sets the error at once.
    void Start(DelimitedScan::Mode mode);
    // Starts an analysis and, with wait, keeps the owner's events flowing (pauses of pauseMs) until it ends.
    void StartAndWait(bool wait, int pauseMs);
    // The worker stops at its next piece of the file.
    void Cancel() { cancelled_.store(true); }

    bool Running() const { return running_.load(); }
    bool Cancelled() const { return cancelled_.load(); }
    bool HasError() const { return !ErrorMessage().isEmpty(); }
    QString ErrorMessage() const;
    QString AnalysisResult() const;
    qint64 RecordCount() const { return recordCount_.load(); }
    bool HasBOM() const { return hasBom_.load(); }
    bool IsPlainAscii() const { return plainAscii_.load(); }
    bool IsUTF8() const { return utf8_.load(); }

private:
    void work(DelimitedStreamSettings settings, DelimitedScan::Mode mode);
    void deliver(std::function<void()> event);
    void joinWorker();

    std::thread worker_;
    std::atomic<bool> running_ { false };
    std::atomic<bool> cancelled_ { false };
    std::atomic<qint64> recordCount_ { 0 };
    std::atomic<bool> hasBom_ { false };
    std::atomic<bool> plainAscii_ { false };
    std::atomic<bool> utf8_ { false };
    mutable std::mutex resultLock_;
    QString error_;
    QString result_;
};

} // namespace vx
