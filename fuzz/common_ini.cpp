// Fuzzes the INI reader with arbitrary settings and options files: parse, look up, rewrite, reparse.
#include "common/TextCodec.h"
#include "common/settings/IniFile.h"

#include <cstddef>
#include <cstdint>

// Sends the decoded input through one settings object, edits that object, and parses its text form
// into a second one. The only result compared is the value stored just before.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = vx::decode8Bit(QByteArray(reinterpret_cast<const char*>(data), int(size)));
    vx::IniFile ini;
    ini.parse(text);
    for (const QString& section : ini.sections()) {
        for (const QString& key : ini.keys(section)) {
            ini.readString(section, key, QString());
            ini.readInteger(section, key, 0);
            ini.readFloat(section, key, 0);
        }
    }
    // At most 64 characters of the input become the value, so any line breaks or quotes among them
    // must survive the text form too.
    ini.writeString(QStringLiteral("Verbarix"), QStringLiteral("TEMPPATH"), text.left(64));
    ini.deleteKey(QStringLiteral("OPTIONS"), QStringLiteral("Language"));
    vx::IniFile again;
    again.parse(ini.toText());
    // Section and key are in lower case here, so the comparison also relies on lookups that ignore
    // case.
    if (again.readString(QStringLiteral("verbarix"), QStringLiteral("temppath"), QString())
        != ini.readString(QStringLiteral("Verbarix"), QStringLiteral("TEMPPATH"), QString()))
        __builtin_trap();
    return 0;
}
