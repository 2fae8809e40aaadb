// Checks that the test harness runs headless and prints Qt's texts as text in its failures.
#include <QGuiApplication>
#include <gtest/gtest.h>

TEST(Harness, RunsHeadless)
{
    EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
}

TEST(Harness, PrintsTextsAsText)
{
    EXPECT_EQ(::testing::PrintToString(QString::fromUtf8("café")), "\"café\"");
    EXPECT_EQ(::testing::PrintToString(QStringList { "a", "b c" }), "{\"a\", \"b c\"}");
}
