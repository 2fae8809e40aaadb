// What the program and its PDF helper ("vxpdftotext" beside the program) say to each other. The plain
// text: "vxpdftotext <pdf> <output>" writes the text as UTF-8 and ends with 0. The conversion:
// "vxpdftotext /PDF2WORD <pdf> <messenger handle> <flag>" announces itself on the messenger with the Id
// below, sends an update record per page (fields separated by character 31: the file's name, the page,
// the page count) and then either the whole document as RTF in one string record or an error record.
#pragma once

#include <QChar>

namespace vx
{

inline constexpr int kPdfToolMessengerId = 198909;
inline constexpr char kPdfToolConvertSwitch[] = "/PDF2WORD";
inline constexpr QChar kPdfToolFieldSeparator = QChar(31);

// Copy-data record kinds of the messenger the conversion uses.
inline constexpr unsigned kPdfToolErrorRecord = 1; // error text
inline constexpr unsigned kPdfToolDocumentRecord = 4; // the RTF of the whole document
inline constexpr unsigned kPdfToolUpdateRecord = 6; // page progress

} // namespace vx
