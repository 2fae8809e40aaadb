// RTF into a QTextDocument: the shared scanner with a sink that writes through a QTextCursor.
#include "common/richtext/RtfReader.h"

#include "common/TextCodec.h"
#include "common/richtext/RtfParser.h"
#include "common/richtext/RtfToText.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

namespace vx
{

namespace
{

    using rtf::Dest;
    using rtf::Word;

    constexpr double kTwipsPerPixel = 15.0; // 1440 twips an inch at 96 pixels an inch
    // Upper bound on table width: openRow sees at most this many declared cells, and ensureCell
    // puts the cells past it into the last column.
    constexpr int kMaxTableColumns = 64;

    // Paragraphs of a streamed document are handed on once the document holds this many.
    constexpr int kStreamBlocks = 2048;

    // Text gathers in pending_ until its format changes or a position matters, then goes through
    // cursor_ in one insertion. current_ holds the formatting in force, and formats_ one saved
    // copy for each open text group. Paragraph marks and table rows are noted when read and
    // carried out when the next content arrives, in beginText. Run the parser to its end, then
    // call finish() once.
    class DocumentSink
    {
    public:
        // With raw set, the document is streamed: paragraphs outside tables that lie before the
        // current one are moved out of the document into raw as its raw text (see RtfRawText), so the
        // document never holds more than a few thousand paragraphs, and bookmarks count from the
        // start of the whole text.
        DocumentSink(QTextDocument* doc, QString* raw = nullptr)
            : doc_(doc)
            , cursor_(doc)
            , editBlock_(doc)
            , raw_(raw)
        {
            formats_.reserve(64);
            // fonts_ is still empty here, so the text starts at 12 points with no family set.
            current_.ch = defaultCharFormat();
            // One edit block for the whole document: each insertion outside one would be an undo
            // step and a layout pass of its own (quadratic in the runs of formatting).
            editBlock_.beginEditBlock();
        }

        // Writes what is still pending and closes the edit block. Bookmarks whose end never came
        // run to the end of the text.
        QList<RtfBookmark> finish()
        {
            flush();
            if (!table_)
                cursor_.setBlockFormat(current_.blk);
            editBlock_.endEditBlock();
            // characterCount() includes the document's final separator, hence the minus one: with
            // "abc" in the document and offset_ 0, the end is 3.
            const int end = offset_ + cursor_.document()->characterCount() - 1;
            for (auto it = openBookmarks_.cbegin(); it != openBookmarks_.cend(); ++it)
                bookmarks_.append({ it.key(), it.value(), std::max(0, end - it.value()) });
            // Bookmarks were added in the order their ends were met, the unclosed ones last in
            // hash order; callers get them by start.
            std::stable_sort(bookmarks_.begin(), bookmarks_.end(),
                [](const RtfBookmark& a, const RtfBookmark& b) { return a.start < b.start; });
            return bookmarks_;
        }

        // The parser asks this for the first control word of a text group. Text leaves the group's
        // content to the normal path, so a field's result is read as document text, while its
        // instruction is captured and handed to captured() when the group closes.
        Dest destination(Word w, bool starred) const
        {
            switch (w) {
            case Word::Fonttbl:
                return Dest::FontTable;
            case Word::Colortbl:
                return Dest::ColorTable;
            case Word::Pict:
                return Dest::Picture;
            case Word::Bkmkstart:
            case Word::Bkmkend:
            case Word::Fldinst:
                return Dest::Capture;
            case Word::Shppict: // holds the picture itself; its twin nonshppict is the copy for older readers
            case Word::Field:
            case Word::Fldrslt:
            case Word::Result:
                return Dest::Text;
            case Word::Unknown:
                return starred ? Dest::Skip : Dest::Text;
            default:
                return Dest::Skip;
            }
        }

        void ascii(const char* p, qsizetype n)
        {
            // Must come before the append: it may write out text of another format, open a
            // paragraph or table row, and it sets the format the new run is stored with.
            beginText();
            pending_.append(QLatin1StringView(p, n));
        }

        void character(char32_t c)
        {
            if (c == 0) // document text reaches the engine as a zero-terminated string
                return;
            beginText();
            // Positions in the document count UTF-16 units, so U+1F600 goes in as the pair D83D
            // DE00 and takes two.
            if (c > 0xFFFF) {
                pending_.append(QChar::highSurrogate(c));
                pending_.append(QChar::lowSurrogate(c));
            } else {
                pending_.append(QChar(char16_t(c)));
            }
        }

        // The first switch handles paragraph and table words, the second character formatting. The
        // second works on a copy, so that setChar can compare it with the format in force; words
        // it does not know leave without touching the format.
        void control(Word w, int param, bool has)
        {
            // A toggle without a number switches on: \b and \b1 give bold, \b0 ends it.
            const bool on = !has || param != 0;
            QTextCharFormat& ch = current_.ch;
            switch (w) {
            case Word::Par:
                endParagraph();
                break;
            case Word::Line:
                // U+2028 breaks the line inside the same block, so the paragraph count and its
                // block format stay as they are.
                character(0x2028);
                break;
            case Word::Tab:
                character('\t');
                break;
            case Word::Pard:
                current_.blk = QTextBlockFormat();
                // Text that follows without a new \intbl makes beginText leave the table.
                current_.intbl = false;
                break;
            case Word::Plain:
                setChar(defaultCharFormat());
                break;
            case Word::Intbl:
                current_.intbl = true;
                break;
            case Word::Deff:
                defaultFont_ = param;
                break;
            case Word::Trowd:
                // The count of \cellx words since \trowd is the column count openRow uses. A row
                // that does not repeat \trowd keeps the previous count.
                declaredCells_ = 0;
                break;
            case Word::Cellx:
                declaredCells_ = std::min(declaredCells_ + 1, kMaxTableColumns);
                break;
            case Word::Cell:
            // Nested cells and rows are treated like outer ones: there is a single table_, so a
            // nested table gets none of its own.
            case Word::NestCell:
                endCell();
                break;
            case Word::Row:
            case Word::NestRow:
                flush();
                // The table itself stays open: the next content in a table adds a row to it, and
                // content outside one leaves it.
                rowOpen_ = false;
                break;
            case Word::Ql:
                current_.blk.setAlignment(Qt::AlignLeft);
                break;
            case Word::Qc:
                current_.blk.setAlignment(Qt::AlignHCenter);
                break;
            case Word::Qr:
                current_.blk.setAlignment(Qt::AlignRight);
                break;
            case Word::Qj:
                current_.blk.setAlignment(Qt::AlignJustify);
                break;
            case Word::Li:
                // For example, \li720 is 720 / 15 = 48 pixels.
                current_.blk.setLeftMargin(param / kTwipsPerPixel);
                break;
            case Word::Ri:
                current_.blk.setRightMargin(param / kTwipsPerPixel);
                break;
            case Word::Fi:
                current_.blk.setTextIndent(param / kTwipsPerPixel);
                break;
            default:
                break;
            }
            QTextCharFormat f = ch;
            switch (w) {
            case Word::B:
                f.setFontWeight(on ? QFont::Bold : QFont::Normal);
                break;
            case Word::I:
                f.setFontItalic(on);
                break;
            case Word::Ul:
            case Word::Uld:
            case Word::Uldash:
            case Word::Uldb:
            case Word::Ulw:
            case Word::Ulwave:
            // All underline styles are reduced to a plain underline.
            case Word::Ulth:
                f.setFontUnderline(on);
                break;
            case Word::Ulnone:
                f.setFontUnderline(false);
                break;
            case Word::Strike:
            case Word::Striked:
                f.setFontStrikeOut(on);
                break;
            case Word::Sub:
                f.setVerticalAlignment(on ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignNormal);
                break;
            case Word::Super:
                f.setVerticalAlignment(on ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignNormal);
                break;
            case Word::Nosupersub:
                f.setVerticalAlignment(QTextCharFormat::AlignNormal);
                break;
            case Word::Fs:
                // Sizes are in half points: \fs24 gives 12 points. A value outside the range
                // leaves the size as it was.
                if (param > 0 && param <= 3276)
                    f.setFontPointSize(param / 2.0);
                break;
            case Word::F:
                // A number the font table did not name keeps the current family.
                if (fonts_.contains(param))
                    f.setFontFamilies({ fonts_.value(param) });
                break;
            case Word::Cf:
                // Index 0, an index past the table and an entry without a colour of its own all
                // mean the default colour, so the property is cleared rather than set.
                if (param > 0 && param < colors_.size() && colors_.at(param).isValid())
                    f.setForeground(colors_.at(param));
                else
                    f.clearForeground();
                break;
            case Word::Cb:
            case Word::Chcbpat:
            case Word::Highlight:
                if (param > 0 && param < colors_.size() && colors_.at(param).isValid())
                    f.setBackground(colors_.at(param));
                else
                    f.clearBackground();
                break;
            default:
                return;
            }
            setChar(f);
        }

        // The parser pairs this with groupClose for the same group, even when the group turns into
        // a destination after its brace, so formats_ stays in step with the braces.
        void groupOpen(char) { formats_.push_back(current_); }

        void groupClose(char, bool)
        {
            if (formats_.empty())
                return;
            const bool intbl = current_.intbl;
            // setChar writes out the group's text first. The block format can be assigned
            // directly, because it takes effect when a paragraph is begun or ended.
            setChar(formats_.back().ch);
            current_.blk = formats_.back().blk;
            // Table membership is a paragraph property that outlives the group of the cell's text.
            current_.intbl = intbl || formats_.back().intbl;
            formats_.pop_back();
            // The group closing here is the field instruction, as captured() runs just before its
            // groupClose. The link is set on the enclosing field group, after the restore above.
            // The result group that follows inherits it, and closing the field group restores the
            // format without it.
            if (!pendingHref_.isEmpty()) {
                QTextCharFormat f = current_.ch;
                f.setAnchor(true);
                f.setAnchorHref(pendingHref_);
                pendingHref_.clear();
                setChar(f);
            }
        }

        // A repeated number takes the later name; an entry without a name leaves the earlier one.
        void font(int number, const QString& name)
        {
            QString n = name;
            if (n.endsWith(';'))
                n.chop(1);
            if (!n.isEmpty())
                fonts_.insert(number, n);
            if (number == defaultFont_)
                current_.ch = defaultCharFormat();
        }

        // \cf and its like index colors_ by position, so a default entry must be added too, as an
        // invalid colour. Components are clamped because QColor rejects values outside 0 to 255.
        void color(int r, int g, int b, bool isDefault)
        {
            colors_.append(
                isDefault ? QColor() : QColor(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255)));
        }

        void captured(Word w, const QString& text)
        {
            const QString name = text.trimmed();
            if (w == Word::Fldinst) {
                // The quoted address must follow the word HYPERLINK directly. Other instructions
                // give no link, and their result is still read as plain text.
                static const QRegularExpression link(QStringLiteral("^\\s*HYPERLINK\\s+\"([^\"]*)\""));
                const auto m = link.match(text);
                if (m.hasMatch())
                    pendingHref_ = m.captured(1);
                return;
            }
            if (name.isEmpty())
                return;
            // Positions are taken from cursor_, which does not count pending text: with "abc"
            // still waiting at the start of the document it would say 0 instead of 3.
            flush();
            if (w == Word::Bkmkstart) {
                // Opens a paragraph that is still pending, so the bookmark starts in it and not at
                // the end of the one before: after "ab\par" the start is 3, not 2.
                beginText();
                openBookmarks_.insert(name, offset_ + cursor_.position());
            } else if (w == Word::Bkmkend) {
                auto it = openBookmarks_.find(name);
                // An end without an open start of that name is ignored.
                if (it == openBookmarks_.end())
                    return;
                bookmarks_.append({ name, it.value(), std::max(0, offset_ + cursor_.position() - it.value()) });
                openBookmarks_.erase(it);
            }
        }

        void pictureWord(Word w, int param, bool)
        {
            switch (w) {
            case Word::Pngblip:
            case Word::Jpegblip:
            case Word::Emfblip:
            case Word::Wmetafile:
            case Word::Dibitmap:
            case Word::Wbitmap:
            case Word::Macpict:
                pictureKind_ = w;
                break;
            case Word::Picwgoal:
                // \picwgoal1440 gives 96 pixels.
                pictureWidth_ = param / kTwipsPerPixel;
                break;
            case Word::Pichgoal:
                pictureHeight_ = param / kTwipsPerPixel;
                break;
            default:
                break;
            }
        }

        // One picture may arrive in many pieces. Hex digits and "\bin" bytes are kept apart, since
        // only the digits need decoding at the end.
        void pictureData(const char* p, qsizetype n, bool binary)
        {
            if (binary)
                pictureBinary_.append(p, n);
            else
                pictureHex_.append(p, n);
        }

        void pictureEnd()
        {
            // Other picture kinds are dropped without a trace in the text.
            const bool supported = pictureKind_ == Word::Pngblip || pictureKind_ == Word::Jpegblip;
            const QByteArray bytes = pictureBinary_.isEmpty() ? QByteArray::fromHex(pictureHex_) : pictureBinary_;
            pictureHex_.clear();
            pictureBinary_.clear();
            QImage image;
            if (supported && image.loadFromData(bytes)) {
                beginText();
                // beginText returns early when text of the same format is waiting; without this
                // flush the picture would land in front of that text.
                flush();
                // Resources are found by name, so each picture needs its own number; a repeated
                // name would replace an earlier picture.
                const QString name = QStringLiteral("rtfimage%1.png").arg(++pictureCount_);
                doc_->addResource(QTextDocument::ImageResource, QUrl(name), image);
                QTextImageFormat f;
                f.setName(name);
                // Each side uses its goal size when one was given, and the image's own pixels
                // otherwise.
                f.setWidth(pictureWidth_ > 0 ? pictureWidth_ : image.width());
                f.setHeight(pictureHeight_ > 0 ? pictureHeight_ : image.height());
                cursor_.insertImage(f);
            }
            // Reset even when nothing was inserted, or the next picture would inherit this one's
            // kind and size.
            pictureKind_ = Word::Unknown;
            pictureWidth_ = pictureHeight_ = 0;
        }

    private:
        // The state that an opening brace saves and the closing brace restores.
        struct Format {
            QTextCharFormat ch;
            QTextBlockFormat blk;
            bool intbl = false;
        };

        // Looks the font up at the time of the call, so \plain after the font table gives the
        // family of the \deff font.
        QTextCharFormat defaultCharFormat() const
        {
            QTextCharFormat f;
            if (fonts_.contains(defaultFont_))
                f.setFontFamilies({ fonts_.value(defaultFont_) });
            f.setFontPointSize(12);
            return f;
        }

        void setChar(const QTextCharFormat& f)
        {
            // A word that changes nothing, such as a second \b, does not split the run.
            if (f == current_.ch)
                return;
            flush();
            current_.ch = f;
        }

        void flush()
        {
            // Uses the format stored when the run began, not current_.ch. Does nothing when no
            // text waits, so it may be called at any point.
            if (pending_.isEmpty())
                return;
            cursor_.insertText(pending_, pendingFormat_);
            pending_.clear();
        }

        // Puts the cursor where the next content goes: opens the paragraph that a paragraph mark left
        // pending, enters or leaves a table.
        void beginText()
        {
            if (!pending_.isEmpty()) {
                // The run simply grows; paragraph and table state are not looked at again until it
                // has been flushed.
                if (pendingFormat_ == current_.ch)
                    return;
                flush();
            }
            if (table_ && !current_.intbl) {
                // Qt keeps a block after a table, and the text goes on there. That block already
                // is the new paragraph, so a pending mark is dropped; inserting another would
                // leave an empty paragraph.
                cursor_ = table_->lastCursorPosition();
                cursor_.movePosition(QTextCursor::NextBlock);
                table_ = nullptr;
                rowOpen_ = false;
                paragraphPending_ = false;
            }
            if (current_.intbl && !rowOpen_)
                openRow();
            else if (rowOpen_ && table_)
                ensureCell();
            // The separator of the last \par is inserted only now, when content follows, so
            // "one\par two\par" gives two paragraphs and no empty third.
            if (paragraphPending_) {
                cursor_.insertBlock(current_.blk);
                paragraphPending_ = false;
            }
            pendingFormat_ = current_.ch;
        }

        // The first row creates the table, later ones are appended to it. A wider row widens the
        // whole table; a narrower one leaves its last cells empty. Without any \cellx the row has
        // one column.
        void openRow()
        {
            flush();
            const int columns = std::max(1, declaredCells_);
            if (!table_) {
                QTextTableFormat tf;
                tf.setCellPadding(2);
                tf.setBorder(1);
                table_ = cursor_.insertTable(1, columns, tf);
                row_ = 0;
            } else {
                table_->appendRows(1);
                ++row_;
                if (table_->columns() < columns)
                    table_->appendColumns(columns - table_->columns());
            }
            rowOpen_ = true;
            column_ = 0;
            // A new cell comes with an empty block of its own, so no separator is due.
            paragraphPending_ = false;
            cursor_ = table_->cellAt(row_, 0).firstCursorPosition();
        }

        // Ends the paragraph without opening the next. A second \par finds the first still pending
        // and inserts its block, so "a\par\par b" gives "a", an empty paragraph and "b".
        void endParagraph()
        {
            if (current_.intbl && !rowOpen_)
                beginText();
            flush();
            if (paragraphPending_ && raw_ && !table_ && doc_->characterCount() == 1) {
                // An empty paragraph after an empty one that is all the streamed document holds (one
                // empty block): its separator goes to the raw text at once, and the document's block
                // stands for the new paragraph. A long run of empty paragraphs costs what its text
                // costs, not a block of the document each.
                raw_->append(QChar(QChar::ParagraphSeparator));
                ++offset_;
            } else if (paragraphPending_) { // an empty paragraph
                cursor_.insertBlock(current_.blk);
            }
            // Set at the mark, so an alignment or indent word that comes after the paragraph's
            // text still applies to it.
            cursor_.setBlockFormat(current_.blk);
            paragraphPending_ = true;
            // Not inside a table: table_ and cursor_ point into it, and cutting there would remove
            // rows still being written.
            if (raw_ && !table_ && doc_->blockCount() > kStreamBlocks)
                handOn();
        }

        // Moves the paragraphs before the cursor's one out of the document into the raw text. Their
        // positions, separators included, come first in the whole text, so offset_ keeps later
        // positions counting from its start.
        void handOn()
        {
            // The block's position equals the length of everything before it. With "ab" before the
            // current paragraph it is 3, separator included; later position 1 in the document is
            // then position 4 of the whole text.
            const int upTo = cursor_.block().position();
            if (upTo <= 0)
                return;
            raw_->append(doc_->toRawText().left(upTo));
            QTextCursor cut(doc_);
            cut.setPosition(upTo, QTextCursor::KeepAnchor);
            // Qt moves cursor_ back along with the text it stands in.
            cut.removeSelectedText();
            offset_ += upTo;
        }

        void endCell()
        {
            flush();
            if (!rowOpen_) {
                // A cell that ends before any content has opened the row still counts. in-table
                // state is forced on so that beginText opens the row, then put back.
                const bool intbl = current_.intbl;
                current_.intbl = true;
                beginText();
                current_.intbl = intbl;
            }
            if (!table_)
                return;
            ensureCell();
            cursor_.setBlockFormat(current_.blk);
            // The cell mark ends the cell's last paragraph itself, and the next cell has its own
            // first block.
            paragraphPending_ = false;
            ++column_;
            // After the last column the cursor stays where it is, with column_ equal to the column
            // count; ensureCell widens the table if more content comes before \row.
            if (column_ < table_->columns())
                cursor_ = table_->cellAt(row_, column_).firstCursorPosition();
        }

        // A row with more cells than the table has columns widens the table.
        void ensureCell()
        {
            if (column_ < table_->columns())
                return;
            // With 3 columns and column_ 3, one column is appended. From column_ 64 on, the
            // surplus cells share the last column instead.
            if (column_ >= kMaxTableColumns)
                column_ = table_->columns() - 1;
            else
                table_->appendColumns(column_ - table_->columns() + 1);
            cursor_ = table_->cellAt(row_, column_).firstCursorPosition();
        }

        QTextDocument* doc_;
        QTextCursor cursor_;
        QTextCursor editBlock_;
        QString* raw_;
        int offset_ = 0; // positions handed on before the document's first one
        Format current_;
        std::vector<Format> formats_;
        // Text not yet in the document; flush before reading or moving cursor_.
        QString pending_;
        QTextCharFormat pendingFormat_;
        // A \par has been read but its separator is not in the document yet.
        bool paragraphPending_ = false;
        QHash<int, QString> fonts_;
        int defaultFont_ = 0;
        QList<QColor> colors_;
        // Owned by the document; null while writing outside a table.
        QTextTable* table_ = nullptr;
        bool rowOpen_ = false;
        int row_ = 0;
        int column_ = 0;
        int declaredCells_ = 0;
        // Start positions by name, counted from the start of the whole text.
        QHash<QString, int> openBookmarks_;
        QList<RtfBookmark> bookmarks_;
        // Set by captured() and used up by the groupClose that follows it.
        QString pendingHref_;
        Word pictureKind_ = Word::Unknown;
        double pictureWidth_ = 0;
        double pictureHeight_ = 0;
        QByteArray pictureHex_;
        QByteArray pictureBinary_;
        int pictureCount_ = 0;
    };

} // namespace

// Replaces the document's content. Input that is not RTF is loaded as plain 8-bit text and has no
// bookmarks.
QList<RtfBookmark> readRtf(const QByteArray& rtf, QTextDocument* document)
{
    document->clear();
    if (!isRichText(rtf)) {
        QString text = decode8Bit(rtf);
        text.remove(QChar(0));
        // CR LF must go first: replacing lone CR first would turn each pair into two line breaks.
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        document->setPlainText(text);
        return {};
    }
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false); // reading is not an edit to undo
    DocumentSink sink(document);
    rtf::Parser<DocumentSink> parser(rtf.constData(), rtf.size(), sink);
    parser.run();
    // finish() closes the edit block, so it comes before the undo setting of the caller is put
    // back.
    QList<RtfBookmark> bookmarks = sink.finish();
    document->setUndoRedoEnabled(undo);
    return bookmarks;
}

// Reads through a document of its own that is emptied along the way. Bookmark positions index the
// returned raw text.
RtfRawText readRtfRaw(const QByteArray& rtf)
{
    RtfRawText out;
    QTextDocument document;
    document.setUndoRedoEnabled(false);
    if (!isRichText(rtf)) {
        readRtf(rtf, &document);
        out.raw = document.toRawText();
        return out;
    }
    DocumentSink sink(&document, &out.raw);
    rtf::Parser<DocumentSink> parser(rtf.constData(), rtf.size(), sink);
    parser.run();
    out.bookmarks = sink.finish();
    // Only after finish(), which writes the last pending text. The paragraphs handed on earlier
    // are already in out.raw, so the rest of the document follows them in order.
    out.raw.append(document.toRawText());
    return out;
}

} // namespace vx
