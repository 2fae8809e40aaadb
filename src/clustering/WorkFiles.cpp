// Work files of the clustering.
#include "clustering/WorkFiles.h"

#include "common/files/AtomicFile.h"
#include "common/stats/Proximity.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QtEndian>

namespace vx
{

namespace
{

    // Turns clustering results into work files and reads them back, raising WorkFileError through
    // one helper when a file cannot be opened, written or understood. The text files pass through
    // lists of lines: one set of functions builds or parses the lines, another moves them to and
    // from disk, so a format can be handled without a file. Parsers find everything by position
    // after a leading count, which is why labels have to stay on one line. The proximity matrix is
    // binary: ProximityWriter collects records in a buffer and publishes the file on commit, and
    // ReadProximityRows checks the size before it hands out rows.
    [[noreturn]] void fail(const QString& text)
    {
        // toStdString gives UTF-8, so a path with accented letters survives in what(). As the
        // function never returns, callers need no return after it.
        throw WorkFileError(text.toStdString());
    }

    // Blanks around the number are accepted; a sign below zero, other text or an empty line gives
    // false. Zero is a valid count: it stands for an empty list.
    bool parseCount(const QString& text, int& n)
    {
        bool ok = false;
        n = text.trimmed().toInt(&ok);
        return ok && n >= 0;
    }

    // 1,048,576 bytes: the fill level at which the matrix writer passes its buffer on to the file.
    constexpr qsizetype kBufferBytes = 1 << 20;

} // namespace

// An empty folder gets no slash, since "/" in front of the name would point to the root; the
// result is then the bare name, relative to the current directory.
QString WorkFilePath(const QString& workFolder, const char* name)
{
    QString folder = workFolder;
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + QLatin1String(name);
}

void WriteTextLines(const QString& path, const QStringList& lines)
{
    // The text is encoded completely before the file is opened, so its length in bytes is known
    // and a short write can be told from a full one.
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    AtomicFile file(path);
    file.setFlushToDisk(false);
    // The order matters: each step runs only if the one before succeeded, and commit comes last so
    // that an incomplete file does not replace the target. A failure of any of the three ends in
    // the same message.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        fail(QCoreApplication::translate("WorkFiles", "Unable to write %1: %2")
                 .arg(QDir::toNativeSeparators(path), file.errorString()));
}

// Cuts the text at each line end and keeps empty lines between others, because callers count lines
// by position. "A", CR LF, CR LF, "B" gives "A", "" and "B".
QStringList SplitTextLines(const QByteArray& bytes)
{
    QStringList lines;
    const QString text = QString::fromUtf8(bytes);
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines.append(text.mid(start, i - start));
        // CR LF is one line end: the LF is skipped here, otherwise it would add an empty line
        // after every line.
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    // Text after the last line end is still a line. When the text ends with a line end, start
    // equals its size and nothing is added, so what WriteTextLines wrote comes back with the same
    // number of lines.
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

QStringList ReadTextLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QCoreApplication::translate("WorkFiles", "Unable to read %1: %2")
                 .arg(QDir::toNativeSeparators(path), file.errorString()));
    return SplitTextLines(file.readAll());
}

QString WorkFileLabel(const QString& text)
{
    QString label = text;
    // Characters are replaced one for one, so the label keeps its length; CR LF becomes two
    // blanks.
    for (QChar& c : label)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return label;
}

// The labels go out as they are given; one holding a line break would be read back as two, so pass
// them through WorkFileLabel first.
QStringList ItemListLines(const QStringList& labels)
{
    QStringList lines;
    lines.reserve(labels.size() + 1);
    lines.append(QString::number(labels.size()));
    lines += labels;
    return lines;
}

QStringList ParseItemList(const QStringList& lines)
{
    int n = 0;
    if (lines.isEmpty() || !parseCount(lines.first(), n))
        fail(QCoreApplication::translate("WorkFiles", "The item list does not begin with its number of items"));
    // Compared without the count line: a list announcing 3 items needs at least 4 lines. Further
    // lines are tolerated and left out of the result.
    if (lines.size() - 1 < n)
        fail(QCoreApplication::translate("WorkFiles", "The item list announces %1 items but holds %2")
                 .arg(n)
                 .arg(lines.size() - 1));
    return lines.mid(1, n);
}

// ParseClusterFile relies on leafOrder holding one entry per label and merges one entry fewer,
// since the count written first is that of the labels alone.
QStringList ClusterFileLines(
    const QStringList& labels, const std::vector<qint32>& leafOrder, const std::vector<ClusterMerge>& merges)
{
    QStringList lines;
    // One count line, n labels and n - 1 merges make 2n lines.
    lines.reserve(labels.size() * 2);
    lines.append(QString::number(labels.size()));
    // Leaf numbers start at 1, the label list at 0. A number outside 1..n still writes a line, an
    // empty one, so that the merge lines keep their place.
    for (const qint32 item : leafOrder)
        lines.append(item >= 1 && item <= labels.size() ? labels[item - 1] : QString());
    for (const ClusterMerge& merge : merges)
        lines.append(QString::number(merge.left) + QLatin1Char(' ') + QString::number(merge.right));
    return lines;
}

ClusterFile ParseClusterFile(const QStringList& lines)
{
    int n = 0;
    if (lines.isEmpty() || !parseCount(lines.first(), n))
        fail(QCoreApplication::translate("WorkFiles", "The cluster file does not begin with its number of items"));
    // Joining n items into one takes n - 1 merges; the test keeps an empty file from asking for
    // -1.
    const qsizetype merges = n > 0 ? n - 1 : 0;
    // For 3 items the file needs 1 + 3 + 2 = 6 lines. Checking this once makes the indexing in the
    // loop below valid.
    if (lines.size() - 1 < qsizetype(n) + merges)
        fail(QStringLiteral("The cluster file of %1 items holds %2 lines instead of %3")
                 .arg(n)
                 .arg(lines.size())
                 .arg(1 + qsizetype(n) + merges));
    ClusterFile file;
    file.leafLabels = lines.mid(1, n);
    file.merges.reserve(size_t(merges));
    for (qsizetype k = 0; k < merges; ++k) {
        const QString& line = lines[1 + n + k];
        const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        bool ok1 = false;
        bool ok2 = false;
        // A line without exactly two fields leaves ok1 and ok2 false, so it fails in the same test
        // as a field that is no number.
        const int left = parts.size() == 2 ? parts[0].toInt(&ok1) : 0;
        const int right = parts.size() == 2 ? parts[1].toInt(&ok2) : 0;
        if (!ok1 || !ok2 || left < 1 || right < 1 || left > n || right > n)
            fail(QStringLiteral("Line %1 of the cluster file is no merge of two of its %2 items: \"%3\"")
                     .arg(2 + n + k)
                     .arg(n)
                     .arg(line));
        file.merges.emplace_back(left, right);
    }
    return file;
}

// left and right are set only on success, but level is overwritten as soon as a third field
// exists. Fields beyond the third are ignored.
bool ParseScheduleLine(const QString& line, QString& left, QString& right, double& level)
{
    const QStringList fields = line.split(QLatin1Char('\t'));
    if (fields.size() < 3)
        return false;
    bool ok = false;
    // Older schedules were written with the locale's decimal mark.
    QString number = fields[2].trimmed();
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    level = number.toDouble(&ok);
    if (!ok)
        return false;
    left = fields[0];
    right = fields[1];
    return true;
}

ProximityWriter::ProximityWriter(const QString& path, int n)
    : file_(std::make_unique<AtomicFile>(path))
{
    file_->setFlushToDisk(false);
    if (!file_->open(QIODevice::WriteOnly))
        fail(QCoreApplication::translate("WorkFiles", "Unable to write %1: %2")
                 .arg(QDir::toNativeSeparators(path), file_->errorString()));
    // For 3 items 3 x 3 + 1 = 10 records; without items there is not even record 0. The product is
    // formed in 64 bits.
    expected_ = n > 0 ? qint64(n) * n + 1 : 0;
    buffer_.reserve(kBufferBytes + kCrossRecordSize);
    char head[4];
    // The record count opens the file as four little-endian bytes. It goes into the buffer but is
    // not counted in written_.
    qToLittleEndian<qint32>(qint32(expected_), head);
    buffer_.append(head, 4);
    if (expected_ > 0)
        write(0, 0.0f); // record 0 holds no pair
}

ProximityWriter::~ProximityWriter()
{
    // file_ is still set here only if commit() did not finish, for instance after an exception;
    // the partial file is then dropped.
    if (file_)
        file_->discard();
}

void ProximityWriter::write(qint32 count, float value)
{
    char record[kCrossRecordSize];
    encodeCrossRecord(record, count, value);
    buffer_.append(record, kCrossRecordSize);
    ++written_;
    // Tested after the append, so a record is never split between two flushes.
    if (buffer_.size() >= kBufferBytes)
        flush();
}

void ProximityWriter::writeEncoded(const QByteArray& records)
{
    // Records still in the buffer come earlier in the matrix and must reach the file first;
    // otherwise the order would break.
    flush();
    if (file_->write(records) != records.size())
        fail(QCoreApplication::translate("WorkFiles", "Unable to write %1: %2")
                 .arg(QDir::toNativeSeparators(file_->target()), file_->errorString()));
    // The argument has to hold whole records, as the count is taken from its size in bytes.
    written_ += records.size() / kCrossRecordSize;
}

void ProximityWriter::flush()
{
    if (!buffer_.isEmpty() && file_->write(buffer_) != buffer_.size())
        fail(QCoreApplication::translate("WorkFiles", "Unable to write %1: %2")
                 .arg(QDir::toNativeSeparators(file_->target()), file_->errorString()));
    buffer_.clear();
}

void ProximityWriter::commit()
{
    // Checked before anything is published: a matrix of 3 items that got 9 records instead of 10
    // raises an error and leaves file_ to the destructor.
    if (written_ != expected_)
        fail(QCoreApplication::translate("WorkFiles", "The proximity matrix %1 received %2 of its %3 records")
                 .arg(QDir::toNativeSeparators(file_->target()))
                 .arg(written_)
                 .arg(expected_));
    flush();
    if (!file_->commit())
        fail(QCoreApplication::translate("WorkFiles", "Unable to write %1: %2")
                 .arg(QDir::toNativeSeparators(file_->target()), file_->errorString()));
    // Tells the destructor that nothing is left to discard. The writer cannot be used after this,
    // as write and flush need file_.
    file_.reset();
}

void ReadProximityRows(QIODevice& device, int n, const ProximityRowSink& rowSink)
{
    char head[4];
    if (device.read(head, 4) != 4)
        fail(QCoreApplication::translate("WorkFiles", "The proximity matrix has no record count"));
    const qint64 count = qFromLittleEndian<qint32>(head);
    const qint64 expected = n > 0 ? qint64(n) * n + 1 : 0;
    if (n < 0 || count != expected)
        fail(
            QCoreApplication::translate("WorkFiles", "The proximity matrix holds %1 records instead of %2 for %3 items")
                .arg(count)
                .arg(expected)
                .arg(n));
    // A sequential device cannot tell its size, so there a short matrix shows only when a read
    // below fails.
    if (!device.isSequential() && device.size() - device.pos() < count * kCrossRecordSize)
        fail(
            QCoreApplication::translate("WorkFiles", "The proximity matrix is shorter than its %1 records").arg(count));
    if (n == 0)
        return;
    char record0[kCrossRecordSize];
    // Record 0 is read just to move past it; without this every cell would be shifted by one.
    if (device.read(record0, kCrossRecordSize) != kCrossRecordSize)
        fail(QCoreApplication::translate("WorkFiles", "The proximity matrix ends before its first record"));
    QByteArray bytes(qsizetype(n) * kCrossRecordSize, Qt::Uninitialized);
    // The same vector is refilled for each row, so a sink that wants to keep a row must copy it.
    std::vector<std::pair<qint32, float>> cells(static_cast<size_t>(n));
    for (int i = 1; i <= n; ++i) {
        if (device.read(bytes.data(), bytes.size()) != bytes.size())
            fail(QCoreApplication::translate("WorkFiles", "The proximity matrix ends in row %1 of %2").arg(i).arg(n));
        const char* p = bytes.constData();
        for (int j = 0; j < n; ++j, p += kCrossRecordSize) {
            const CrossCell cell = decodeCrossRecord(p);
            // Rows count from 1 but cells from 0: cells[j] of row i is the pair (i, j + 1). With n
            // = 3, row 2 starts at record 4.
            cells[size_t(j)] = { cell.count, cell.value };
        }
        rowSink(i, cells);
    }
}

// An exception from the sink or the reader passes through to the caller; the local QFile closes
// itself on the way.
void ReadProximityRows(const QString& path, int n, const ProximityRowSink& rowSink)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QCoreApplication::translate("WorkFiles", "Unable to read %1: %2")
                 .arg(QDir::toNativeSeparators(path), file.errorString()));
    ReadProximityRows(file, n, rowSink);
}

} // namespace vx
