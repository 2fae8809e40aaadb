// Reading the descriptions of a Stata data file: the classic layout (releases 113 to 115) and the
// tagged layout (117, 118), in either byte order. The records stay in the file; only their place is
// taken, with the places of the long strings and the value-label sets.
#pragma once

#include "data/stata/StataLayout.h"

#include <QFile>
#include <QString>

#include <functional>

namespace vx
{

class StataByteCursor;

class StataLayoutReader
{
public:
    // Reads from the open file into layout; messages for the user go to message.
    StataLayoutReader(QFile& file, StataLayout& layout, std::function<void(const QString&)> message);

    // False when the file is not one this program reads, with error() saying why.
    bool read();
    const QString& error() const { return m_error; }

private:
    bool readClassic();
    bool readTagged();

    // Steps of the classic layout.
    int readClassicHeader(StataByteCursor& c);
    void readClassicExpansionFields(StataByteCursor& c);
    void readClassicValueLabels(StataByteCursor& c);

    // Steps of the tagged layout.
    bool readTaggedRelease(StataByteCursor& c);
    int readTaggedHeader(StataByteCursor& c);
    void readTaggedMap(StataByteCursor& c);
    void readTaggedCharacteristics(StataByteCursor& c);
    void readTaggedStrls(StataByteCursor& c, int nvar);
    void readTaggedValueLabels(StataByteCursor& c);

    // Steps both layouts share: the variable descriptors (in tags in the tagged layout), and the data
    // records, whose place is taken and whose size is checked against the file.
    void readDescriptors(StataByteCursor& c, int nvar, bool tagged);
    void skipData(StataByteCursor& c);

    bool setTypeFromCode(StataVariable& v, quint16 code, bool tagged) const;
    void setDateKinds(StataVariable& v) const;
    bool readLabelSet(qint64 pos, qint64 limit, qint64* next);
    qint64 checkedDataBytes(qint64 remaining, qint64 fileSize) const;

    QFile& m_file;
    StataLayout& m_layout;
    std::function<void(const QString&)> m_message;
    QString m_error;
};

} // namespace vx
