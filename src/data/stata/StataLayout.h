// The descriptions of a Stata data file: what the reader takes from a file, and what the writer declares
// before the records of a new one.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <map>
#include <vector>

namespace vx
{

// Kinds of variables; the numbers are those the data module maps to its field types.
enum StataKind : quint8 {
    kStataFixedString = 0,
    kStataLongString = 1,
    kStataByte = 2,
    kStataLong = 3,
    kStataInt = 4,
    kStataFloat = 5,
    kStataDate = 6,
    kStataDateTime = 7,
    kStataDouble = 8,
};

// The program's missing values, as the numeric getters give them and the setters take them.
inline constexpr double kStataMissingNumber = -1.66e308;
inline constexpr qint32 kStataMissingInteger = -214748364;

// Release groups: 8 = releases 113 to 115 (classic layout), 13 = 117, 14 = 118 (tagged layouts).
enum StataReleaseGroup { kStata8 = 8, kStata13 = 13, kStata14 = 14 };

// One long-string (strL) text: where its bytes are and what they are.
struct StrlEntry {
    quint64 position = 0; // file position of the content
    quint32 length = 0; // bytes of content (texts include their terminating zero)
    quint8 type = 0; // 129 raw bytes, 130 text; 0 when the entry is unset
    bool inTemp = false; // in the object's temporary long-string file, not in the opened file
};

// One variable of the file, in file order.
struct StataVariable {
    QString labelSet; // name of its value-label set, empty when none
    quint8 kind = kStataByte;
    QString label;
    QString format;
    int work = 0; // scratch slot used while a grid is saved
    QString name;
    quint32 offset = 0; // bytes from the start of the record
    quint32 width = 0; // bytes in the record
    std::vector<StrlEntry> strls; // long strings only: entry per observation number 0..nobs
    quint16 code2 = 0; // type code as in a tagged file
    quint8 code1 = 0; // type code as in a classic file
};

struct StataLabel {
    qint32 value = 0;
    QString label;
};
using StataLabelList = QList<StataLabel>;
// Value-label sets by name, in name order.
using StataLabelSets = std::map<QString, StataLabelList>;

// Everything of a file but its records: release, byte order, variables and their place in the record,
// value-label sets, and what a rewrite keeps (data label, sort list, characteristics).
struct StataLayout {
    int group = 0; // StataReleaseGroup
    int release = 0;
    bool bigEndian = false;
    std::vector<StataVariable> vars;
    qint64 nobs = 0;
    quint32 recordLength = 0;
    qint64 dataStart = 0;
    StataLabelSets labelSets;
    QString dataLabel;
    QString timestamp;
    std::vector<quint16> sortList;
    // Characteristics (tagged layout) or expansion fields (classic layout), kept for a rewrite.
    QList<QPair<quint8, QByteArray>> expansion;
    QList<QByteArray> characteristics;
    quint64 map[14] = {};
    qint64 strlStart = 0;
    qint64 strlEnd = 0;

    // Places the variables one after the other in the record and sets the record length.
    void placeVariables();
    // A text field of the file: up to its first zero byte, UTF-8 in release 118, else 8-bit.
    QString decodeText(const char* data, int size) const;
};

} // namespace vx
