// For fuzz targets that draw with the toolkit: the offscreen application kept for the whole run, and
// the leaks of the font system told apart from ours. Include it in the target's one source file.
#pragma once

#include <QApplication>
#include <QtGlobal>

// The font system keeps caches for the whole process that it never frees; they are not ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:libfreetype.so\nleak:libharfbuzz.so\n";
}

namespace vx::fuzz
{

// Called from LLVMFuzzerInitialize.
inline void startApplication(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Kept for the whole run: the toolkit frees its font caches only with the application.
    static QApplication* app = new QApplication(*argc, *argv);
    Q_UNUSED(app);
}

} // namespace vx::fuzz
