// List files that come from the maker's other tools in a stored form: a scrambled text list (first
// line "1", every further line shifted within the codes 31 to 254 by a key that grows per line and
// per character) and a compressed list (one raw deflate stream of the text). Read only.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace vx
{

// A compressed list that is not a deflate stream.
class InflateError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Unscrambles one line: every character with a code above 30 at 1-based position p becomes
// ((c - 31 - key - p) mod 224) + 31, where 254 stands for TAB. Characters up to 30 stay.
QString DescrambleLine(const QString& line, quint16 key);
// Unscrambles a list in place when its first line is exactly "1" (which is removed); the keys come
// from the first two letters of the file name (without folder, upper case).
void DescrambleList(QStringList& list, const QString& fileName);
// Loads the 8-bit file and unscrambles it when marked. Raises FileError when it cannot be read.
void LoadScrambledList(QStringList& list, const QString& fileName);
// Inflates a raw deflate stream; raises InflateError on corrupt data. At most maxOutput bytes.
QByteArray InflateRaw(const QByteArray& data, qsizetype maxOutput = qsizetype(256) << 20);
// Loads the inflated text of the file into the list (lines separated by CR LF, LF or CR); a
// missing file leaves the list unchanged. Raises InflateError for data that does not inflate.
void LoadCompressedList(const QString& fileName, QStringList& list);

} // namespace vx
