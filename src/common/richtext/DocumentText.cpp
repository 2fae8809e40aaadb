// The plain text of a document value, by the path the options choose.
#include "common/richtext/DocumentText.h"

#include "common/richtext/CodeFilter.h"
#include "common/richtext/RichTextPlainText.h"
#include "common/richtext/RtfToText.h"

namespace vx
{

QString documentPlainText(const QByteArray& document, const DocumentTextOptions& options)
{
    if (options.restrictToCodes)
        return codeFilteredText(document, options.codeList, options.codeFilterIncludes);
    if (options.safeRtfMode)
        return richTextPlainText(document);
    RtfTextOptions fast;
    fast.emojiNames = options.emojiNames;
    return RtfStringToText(document, fast);
}

} // namespace vx
