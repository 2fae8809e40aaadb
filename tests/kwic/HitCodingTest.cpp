// Coding retrieved hits and autocoding, through the real text engine over rich-text documents: one
// bookmark pair per coded segment named by a well-formed tag around exactly the segment, the text unrtf
// reads unchanged, paragraphs found again after a move, unlocatable hits marked and counted; autocoding's
// codes, colours, renamed parents, counts and the user's case filter afterwards.
#include "RichProject.h"
#include "engine/run/RunWindow.h"
#include "engine/run/Session.h"

#include "RecordingReporter.h"
#include "data/filter/CaseFilter.h"
#include "data/project/ProjectTable.h"
#include "kwic/CodedSegments.h"
#include "kwic/HitCoding.h"

#include <QRegularExpression>
#include <QTextDocument>

using namespace vx;
using namespace vxtest;

namespace
{

const QRegularExpression kTag(QStringLiteral("^[^:]+:\\d+&[^%]+%[0-9A-Za-z]{12}\u00A6$"));

class HitCodingTest : public RichProjectEnv
{
protected:
    QString unrtf(const QByteArray& rtf) { return unrtfText(rtf, dir.path()); }

    // The text each bookmark spans.
    QStringList spans(int caseNumber)
    {
        CodedDocument doc(stored(caseNumber));
        QTextDocument plain;
        readRtf(stored(caseNumber), &plain);
        const QString raw = plain.toRawText();
        QStringList out;
        for (const RtfBookmark& b : doc.bookmarks()) {
            EXPECT_TRUE(kTag.match(b.name).hasMatch()) << b.name.toStdString();
            out << b.name.section(u':', 0, 0) + u'=' + raw.mid(b.start, b.length);
        }
        return out;
    }

    HitTable retrieve(HitUnit unit, const QStringList& keywords)
    {
        RetrievalRequest r;
        r.unit = unit;
        r.keywords = keywords;
        HitTable t;
        KeywordRetriever(session.data(), session.project(), reporter).run(r, t);
        return t;
    }

    // Told when the case filter cannot be put back.
    RecordingReporter reporter;
};

} // namespace

TEST_F(HitCodingTest, CodedParagraphsAndSentencesCarryOneTagEach)
{
    openRichProject({ QStringLiteral("Intro line.\nThe cat sat here. Then it left.\nClosing words."),
        QStringLiteral("A dog only.\nAnother cat, again.") });
    runAnalysis();
    const QString before1 = unrtf(stored(1)), before2 = unrtf(stored(2));

    HitTable t = retrieve(HitUnit::Paragraphs, { "CAT" });
    ASSERT_EQ(t.rowCount(), 2);
    HitCoder coder;
    coder.code = QStringLiteral("Animals\\Felines");
    for (int row = 0; row < t.rowCount(); ++row)
        EXPECT_TRUE(coder.codeRow(session.data(), t, row));
    EXPECT_EQ(spans(1), QStringList({ "Felines=The cat sat here. Then it left." }));
    EXPECT_EQ(spans(2), QStringList({ "Felines=Another cat, again." }));
    EXPECT_EQ(unrtf(stored(1)), before1);
    EXPECT_EQ(unrtf(stored(2)), before2);

    // Coding again gives a second pair with another id.
    EXPECT_TRUE(coder.codeRow(session.data(), t, 0));
    CodedDocument twice(stored(1));
    ASSERT_EQ(twice.bookmarks().size(), 2);
    EXPECT_NE(twice.bookmarks()[0].name, twice.bookmarks()[1].name);

    // A sentence is coded without its final period.
    t = retrieve(HitUnit::Sentences, { "DOG" });
    ASSERT_EQ(t.rowCount(), 1);
    coder.code = QStringLiteral("Canines");
    EXPECT_TRUE(coder.codeRow(session.data(), t, 0));
    EXPECT_EQ(spans(2), QStringList({ "Canines=A dog only", "Felines=Another cat, again." }));
    EXPECT_EQ(coder.failures, 0);
}

// A sentence whose words also stand earlier in its paragraph is coded at its own place: the heading
// "THE ARMY." was tagged on "the army" of the sentence before it.
TEST_F(HitCodingTest, ASentenceIsCodedWhereItsNumberPlacesIt)
{
    openRichProject({ QStringLiteral("It was injurious to the army as well. THE ARMY. As regards the army, more.") });
    runAnalysis();
    HitTable t = retrieve(HitUnit::Sentences, { "ARMY" });
    ASSERT_EQ(t.rowCount(), 3);
    int heading = -1;
    for (int row = 0; row < t.rowCount(); ++row)
        if (t.cell(t.colText, row) == QLatin1String("THE ARMY."))
            heading = row;
    ASSERT_GE(heading, 0);
    HitCoder coder;
    coder.code = QStringLiteral("Heading");
    ASSERT_TRUE(coder.codeRow(session.data(), t, heading));
    CodedDocument doc(stored(1));
    ASSERT_EQ(doc.bookmarks().size(), 1);
    EXPECT_EQ(doc.bookmarks()[0].start, 38);
    EXPECT_EQ(spans(1), QStringList({ "Heading=THE ARMY" }));
}

TEST_F(HitCodingTest, MovedParagraphsAreFoundAndLostOnesMarked)
{
    openRichProject({ QStringLiteral("First.\nThe cat is here.\nLast."), QStringLiteral("One cat sentence. Two.") });
    runAnalysis();
    HitTable t = retrieve(HitUnit::Paragraphs, { "CAT" });
    HitTable s = retrieve(HitUnit::Sentences, { "CAT" });
    ASSERT_EQ(t.rowCount(), 2);
    // The documents change after the retrieval: case 1's paragraph moves down, case 2's vanishes.
    session.data().DataGoTo(1);
    session.data().DataEdit();
    projectTable(session.data())
        .setValue(QStringLiteral("DOC"), rtfOf(QStringLiteral("New top.\nFirst.\nMore.\nThe cat is here.\nLast.")));
    session.data().DataPost();
    session.data().DataGoTo(2);
    session.data().DataEdit();
    projectTable(session.data()).setValue(QStringLiteral("DOC"), rtfOf(QStringLiteral("Nothing left.")));
    session.data().DataPost();

    HitCoder coder;
    coder.code = QStringLiteral("X");
    for (int row = 0; row < t.rowCount(); ++row)
        coder.codeRow(session.data(), t, row);
    EXPECT_EQ(spans(1), QStringList({ "X=The cat is here." }));
    EXPECT_EQ(coder.failures, 1);
    EXPECT_EQ(t.cell(t.colParagraph, 1), QStringLiteral("***1"));
    EXPECT_TRUE(spans(2).isEmpty());
    ASSERT_EQ(s.rowCount(), 2);
    coder.reset();
    coder.codeRow(session.data(), s, 1);
    EXPECT_EQ(coder.failures, 1);
    EXPECT_TRUE(s.cell(s.colParagraph, 1).startsWith(QLatin1String("***")));
}

TEST_F(HitCodingTest, AutocodingCreatesCodesAndCodesEverySegment)
{
    TextProcessingOptions& o = session.options();
    o.CategorizationActive = true;
    o.ForceInclude = CheckState::Unchecked;
    // The word grid's CATS and DOGS stand under PETS in the dictionary tree (their ancestors below).
    window.m_sources.tree.add(QStringLiteral("CATS"), 0);
    window.m_sources.tree.add(QStringLiteral("CAT* (1)"), 1);
    window.m_sources.tree.add(QStringLiteral("DOGS"), 0);
    window.m_sources.tree.add(QStringLiteral("DOG* (1)"), 1);
    window.m_sources.tree.add(QStringLiteral("BIRDS"), 0);
    window.m_sources.tree.add(QStringLiteral("BIRD* (1)"), 1);
    openRichProject({ QStringLiteral("A cat and a dog.\nNothing here.\nBirds sing. Cats too."),
                        QStringLiteral("Dog days.\nA bird."), QStringLiteral("Cat in the other group.") },
        { "A", "A", "B" });
    runAnalysis();
    // The codebook has a code named like the parent PETS, and a code BIRDS already.
    writeFile(session.project().ProjectOptionsFile,
        QByteArray("[CODES]\r\nOld\t0\r\n\\Pets\t\t\t\t255\tF\t\t\r\n\\Birds\t\t\t\t255\tF\t\t\r\n"));
    ASSERT_TRUE(ApplyCaseFilter(session.data(), session.project(), QStringLiteral("GROUP = 'A'")));

    Codebook book;
    book.loadFile(session.project().ProjectOptionsFile);
    Autocoder coder(session.data(), session.project(), reporter, book, session.project().ProjectOptionsFile);
    Autocoder::hue() = 0;
    Autocoder::nextColour() = 255;
    coder.plan({ { "CATS", { "PETS" } }, { "DOGS", { "PETS" } }, { "BIRDS", {} } });
    EXPECT_EQ(coder.newCount(), 2);
    EXPECT_EQ(coder.existingCount(), 1);
    AutocodingOptions options;
    options.dictionaryName = QStringLiteral("Animals");
    options.filter = QStringLiteral("GROUP = 'A'");
    const AutocodingSummary s = coder.run(options);
    EXPECT_TRUE(s.failedCodes.isEmpty()) << s.failedCodes.join(u'|').toStdString();
    EXPECT_EQ(s.created, 2);
    // Case 3 lies outside the filter; paragraphs with text: 3 + 2.
    EXPECT_EQ(s.examined, 5);
    EXPECT_EQ(s.coded, 4);
    EXPECT_EQ(s.assigned, 6);
    EXPECT_EQ(
        s.message(HitUnit::Paragraphs), QStringLiteral("A total of 6 codes have been assigned to 4 of 5 paragraphs"));
    // The user's filter is on again.
    EXPECT_TRUE(session.data().filter().IsFiltered());
    EXPECT_EQ(session.project().FilterExpression, QStringLiteral("GROUP = 'A'"));

    // The parent named like a code became "PETS_1"; new codes are red, then the darkened hue 110.
    const int cats = book.find(QStringLiteral("CATS"));
    const int dogs = book.find(QStringLiteral("DOGS"));
    ASSERT_GE(cats, 0);
    ASSERT_GE(dogs, 0);
    EXPECT_EQ(book.path(cats), QStringLiteral("Animals\\PETS_1\\CATS"));
    EXPECT_EQ(book.path(dogs), QStringLiteral("Animals\\PETS_1\\DOGS"));
    EXPECT_EQ(book.at(cats).colour, 255);
    EXPECT_EQ(book.at(dogs).colour, DarkenBrightColour(ColourForHue(110)));
    EXPECT_EQ(Autocoder::nextColour(), DarkenBrightColour(ColourForHue(220)));

    QStringList coded = spans(1);
    coded.sort();
    EXPECT_EQ(coded,
        QStringList({ "Birds=Birds sing. Cats too.", "CATS=A cat and a dog.", "CATS=Birds sing. Cats too.",
            "DOGS=A cat and a dog." }));
    EXPECT_TRUE(spans(3).isEmpty());

    // Sentences: each sentence of a paragraph is a segment.
    Autocoder sentences(session.data(), session.project(), reporter, book, session.project().ProjectOptionsFile);
    sentences.plan({ { "CATS", { "PETS" } } });
    options.unit = HitUnit::Sentences;
    const AutocodingSummary t = sentences.run(options);
    EXPECT_EQ(t.examined, 6);
    EXPECT_EQ(t.coded, 2);
    QStringList after = spans(1);
    EXPECT_TRUE(after.contains(QStringLiteral("CATS=Cats too."))) << after.join(u'|').toStdString();

    // A document beyond the largest one the editor takes is neither laid out nor coded; the summary
    // says how many.
    const QByteArray large = stored(1);
    ASSERT_LT(stored(2).size(), large.size());
    Autocoder limited(session.data(), session.project(), reporter, book, session.project().ProjectOptionsFile);
    limited.plan({ { "CATS", { "PETS" } } });
    options.largestDocument = large.size() - 1;
    const AutocodingSummary u = limited.run(options);
    EXPECT_EQ(u.tooLarge, 1);
    EXPECT_EQ(u.examined, 2) << "the sentences of case 2";
    EXPECT_TRUE(u.message(HitUnit::Sentences)
                    .endsWith(QStringLiteral("\n1 document(s) larger than the setting \"Largest edited document\" "
                                             "were not coded")))
        << u.message(HitUnit::Sentences).toStdString();
    EXPECT_EQ(stored(1), large);

    // A condition the project cannot use (a word compared with a number) codes nothing: it was shown,
    // left the filter as it was, and every case was coded.
    Autocoder refused(session.data(), session.project(), reporter, book, session.project().ProjectOptionsFile);
    refused.plan({ { "CATS", { "PETS" } } });
    options.largestDocument = ReadLimits {}.editorBytes;
    options.filter = QStringLiteral("(GROUP < 5)");
    const QByteArray third = stored(3);
    const AutocodingSummary v = refused.run(options);
    EXPECT_FALSE(v.error.isEmpty());
    EXPECT_EQ(v.coded, 0);
    EXPECT_EQ(stored(1), large);
    EXPECT_EQ(stored(3), third);
    EXPECT_EQ(session.project().FilterExpression, QStringLiteral("GROUP = 'A'"));
    EXPECT_TRUE(session.data().filter().IsFiltered());
}

// A case without a value in a variable the analysis relates to is coded only when the option "Include
// cases with missing values" is on, as the analysis run counts it.
TEST_F(HitCodingTest, AutocodingTakesCasesWithMissingValuesOnlyWhenAsked)
{
    TextProcessingOptions& o = session.options();
    o.CategorizationActive = true;
    o.ForceInclude = CheckState::Unchecked;
    window.m_sources.tree.add(QStringLiteral("CATS"), 0);
    window.m_sources.tree.add(QStringLiteral("CAT* (1)"), 1);
    openRichProject({ QStringLiteral("A cat."), QStringLiteral("Another cat.") }, { "A", "" });
    runAnalysis();
    session.project().IndependentVariables = { QStringLiteral("GROUP") };
    for (const bool include : { false, true }) {
        writeFile(session.project().ProjectOptionsFile, QByteArray("[CODES]\r\nOld\t0\r\n"));
        Codebook book;
        book.loadFile(session.project().ProjectOptionsFile);
        Autocoder coder(session.data(), session.project(), reporter, book, session.project().ProjectOptionsFile);
        coder.plan({ { "CATS", {} } });
        AutocodingOptions options;
        options.dictionaryName = QStringLiteral("Animals");
        options.includeMissingCases = include;
        const AutocodingSummary s = coder.run(options);
        EXPECT_EQ(s.examined, include ? 2 : 1) << "include missing: " << include;
        EXPECT_EQ(s.coded, include ? 2 : 1) << "include missing: " << include;
    }
}

// Coding a hit of a document beyond the largest one the editor takes leaves the document as it was and
// marks the hit as a failure; the other hits are coded.
TEST_F(HitCodingTest, AHitInADocumentLargerThanTheEditorTakesIsNotCoded)
{
    openRichProject(
        { QStringLiteral("The cat is here, in a longer document than the other one."), QStringLiteral("A cat.") });
    runAnalysis();
    HitTable t = retrieve(HitUnit::Paragraphs, { "CAT" });
    ASSERT_EQ(t.rowCount(), 2);
    const QByteArray large = stored(1);
    ASSERT_LT(stored(2).size(), large.size());
    HitCoder coder;
    coder.code = QStringLiteral("X");
    coder.largestDocument = large.size() - 1;
    EXPECT_FALSE(coder.codeRow(session.data(), t, 0));
    EXPECT_TRUE(coder.codeRow(session.data(), t, 1));
    EXPECT_EQ(coder.failures, 1);
    EXPECT_TRUE(t.cell(t.colParagraph, 0).startsWith(QLatin1String("***")));
    EXPECT_EQ(stored(1), large);
    EXPECT_EQ(spans(2), QStringList({ "X=A cat." }));
}
