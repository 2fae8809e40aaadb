// For fuzz targets that draw with the toolkit: the offscreen application kept for the whole run, and
// the leaks of the font system told apart from ours (fuzz/FuzzDispatch.cpp). Include it in the target's
// one source file.
#pragma once

#include <QApplication>
#include <QtGlobal>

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
