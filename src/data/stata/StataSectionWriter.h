// The parts of a Stata file around its records: the header and descriptors before them; the long
// strings, value labels and map after them; and, for a rewrite of an opened file, the copy of its records.
#pragma once

#include "data/stata/StataLayout.h"

#include <utility>
#include <vector>

class QFile;
class QFileDevice;

namespace vx
{

class StataLongStrings;
class StataPendingEdits;
class StataTextEncoder;
struct StataOutput;

// Long-string entries of a rewrite: key (v, o) in the new file -> the entry holding the text.
using StataStrlEntries = std::vector<std::pair<quint64, StrlEntry>>;

class StataSectionWriter
{
public:
    StataSectionWriter(StataLayout& layout, StataTextEncoder& texts, StataLongStrings& strls)
        : m_layout(layout)
        , m_texts(texts)
        , m_strls(strls)
    {
    }

    // Everything before the records of a file of n records in the given release; sets the layout's
    // data start to where the records go. False when the output failed or a text was refused.
    bool writeHeader(StataOutput& out, qint64 n, int release);
    // Everything after the records: the long strings (those appended to the temporary file, or for a
    // rewrite the entries of gsos read from opened), the value labels, and the record count and the map
    // patched in.
    bool writeTrailer(StataOutput& out, const StataStrlEntries* gsos, qint64 records, QFileDevice& opened);
    // Copies the fileObs data records of opened, with the waiting edits, into out for a rewrite.
    bool copyRecords(StataOutput& out, QFile& opened, qint64 fileObs, StataPendingEdits& edits, StataStrlEntries& gsos);

private:
    bool writeLabelSets(StataOutput& out, bool tagged);

    StataLayout& m_layout;
    StataTextEncoder& m_texts;
    StataLongStrings& m_strls;
};

} // namespace vx
