// Texts of a Stata file in its code page, and the refusal of texts its release cannot hold.
#include "data/stata/StataTextEncoder.h"

#include "common/TextCodec.h"
#include "data/stata/StataLayout.h"

namespace vx
{

StataTextEncoder::StataTextEncoder(const StataLayout& layout, RefusalHandler onRefusal)
    : m_layout(layout)
    , m_onRefusal(std::move(onRefusal))
{
}

// Texts of release 118 are UTF-8. Releases 113 and 117 have no stated code page and other readers
// take their bytes for Windows-1252 (or Latin-1), so a text outside Windows-1252 cannot be written
// there without coming out garbled: it is refused in the name of its variable, and the file is not
// written.
bool StataTextEncoder::fits(const QString& text) const
{
    if (m_layout.group == kStata14)
        return true;
    bool lossy = false;
    (void)encodeWindows1252(text, &lossy);
    return !lossy;
}

QByteArray StataTextEncoder::encode(const QString& text, const QString& owner)
{
    if (m_layout.group == kStata14)
        return text.toUtf8();
    bool lossy = false;
    QByteArray b = encodeWindows1252(text, &lossy);
    if (lossy)
        refuse(owner);
    return b;
}

// The message names the owner once per output; the output under way fails, so no garbled file
// takes the place of the one asked for.
void StataTextEncoder::refuse(const QString& owner)
{
    ++m_refusals;
    const QString release = m_layout.group == kStata8 ? QStringLiteral("113") : QStringLiteral("117");
    const QString text
        = QStringLiteral("The text of %1 holds characters that a Stata file of release %2 cannot hold (only "
                         "Windows-1252 characters fit). Save the file as release 118 (Stata 14 or later) to keep them.")
              .arg(owner, release);
    const bool first = !m_refusedOwners.contains(owner);
    if (first)
        m_refusedOwners.append(owner);
    m_onRefusal(text, first);
}

QByteArray StataTextEncoder::fixedField(const QString& text, int width, const QString& owner)
{
    QByteArray b = encode(text, owner);
    if (b.size() > width)
        b = m_layout.group == kStata14 ? truncateUtf8(b, width) : b.left(width);
    b.append(QByteArray(width - b.size(), '\0'));
    return b;
}

} // namespace vx
