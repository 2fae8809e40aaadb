// One mail message read by the MIME library (GMime): its headers, address lists, date and the body part
// the mail import takes (the HTML part, else a plain one), decoded to Unicode.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>

namespace vx
{

// The MIME library reads multiparts nested this deep; it warns about deeper ones and leaves them out.
inline constexpr int kDeepestMimeNesting = 1024;

class MailMessage
{
public:
    MailMessage();
    ~MailMessage();
    MailMessage(const MailMessage&) = delete;
    MailMessage& operator=(const MailMessage&) = delete;

    // Parses the message (headers and body, without the mbox separator line). False when the MIME
    // library cannot read it; the accessors then give what was read (nothing).
    bool load(const QByteArray& bytes);
    // The MIME library stopped at its nesting limit (kDeepestMimeNesting levels of multiparts) while
    // reading the message: the parts below it are not read.
    bool nestedTooDeep() const;

    QString from() const; // the From header's addresses, decoded, joined by ", "
    QString subject() const; // decoded
    QStringList to() const; // one address a line ("Name <address>")
    QStringList cc() const;
    QDateTime date() const; // invalid when the message has none
    // The raw header block (folded lines as they stand), one header line a line.
    QString headers() const;

    enum class PartKind { Html, Plain };
    // The decoded text of the body: the first HTML part (of the message, of a multipart's parts or of
    // the parts of a multipart inside it); without one and when allowed, the last HTML or plain part
    // passed over. isHtml tells whether an HTML part was found. Empty without a suitable part.
    QString body(bool allowFallback, bool* isHtml) const;

private:
    struct Data;
    std::unique_ptr<Data> d_;
};

// The sender's public address from a message's headers: of the first lines of its "Received: " headers,
// every IPv4 address in blanks, parentheses or brackets that is not private (127.0.0.1, 10., 172.16. to
// 172.31., 192.168.); the last one in header order (the hop nearest the sender). Empty when none.
QString GetSenderIPAddress(const QString& headers);
bool IsPrivateAddress(const QString& address);

// A plain body as HTML: each CR LF, CR and LF becomes "<br>", the whole within "<html>" and "</html>".
// The text is escaped so that "<" and "&" in a plain message stay text.
QString PlainTextToHtml(const QString& text);
// "&#8217;" becomes "'", "&#8211;" "-", "&#8220;" and "&#8221;" a double quote.
QString ReplaceTypographicEntities(QString html);

} // namespace vx
