// Loading and binding of the engine library: incomplete libraries are refused with the name of
// the first missing entry point, an absent library leaves every wrapper neutral, and matrices and
// default instances behave as the callers expect.
#include "engine/ZV_Common_Interface.h"

#include <gtest/gtest.h>

using namespace vx;

namespace
{

class Binding : public ::testing::Test
{
protected:
    void TearDown() override { SetEngineLibraryPath(QString()); }
};

// The binding keeps the entry points the program does not call (the category and token lists, the
// stemmer, the phrase extractor's end, the library path and count): the text engine's tests read it
// through them.
TEST_F(Binding, BindsEveryEntryPoint)
{
    EXPECT_EQ(EngineEntryPointCount(), 215);
}

TEST_F(Binding, RefusesALibraryLackingAnEntryPoint)
{
    struct Case {
        const char* file;
        const char* message;
    } cases[] = {
        { "libstub_zvCommon_ContentAnalysis_NumberOfTypes.so",
            "function zvCommon_ContentAnalysis_NumberOfTypes not found" },
        { "libstub_zvCommon_ContentAnalysis_BeginUpdate.so",
            "procedure zvCommon_ContentAnalysis_BeginUpdate not found" },
        { "libstub_zvCommon_PhraseExtractor_ExtractPhrasesA.so",
            "procedure zvCommon_PhraseExtractor_ExtractPhrasesA not found" },
    };
    for (const Case& c : cases) {
        SetEngineLibraryPath(QStringLiteral(VX_STUB_DIR "/") + c.file);
        for (int attempt = 0; attempt < 2; ++attempt) { // nothing is retained: the next call tries again
            try {
                ContentAnalysis_NumberOfTokens(0);
                ADD_FAILURE() << "no error for " << c.file;
            } catch (const EngineLibraryError& e) {
                EXPECT_STREQ(e.what(), c.message);
            }
            EXPECT_FALSE(EngineLibraryIsLoaded());
        }
    }
    SetEngineLibraryPath(QStringLiteral(VX_STUB_DIR "/libstub_complete.so"));
    EXPECT_TRUE(LoadEngineLibrary());
    EXPECT_EQ(ContentAnalysis_NumberOfTokens(0), 0u);
}

TEST_F(Binding, AbsentLibraryGivesNeutralValues)
{
    SetEngineLibraryPath("/nonexistent/libZV_Common.so");
    EXPECT_FALSE(LoadEngineLibrary());
    EXPECT_THROW(LoadEngineLibrary(true), EngineLibraryError);
    try {
        LoadEngineLibrary(true);
    } catch (const EngineLibraryError& e) {
        EXPECT_STREQ(e.what(), "Unable to load libZV_Common.so");
    }
    EXPECT_EQ(ContentAnalysis_Create(), 0u);
    EXPECT_EQ(ContentAnalysis_CreateClone(0), 0u);
    ContentAnalysis_Clear(0);
    ContentAnalysis_BeginUpdate(0);
    ContentAnalysis_ProcessTextString("text", 1, 1, false, 0);
    ContentAnalysis_EndUpdate(0);
    EXPECT_EQ(ContentAnalysis_NumberOfTokens(0), 0u);
    EXPECT_FALSE(ContentAnalysis_DbIndexingIsFinished(0));
    EXPECT_EQ(ContentAnalysis_DbIndexingETC(0), 0.0);
    QString text = "stale";
    ContentAnalysis_Categories(0, text);
    EXPECT_TRUE(text.isEmpty());
    ContentAnalysis_Sentences("A. B.", 0, 0, text);
    EXPECT_TRUE(text.isEmpty());
    EngineDoubles d { 1.0 };
    ContentAnalysis_CategoryFrequencyDefault("X", 0, d);
    EXPECT_TRUE(d.isEmpty());
    EngineExpressionLocations loc { EngineExpressionLocation {} };
    ContentAnalysis_CategoryLocationDefault("X", "W", 0, loc);
    EXPECT_TRUE(loc.isEmpty());
    EXPECT_FALSE(ContentAnalysis_IsExpressionExcluded("the", 0));
    EngineUIntMatrix m;
    ContentAnalysis_CreateOccurrenceMatrix("A\r\nB", m, "S", 0, 0);
    EXPECT_TRUE(m.isEmpty()) << "the matrix is sized only once the library is bound";
}

TEST_F(Binding, MatricesAreSizedByTheItemLines)
{
    ASSERT_TRUE(LoadEngineLibrary());
    struct Case {
        QString items;
        int n;
    } cases[] = { { "A\r\nB\r\nC\r\n", 3 }, { "A\rB", 2 }, { "", 0 }, { "A\n\nB", 3 } };
    for (const Case& c : cases) {
        EngineUIntMatrix m;
        ContentAnalysis_CreateOccurrenceMatrix(c.items, m, "S", 0, 0);
        while (!ContentAnalysis_OccurrenceMatrixIsFinished(0)) { }
        ASSERT_EQ(m.rowCount(), c.n) << c.items.toStdString();
        for (int i = 0; i < c.n; ++i)
            EXPECT_EQ(m.columnCount(i), c.n);
    }
    EngineDoubleMatrix v, w;
    Math_NNMF(v, 3, 2000, 6, 1, "/tmp", w);
    EXPECT_TRUE(w.isEmpty()) << "an empty input does not reach the library";
    v.resize(12, 12);
    Math_NNMF(v, 3, 2000, 6, 1, "/tmp", w);
    ASSERT_EQ(w.rowCount(), 3);
    EXPECT_EQ(w.columnCount(0), 12);
}

TEST_F(Binding, DefaultInstanceSwitchesAndComesBack)
{
    ASSERT_TRUE(LoadEngineLibrary());
    ContentAnalysis_Clear(0);
    ContentAnalysis_BeginUpdate(0);
    ContentAnalysis_ProcessTextString("main words here", 1, 1, false, 0);
    ContentAnalysis_EndUpdate(0);
    const EngineHandle secondary = ContentAnalysis_Create();
    ASSERT_NE(secondary, 0u);
    ContentAnalysis_SetDefaultInstanceId(secondary);
    ContentAnalysis_Clear(0);
    ContentAnalysis_BeginUpdate(0);
    ContentAnalysis_ProcessTextString("one", 1, 1, false, 0);
    ContentAnalysis_EndUpdate(0);
    EXPECT_EQ(ContentAnalysis_NumberOfTokens(0), 1u);
    ContentAnalysis_SetDefaultInstanceId(0);
    ContentAnalysis_DbClose(secondary);
    ContentAnalysis_Destroy(secondary);
    EXPECT_EQ(ContentAnalysis_NumberOfTokens(0), 3u);
    QString leftovers;
    ContentAnalysis_Leftovers(1, 1, 0, leftovers);
    EXPECT_EQ(leftovers, "HERE\r\nMAIN\r\nWORDS");
}

// A handle that names no instance (destroyed, or never made) is answered with the neutral value of
// each entry point, not with another instance's results, and the error is recorded.
TEST_F(Binding, UnknownHandlesAnswerNeutralValuesAndRecordTheError)
{
    ASSERT_TRUE(LoadEngineLibrary());
    ContentAnalysis_Clear(0);
    ContentAnalysis_BeginUpdate(0);
    ContentAnalysis_ProcessTextString("main words here", 1, 1, false, 0);
    ContentAnalysis_EndUpdate(0);
    const EngineHandle destroyed = ContentAnalysis_Create();
    ContentAnalysis_Destroy(destroyed);
    for (const EngineHandle h : { destroyed, EngineHandle(987654) }) {
        const QString name = QString::number(h);
        EXPECT_EQ(ContentAnalysis_NumberOfTokens(h), 0u) << h;
        QString leftovers = "stale";
        ContentAnalysis_Leftovers(1, 1, h, leftovers);
        EXPECT_TRUE(leftovers.isEmpty()) << h;
        EngineDoubles f;
        ContentAnalysis_CategoryFrequencyDefault("MAIN", h, f);
        EXPECT_TRUE(f.isEmpty()) << h;
        EXPECT_TRUE(ContentAnalysis_DbIndexingIsFinished(h)) << "a wait on it must end";
        ContentAnalysis_ProcessTextString("more words", 2, 1, false, h); // changes nothing
        QString error;
        ErrorMessage(error);
        EXPECT_TRUE(error.contains("no engine instance has the handle " + name)) << error.toStdString();
        // (The entry point the binding hands a string to: its UTF-16, where the library takes it.)
        EXPECT_TRUE(error.startsWith("zvCommon_ContentAnalysis_ProcessTextUtf16")) << error.toStdString();
        EXPECT_EQ(ContentAnalysis_CreateClone(h), 0u);
    }
    EXPECT_EQ(ContentAnalysis_NumberOfTokens(0), 3u);
    // Destroying an unknown handle leaves the default instance alone.
    ContentAnalysis_Destroy(destroyed);
    EXPECT_EQ(ContentAnalysis_NumberOfTokens(0), 3u);
}

// A program string handed over as its UTF-16 (made UTF-8 by the thread that reads it): the documents
// count and list the words that the UTF-8 handed over gives, a text ends at its first zero character as
// a C string does, and a lone surrogate is '?', on one thread and on several.
TEST_F(Binding, TextsMadeInTheLibrarysRoomReadAsTheirUtf8)
{
    ASSERT_TRUE(LoadEngineLibrary());
    QString lone = QStringLiteral("lone ");
    lone += QChar(0xD800);
    lone += QStringLiteral("half word");
    const QString texts[] = {
        QStringLiteral("alpha beta"),
        QStringLiteral("alpha ") + QChar(0) + QStringLiteral(" gamma delta"),
        QStringLiteral("caf\u00E9 na\u00EFve \u2603 \U0001D11E word\r\nsecond line"),
        QString(),
        lone,
        QString(40'000, u'a') + QStringLiteral(" long \u00E9t\u00E9"),
    };
    const auto read = [&](bool asUtf8) {
        QStringList out;
        ContentAnalysis_Clear(0);
        ContentAnalysis_BeginUpdate(0);
        for (int round = 0; round < 3; ++round)
            for (int k = 0; k < int(std::size(texts)); ++k) {
                if (asUtf8)
                    ContentAnalysis_ProcessTextUtf8(texts[k].toUtf8(), k + 1, 1, false, 0);
                else
                    ContentAnalysis_ProcessTextString(texts[k], k + 1, 1, false, 0);
                out << QString::number(ContentAnalysis_NumberOfTokensInDocument(0));
            }
        ContentAnalysis_EndUpdate(0);
        QString leftovers;
        ContentAnalysis_Leftovers(1, 1, 0, leftovers);
        out << leftovers << QString::number(ContentAnalysis_NumberOfTokens(0));
        return out;
    };
    for (const int threads : { 1, 3 }) {
        SetEngineThreadCount(threads);
        const QStringList expected = read(true);
        EXPECT_EQ(read(false), expected) << threads << " threads";
        EXPECT_EQ(expected[1], "1") << "the text ends at its zero character";
    }
    SetEngineThreadCount(0);
}

} // namespace
