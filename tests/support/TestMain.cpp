// Test entry point: a headless QApplication around GoogleTest, so widget tests need no display.
#include "ForkServer.h"
#include "common/look/Colors.h"
#include "common/userio/Progress.h"
#include "common/ui/WidgetDialogs.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // First of all: a fork server returns here only in its children, each one test.
    vxtest::serveForksWhenAsked(argc, argv);
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName("verbarix-tests");
    // As in the program: real dialogs unless a test installs its scripted answers. Their progress
    // window stops a flag of its own: no program session is made before a test makes one (a data
    // module sets the tables' date format from the system's).
    const vx::UiTheme theme;
    vx::ProgressState progress;
    vx::WidgetDialogs dialogs(progress, theme);
    vx::setUserDialogs(&dialogs);
    const int rc = RUN_ALL_TESTS();
    vx::setUserDialogs(nullptr);
    return rc;
}
