// Fuzzes the readers of texts the UI layer takes from outside: stored chart fonts and colours, and the
// version block of a program file.
#include "common/look/ChartFonts.h"
#include "common/SmallRoutines.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    vx::fileVersionNumberFromBytes(bytes);
    const QString text = QString::fromUtf8(bytes);
    vx::TeeFont font;
    if (vx::TextToTeeFont(text, font) && !font.name.contains(QLatin1Char('"'))) {
        // What was read writes back to a text that reads the same font again (font names hold no quotes).
        vx::TeeFont again;
        if (!vx::TextToTeeFont(vx::TeeFontToText(font), again) || !(again == font))
            __builtin_trap();
    }
    vx::WinColor color = 0;
    vx::stringToColor(text, color);
    return 0;
}
