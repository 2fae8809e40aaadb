// Fuzzes the reading of one mail message (GMime): headers, address lists, the body part chosen and the
// sender address of its "Received" lines; a sender address found is a dotted IPv4 address.
#include "FuzzCheck.h"
#include "import/MailMessage.h"

#include <QByteArray>
#include <QStringList>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vx::MailMessage message;
    message.load(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    (void)message.from();
    (void)message.subject();
    (void)message.to();
    (void)message.cc();
    (void)message.date();
    bool html = false;
    (void)message.body(true, &html);
    const QString address = vx::GetSenderIPAddress(message.headers());
    if (!address.isEmpty()) {
        const QStringList parts = address.split(QLatin1Char('.'));
        vx::fuzz::check(parts.size() == 4);
        for (const QString& p : parts) {
            bool ok = false;
            vx::fuzz::check(p.toInt(&ok) <= 255 && ok);
        }
    }
    return 0;
}
