// The text of an XML element with the texts of the elements inside it, read with a bound on their nesting
// (Qt's own reading of child elements' text recurses once per level, and a small file nests a million).
#pragma once

#include <QString>

class QXmlStreamReader;

namespace vx
{

// No writer of the formats read nests an element's text this deep; deeper nesting is refused.
inline constexpr int kDeepestXmlNesting = 64;

// What QXmlStreamReader::readElementText(IncludeChildElements) gives, read in a loop: the reader stands on
// a start element and is left on its end element. Elements nested more than `deepest` levels below it
// raise an error on the reader ("elements nested deeper than N levels"), which ends its reading: the
// caller's check of hasError() reports it with the line. Not on a start element: empty.
QString ReadElementText(QXmlStreamReader& reader, int deepest = kDeepestXmlNesting);

// The error ReadElementText raises, for callers that count the nesting themselves.
QString XmlNestingError(int deepest);

} // namespace vx
