// Field text of the current case: documents through the fast path, the exact reader and the code
// filter, other variables as their text, and the preprocessing routine last.
#include "../CaseTableEnv.h"

#include "data/table/TableError.h"
#include "common/richtext/RtfToText.h"
#include "data/text/FieldText.h"

#include "TestSupport.h"
#include "data/project/ProjectTable.h"

#include <QFile>

#include <thread>

using namespace vx;

namespace
{

class FieldText : public CaseTableEnv
{
protected:
    void TearDown() override
    {
        textReaderOptions() = TextReaderOptions {};
        setPreprocessingHook({});
        CaseTableEnv::TearDown();
    }

    void storeDocument(int caseNumber, const QByteArray& rtf)
    {
        DataModule& dm = DM2();
        dm.DataGoTo(caseNumber);
        dm.DataEdit();
        projectTable(dm).setValue(QStringLiteral("DOC"), rtf);
        dm.DataPost();
        dm.DataGoTo(caseNumber);
    }
};

QByteArray fixtureBytes(const char* name)
{
    QFile f(vxtest::fixture(QStringLiteral("common/richtext/") + QLatin1String(name)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST_F(FieldText, DocumentsAndOtherVariables)
{
    DataModule& dm = DM2();
    dm.DataGoTo(4);
    EXPECT_EQ(GetFieldPlainText("NAME"), "");
    EXPECT_EQ(GetFieldPlainText("NOTE"), "note 3");
    EXPECT_EQ(GetFieldPlainText("AGE2"), "3");
    const QString fast = GetFieldPlainText("DOC");
    EXPECT_EQ(fast.trimmed(), QString::fromUtf8("Case 3 café\r\ndone"));
    textReaderOptions().SafeRtfMode = true;
    EXPECT_EQ(GetFieldPlainText("DOC").trimmed(), fast.trimmed()) << "the exact reader gives the same text";
    EXPECT_THROW(GetFieldPlainText("NOSUCH"), TableError);

    // Emoji conversion follows the main window's table.
    textReaderOptions().SafeRtfMode = false;
    storeDocument(2, "{\\rtf1\\ansi\\pard Hi \\u-10179?\\u-8704?!\\par}");
    EXPECT_TRUE(GetFieldPlainText("DOC").contains(QString::fromUtf8("😀")));
    textReaderOptions().ConvertEmojis = true;
    textReaderOptions().EmojiCodes = { "128512" };
    textReaderOptions().EmojiNames = { "grinning face" };
    EXPECT_TRUE(GetFieldPlainText("DOC").contains(" grinning face ")) << GetFieldPlainText("DOC").toStdString();
}

TEST_F(FieldText, CodeFilter)
{
    const QByteArray coded = fixtureBytes("bookmarks.rtf");
    ASSERT_FALSE(coded.isEmpty());
    storeDocument(3, coded);
    textReaderOptions().RestrictToCodes = true;
    textReaderOptions().CodeList = ";Anger;Joy;";
    EXPECT_EQ(GetFieldPlainText("DOC"), "\r\nI am so angry and happy at once");
    textReaderOptions().CodeFilterIncludes = false;
    EXPECT_EQ(
        GetFieldPlainText("DOC"), "Intro text.  today.\r\nMiddle part without codes.\r\nScared ending. Tail.\r\n");
    EXPECT_EQ(projectTable(DM2()).state(), VfpTable::State::Browse) << "the case is not left in edit";

    // The same through another table's field.
    VfpTable& t = projectTable(DM2());
    textReaderOptions().CodeFilterIncludes = true;
    EXPECT_EQ(GetTableFieldPlainText(t, textReaderOptions(), "DOC"), "\r\nI am so angry and happy at once");
    textReaderOptions().RestrictToCodes = false;
    t.goTo(1);
    EXPECT_EQ(
        GetTableFieldPlainText(t, textReaderOptions(), "DOC").trimmed(), QString::fromUtf8("Case 0 café\r\ndone"));
    EXPECT_EQ(GetTableFieldPlainText(t, textReaderOptions(), "NAME"), "Smith");
}

TEST_F(FieldText, PreprocessingAppliesOnlyWhileActive)
{
    bool active = false;
    int calls = 0;
    setPreprocessingHook({ [&] { return active; },
        [&](QString& text) {
            ++calls;
            text = text.toUpper();
        } });
    DM2().DataGoTo(1);
    EXPECT_EQ(GetFieldPlainText("NAME"), "Smith");
    active = true;
    EXPECT_EQ(GetFieldPlainText("NAME"), "SMITH");
    EXPECT_TRUE(GetFieldPlainText("DOC").startsWith(QString::fromUtf8("CASE 0 CAFÉ")));
    EXPECT_EQ(GetTableFieldPlainText(projectTable(DM2()), textReaderOptions(), "NOTE"), "NOTE 0");
    EXPECT_EQ(calls, 3);
}

// Which texts may be finished off the program's thread once converted: not those the exact reader
// reads (safe mode, the code filter), nor any while the preprocessing routine is active; and those that
// may give there the text the program's thread would.
TEST_F(FieldText, WhereATextMayBeFinished)
{
    bool preprocessingActive = false;
    setPreprocessingHook({ [&] { return preprocessingActive; }, [](QString& text) { text = text.toUpper(); } });
    struct Case {
        const char* variable;
        bool safeMode, codeFilter, preprocessing, anywhere;
    };
    const Case cases[] = {
        { "DOC", false, false, false, true },
        { "NOTE", false, false, false, true },
        { "DOC", true, false, false, false },
        { "DOC", false, true, false, false },
        { "DOC", false, false, true, false },
        { "NAME", false, false, true, false },
    };
    DM2().DataGoTo(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.variable) + (c.safeMode ? " safe" : "") + (c.codeFilter ? " codes" : "")
            + (c.preprocessing ? " preprocessing" : ""));
        textReaderOptions().SafeRtfMode = c.safeMode;
        textReaderOptions().RestrictToCodes = c.codeFilter;
        textReaderOptions().CodeList = ";Joy;";
        preprocessingActive = c.preprocessing;
        const QString whole = GetFieldPlainText(c.variable);
        FieldTextInSteps steps = ReadFieldText(c.variable);
        QString finished;
        std::thread([&] {
            ConvertFieldText(steps);
            if (FieldTextFinishesAnywhere(steps))
                finished = FinishFieldText(steps);
        }).join();
        EXPECT_EQ(FieldTextFinishesAnywhere(steps), c.anywhere);
        if (!c.anywhere)
            finished = FinishFieldText(steps);
        EXPECT_EQ(finished, whole);
    }
}

// Documents located while the cursor goes through the cases and converted afterwards, on another thread
// and in another order, give each case's own text.
TEST_F(FieldText, DocumentsAreReadWhereTheyAreConverted)
{
    DataModule& dm = DM2();
    std::vector<FieldTextInSteps> steps;
    QStringList expected;
    for (dm.DataFirst(); !dm.DataEof(); dm.DataNext()) {
        expected << GetFieldPlainText("DOC");
        steps.push_back(ReadFieldText("DOC"));
    }
    ASSERT_GT(steps.size(), 2u);
    std::thread([&] {
        for (size_t i = steps.size(); i-- > 0;)
            ConvertFieldText(steps[i]);
    }).join();
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_TRUE(steps[i].document.isEmpty()) << i;
        EXPECT_EQ(FinishFieldText(steps[i]), expected[qsizetype(i)]) << i;
    }
}

// A long document of the table is read from the memo file in pieces as it is converted, never whole:
// the read gives a source rather than the bytes, the source keeps reading the case's document after
// the cursor has moved on, and the text is that of the whole document. An edited value not yet
// written is read whole, as before.
TEST_F(FieldText, ALongDocumentIsReadFromTheTableInPieces)
{
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard ";
    QByteArray plain = "\xEF\xBB\xBF";
    for (int i = 0; qMin(rtf.size(), plain.size()) <= kDocumentPiecesAbove + 100; ++i) {
        rtf += "Caf\\'e9 number " + QByteArray::number(i) + " \\u-10179?\\u-8704? and {\\b bold}\\par\n";
        plain += "Caf\xC3\xA9 number " + QByteArray::number(i) + " \xF0\x9F\x98\x80\r\n";
    }
    rtf += "}";
    storeDocument(2, rtf);
    storeDocument(3, plain);
    for (const auto& [caseNumber, bytes] : { std::pair { 2, rtf }, std::pair { 3, plain } }) {
        SCOPED_TRACE(caseNumber);
        const QString whole = RtfStringToText(bytes);
        DataModule& dm = DM2();
        dm.DataGoTo(caseNumber);
        FieldTextInSteps steps = ReadFieldText("DOC");
        ASSERT_TRUE(steps.inPieces);
        EXPECT_TRUE(steps.document.isEmpty()) << "the bytes are not read at once";
        ASSERT_EQ(steps.source.size, bytes.size());
        qint64 largestRead = 0;
        const auto read = steps.source.readAt;
        steps.source.readAt = [&](qint64 at, char* buf, qint64 n) {
            largestRead = qMax(largestRead, n);
            read(at, buf, n);
        };
        dm.DataGoTo(1);
        QString joined;
        FieldTextInPieces(steps, 1 << 16, [&](QString&& piece) { joined += piece; });
        EXPECT_TRUE(joined == whole) << joined.size() << " units for " << whole.size();
        EXPECT_LE(largestRead, kRtfWindowBytes + 1);

        // Wanted whole after all, it is read whole.
        dm.DataGoTo(caseNumber);
        steps = ReadFieldText("DOC");
        EXPECT_TRUE(FinishFieldText(steps) == whole);
    }

    // A value being edited is read from the edit, whole.
    DataModule& dm = DM2();
    dm.DataGoTo(2);
    dm.DataEdit();
    projectTable(dm).setValue(QStringLiteral("DOC"), plain);
    const FieldTextInSteps edited = ReadFieldText("DOC");
    EXPECT_FALSE(edited.source.isValid());
    EXPECT_EQ(edited.document, plain);
    dm.DataPost();
}
