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

// A routine that raises the text to capitals while it is active, counting its calls.
struct UpperCaseRoutine : TextPreprocessor {
    bool active = false;
    int calls = 0;
    bool isActive() const override { return active; }
    void apply(QString& text) override
    {
        ++calls;
        text = text.toUpper();
    }
};

class FieldText : public CaseTableEnv
{
protected:
    QString plain(const char* name) { return GetFieldPlainText(session.data(), QString::fromLatin1(name), reading); }
    FieldTextInSteps stepsOf(const char* name, bool wholeText = false)
    {
        return ReadFieldText(session.data(), QString::fromLatin1(name), reading.options, wholeText);
    }

    void storeDocument(int caseNumber, const QByteArray& rtf)
    {
        DataModule& dm = session.data();
        dm.DataGoTo(caseNumber);
        dm.DataEdit();
        projectTable(dm).setValue(QStringLiteral("DOC"), rtf);
        dm.DataPost();
        dm.DataGoTo(caseNumber);
    }

    UpperCaseRoutine routine;
    CaseReading reading { TextReaderOptions {}, &routine };
};

QByteArray fixtureBytes(const char* name)
{
    QFile f(vxtest::fixture(QStringLiteral("common/richtext/") + QLatin1String(name)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST_F(FieldText, DocumentsAndOtherVariables)
{
    DataModule& dm = session.data();
    dm.DataGoTo(4);
    EXPECT_EQ(plain("NAME"), "");
    EXPECT_EQ(plain("NOTE"), "note 3");
    EXPECT_EQ(plain("AGE2"), "3");
    const QString fast = plain("DOC");
    EXPECT_EQ(fast.trimmed(), QString::fromUtf8("Case 3 café\r\ndone"));
    reading.options.SafeRtfMode = true;
    EXPECT_EQ(plain("DOC").trimmed(), fast.trimmed()) << "the exact reader gives the same text";
    EXPECT_THROW(plain("NOSUCH"), TableError);

    // Emoji conversion follows the main window's table.
    reading.options.SafeRtfMode = false;
    storeDocument(2, "{\\rtf1\\ansi\\pard Hi \\u-10179?\\u-8704?!\\par}");
    EXPECT_TRUE(plain("DOC").contains(QString::fromUtf8("😀")));
    reading.options.ConvertEmojis = true;
    reading.options.EmojiCodes = { "128512" };
    reading.options.EmojiNames = { "grinning face" };
    EXPECT_TRUE(plain("DOC").contains(" grinning face ")) << plain("DOC").toStdString();
}

TEST_F(FieldText, CodeFilter)
{
    const QByteArray coded = fixtureBytes("bookmarks.rtf");
    ASSERT_FALSE(coded.isEmpty());
    storeDocument(3, coded);
    reading.options.RestrictToCodes = true;
    reading.options.CodeList = ";Anger;Joy;";
    EXPECT_EQ(plain("DOC"), "\r\nI am so angry and happy at once");
    reading.options.CodeFilterIncludes = false;
    EXPECT_EQ(plain("DOC"), "Intro text.  today.\r\nMiddle part without codes.\r\nScared ending. Tail.\r\n");
    EXPECT_EQ(projectTable(session.data()).state(), VfpTable::State::Browse) << "the case is not left in edit";

    // The same through another table's field.
    VfpTable& t = projectTable(session.data());
    reading.options.CodeFilterIncludes = true;
    EXPECT_EQ(GetTableFieldPlainText(t, reading, "DOC"), "\r\nI am so angry and happy at once");
    reading.options.RestrictToCodes = false;
    t.goTo(1);
    EXPECT_EQ(GetTableFieldPlainText(t, reading, "DOC").trimmed(), QString::fromUtf8("Case 0 café\r\ndone"));
    EXPECT_EQ(GetTableFieldPlainText(t, reading, "NAME"), "Smith");
}

TEST_F(FieldText, PreprocessingAppliesOnlyWhileActive)
{
    session.data().DataGoTo(1);
    EXPECT_EQ(plain("NAME"), "Smith");
    routine.active = true;
    EXPECT_EQ(plain("NAME"), "SMITH");
    EXPECT_TRUE(plain("DOC").startsWith(QString::fromUtf8("CASE 0 CAFÉ")));
    EXPECT_EQ(GetTableFieldPlainText(projectTable(session.data()), reading, "NOTE"), "NOTE 0");
    EXPECT_EQ(routine.calls, 3);
    // A reading without a routine gives the text as stored, whatever routine the program has.
    EXPECT_EQ(GetFieldPlainText(session.data(), QStringLiteral("NAME"), CaseReading {}), "Smith");
    EXPECT_EQ(routine.calls, 3);
}

// Which texts may be finished off the program's thread once converted: not those the exact reader
// reads (safe mode, the code filter); and those that may give there the text the program's thread
// would. The steps never apply the preprocessing routine: a caller whose routine is active reads whole
// texts and applies it as a step of its own.
TEST_F(FieldText, WhereATextMayBeFinished)
{
    struct Case {
        const char* variable;
        bool safeMode, codeFilter, preprocessing, anywhere;
    };
    const Case cases[] = {
        { "DOC", false, false, false, true },
        { "NOTE", false, false, false, true },
        { "DOC", true, false, false, false },
        { "DOC", false, true, false, false },
        { "DOC", false, false, true, true },
        { "NAME", false, false, true, true },
    };
    session.data().DataGoTo(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.variable) + (c.safeMode ? " safe" : "") + (c.codeFilter ? " codes" : "")
            + (c.preprocessing ? " preprocessing" : ""));
        reading.options.SafeRtfMode = c.safeMode;
        reading.options.RestrictToCodes = c.codeFilter;
        reading.options.CodeList = ";Joy;";
        routine.active = c.preprocessing;
        const QString whole = plain(c.variable);
        FieldTextInSteps steps = stepsOf(c.variable, c.preprocessing);
        QString finished;
        std::thread([&] {
            ConvertFieldText(steps);
            if (FieldTextFinishesAnywhere(steps))
                finished = FinishFieldText(steps);
        }).join();
        EXPECT_EQ(FieldTextFinishesAnywhere(steps), c.anywhere);
        if (!c.anywhere)
            finished = FinishFieldText(steps);
        EXPECT_EQ(c.preprocessing ? finished.toUpper() : finished, whole);
    }
}

// Documents located while the cursor goes through the cases and converted afterwards, on another thread
// and in another order, give each case's own text.
TEST_F(FieldText, DocumentsAreReadWhereTheyAreConverted)
{
    DataModule& dm = session.data();
    std::vector<FieldTextInSteps> steps;
    QStringList expected;
    for (dm.DataFirst(); !dm.DataEof(); dm.DataNext()) {
        expected << plain("DOC");
        steps.push_back(stepsOf("DOC"));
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
        DataModule& dm = session.data();
        dm.DataGoTo(caseNumber);
        FieldTextInSteps steps = stepsOf("DOC");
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
        steps = stepsOf("DOC");
        EXPECT_TRUE(FinishFieldText(steps) == whole);
    }

    // A value being edited is read from the edit, whole.
    DataModule& dm = session.data();
    dm.DataGoTo(2);
    dm.DataEdit();
    projectTable(dm).setValue(QStringLiteral("DOC"), plain);
    const FieldTextInSteps edited = stepsOf("DOC");
    EXPECT_FALSE(edited.source.isValid());
    EXPECT_EQ(edited.document, plain);
    dm.DataPost();
}
