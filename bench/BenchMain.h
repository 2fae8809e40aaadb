// The main of a benchmark program whose work needs an application object (rich text, fonts, pictures):
// the benchmarks run beside one, on the offscreen platform unless QT_QPA_PLATFORM names another.
// Settings the windows write go to a temporary folder, never into the folder the benchmark runs in: the
// program state given (the session's whose windows are measured) has its settings files there.
#pragma once

#include "common/environment/ProgramState.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <QtGlobal>
#include <benchmark/benchmark.h>

namespace vxbench
{

template <typename Application>
int RunBesideApplication(int argc, char** argv, vx::ProgramState* program = nullptr)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    QTemporaryDir settings;
    if (program) {
        program->ProgramSettingsFile = settings.filePath(QStringLiteral("verbarix.ini"));
        program->MakerSettingsFile = settings.filePath(QStringLiteral("quennick.ini"));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace vxbench
