// Fuzzes the readers of cell texts: the free-form date reader in its three orders and the number reader
// with every choice of separators. A date found must lie on the date scale of a valid date and time and
// come back from it; a number found must be finite.
#include "FuzzCheck.h"

#include "data/variables/DateParser.h"
#include "data/variables/TextConversion.h"

#include <cmath>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const vx::DateOrder order : { vx::DateOrder::MDY, vx::DateOrder::DMY, vx::DateOrder::YMD }) {
        double value = 0;
        if (vx::ExtractDate(text, order, &value)) {
            vx::fuzz::check(std::isfinite(value));
            const QDateTime when = vx::ScaleToDateTime(value);
            vx::fuzz::check(when.isValid());
            vx::fuzz::check(std::fabs(vx::DateTimeToScale(when) - value) < 1e-6);
        }
    }
    for (int t = 0; t < 3; ++t)
        for (int d = 0; d < 3; ++d) {
            vx::NumberMarks marks;
            marks.thousands = vx::ThousandsMark(t);
            marks.decimal = vx::DecimalMark(d);
            double x = 0;
            if (vx::NumberOfText(text, marks, &x))
                vx::fuzz::check(std::isfinite(x));
        }
    return 0;
}
