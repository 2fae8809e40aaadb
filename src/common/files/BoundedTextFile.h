// Reading a text file whole or as lines within a bound on its size, decoded piece by piece so that its
// bytes and its text are never held whole at the same time.
#pragma once

#include <QString>
#include <QStringList>

namespace vx
{

// The most bytes a reader takes of one file, and what the refusal names: the setting that holds the
// limit ("Largest file read"), or the kind of file whose limit is fixed because no sound file of that
// kind comes near it ("a settings file").
struct FileBound {
    qint64 bytes = 0;
    const char* setting = nullptr;
    const char* kind = nullptr;
};

// Limits of kinds of files that are small by nature. Each is parsed into many small pieces, several
// times its own size in memory, so a damaged or hostile file of a few hundred MB would otherwise take
// gigabytes before it could be refused.
inline constexpr FileBound kSettingsFileBound { qint64(16) << 20, nullptr, "a settings file" };
inline constexpr FileBound kRoutineFileBound { qint64(16) << 20, nullptr, "a routine definition" };
inline constexpr FileBound kModelFileBound { qint64(64) << 20, nullptr, "a categorization model" };
inline constexpr FileBound kChartFileBound { qint64(64) << 20, nullptr, "a chart file" };
inline constexpr FileBound kGridFileBound { qint64(64) << 20, nullptr, "an experiment table" };
inline constexpr FileBound kTopicFileBound { qint64(256) << 20, nullptr, "a topic work file" };
inline constexpr FileBound kDictionaryTableBound { qint64(128) << 20, nullptr, "a dictionary table" };

// The smaller of a kind's bound and the limit of the setting, so that a user who lowers "Largest file
// read" below a kind's limit is obeyed (the message then names the setting).
FileBound BoundWithin(const FileBound& kind, qint64 settingBytes, const char* setting);

// "<file> is not read: it has 500 MB, more than the 16 MB a settings file may have." (or, for a bound
// of a setting, the message of TooLargeMessage).
QString FileBoundMessage(const QString& fileName, qint64 size, const FileBound& bound);

// False with *error set when the file exists and is larger than the bound.
bool CheckFileBound(const QString& fileName, const FileBound& bound, QString* error);

// The file's text: a UTF-16 byte-order mark makes it UTF-16, a UTF-8 mark or well-formed UTF-8 makes it
// UTF-8, anything else is Windows-1252; the mark is dropped. The file is read twice in pieces (once
// to tell the encoding, once to decode), so memory holds the text and one piece, about twice the file.
// False with *error set when the file is beyond the bound, cannot be read or needs more memory than
// is free; the text is then empty.
bool ReadBoundedText(const QString& fileName, const FileBound& bound, QString& text, QString* error);

// What ReadBoundedText gives for a file of these bytes.
QString DecodeTextBytes(const QByteArray& bytes);

// The same text as lines, ended by CR LF, LF or a lone CR; a final line end adds no empty line. Memory
// holds the lines and one piece.
bool ReadBoundedLines(const QString& fileName, const FileBound& bound, QStringList& lines, QString* error);

} // namespace vx
