// The work files through which a clustering travels between windows, written to and read from the work
// folder: the item list "CROSSDAT.1", the proximity matrix "CROSSDAT.2", the cluster file "DATA.CLU", the
// agglomeration schedule "VERBARIX.CL3" and the two matrices as text, "Crosstab1.txt" and "Crosstab2.txt".
// Text files are UTF-8 with CR LF after every line; numbers are written without the locale. Each file is
// written whole and renamed into place, without a flush to disk: the next run writes it again.
#pragma once

#include "clustering/Agglomeration.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

class QIODevice;

namespace vx
{

class AtomicFile;

inline constexpr char kItemListFile[] = "CROSSDAT.1";
inline constexpr char kProximityFile[] = "CROSSDAT.2";
inline constexpr char kClusterFile[] = "DATA.CLU";
inline constexpr char kScheduleFile[] = "VERBARIX.CL3";
inline constexpr char kCountMatrixFile[] = "Crosstab1.txt";
inline constexpr char kSimilarityMatrixFile[] = "Crosstab2.txt";

// A work file that cannot be written or read, or whose content is not what its writer writes; the
// message names the file and what is wrong.
class WorkFileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The path of a work file: the work folder (with or without its final "/") and the name.
QString WorkFilePath(const QString& workFolder, const char* name);

// Writes the lines, each followed by CR LF, as UTF-8, to a new file renamed into place.
void WriteTextLines(const QString& path, const QStringList& lines);
// The lines of a text file (CR LF, LF or CR); a last empty line after the final line end is not a line.
QStringList ReadTextLines(const QString& path);
QStringList SplitTextLines(const QByteArray& bytes);

// A label as one line of the work files: tabs and line breaks become blanks (a case description may
// hold them; they would shift every later line and field).
QString WorkFileLabel(const QString& text);

// "CROSSDAT.1": the count, then the labels.
QStringList ItemListLines(const QStringList& labels);
// The labels of "CROSSDAT.1"; raises WorkFileError when the first line is no count or fewer labels follow.
QStringList ParseItemList(const QStringList& lines);

// "DATA.CLU": the count, the labels in leaf order, then one line per merge "left right".
QStringList ClusterFileLines(
    const QStringList& labels, const std::vector<qint32>& leafOrder, const std::vector<ClusterMerge>& merges);
struct ClusterFile {
    QStringList leafLabels;
    std::vector<std::pair<int, int>> merges;
};
// Reads the lines of "DATA.CLU"; raises WorkFileError when the count, the labels or a merge line is not
// as written (a merge naming an item outside 1..n included).
ClusterFile ParseClusterFile(const QStringList& lines);

// One line of "VERBARIX.CL3": the two labels and the level; false when the line has no level.
bool ParseScheduleLine(const QString& line, QString& left, QString& right, double& level);

// "CROSSDAT.2" written record by record: n x n + 1 records of a signed 32-bit count and a single value,
// record 0 empty, then the pairs row by row. The file appears only when commit() has checked that every
// record was written.
class ProximityWriter
{
public:
    ProximityWriter(const QString& path, int n);
    ~ProximityWriter();
    void write(qint32 count, float value);
    // Records encoded already (encodeCrossRecord), in their order, after those written so far.
    void writeEncoded(const QByteArray& records);
    // Raises WorkFileError when records are missing or the file cannot be written.
    void commit();

private:
    void flush();
    std::unique_ptr<AtomicFile> file_;
    QByteArray buffer_;
    qint64 expected_ = 0;
    qint64 written_ = 0;
};

// Reads "CROSSDAT.2" of an n-item matrix row by row: rowSink(i, cells) receives the n cells of row i
// (from 1) as (count, value) pairs. Raises WorkFileError when the record count is not n x n + 1 or the
// file ends early.
using ProximityRowSink = std::function<void(int row, const std::vector<std::pair<qint32, float>>& cells)>;
void ReadProximityRows(QIODevice& device, int n, const ProximityRowSink& rowSink);
void ReadProximityRows(const QString& path, int n, const ProximityRowSink& rowSink);

} // namespace vx
