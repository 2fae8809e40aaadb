// Small shared routines: cell ranges, bracket removal, colours, file versions, monitor placement,
// chart fonts as text and the word-count summary.
#include "common/SmallRoutines.h"
#include "common/environment/ServiceSlot.h"
#include "common/look/ChartFonts.h"
#include "common/look/Colors.h"
#include "common/settings/Settings.h"
#include "common/ui/DockableWindow.h"
#include "common/ui/FrequencySummary.h"
#include "common/ui/ProgramWindows.h"
#include "common/ui/StringGrid.h"
#include "common/ui/WindowPlacement.h"
#include "common/userio/Progress.h"
#include "common/userio/ScriptedDialogs.h"

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>
#include <cmath>
#include <gtest/gtest.h>

#include "RecordingReporter.h"

using namespace vx;

// Columns are letters in base 26 and rows count from 1, while the bounds count from 0. In
// "b2:ad10", b gives 1, ad gives 1 * 26 + 4 - 1 = 29, and rows 2 and 10 give 1 and 9. Letter case
// and the blanks around the parts do not matter.
TEST(CellRange, SpreadsheetRanges)
{
    struct Case {
        const char* text;
        bool valid;
        // The last two stand column first, unlike the first two, so a new row of the table must be
        // written in that order.
        int firstRow, firstCol, lastCol, lastRow;
    };
    const QList<Case> cases {
        { "b2:ad10", true, 1, 1, 29, 9 },
        { "A1:C3", true, 0, 0, 2, 2 },
        { " a1 : iv65536", true, 0, 0, 255, 65535 },
        { "A1:IW2", false, 0, 0, 256, 1 },
        { "A:B", false, 0, 0, 0, 0 },
        { "A1", false, 0, 0, 0, 0 },
        { "A1:", false, 0, 0, 0, 0 },
        { "1A:B2", false, 0, 0, 0, 0 },
        { "AAA1:AAB2", false, 0, 702, 703, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const CellBounds r = ParseCellRange(QString::fromLatin1(c.text));
        EXPECT_EQ(r.valid, c.valid);
        // A range that is too wide is invalid but still carries its bounds, so they are compared
        // too: IW is column 256, one past the last allowed 255. For malformed texts the zeros in
        // the table are fillers and are not checked.
        if (c.valid || r.lastCol >= 256) {
            EXPECT_EQ(r.firstRow, c.firstRow);
            EXPECT_EQ(r.firstCol, c.firstCol);
            EXPECT_EQ(r.lastCol, c.lastCol);
            EXPECT_EQ(r.lastRow, c.lastRow);
        }
    }
}

TEST(IgnoredText, BracketOptions)
{
    struct Case {
        bool braces, brackets, only;
        const char* in;
        const char* out;
    };
    const QList<Case> cases {
        { true, false, false, "keep {drop} keep", "keep  keep" },
        { true, false, false, "keep {unclosed to the end", "keep " },
        { false, true, false, "a [x] b [y] c", "a  b  c" },
        { false, false, true, "a [b] c [d] e", " b d" },
        { false, false, true, "no brackets at all", "no brackets at all" },
        { false, false, true, "lead [open only", " open only" },
        { false, false, false, "{untouched} [too]", "{untouched} [too]" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        QString text = QString::fromLatin1(c.in);
        // The text is changed in place. Removal leaves the blanks on both sides, hence the double
        // blank in "keep  keep". With the third option the bracketed parts are kept, each after a
        // blank, and a text without brackets stays whole. An unclosed bracket reaches to the end
        // of the text.
        RemoveIgnoredText(text, BracketOptions { c.braces, c.brackets, c.only });
        EXPECT_EQ(text, QString::fromLatin1(c.out));
    }
}

TEST(Colours, ScaleLightenAndSeries)
{
    WinColor c = winColor(200, 100, 10);
    ScaleColor(c, 1.5);
    // 200 * 1.5 is 300 and stops at 255; without the limit the red would spill over into the next
    // channel.
    EXPECT_EQ(c, winColor(255, 150, 15));

    // Pure blue has lightness 120 of 240; lightened halfway to 240 gives 180 (a light blue).
    const QColor light = toQColor(LightenColor(winColor(0, 0, 255)));
    // Lightness is the mean of the largest and smallest channel, brought from 0..255 to 0..240.
    // For the expected blue, (255 + 127.5) / 2 / 255 * 240 = 180, which is also why red is looked
    // for near 128.
    const int lightness = int(std::lround((std::max({ light.red(), light.green(), light.blue() })
                                              + std::min({ light.red(), light.green(), light.blue() }))
        / 2.0 / 255 * 240));
    EXPECT_EQ(lightness, 180);
    EXPECT_EQ(light.blue(), 255);
    EXPECT_NEAR(light.red(), 128, 2);
    // The button face colour must come back as exactly the button highlight colour, not merely as
    // some lighter shade.
    EXPECT_EQ(LightenColor(kColorBtnFace), kColorBtnHighlight);

    // Numbers start at 1 and repeat after 20, so 21 is 1 again and 40 is 20. A colour value holds
    // red in its lowest byte, which makes 255 pure red and 16711680 pure blue.
    EXPECT_EQ(GetSeriesColor(0, 1), 255u);
    EXPECT_EQ(GetSeriesColor(0, 21), 255u);
    EXPECT_EQ(GetSeriesColor(0, 20), 12039936u);
    EXPECT_EQ(GetSeriesColor(0, 40), 12039936u);
    EXPECT_EQ(GetSeriesColor(0, 2.9), 16711680u); // n truncated
    EXPECT_EQ(toQColor(GetSeriesColor(0, 11)), QColor(255, 179, 102));
    // A palette cycles through its own colours, n rounded (halves to the even number).
    const auto palette = [](int number) {
        // A palette gets its number plus two colours, valued so that a failed comparison tells
        // which one came: 10011 is palette 10, index 11.
        QList<WinColor> colors;
        for (int i = 0; i < number + 2; ++i)
            colors.append(WinColor(1000 * number + i));
        return colors;
    };
    EXPECT_EQ(GetSeriesColor(1, 1, palette(1)), 1000u);
    EXPECT_EQ(GetSeriesColor(1, 4, palette(1)), 1000u); // three colours
    EXPECT_EQ(GetSeriesColor(1, 3, palette(1)), 1002u);
    EXPECT_EQ(GetSeriesColor(1, 2.6, palette(1)), 1002u);
    // 2.5 goes to the even 2, the second colour; rounding halves up would give 1002.
    EXPECT_EQ(GetSeriesColor(1, 2.5, palette(1)), 1001u);
    EXPECT_EQ(GetSeriesColor(10, 13, palette(10)), 10000u); // twelve colours
    EXPECT_EQ(GetSeriesColor(10, 12, palette(10)), 10011u);
    // With no colour list the palette number is disregarded and 21 falls back to the cycle of 20,
    // landing on its first colour.
    EXPECT_EQ(GetSeriesColor(10, 21), 255u) << "without the palette's colours, the cycle";
}

TEST(FileVersion, FixedVersionInformation)
{
    // A file holding the fixed version block of version 8.2.5 somewhere after other bytes.
    QByteArray bytes(100, 'x');
    uchar block[16];
    qToLittleEndian<quint32>(0xFEEF04BD, block);
    qToLittleEndian<quint32>(0x00010000, block + 4);
    // Two 16-bit numbers share each word, the first in the high half: 8 and 2 here, 5 and 77 in
    // the next. The 77 must leave no trace in the result.
    qToLittleEndian<quint32>((8u << 16) | 2u, block + 8);
    qToLittleEndian<quint32>((5u << 16) | 77u, block + 12);
    bytes.append(reinterpret_cast<const char*>(block), 16);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tool.exe"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    // Closing writes out the buffered bytes; the routine opens the file anew by its path and would
    // otherwise miss them.
    f.close();
    // 8.2.5 becomes 8 * 10 + 2 + 5 / 100 = 82.05.
    EXPECT_DOUBLE_EQ(GetFileVersionNumber(path), 82.05);
    EXPECT_EQ(GetFileVersionNumber(dir.filePath(QStringLiteral("missing.exe"))), 0);
    // 108 bytes are the 100 of filling, the signature and the word after it. The signature is
    // found but the version words are gone, so the answer is 0 as for a missing file.
    EXPECT_EQ(fileVersionNumberFromBytes(bytes.left(108)), 0); // block cut short
}

TEST(MonitorPlacement, DialogKeptOnTheMainMonitor)
{
    const QRect monitor(0, 0, 1280, 1024);
    const QRect main(100, 100, 800, 600);
    // Wider than the monitor: 80 % of its width, centred on it.
    QRect r = fitRectToMonitor(QRect(10, 10, 1500, 300), monitor, main, false);
    EXPECT_EQ(r.width(), 1024);
    EXPECT_EQ(r.left(), (1280 - 1024) / 2);
    EXPECT_EQ(r.top(), (1024 - 300) / 2);
    // Centred on the main window.
    r = fitRectToMonitor(QRect(0, 0, 401, 201), monitor, main, true);
    // Odd sizes pin down the rounding: (800 - 401) / 2 is 199 in whole numbers, so the left edge
    // is 299.
    EXPECT_EQ(r.topLeft(), QPoint(100 + (800 - 401) / 2, 100 + (600 - 201) / 2));
    // Centring on a main window near the edge would push it off: centred on the monitor instead.
    r = fitRectToMonitor(QRect(0, 0, 600, 200), monitor, QRect(1000, 0, 200, 200), true);
    // Centred on the main window the left edge would be 1000 + (200 - 600) / 2 = 800 and the right
    // one 1400, beyond 1280. The top stays 0, since the vertical direction fits and is judged by
    // itself.
    EXPECT_EQ(r.left(), (1280 - 600) / 2);
    EXPECT_EQ(r.top(), 0);

    // The results agree with the remainder of the first number by the third, added to the second:
    // 2000 % 1920 + 0 = 80. In C++ a remainder keeps its sign, so -50 stays -50 and gives 1230.
    EXPECT_EQ(placeLeftOnMonitor(-50, 1280, 1920), 1230);
    EXPECT_EQ(placeLeftOnMonitor(2000, 0, 1920), 80);
    EXPECT_EQ(placeLeftOnMonitor(300, 0, 1920), 300);
}

TEST(ChartFontText, RoundTripsIncludingCommasInNames)
{
    TeeFont arial;
    arial.name = QStringLiteral("Arial");
    arial.size = 10;
    arial.bold = arial.italic = true;
    arial.color = 0;
    EXPECT_EQ(TeeFontToText(arial), QStringLiteral("\"Arial\", 10, [Bold|Italic], [clBlack]"));

    TeeFont odd;
    odd.name = QStringLiteral("Foundry, \"Serif\", Condensed");
    odd.size = 12;
    odd.underline = odd.strikeout = true;
    odd.color = winColor(1, 2, 3);
    const QString text = TeeFontToText(odd);
    // Quotes inside the name are written without escaping, so a reader can neither stop at the
    // next quote nor split at commas. The colour is written in hexadecimal with blue first and red
    // last.
    EXPECT_EQ(text, QStringLiteral("\"Foundry, \"Serif\", Condensed\", 12, [Underline|Strikeout], [$00030201]"));
    TeeFont percent = arial; // a name that looks like a place holder of the text form
    percent.name = QStringLiteral("%2 Sans %1");
    // If the text were put together by chained arg() calls, the "%2" in the name would be replaced
    // by a later value.
    EXPECT_EQ(TeeFontToText(percent), QStringLiteral("\"%2 Sans %1\", 10, [Bold|Italic], [clBlack]"));
    for (const TeeFont& font : { arial, odd, percent }) {
        TeeFont back;
        ASSERT_TRUE(TextToTeeFont(TeeFontToText(font), back));
        EXPECT_EQ(back, font);
    }
    // Starting from a bold italic font shows up a half-done read: the last bad text is right up to
    // its colour, and its empty style list would clear both styles if parts were stored as they
    // were read.
    TeeFont unchanged = arial;
    for (const char* bad : { "", "Arial, 10", "\"Arial\", ten, [], [clBlack]", "\"Arial\", 10, [], [clNoSuch]" }) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(TextToTeeFont(QString::fromLatin1(bad), unchanged));
        EXPECT_EQ(unchanged, arial);
    }
    WinColor system = 0;
    ASSERT_TRUE(stringToColor(QStringLiteral("clBtnFace"), system));
    EXPECT_EQ(system, kColorBtnFace);
}

// Counts are grouped in the user's locale; the times are written as they stand.
TEST(WordCountSummary, TimeFormsAndExcludedCases)
{
    // The expected counts are written by the same default locale, so the test holds whatever
    // grouping the machine uses.
    const QLocale locale;
    struct Case {
        double seconds;
        int excluded;
        const char* tail;
    };
    // Seconds show one decimal; minutes show whole seconds padded to two digits, so 125.4 is
    // 2m05s. Just around a minute 59.96 and 60.04 both read 60.0s, and 61 already has the minute
    // form. No excluded cases means no closing remark.
    const QList<Case> cases { { 12.34, 0, "     Time: 12.3s" }, { 125.4, 0, "     Time: 2m05s" },
        { 59.96, 0, "     Time: 60.0s" }, { 60.04, 0, "     Time: 60.0s" },
        { 61, 3, "     Time: 1m01s       (3 cases excluded)" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tail);
        EXPECT_EQ(FormatWordCountSummary(1234, 5678, 1234567, c.seconds, c.excluded),
            QStringLiteral("Shown: %1     Types: %2     Tokens: %3")
                    .arg(locale.toString(1234), locale.toString(5678), locale.toString(1234567))
                + QString::fromLatin1(c.tail));
    }
}

TEST(WordCountSummary, FrequencyGridAndWarningOnce)
{
    ProgressState progress;
    ScopedService<ProgramWindows> windows(setProgramWindows);
    StringGrid grid;
    const QVector<FrequencyItem> items { { QStringLiteral("rare"), 1, 1, 2.25 },
        { QStringLiteral("common"), 3, 2, 0.5 } };
    // The rows come out by falling frequency, so "common" is first although it was given second.
    // The totals are words processed, words in all and cases.
    FillFrequencyGrid(&grid, items, { 8, 10, 4 });
    EXPECT_EQ(grid.colCount(), 8);
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.gridModel()->rowTexts(0),
        QStringList({ QString(), QStringLiteral("FREQUENCY"), QStringLiteral("% SHOWN"), QStringLiteral("% PROCESSED"),
            QStringLiteral("% TOTAL"), QStringLiteral("NO. CASES"), QStringLiteral("% CASES"),
            QStringLiteral("TF \u2022 IDF") }));
    // The shares of "common" are 3 / (1 + 3) = 75% of those shown, 3 / 8 = 37.5% of those
    // processed, 3 / 10 = 30% of the total, and 2 / 4 = 50% of the cases.
    EXPECT_EQ(grid.gridModel()->rowTexts(1),
        QStringList({ QStringLiteral("common"), QStringLiteral("3"), QStringLiteral("75.0%"), QStringLiteral("37.5%"),
            QStringLiteral("30.0%"), QStringLiteral("2"), QStringLiteral("50.0%"), QStringLiteral("0.5") }));
    // Nothing processed: the percentages cannot be computed and leave their cells as they were.
    FillFrequencyGrid(&grid, { { QStringLiteral("x"), 0, 0, 1 } }, { 0, 0, 0 });
    EXPECT_EQ(grid.cell(3, 1), QStringLiteral("37.5%"));

    ScriptedDialogs script;
    ScopedUserDialogs use(script);
    const QVector<FrequencyItem> none;
    WordCountRun run;
    run.totals = { 8, 10, 4 };
    run.listChoice = QStringLiteral("Included");
    run.categorizationActive = true;
    // The run holds pointers to both lists, so they must live until the last summary call. An
    // empty included list with categorization active is what sets off the warning.
    run.included = &none;
    run.leftover = &items;
    // The mark that the warning was shown is kept in the progress state, not in the run or the
    // grid, so the second call with the same state stays quiet.
    progress.FrequencyWarningShown = false;
    ShowWordCountSummary(progress, &grid, run);
    ShowWordCountSummary(progress, &grid, run);
    EXPECT_EQ(script.shown().size(), 1);
    EXPECT_TRUE(script.shown().first().text.startsWith(QStringLiteral("WARNING! No dictionary item")));
    // With nothing included, the leftover words fill the grid, and "Shown: 2" counts these rows.
    // The cell is addressed by column, then row.
    EXPECT_EQ(grid.cell(0, 1), QStringLiteral("common"));
    EXPECT_TRUE(progress.WordCountSummary.startsWith(QStringLiteral("Shown: 2     Types: 0     Tokens: 0")));
}

TEST(ChartFontText, KeptInTheSettings)
{
    QTemporaryDir dir;
    ProgramState program;
    // The settings file lies in the temporary directory, so the user's own settings are not
    // touched.
    program.ProgramSettingsFile = dir.filePath(QStringLiteral("verbarix.ini"));
    ProjectState project;
    Settings settings(program, project);
    TeeFont font;
    font.name = QStringLiteral("DejaVu Sans, Condensed");
    font.size = 9;
    font.bold = true;
    WriteChartFont(settings, QStringLiteral("MDS2"), QStringLiteral("Title font"), font);
    TeeFont back;
    EXPECT_TRUE(ReadChartFont(settings, QStringLiteral("MDS2"), QStringLiteral("Title font"), back));
    EXPECT_EQ(back, font);
    TeeFont untouched;
    // A missing entry gives false and leaves the font passed in as it was, so a caller can fill in
    // its default beforehand.
    EXPECT_FALSE(ReadChartFont(settings, QStringLiteral("MDS2"), QStringLiteral("Missing"), untouched));
    EXPECT_EQ(untouched, TeeFont());
}

TEST(Tagging, SiblingProgramOrQuestion)
{
    QTemporaryDir dir;
    vxtest::RecordingReporter reporter;
    reporter.answers = { false };
    EXPECT_FALSE(CheckMarrowbyForTags(dir.path(), reporter));
    ASSERT_EQ(reporter.questions.size(), 1);
    EXPECT_TRUE(reporter.questions.first().startsWith(QStringLiteral("Marrowby program not found")));
    QFile exe(dir.filePath(QStringLiteral("Marrowby.exe")));
    // Opening for writing creates an empty file, and that is enough: the check looks for the file
    // by its name, not at its contents. The answer then comes without a second question.
    ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
    exe.close();
    EXPECT_TRUE(CheckMarrowbyForTags(dir.path(), reporter));
    EXPECT_EQ(reporter.questions.size(), 1);
}

// A result window floating on its own does not keep the program running: once the main window closes,
// the program ends, whatever result windows float beside it.
TEST(DockableWindow, AFloatingWindowDoesNotKeepTheProgramRunning)
{
    QWidget main;
    // Children on the stack must be declared after their parent. They are then destroyed first and
    // leave its child list; the other way round the parent would delete objects it did not
    // allocate.
    QWidget host(&main);
    main.show();
    DockableWindow chart(QStringLiteral("BarChartDlg"), QStringLiteral("Chart"), &main);
    chart.Attach(&host);
    chart.Detach();
    ASSERT_TRUE(chart.isWindow());
    ASSERT_TRUE(chart.isVisible());
    const bool quitOnLast = QGuiApplication::quitOnLastWindowClosed();
    QGuiApplication::setQuitOnLastWindowClosed(true);
    // The close waits for the event loop. Done before exec() there would be no loop to end, and
    // the quit would be lost.
    QTimer::singleShot(0, &main, [&main] { main.close(); });
    QTimer giveUp;
    giveUp.setSingleShot(true);
    // If the floating window did hold the program, the loop would not end by itself. This ends it
    // with 1, so the test fails after five seconds instead of hanging.
    QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    giveUp.start(5000);
    const int rc = QCoreApplication::exec();
    // The setting belongs to the whole application, so later tests need their old value back.
    QGuiApplication::setQuitOnLastWindowClosed(quitOnLast);
    EXPECT_EQ(rc, 0) << "the floating window kept the program running";
}
