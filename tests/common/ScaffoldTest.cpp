// Checks that the test harness runs headless.
#include <QGuiApplication>
#include <gtest/gtest.h>

TEST(Harness, RunsHeadless) { EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen")); }
