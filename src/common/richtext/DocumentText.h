// The plain text of a document value as the analysis sees it: fast path, exact path or code filter.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace vx
{

struct DocumentTextOptions {
    // "Safe RTF": read through the document reader instead of the one-pass converter.
    bool safeRtfMode = false;
    // The code filter: keep only the segments coded with codeList (codeFilterIncludes), or leave
    // them out. codeList holds the codes separated by ";" and enclosed in ";".
    bool restrictToCodes = false;
    bool codeFilterIncludes = true;
    QString codeList;
    // The analysis's emoji conversion, used by the one-pass converter (see RtfTextOptions).
    const QHash<char32_t, QString>* emojiNames = nullptr;
};

// The plain text of the rich text stored in a document variable, before any preprocessing: the
// code filter when it is on, else the document reader in safe mode, else the one-pass converter.
QString documentPlainText(const QByteArray& document, const DocumentTextOptions& options);

} // namespace vx
