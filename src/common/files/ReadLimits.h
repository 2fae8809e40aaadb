// The largest inputs the readers of outside files take. A file, an archive's members together or a
// sheet beyond them is refused before its bytes are read, with a message that names the file, the
// limit and the setting that holds it: a hostile or broken file cannot take all memory or time.
#pragma once

#include <QString>

namespace vx
{

struct ReadLimits {
    // A file read whole into memory (HTML, RIS, charts, models, dictionary tables, topic work files,
    // documents): setting "Largest file read" in [OPTIONS], in MB.
    qint64 fileBytes = qint64(1024) << 20;
    // The members of one zip document read together (pptx, XPS, EPUB): "Largest archive content", MB.
    qint64 archiveBytes = qint64(1024) << 20;
    // The cells of one sheet (columns times rows of its used range): "Largest sheet", in cells.
    qint64 sheetCells = 20000000;
    // A document loaded into the document editor: "Largest edited document", in MB.
    qint64 editorBytes = qint64(64) << 20;
    // One document's conversion: "Conversion time limit", in seconds.
    int conversionSeconds = 120;
    // One database query of a new project (its rows read): "Query time limit", in seconds.
    int querySeconds = 300;
};

class Settings;

// The limits of the settings given (the defaults above where a setting is missing or not positive).
ReadLimits ReadLimitsFromSettings(const Settings& settings);

// The setting names, as the messages give them.
inline constexpr const char* kLargestFileSetting = "Largest file read";
inline constexpr const char* kLargestArchiveSetting = "Largest archive content";
inline constexpr const char* kLargestSheetSetting = "Largest sheet";
inline constexpr const char* kLargestEditedSetting = "Largest edited document";
inline constexpr const char* kConversionTimeSetting = "Conversion time limit";
inline constexpr const char* kQueryTimeSetting = "Query time limit";

// "80 MB, more than the 64 MB of the setting "Largest edited document"": how every refusal by size
// names the size, the limit and its setting (bytes; whole MB rounded up, at least 1).
QString SizeBeyondLimitText(qint64 size, qint64 limit, const char* setting);

// "<file> is not read: it has 1300 MB, more than the 1024 MB of the setting "Largest file read"." for a
// size beyond the limit (bytes; shown in whole MB rounded up, at least 1).
QString TooLargeMessage(const QString& fileName, qint64 size, qint64 limit, const char* setting);

// "The document of <name> is not shown: it has 80 MB, more than the 64 MB of the setting "Largest edited
// document"." for a stored document too large to lay out as rich text (the editor, the case lists).
QString DocumentNotShownMessage(const QString& name, qint64 size, qint64 limit);

// Bytes as whole MB, rounded up, at least 1 ("65").
QString MegabytesText(qint64 bytes);

// False with *error set (TooLargeMessage) when the file is larger than the limit. A file that cannot be
// looked at passes: its reader reports that.
bool CheckFileSize(const QString& fileName, qint64 limit, QString* error);

// "<file> cannot be read: it needs more memory than is free." for a reader that ran out of memory.
QString OutOfMemoryMessage(const QString& fileName);

} // namespace vx
