// The document reader and writer: LibreOffice documents into QTextDocument, bookmarks, round trips,
// bookmarks followed through edits, and the code filter over coded segments.
#include "TestSupport.h"
#include "common/richtext/CodeFilter.h"
#include "common/richtext/DocumentText.h"
#include "common/richtext/RichTextPlainText.h"
#include "common/richtext/RtfReader.h"
#include "common/richtext/RtfToText.h"
#include "common/richtext/RtfWriter.h"
#include "common/richtext/TrackedBookmarks.h"
#include "common/strings/StringUtils.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

using namespace vx;

namespace
{

// Compares the RTF routines with LibreOffice's text export, with their own round trips and with
// the same result worked out by a second route. Input comes from fixture files or from RTF put
// together in memory where size or odd structure matters. Bookmarks and spans are counted in
// characters of the QTextDocument, a paragraph end being one character, so the reader, the writer,
// the tracker and the code filter share positions, and a test can cut a marked text straight out
// of toPlainText(). readRtf replaces what its document held, which lets one document serve several
// fixtures in turn.
QByteArray readFixture(const QString& name)
{
    QFile f(vxtest::fixture("common/richtext/" + name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Makes texts from different sources comparable line by line: a byte order mark goes, CR LF
// becomes LF, and empty lines at the end are dropped, while those in between stay.
// "a\r\n\r\nb\r\n\r\n" gives "a", "" and "b".
QStringList lines(QString text)
{
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace("\r\n", "\n");
    QStringList l = text.split('\n');
    while (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

} // namespace

TEST(RtfDocument, ReaderParagraphsEqualLibreOfficeTextExport)
{
    // The reader keeps each table cell as its own paragraph and a hyperlink's text, as LibreOffice's
    // export does; it leaves footnotes and hidden text out, where LibreOffice keeps the citation number
    // and the hidden text. The picture line of LibreOffice's export starts with the blank that
    // follows the picture, as the reader's does.
    for (const char* name :
        { "accents", "cjk", "emoji", "picture", "table", "footnote", "bookmarks", "legacy", "extras" }) {
        QTextDocument doc;
        readRtf(readFixture(QString(name) + ".rtf"), &doc);
        QStringList expected = lines(QString::fromUtf8(readFixture(QString(name) + ".txt")));
        // The exported text is adjusted for the two intended differences: here the citation number
        // 1, below the hidden word. Both edits depend on the wording and line of the fixture, and
        // replace does nothing if the words are not found.
        if (QLatin1String(name) == "footnote")
            expected[0].replace("text1 goes", "text goes");
        if (QLatin1String(name) == "extras")
            expected[1].replace("Visiblehidden", "Visible");
        EXPECT_EQ(lines(GetRichTextPlainText(doc)).join('\n').toStdString(), expected.join('\n').toStdString()) << name;
    }
}

TEST(RtfDocument, ReaderKeepsFormatsTablesPicturesAndBookmarks)
{
    QTextDocument doc;
    const QList<RtfBookmark> marks = readRtf(readFixture("bookmarks.rtf"), &doc);
    const QString text = doc.toPlainText();
    ASSERT_EQ(marks.size(), 3);
    EXPECT_EQ(marks[0].name, "Anger:1");
    // The first two bookmarks overlap in "and happy", so each must keep its own start and length.
    EXPECT_EQ(text.mid(marks[0].start, marks[0].length), "I am so angry and happy");
    EXPECT_EQ(text.mid(marks[1].start, marks[1].length), "and happy at once");
    EXPECT_EQ(text.mid(marks[2].start, marks[2].length), "Scared ending.");

    readRtf(readFixture("accents.rtf"), &doc);
    QTextCursor c(&doc);
    const int bold = doc.toPlainText().indexOf(QString::fromUtf8("fé au"));
    // charFormat() describes the character before the cursor, so +1 asks about the "f" and +5
    // about the "u". The searched text therefore runs across the end of the bold part.
    c.setPosition(bold + 1);
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
    c.setPosition(bold + 5);
    EXPECT_NE(c.charFormat().fontWeight(), QFont::Bold);
    // The alignment is a set of flags, so only the horizontal centring bit is compared.
    EXPECT_EQ(doc.findBlockByNumber(2).blockFormat().alignment() & Qt::AlignHCenter, Qt::AlignHCenter);

    readRtf(readFixture("table.rtf"), &doc);
    QTextTable* table = nullptr;
    // Keeps the first table found; the frames after it no longer change the pointer.
    for (QTextFrame* f : doc.rootFrame()->childFrames())
        table = table ? table : qobject_cast<QTextTable*>(f);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 3);
    QTextCursor cell = table->cellAt(1, 1).firstCursorPosition();
    EXPECT_EQ(cell.block().text(), QString::fromUtf8("Montréal"));

    readRtf(readFixture("picture.rtf"), &doc);
    const QString pictureLine = doc.findBlockByNumber(1).text();
    ASSERT_TRUE(pictureLine.startsWith(QChar(QChar::ObjectReplacementCharacter)));
    QTextCursor pic(doc.findBlockByNumber(1));
    // The cursor has to stand behind the picture's placeholder character for charFormat() to
    // return the picture's format.
    pic.movePosition(QTextCursor::NextCharacter);
    const QTextImageFormat imf = pic.charFormat().toImageFormat();
    // The format holds just a name; the pixels are a resource of the document under that name.
    const QImage image = doc.resource(QTextDocument::ImageResource, QUrl(imf.name())).value<QImage>();
    EXPECT_EQ(image.size(), QSize(8, 6));
}

TEST(RtfDocument, WriterRoundTripsThroughTheReader)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextCharFormat plain;
    plain.setFontPointSize(12);
    QTextCharFormat bold = plain;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat red = plain;
    red.setForeground(QColor(200, 0, 0));
    red.setFontItalic(true);
    red.setFontPointSize(15);
    QTextCharFormat link = plain;
    link.setAnchor(true);
    link.setAnchorHref("https://example.org/a?b=1");
    c.insertText(QString::fromUtf8("Café "), plain);
    c.insertText("bold", bold);
    // Braces and the backslash are RTF syntax and must be escaped, the tab needs a control word,
    // and the emoji takes two UTF-16 units, which must stay together.
    c.insertText(QString::fromUtf8(" 日本語 한국어 😀 {x}\\ tab\there"), plain);
    c.insertText(QString::fromUtf8("red é"), red);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    c.insertBlock(centred);
    // The line separator breaks the line inside one paragraph; read back as a paragraph end, it
    // would change the paragraph list compared below.
    c.insertText(QString::fromUtf8("Centred line") + QChar(QChar::LineSeparator) + "second line", plain);
    // A fresh block format ends the centring, which the new paragraph would otherwise inherit.
    c.insertBlock(QTextBlockFormat());
    c.insertText("see ", plain);
    c.insertText("the link", link);
    QTextTable* table = c.insertTable(2, 2);
    table->cellAt(0, 0).firstCursorPosition().insertText("a1", plain);
    table->cellAt(0, 1).firstCursorPosition().insertText("b1", plain);
    table->cellAt(1, 0).firstCursorPosition().insertText("a2", plain);
    table->cellAt(1, 1).firstCursorPosition().insertText(QString::fromUtf8("b2 ü"), plain);
    // insertTable leaves the cursor in the first cell, so without this step the text and picture
    // that follow would land inside the table.
    c.movePosition(QTextCursor::End);
    c.insertText("After ", plain);
    QImage image(5, 4, QImage::Format_RGB32);
    image.fill(QColor(10, 20, 30));
    doc.addResource(QTextDocument::ImageResource, QUrl("pic.png"), image);
    QTextImageFormat imf;
    imf.setName("pic.png");
    imf.setWidth(5);
    imf.setHeight(4);
    c.insertImage(imf);
    c.insertText(" end", plain);

    const QString all = doc.toPlainText();
    // The marks cover the awkward cases: a name with punctuation and a non-ASCII character, a
    // range across a line break and a paragraph end, and a mark of length 0. Span starts at the
    // "line" of "Centred line" and ends behind "see": 17 characters up to "see" plus 3 make 20.
    const QList<RtfBookmark> marks {
        { QString::fromUtf8("Joy:45000&Ann%Ab3dEf9hIj0K¦"), int(all.indexOf("bold")), 4 },
        { "Span:1", int(all.indexOf("line")), int(all.indexOf("see") - all.indexOf("line") + 3) },
        { "Empty:2", int(all.indexOf("After")), 0 },
    };
    const QByteArray rtf = writeRtf(doc, marks);
    // The cast to uchar matters where char is signed: a byte of 0x80 or more would be negative
    // there and pass the comparison.
    for (char ch : rtf)
        ASSERT_LT(uchar(ch), 0x80) << "RTF is 7-bit";

    QTextDocument back;
    const QList<RtfBookmark> backMarks = readRtf(rtf, &back);
    EXPECT_EQ(RichTextParagraphsToList(back), RichTextParagraphsToList(doc));
    EXPECT_EQ(backMarks, marks);

    // With the default offset of 1 the cursor stands behind the first character of the needle,
    // whose format is then returned. A needle that is not found gives position 0, the start of the
    // document.
    const auto formatAt = [](QTextDocument& d, const QString& needle, int offset = 1) {
        QTextCursor k(&d);
        k.setPosition(int(d.toPlainText().indexOf(needle)) + offset);
        return k.charFormat();
    };
    EXPECT_EQ(formatAt(back, "bold").fontWeight(), QFont::Bold);
    EXPECT_EQ(formatAt(back, "red").foreground().color(), QColor(200, 0, 0));
    EXPECT_TRUE(formatAt(back, "red").fontItalic());
    EXPECT_EQ(formatAt(back, "red").fontPointSize(), 15);
    EXPECT_EQ(formatAt(back, "the link").anchorHref(), "https://example.org/a?b=1");
    EXPECT_EQ(back.findBlockByNumber(1).blockFormat().alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    int images = 0;
    for (QTextBlock b = back.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) {
                ++images;
                // The picture is looked up by the name found in the read document, since the
                // reader need not keep "pic.png". The exact colour in the check below requires
                // that the pixels are stored without loss.
                const QImage img = back.resource(QTextDocument::ImageResource,
                                           QUrl(it.fragment().charFormat().toImageFormat().name()))
                                       .value<QImage>();
                EXPECT_EQ(img.pixelColor(2, 2), QColor(10, 20, 30));
            }
    // The count proves that the loop met the picture; without one, the colour check would never
    // run.
    EXPECT_EQ(images, 1);

    // The fast converter reads the writer's RTF to the same words.
    const QString fast = RtfStringToText(rtf).simplified();
    EXPECT_TRUE(
        fast.startsWith(QString::fromUtf8("Café bold 日本語 한국어 😀 {x}\\ tab here") + QString::fromUtf8("red é")))
        << fast.toStdString();
    EXPECT_TRUE(fast.contains("a1 b1 a2 b2")) << fast.toStdString();
}

TEST(RtfDocument, BookmarksFollowTheEditsOfTheirDocument)
{
    // "alpha beta gamma delta" with the segment "beta gamma" (6..16) and a place mark at 17.
    const struct {
        int at;
        int remove;
        QString insert;
        QString segment; // empty: the segment went with its text
        int placeMark;
    } edits[] = {
        { 0, 0, QStringLiteral("x "), QStringLiteral("beta gamma"), 19 },
        { 6, 0, QStringLiteral("new "), QStringLiteral("new beta gamma"), 21 },
        { 16, 0, QStringLiteral(" more"), QStringLiteral("beta gamma more"), 22 },
        { 17, 0, QStringLiteral("x"), QStringLiteral("beta gamma"), 17 },
        { 6, 4, QStringLiteral("BETA"), QStringLiteral("BETA gamma"), 17 },
        { 11, 5, QStringLiteral("G"), QStringLiteral("beta G"), 13 },
        { 6, 10, QStringLiteral("other"), QStringLiteral("other"), 12 },
        { 6, 10, {}, {}, 7 },
        { 4, 8, {}, QStringLiteral("amma"), 9 },
        { 13, 7, {}, QStringLiteral("beta ga"), 13 },
        { 5, 17, {}, {}, 5 },
    };
    // Text inserted at either edge of the segment joins it: at 6 it becomes "new beta gamma", at
    // 16 "beta gamma more". Text inserted at the place mark goes behind it, so 17 stays 17.
    // Otherwise the mark moves by the difference in length: replacing "gamma" with "G" gives 17 -
    // 5 + 1 = 13.
    for (const auto& e : edits) {
        QTextDocument doc;
        doc.setPlainText(QStringLiteral("alpha beta gamma delta"));
        TrackedBookmarks marks;
        // Following starts before the edit, because the positions are adjusted as the document
        // changes. The segment is 6 + 10 = 16, and the place mark has length 0.
        marks.follow(&doc, { { QStringLiteral("Econ:1&Ann%AAAAAAAAAAAA\u00a6"), 6, 10 }, { QStringLiteral("_Place"), 17, 0 } });
        QTextCursor c(&doc);
        c.setPosition(e.at);
        c.setPosition(e.at + e.remove, QTextCursor::KeepAnchor);
        // With a selection this removes and inserts in one call; with an empty insertion it only
        // removes.
        c.insertText(e.insert);
        const QString text = doc.toPlainText();
        const QList<RtfBookmark> now = marks.current();
        const QString where = QStringLiteral("%1 -%2 +%3 -> %4").arg(e.at).arg(e.remove).arg(e.insert, text);
        // The segment vanishes once its whole text is deleted, but the place mark survives even
        // when the text around it goes: removing 17 characters from 5 leaves it at 5. The check
        // must stop the test, as the lines below take the first and last entry.
        ASSERT_EQ(now.size(), e.segment.isEmpty() ? 1 : 2) << where.toStdString();
        const RtfBookmark& place = now.back().name == QStringLiteral("_Place") ? now.back() : now.front();
        EXPECT_EQ(place.start, e.placeMark) << where.toStdString();
        EXPECT_EQ(place.length, 0) << where.toStdString();
        if (!e.segment.isEmpty()) {
            EXPECT_EQ(text.mid(now.front().start, now.front().length), e.segment) << where.toStdString();
        }
        // What the editor writes reads back with the segment around the same text.
        QTextDocument back;
        const QList<RtfBookmark> read = readRtf(writeRtf(doc, now), &back);
        EXPECT_EQ(read, now) << where.toStdString();
    }
}

TEST(RtfDocument, CodeFilterKeepsOrRemovesTheUnionOfCodedSpans)
{
    const QByteArray coded = readFixture("bookmarks.rtf"); // Anger and Joy overlap in the first paragraph
    const QByteArray uncoded = readFixture("accents.rtf");
    QTextDocument doc;
    readRtf(uncoded, &doc);
    // The filter turns tabs into blanks, so the expected text has to do the same.
    const QString uncodedText = GetRichTextPlainText(doc).replace('\t', ' ');
    struct Case {
        const char* name;
        QByteArray rtf;
        // Codes stand between semicolons and are compared with the part of the bookmark name
        // before the colon: "Anger" selects "Anger:1", while "Ang" and "Anger:1" select nothing.
        QString codes;
        bool keep;
        QString text;
    } cases[] = {
        { "overlapping spans kept once", coded, ";Anger;Joy;", true, "\r\nI am so angry and happy at once" },
        { "one code", coded, ";Joy;", true, "\r\nand happy at once" },
        { "all codes in order", coded, ";Fear;Joy;Anger;", true,
            "\r\nI am so angry and happy at once\r\nScared ending." },
        { "code matched whole", coded, ";Ang;Anger:1;", true, "" },
        { "no bookmarks, kept", uncoded, ";Anger;", true, "" },
        { "coded spans removed", coded, ";Anger;Joy;", false,
            "Intro text.  today.\r\nMiddle part without codes.\r\nScared ending. Tail.\r\n" },
        { "no bookmarks, removed: the whole text", uncoded, ";Anger;", false, uncodedText },
    };
    for (const auto& c : cases)
        EXPECT_EQ(codeFilteredText(c.rtf, c.codes, c.keep), c.text) << c.name;
}

TEST(RtfDocument, CodeFilterAcrossParagraphsAndOverlapOrders)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    c.insertText("first para");
    c.insertBlock();
    c.insertText("\tsecond para");
    // [6, 17) spans the paragraph end; [0, 3) and [2, 5) overlap; [20, 23) touches nothing.
    const QList<RtfBookmark> marks { { "B:2", 6, 11 }, { "A:1", 2, 3 }, { "A:3", 0, 3 }, { "C:1", 20, 3 },
        { "X:1", 0, 22 } };
    EXPECT_EQ(mergedCodedSpans(marks, ";A;B;C;"), (QList<TextSpan> { { 0, 5 }, { 6, 17 }, { 20, 23 } }));
    const QByteArray rtf = writeRtf(doc, marks);
    // The paragraph end at 10 and the tab at 11 lie inside [6, 17), so they come out as a line end
    // and a blank: "para", then " secon".
    EXPECT_EQ(codeFilteredText(rtf, ";A;B;C;", true), "\r\nfirst\r\npara\r\n secon\r\nara");
    // What remains loses its outer blanks, as every text through ControlCharsToBlanks.
    EXPECT_EQ(codeFilteredText(rtf, ";A;B;C;", false), "d p\r\n");
}

TEST(RtfDocument, DocumentTextTakesThePathTheOptionsChoose)
{
    const QByteArray rtf = readFixture("bookmarks.rtf");
    // The options are changed step by step, and each check builds on the settings left by the one
    // before.
    DocumentTextOptions options;
    EXPECT_EQ(documentPlainText(rtf, options), RtfStringToText(rtf));
    // From here on the expected text is the exact reader's, written out in full, instead of
    // whatever the fast converter returns.
    options.safeRtfMode = true;
    EXPECT_EQ(documentPlainText(rtf, options),
        "Intro text. I am so angry and happy at once today.\r\nMiddle part without codes.\r\n"
        "Scared ending. Tail.\r\n");
    options.restrictToCodes = true;
    options.codeList = ";Fear;";
    EXPECT_EQ(documentPlainText(rtf, options), "\r\nScared ending.");
    // The same code list now removes its spans instead of keeping them. The blank before "Tail."
    // stays because it lies inside the text, not at its outer edge.
    options.codeFilterIncludes = false;
    EXPECT_EQ(documentPlainText(rtf, options),
        "Intro text. I am so angry and happy at once today.\r\nMiddle part without codes.\r\n Tail.\r\n");
    // Input that is not RTF comes back unchanged, without an added line end.
    EXPECT_EQ(documentPlainText("not rich text", DocumentTextOptions {}), "not rich text");
}

// The exact reader, the safe plain text and the code filter take a document of nothing but paragraph
// marks in a small multiple of the fast reader's time (each empty paragraph was a block of the document,
// twenty times slower), and give its paragraphs. The readers run on this thread, and the times are this
// thread's processor time: a busy machine that keeps the thread waiting for a core stretches the
// wall-clock time of one reader and not of another.
TEST(RtfDocument, EmptyParagraphsCostWhatTheFastReaderTakes)
{
    constexpr int kParagraphs = 4000000;
    const QByteArray rtf = "{\\rtf1\\ansi\\pard " + QByteArray("\\par ").repeated(kParagraphs) + "end}";
    vxtest::ProcessorClock clock;
    clock.start();
    const QString fast = RtfStringToText(rtf);
    // The floor of 50 ms keeps a very quick first reading from tightening the limit; the bound
    // below is then at least 8 * 50 + 2000 = 2400 ms.
    const qint64 fastMs = std::max<qint64>(clock.elapsed(), 50);
    EXPECT_EQ(fast.count(QStringLiteral("\r\n")), kParagraphs);
    DocumentTextOptions safe;
    safe.safeRtfMode = true;
    struct Case {
        const char* name;
        // Returns the number of "\par" marks the reader saw. The raw text has no separator after
        // the final "end", but the two plain texts close it with a line end, hence the - 1 in
        // those cases.
        std::function<qsizetype()> lineEnds;
    };
    const Case cases[] = {
        { "exact reader", [&] { return readRtfRaw(rtf).raw.count(QChar(QChar::ParagraphSeparator)); } },
        { "safe plain text", [&] { return documentPlainText(rtf, safe).count(QStringLiteral("\r\n")) - 1; } },
        { "code filter",
            [&] { return codeFilteredText(rtf, QStringLiteral(";Joy;"), false).count(QStringLiteral("\r\n")) - 1; } },
    };
    for (const Case& c : cases) {
        // The clock restarts for each reader, so that one reader's time is not charged to the
        // next.
        clock.restart();
        EXPECT_EQ(c.lineEnds(), kParagraphs) << c.name;
        EXPECT_LT(clock.elapsed(), 8 * fastMs + 2000) << c.name << ", the fast reader took " << fastMs << " ms";
    }
}

// The exact path reads a document in a stream, handing paragraphs on every few thousand: its text
// and bookmarks are those of the whole document read at once, tables, pictures and bookmarks across
// the hand-over points included.
TEST(RtfDocument, StreamedReadEqualsTheWholeDocument)
{
    QByteArray many = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard ";
    for (int i = 0; i < 5000; ++i) {
        if (i == 2040)
            many += "{\\*\\bkmkstart Joy:1}";
        // The two rows have two and three cells, so the streamed text must also agree for a table
        // with uneven rows.
        if (i == 3000)
            many += "\\trowd\\cellx1\\cellx2\\intbl a\\cell b\\cell\\row\\trowd\\cellx1\\cellx2\\cellx3\\intbl c\\cell "
                    "d\\cell e\\cell\\row\\pard ";
        // Every seventh paragraph contains a line break, which must stay distinct from a paragraph
        // end.
        many += "line " + QByteArray::number(i) + (i % 7 == 0 ? "\\line x" : "") + "\\par ";
        if (i == 2100)
            many += "{\\*\\bkmkend Joy:1}";
        if (i == 4500)
            many += "\\par\\par\\par ";
    }
    many += "{\\*\\bkmkstart Anger:2}end{\\*\\bkmkend Anger:2}}";
    // Runs of empty paragraphs, which skip the document: at the start, between texts, across bookmarks,
    // before a table, past a hand-over point and at the end.
    QByteArray empty
        = "{\\rtf1\\ansi\\pard\\par\\par\\par a\\par\\par{\\*\\bkmkstart Joy:1}\\par\\par{\\*\\bkmkend Joy:1}\\par b";
    empty += QByteArray("\\par ").repeated(6000) + "{\\*\\bkmkstart Anger:2}" + QByteArray("\\par ").repeated(3);
    empty += "\\trowd\\cellx1\\intbl c\\cell\\row\\pard{\\*\\bkmkend Anger:2}\\par\\par d\\par\\par}";
    // Small oddities follow the two long documents: an escaped zero character, plain text that is
    // not RTF, and documents with nothing but paragraph marks or ending in them.
    QList<QByteArray> documents { many, empty, "{\\rtf1\\pard one\\'00 two\\par\\par}", "plain\r\ntext",
        "{\\rtf1\\par\\par\\par}", "{\\rtf1\\pard x\\par\\par\\par}" };
    for (const char* name :
        { "accents", "cjk", "emoji", "picture", "table", "footnote", "bookmarks", "legacy", "extras" })
        documents << readFixture(QString(name) + ".rtf");
    for (const QByteArray& rtf : documents) {
        QTextDocument doc;
        const QList<RtfBookmark> whole = readRtf(rtf, &doc);
        const RtfRawText streamed = readRtfRaw(rtf);
        const std::string what = rtf.left(40).toStdString();
        // The raw text keeps Qt's own separators, so a paragraph end swapped for a line break
        // shows up here, where a plain text comparison could hide it.
        EXPECT_EQ(streamed.raw, doc.toRawText()) << what;
        EXPECT_EQ(streamed.bookmarks, whole) << what;
        EXPECT_EQ(richTextPlainText(rtf), GetRichTextPlainText(doc)) << what;
    }
    // The code filter over the stream gives what the selections of the whole document give.
    QTextDocument doc;
    const QList<TextSpan> spans = mergedCodedSpans(readRtf(many, &doc), ";Joy;Anger;");
    // Two spans are needed for the checks below to mean anything: the long one in the middle and
    // the one at the very end.
    ASSERT_EQ(spans.size(), 2);
    QString kept;
    for (const TextSpan& span : spans) {
        QTextCursor c(&doc);
        c.setPosition(span.start);
        c.setPosition(span.end, QTextCursor::KeepAnchor);
        QString t = c.selectedText();
        // selectedText() returns Qt's separator characters, while the filter writes CR LF for
        // paragraph ends and line breaks alike.
        t.replace(QChar(QChar::ParagraphSeparator), "\r\n").replace(QChar(QChar::LineSeparator), "\r\n");
        // Each span goes through ControlCharsToBlanks on its own, so its outer blanks are dropped
        // before the spans are joined.
        kept += "\r\n" + ControlCharsToBlanks(t);
    }
    EXPECT_EQ(codeFilteredText(many, ";Joy;Anger;", true), kept);
    // Removal runs from the last span to the first, because deleting text would shift the
    // positions of the spans after it.
    for (auto it = spans.crbegin(); it != spans.crend(); ++it) {
        QTextCursor c(&doc);
        c.setPosition(it->start);
        c.setPosition(it->end, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    }
    EXPECT_EQ(codeFilteredText(many, ";Joy;Anger;", false), ControlCharsToBlanks(GetRichTextPlainText(doc)));
}

// Each run of formatting used to be an edit of its own, and reading grew with the square of the runs.
TEST(RtfDocument, ManyFormattingRunsReadInLinearTime)
{
    QByteArray rtf = "{\\rtf1\\pard ";
    // Bold and italic alternate, so neighbouring runs never share a format and cannot merge: 40000
    // separate runs.
    for (int i = 0; i < 20000; ++i)
        rtf += "{\\b x}{\\i y}";
    rtf += "}";
    QElapsedTimer t;
    t.start();
    QTextDocument doc;
    readRtf(rtf, &doc);
    EXPECT_LT(t.elapsed(), 5000);
    EXPECT_EQ(doc.toPlainText().count('x'), 20000);
    // Reading must leave nothing to undo; otherwise an undo could take the loaded text away again.
    EXPECT_FALSE(doc.isUndoAvailable());
}
