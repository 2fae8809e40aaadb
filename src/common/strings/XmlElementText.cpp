// The text of an XML element with its child elements' texts, read in a loop with a bound on the nesting.
#include "common/strings/XmlElementText.h"

#include <QCoreApplication>
#include <QXmlStreamReader>

namespace vx
{

QString XmlNestingError(int deepest)
{
    return QCoreApplication::translate("vx::XmlElementText", "elements nested deeper than %1 levels").arg(deepest);
}

QString ReadElementText(QXmlStreamReader& reader, int deepest)
{
    if (!reader.isStartElement())
        return QString();
    QString text;
    int depth = 0; // elements open below the one read
    for (;;) {
        switch (reader.readNext()) {
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference:
            text += reader.text();
            break;
        case QXmlStreamReader::StartElement:
            if (++depth > deepest) {
                reader.raiseError(XmlNestingError(deepest));
                return text;
            }
            break;
        case QXmlStreamReader::EndElement:
            if (depth-- == 0)
                return text;
            break;
        case QXmlStreamReader::Invalid:
        case QXmlStreamReader::EndDocument:
            return text; // the reader's error says why
        default:
            break; // comments, processing instructions
        }
    }
}

} // namespace vx
