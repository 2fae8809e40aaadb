// One mail message read by GMime, and the small text helpers of the mail import.
#include "import/MailMessage.h"

#include "import/ImportText.h"

#include <QRegularExpression>

// GLib's headers name a member "signals", which Qt's keyword macro would rewrite.
#pragma push_macro("signals")
#undef signals
#include <gmime/gmime.h>
#pragma pop_macro("signals")

#include <mutex>

namespace vx
{

namespace
{
    void initMime()
    {
        static std::once_flag once;
        std::call_once(once, [] { g_mime_init(); });
    }

    QString takeUtf8(char* text)
    {
        if (!text)
            return QString();
        QString s = QString::fromUtf8(text);
        g_free(text);
        return s;
    }

    QStringList addressLines(InternetAddressList* list)
    {
        QStringList out;
        if (!list)
            return out;
        const int n = internet_address_list_length(list);
        for (int i = 0; i < n; ++i)
            out << takeUtf8(internet_address_to_string(internet_address_list_get_address(list, i), nullptr, FALSE));
        return out;
    }

    // The decoded bytes of a part in Unicode: the transfer encoding undone, then the charset the part
    // names; without one (or one the converter does not know) UTF-8, else Windows-1252.
    QString partText(GMimePart* part)
    {
        GMimeDataWrapper* content = g_mime_part_get_content(part);
        if (!content)
            return QString();
        GMimeStream* mem = g_mime_stream_mem_new();
        g_mime_data_wrapper_write_to_stream(content, mem);
        GByteArray* array = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(mem));
        const QByteArray bytes(reinterpret_cast<const char*>(array->data), qsizetype(array->len));
        g_object_unref(mem);
        const char* charset = g_mime_object_get_content_type_parameter(GMIME_OBJECT(part), "charset");
        if (charset && *charset) {
            gsize written = 0;
            GError* error = nullptr;
            gchar* utf8 = g_convert(bytes.constData(), gssize(bytes.size()), "UTF-8", g_mime_charset_iconv_name(charset),
                nullptr, &written, &error);
            if (utf8) {
                QString s = QString::fromUtf8(utf8, qsizetype(written));
                g_free(utf8);
                return s;
            }
            g_clear_error(&error);
        }
        return DecodeTextFile(bytes);
    }

    bool isKind(GMimeObject* object, MailMessage::PartKind kind)
    {
        GMimeContentType* type = g_mime_object_get_content_type(object);
        const char* sub = type ? g_mime_content_type_get_media_subtype(type) : nullptr;
        if (!sub || !GMIME_IS_PART(object))
            return false;
        const QByteArray upper = QByteArray(sub).toUpper();
        return upper == (kind == MailMessage::PartKind::Html ? "HTML" : "PLAIN");
    }
} // namespace

struct MailMessage::Data {
    GMimeMessage* message = nullptr;
    QString headers;
    bool nestedTooDeep = false;
    // The parser's options, kept as long as the message that may look at them (and call back here).
    GMimeParserOptions* options = nullptr;
    ~Data()
    {
        if (message)
            g_object_unref(message);
        if (options)
            g_mime_parser_options_free(options);
    }

    // The first part of the kind: the message itself when single-part, else the parts of the multipart
    // in order and the parts of a multipart among them (one level). Every HTML or plain part passed over
    // is remembered as the fallback (the last one wins).
    GMimePart* findPart(PartKind kind, GMimePart** fallback) const
    {
        GMimeObject* top = message ? g_mime_message_get_mime_part(message) : nullptr;
        if (!top)
            return nullptr;
        auto look = [&](GMimeObject* o) -> GMimePart* {
            if (isKind(o, kind))
                return GMIME_PART(o);
            if (fallback && (isKind(o, PartKind::Html) || isKind(o, PartKind::Plain)))
                *fallback = GMIME_PART(o);
            return nullptr;
        };
        if (!GMIME_IS_MULTIPART(top))
            return look(top);
        GMimeMultipart* multi = GMIME_MULTIPART(top);
        for (int i = 0; i < g_mime_multipart_get_count(multi); ++i) {
            GMimeObject* part = g_mime_multipart_get_part(multi, i);
            if (GMIME_IS_MULTIPART(part)) {
                GMimeMultipart* inner = GMIME_MULTIPART(part);
                for (int j = 0; j < g_mime_multipart_get_count(inner); ++j)
                    if (GMimePart* found = look(g_mime_multipart_get_part(inner, j)))
                        return found;
            } else if (GMimePart* found = look(part)) {
                return found;
            }
        }
        return nullptr;
    }
};

MailMessage::MailMessage()
    : d_(std::make_unique<Data>())
{
    initMime();
}

MailMessage::~MailMessage() = default;

bool MailMessage::load(const QByteArray& bytes)
{
    d_ = std::make_unique<Data>();
    // The header block ends at the first empty line.
    qsizetype headerEnd = bytes.size();
    for (qsizetype i = bytes.indexOf('\n'); i >= 0; i = bytes.indexOf('\n', i + 1)) {
        const qsizetype next = i + 1 < bytes.size() && bytes.at(i + 1) == '\r' ? i + 2 : i + 1;
        if (next >= bytes.size() || bytes.at(next) == '\n') {
            headerEnd = i;
            break;
        }
    }
    d_->headers = QString::fromLatin1(bytes.left(headerEnd));
    // A copy that GMime owns: the stream reads it after this call's buffer may be gone.
    GMimeStream* stream = g_mime_stream_mem_new_with_buffer(bytes.constData(), size_t(bytes.size()));
    GMimeParser* parser = g_mime_parser_new_with_stream(stream);
    g_mime_parser_set_format(parser, GMIME_FORMAT_MESSAGE);
    d_->options = g_mime_parser_options_new();
    g_mime_parser_options_set_warning_callback(
        d_->options,
        [](gint64, GMimeParserWarning code, const gchar*, gpointer data) {
            if (code == GMIME_CRIT_NESTING_OVERFLOW)
                static_cast<Data*>(data)->nestedTooDeep = true;
        },
        d_.get());
    d_->message = g_mime_parser_construct_message(parser, d_->options);
    g_object_unref(parser);
    g_object_unref(stream);
    return d_->message != nullptr;
}

bool MailMessage::nestedTooDeep() const
{
    return d_->nestedTooDeep;
}

QString MailMessage::from() const
{
    InternetAddressList* list = d_->message ? g_mime_message_get_from(d_->message) : nullptr;
    return addressLines(list).join(QStringLiteral(", "));
}

QString MailMessage::subject() const
{
    const char* s = d_->message ? g_mime_message_get_subject(d_->message) : nullptr;
    return s ? QString::fromUtf8(s) : QString();
}

QStringList MailMessage::to() const
{
    return d_->message ? addressLines(g_mime_message_get_to(d_->message)) : QStringList();
}

QStringList MailMessage::cc() const
{
    return d_->message ? addressLines(g_mime_message_get_cc(d_->message)) : QStringList();
}

QDateTime MailMessage::date() const
{
    GDateTime* date = d_->message ? g_mime_message_get_date(d_->message) : nullptr;
    if (!date)
        return QDateTime();
    return QDateTime::fromSecsSinceEpoch(g_date_time_to_unix(date), Qt::UTC);
}

QString MailMessage::headers() const
{
    return d_->headers;
}

QString MailMessage::body(bool allowFallback, bool* isHtml) const
{
    GMimePart* fallback = nullptr;
    GMimePart* part = d_->findPart(PartKind::Html, allowFallback ? &fallback : nullptr);
    if (isHtml)
        *isHtml = part != nullptr;
    if (!part)
        part = fallback;
    return part ? partText(part) : QString();
}

QString GetSenderIPAddress(const QString& headers)
{
    static const QRegularExpression received(QStringLiteral("^Received: .*"), QRegularExpression::MultilineOption);
    static const QRegularExpression address(QStringLiteral(
        "[ \\(\\[](25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\\.(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\\."
        "(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\\.(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)[ \\)\\]]"));
    QString last;
    for (auto lines = received.globalMatch(headers); lines.hasNext();) {
        const QString line = lines.next().captured(0);
        for (auto found = address.globalMatch(line); found.hasNext();) {
            QString a = found.next().captured(0).trimmed();
            // StripAddressDelimiters: the bracket or parenthesis around the address.
            if (!a.isEmpty() && !a.front().isDigit())
                a.remove(0, 1);
            if (!a.isEmpty() && !a.back().isDigit())
                a.chop(1);
            if (!IsPrivateAddress(a))
                last = a;
        }
    }
    return last;
}

bool IsPrivateAddress(const QString& address)
{
    if (address == QLatin1String("127.0.0.1") || address == QLatin1String("localhost")
        || address.startsWith(QLatin1String("10.")) || address.startsWith(QLatin1String("192.168.")))
        return true;
    for (int b = 16; b <= 31; ++b)
        if (address.startsWith(QStringLiteral("172.%1.").arg(b)))
            return true;
    return false;
}

QString PlainTextToHtml(const QString& text)
{
    QString html = text.toHtmlEscaped();
    html.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    html.replace(QLatin1Char('\r'), QLatin1String("<br>"));
    html.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return QLatin1String("<html>") + html + QLatin1String("</html>");
}

QString ReplaceTypographicEntities(QString html)
{
    html.replace(QLatin1String("&#8217;"), QLatin1String("'"));
    html.replace(QLatin1String("&#8211;"), QLatin1String("-"));
    html.replace(QLatin1String("&#8220;"), QLatin1String("\""));
    html.replace(QLatin1String("&#8221;"), QLatin1String("\""));
    return html;
}

} // namespace vx
