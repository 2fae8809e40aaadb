// QTextDocument to RTF: one walk over the frames, tables and blocks of the document.
#include "common/richtext/RtfWriter.h"

#include "common/TextCodec.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

#include <map>

namespace vx
{

namespace
{

    // Turns a text document into RTF bytes in one pass over its frames, tables and blocks.
    // Bookmarks are first broken into start and end events sorted by document position, and the
    // walk writes and removes them as it reaches their positions. The body is built before the
    // header, because fonts and colours get their numbers when a run of text first uses them, and
    // the header then lists them in that order. A writer is thus good for one run only, since its
    // events are used up.
    constexpr double kWriterTwipsPerPixel = 15.0;
    constexpr int kTableWidthTwips = 9000;

    // Keeps only a reference to the document, which must outlive the writer and stay unchanged
    // while it runs.
    class Writer
    {
    public:
        Writer(const QTextDocument& doc, const QList<RtfBookmark>& bookmarks)
            : doc_(doc)
        {
            // A bookmark at 5 with length 3 gives a start event at 5 and an end event at 8.
            for (const RtfBookmark& b : bookmarks) {
                const int end = b.start + std::max(0, b.length);
                if (b.length > 0) {
                    events_.insert({ b.start, Event { 1, b.name } });
                    events_.insert({ end, Event { 0, b.name } });
                } else {
                    // Both events of an empty bookmark share one position. Kind 2 puts its end
                    // after its start; with kind 0 it would come out first.
                    events_.insert({ b.start, Event { 1, b.name } });
                    events_.insert({ b.start, Event { 2, b.name } });
                }
            }
            // Registered before any other font so that it gets number 0, the one "\deff0" in the
            // header refers to.
            fontIndex(doc.defaultFont().family());
        }

        QByteArray write()
        {
            QByteArray body;
            // Must run before the header is put together: it fills fonts_ and colors_ through
            // charWords.
            writeFrame(body, doc_.rootFrame(), false);
            // Writes the bookmark events that lie beyond the last block, so that none is lost.
            flushEvents(body, INT_MAX);

            QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
            // The position in fonts_ is the number used by "\f" in the body. A semicolon ends a
            // font entry, so it is taken out of the name.
            for (int i = 0; i < fonts_.size(); ++i)
                out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 "
                    + escape(QString(fonts_.at(i)).remove(QLatin1Char(';'))) + ";}";
            // The lone semicolon is entry 0, the automatic colour. The colours that follow
            // therefore count from 1, as colorIndex does.
            out += "}\n{\\colortbl;";
            for (const QColor& c : colors_)
                out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue"
                    + QByteArray::number(c.blue()) + ";";
            out += "}\n\\viewkind4\n";
            out += body;
            out += "}\n";
            return out;
        }

    private:
        // The position is the key in events_. The numbers of the kinds are also the order in which
        // flushEvents writes them.
        struct Event {
            int kind; // 0 end, 1 start, 2 end of an empty span (after its start)
            QString name;
        };

        void writeFrame(QByteArray& out, QTextFrame* frame, bool inTable)
        {
            // "\par" is written between paragraphs, not after each: three blocks in a row give two
            // of them.
            bool firstBlock = true;
            for (auto it = frame->begin(); !it.atEnd(); ++it) {
                if (QTextFrame* child = it.currentFrame()) {
                    if (!firstBlock) // the paragraph before a table ends there
                        out += "\\par\n";
                    // A table is also a frame, so the cast has to be tried before the general
                    // case.
                    if (auto* table = qobject_cast<QTextTable*>(child))
                        writeTable(out, table);
                    else
                        writeFrame(out, child, inTable);
                    firstBlock = true;
                    continue;
                }
                const QTextBlock block = it.currentBlock();
                if (!firstBlock)
                    out += "\\par\n";
                firstBlock = false;
                writeBlock(out, block, inTable);
            }
        }

        void writeTable(QByteArray& out, QTextTable* table)
        {
            // Keeps the division below from ever being by zero.
            const int columns = std::max(1, table->columns());
            for (int r = 0; r < table->rows(); ++r) {
                out += "\\trowd\\trgaph108";
                // Each "\cellx" gives the right edge of a cell, not its width: three columns give
                // 3000, 6000 and 9000. Multiplying before dividing makes the last edge exactly the
                // table width, whatever the number of columns.
                for (int c = 1; c <= columns; ++c)
                    out += "\\cellx" + QByteArray::number(kTableWidthTwips * c / columns);
                out += '\n';
                for (int c = 0; c < columns; ++c) {
                    const QTextTableCell cell = table->cellAt(r, c);
                    // For a merged cell cellAt returns the same cell at every grid position it
                    // covers. Only its top left position matches, so the contents are written
                    // once.
                    if (cell.row() == r && cell.column() == c) {
                        bool first = true;
                        for (auto it = cell.begin(); !it.atEnd(); ++it) {
                            if (it.currentFrame())
                                continue; // a table nested in a cell keeps its text only through its blocks
                            if (!first)
                                out += "\\par\n";
                            first = false;
                            writeBlock(out, it.currentBlock(), true);
                        }
                    } else {
                        // A covered position still gets an empty cell, so that the row has as many
                        // "\cell" as "\cellx".
                        out += "\\pard\\intbl ";
                    }
                    out += "\\cell\n";
                }
                out += "\\row\n";
            }
            // Clears "\intbl", so that what follows is no longer taken as part of the table.
            out += "\\pard\n";
        }

        void writeBlock(QByteArray& out, const QTextBlock& block, bool inTable)
        {
            const QTextBlockFormat bf = block.blockFormat();
            // Paragraph settings carry over in RTF until reset. "\pard" has to come first, as it
            // would also wipe the words written below.
            out += "\\pard";
            if (inTable)
                out += "\\intbl";
            // Left alignment needs no word, being what "\pard" restores.
            const Qt::Alignment a = bf.alignment();
            if (a & Qt::AlignHCenter)
                out += "\\qc";
            else if (a & Qt::AlignRight)
                out += "\\qr";
            else if (a & Qt::AlignJustify)
                out += "\\qj";
            // Qt gives margins in pixels and RTF wants twips: 40 pixels become "\li600". A
            // negative text indent of 20 pixels becomes "\fi-300", a hanging indent.
            if (bf.leftMargin() != 0)
                out += "\\li" + QByteArray::number(qRound(bf.leftMargin() * kWriterTwipsPerPixel));
            if (bf.rightMargin() != 0)
                out += "\\ri" + QByteArray::number(qRound(bf.rightMargin() * kWriterTwipsPerPixel));
            if (bf.textIndent() != 0)
                out += "\\fi" + QByteArray::number(qRound(bf.textIndent() * kWriterTwipsPerPixel));
            // Ends the last control word; a reader takes this blank as a delimiter, not as text.
            out += ' ';
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment frag = it.fragment();
                if (!frag.isValid())
                    continue;
                writeFragment(out, frag);
            }
            // The position of the paragraph separator. A block at 0 holding "abc" has length 4, so
            // this flushes up to 3, and a bookmark over the whole text closes inside its own
            // paragraph.
            flushEvents(out, block.position() + block.length() - 1);
        }

        void writeFragment(QByteArray& out, const QTextFragment& frag)
        {
            const QTextCharFormat cf = frag.charFormat();
            const QString text = frag.text();
            const int pos = frag.position();
            if (cf.isImageFormat()) {
                // Neighbouring images of the same format can share a fragment, with one object
                // character each, so a picture is written per character.
                for (int i = 0; i < text.size(); ++i) {
                    flushEvents(out, pos + i);
                    writeImage(out, cf.toImageFormat());
                }
                return;
            }
            const QByteArray words = charWords(cf);
            const bool link = cf.isAnchor() && !cf.anchorHref().isEmpty();
            // The field stays open around all the pieces below, so bookmarks inside the link text
            // land in its result group.
            if (link)
                out += "{\\field{\\*\\fldinst HYPERLINK \"" + escape(cf.anchorHref()) + "\"}{\\fldrslt ";
            int from = 0;
            while (from < text.size()) {
                // Split the fragment at the bookmark boundaries inside it.
                int to = text.size();
                // Looks strictly past the current position, so each piece has at least one
                // character and the loop advances. For a fragment of 8 characters at 10 with a
                // bookmark from 12 to 15, the pieces are 0 to 2, 2 to 5 and 5 to 8.
                auto next = events_.upper_bound(pos + from);
                if (next != events_.end() && next->first < pos + to)
                    to = next->first - pos;
                flushEvents(out, pos + from);
                // The group confines the character formats to this piece, so nothing has to be
                // switched off afterwards.
                out += '{' + words + ' ' + escape(text.mid(from, to - from)) + '}';
                from = to;
            }
            if (link)
                out += "}}";
        }

        void writeImage(QByteArray& out, const QTextImageFormat& f)
        {
            const QVariant res = doc_.resource(QTextDocument::ImageResource, QUrl(f.name()));
            QImage image;
            if (res.canConvert<QImage>())
                image = res.value<QImage>();
            else if (res.canConvert<QPixmap>())
                image = res.value<QPixmap>().toImage();
            else if (res.typeId() == QMetaType::QByteArray)
                image.loadFromData(res.toByteArray());
            // Reached both when the document holds no such resource and when its bytes do not
            // decode.
            if (image.isNull())
                image.load(f.name());
            if (image.isNull())
                return;
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            // The size set in the format wins; a side left unset falls back to the pixels of the
            // image.
            const double w = f.width() > 0 ? f.width() : image.width();
            const double h = f.height() > 0 ? f.height() : image.height();
            // "\picw" and "\pich" give the stored pixels, the goal words the displayed size in
            // twips: an image 200 pixels wide shown at 100 gets "\picw200" and "\picwgoal1500".
            out += "{\\pict\\pngblip\\picw" + QByteArray::number(image.width()) + "\\pich"
                + QByteArray::number(image.height()) + "\\picwgoal" + QByteArray::number(qRound(w * kWriterTwipsPerPixel))
                + "\\pichgoal" + QByteArray::number(qRound(h * kWriterTwipsPerPixel)) + '\n';
            const QByteArray hex = png.toHex();
            // Breaks the digits into lines of 128, that is 64 bytes of the PNG; readers skip line
            // breaks in picture data.
            for (qsizetype i = 0; i < hex.size(); i += 128)
                out += hex.mid(i, 128) + '\n';
            out += '}';
        }

        // Writes the bookmark starts and ends that lie at or before the position.
        void flushEvents(QByteArray& out, int position)
        {
            auto end = events_.upper_bound(position);
            // At a shared position the ends go first: with one bookmark over 0 to 5 and the next
            // over 5 to 8, the first closes before the second opens and they do not overlap.
            for (int kind : { 0, 1, 2 }) {
                for (auto it = events_.begin(); it != end; ++it) {
                    if (it->second.kind != kind)
                        continue;
                    out += kind == 1 ? "{\\*\\bkmkstart " : "{\\*\\bkmkend ";
                    out += escapeName(it->second.name) + '}';
                }
            }
            // Removing what was written lets callers flush the same position again without
            // doubling a bookmark.
            events_.erase(events_.begin(), end);
        }

        // Returns bare control words; the caller adds the braces and the closing blank. Asking for
        // a font or colour number may add an entry to the lists the header is made from.
        QByteArray charWords(const QTextCharFormat& cf)
        {
            QByteArray w;
            const QStringList families = cf.fontFamilies().toStringList();
            const QString family = families.isEmpty() ? doc_.defaultFont().family() : families.first();
            w += "\\f" + QByteArray::number(fontIndex(family));
            // A default font sized in pixels reports a point size of -1, in which case no "\fs" is
            // written.
            const double pt = cf.fontPointSize() > 0 ? cf.fontPointSize() : doc_.defaultFont().pointSizeF();
            if (pt > 0)
                w += "\\fs" + QByteArray::number(qRound(pt * 2));
            // RTF knows only bold or not, so weights from DemiBold up count as bold.
            if (cf.fontWeight() >= QFont::DemiBold)
                w += "\\b";
            if (cf.fontItalic())
                w += "\\i";
            if (cf.fontUnderline())
                w += "\\ul";
            if (cf.fontStrikeOut())
                w += "\\strike";
            if (cf.verticalAlignment() == QTextCharFormat::AlignSuperScript)
                w += "\\super";
            else if (cf.verticalAlignment() == QTextCharFormat::AlignSubScript)
                w += "\\sub";
            // Text without a colour of its own gets no "\cf" and so stays in the automatic colour.
            if (cf.hasProperty(QTextFormat::ForegroundBrush) && cf.foreground().style() != Qt::NoBrush)
                w += "\\cf" + QByteArray::number(colorIndex(cf.foreground().color()));
            if (cf.hasProperty(QTextFormat::BackgroundBrush) && cf.background().style() != Qt::NoBrush)
                w += "\\chcbpat" + QByteArray::number(colorIndex(cf.background().color()));
            return w;
        }

        // Returns the number of the family, adding it on first use. Numbers already handed out
        // stand in the body, so entries may only be appended.
        int fontIndex(const QString& family)
        {
            const QString name = family.isEmpty() ? QStringLiteral("Sans") : family;
            qsizetype i = fonts_.indexOf(name);
            if (i < 0) {
                fonts_.append(name);
                i = fonts_.size() - 1;
            }
            return int(i);
        }

        int colorIndex(const QColor& c)
        {
            const QColor rgb = c.toRgb();
            // Alpha takes no part in the comparison, so colours that differ only in transparency
            // share an entry. The result counts from 1: the first colour stored at index 0 is
            // "\cf1".
            for (qsizetype i = 0; i < colors_.size(); ++i)
                if (colors_.at(i).rgb() == rgb.rgb())
                    return int(i) + 1;
            colors_.append(rgb);
            return int(colors_.size());
        }

        // A bookmark name as the sibling program reads it: characters of Windows-1252 as "\'hh" alone
        // (the coded-segment tag ends in "\'a6"), others as "\u" with a fallback.
        static QByteArray escapeName(const QString& name)
        {
            QByteArray out;
            for (QChar qc : name) {
                const char16_t c = qc.unicode();
                bool lossy = true;
                // ASCII and surrogates leave lossy true and so take the escape branch below, which
                // handles braces and backslashes.
                const QByteArray ansi = c < 0x80 || QChar::isSurrogate(c) ? QByteArray()
                                                                          : encodeWindows1252(QString(qc), &lossy);
                if (c >= 0x80 && !lossy && ansi.size() == 1)
                    out += "\\'" + QByteArray::number(uchar(ansi.at(0)), 16).rightJustified(2, '0');
                else
                    out += escape(QString(qc));
            }
            return out;
        }

        // Text as 7-bit RTF: the specials escaped, everything outside ASCII as "\u" with a fallback.
        static QByteArray escape(const QString& text)
        {
            QByteArray out;
            out.reserve(text.size());
            for (QChar qc : text) {
                const char16_t c = qc.unicode();
                // Each "continue" moves on to the next character of the loop. The tab has to be
                // caught here, as the test for control characters below would drop it.
                switch (c) {
                case '\\':
                    out += "\\\\";
                    continue;
                case '{':
                    out += "\\{";
                    continue;
                case '}':
                    out += "\\}";
                    continue;
                case '\t':
                    out += "\\tab ";
                    continue;
                case 0x2028:
                    out += "\\line ";
                    continue;
                case 0x00A0:
                    out += "\\~";
                    continue;
                // The placeholder for an embedded object; images are written by writeImage
                // instead.
                case 0xFFFC:
                    continue;
                default:
                    break;
                }
                if (c < 0x20)
                    continue;
                if (c < 0x80) {
                    out += char(c);
                    continue;
                }
                out += "\\u" + QByteArray::number(int(int16_t(c)));
                bool lossy = true;
                const QByteArray ansi
                    = QChar::isSurrogate(c) ? QByteArray("?") : encodeWindows1252(QString(qc), &lossy);
                if (lossy || ansi.size() != 1)
                    out += '?';
                else
                    out += "\\'" + QByteArray::number(uchar(ansi.at(0)), 16).rightJustified(2, '0');
            }
            return out;
        }

        const QTextDocument& doc_;
        // A multimap, since several bookmarks may start or end at one position.
        std::multimap<int, Event> events_;
        QStringList fonts_;
        QList<QColor> colors_;
    };

} // namespace

QByteArray writeRtf(const QTextDocument& document, const QList<RtfBookmark>& bookmarks)
{
    Writer writer(document, bookmarks);
    return writer.write();
}

} // namespace vx
