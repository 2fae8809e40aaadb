// HTML handed to Qt's rich-text reader: one path that bounds the elements' nesting first, whose cost the
// reader otherwise pays with the square of the depth, and that keeps to the caller's time limit.
#include "common/richtext/HtmlNesting.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QTextDocument>

#include <algorithm>
#include <vector>

namespace vx
{

namespace
{
    // The lower-cased name of a tag starting at `at` (just after "<" or "</"), and where it ends.
    qsizetype tagNameEnd(const QString& html, qsizetype at)
    {
        qsizetype e = at;
        while (e < html.size()
            && (html.at(e).isLetterOrNumber() || html.at(e) == QLatin1Char('-') || html.at(e) == QLatin1Char(':')))
            ++e;
        return e;
    }

    // Where the tag that starts at `at` ends (just past its ">"), quoted attribute values skipped.
    qsizetype tagEnd(const QString& html, qsizetype at)
    {
        QChar quote;
        for (qsizetype i = at; i < html.size(); ++i) {
            const QChar c = html.at(i);
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                quote = c;
            } else if (c == QLatin1Char('>')) {
                return i + 1;
            }
        }
        return html.size();
    }

    // Tags that never hold others, and those whose open tag closes an open one of their kind (the
    // reader closes them so), as a string of the kinds it closes.
    bool isVoidElement(const QString& name)
    {
        static const QSet<QString> kVoid { "area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta",
            "param", "source", "track", "wbr" };
        return kVoid.contains(name);
    }
    // Elements that stand as blocks of their own: leaving out one of their tags must not join the words
    // on either side.
    bool isBlockElement(const QString& name)
    {
        static const QSet<QString> kBlocks { "address", "article", "aside", "blockquote", "body", "caption", "center",
            "dd", "details", "dialog", "dir", "div", "dl", "dt", "fieldset", "figcaption", "figure", "footer", "form",
            "h1", "h2", "h3", "h4", "h5", "h6", "header", "li", "main", "menu", "nav", "ol", "p", "pre", "section",
            "summary", "table", "tbody", "td", "tfoot", "th", "thead", "tr", "ul" };
        return kBlocks.contains(name);
    }
    QStringList implicitlyClosed(const QString& name)
    {
        static const QHash<QString, QStringList> kCloses { { "p", { "p" } }, { "li", { "li" } },
            { "dt", { "dt", "dd" } }, { "dd", { "dt", "dd" } }, { "option", { "option" } }, { "td", { "td", "th" } },
            { "th", { "td", "th" } }, { "tr", { "td", "th", "tr" } },
            { "thead", { "td", "th", "tr", "thead", "tbody", "tfoot" } },
            { "tbody", { "td", "th", "tr", "thead", "tbody", "tfoot" } },
            { "tfoot", { "td", "th", "tr", "thead", "tbody", "tfoot" } } };
        return kCloses.value(name);
    }
} // namespace

QString BoundHtmlNesting(const QString& html, int deepest)
{
    QString out;
    out.reserve(html.size());
    std::vector<QString> open; // the elements open now, at most `deepest`
    QHash<QString, qint64> flattened; // open tags left out past the depth, by name: their end tags go too
    qint64 tablesLeftOut = 0; // inside a table left out, its rows and cells go too
    static const QSet<QString> kTableParts { "tr", "td", "th", "tbody", "thead", "tfoot", "caption", "colgroup" };
    qsizetype copied = 0; // html up to here is in out
    qsizetype i = 0;
    while ((i = html.indexOf(QLatin1Char('<'), i)) >= 0) {
        if (QStringView(html).mid(i, 4) == QLatin1String("<!--")) {
            const qsizetype e = html.indexOf(QLatin1String("-->"), i + 4);
            i = e < 0 ? html.size() : e + 3;
            continue;
        }
        const bool closing = i + 1 < html.size() && html.at(i + 1) == QLatin1Char('/');
        const qsizetype nameAt = i + (closing ? 2 : 1);
        const qsizetype nameEnd = tagNameEnd(html, nameAt);
        if (nameEnd == nameAt || !html.at(nameAt).isLetter()) {
            i = i + 1; // "<" as text, "<!DOCTYPE", "<?xml"
            continue;
        }
        const QString name = html.mid(nameAt, nameEnd - nameAt).toLower();
        const qsizetype end = tagEnd(html, nameEnd);
        bool keep = true;
        if (closing) {
            auto dropped = flattened.find(name);
            if (dropped != flattened.end() && dropped.value() > 0) {
                --dropped.value();
                keep = false;
                if (name == QLatin1String("table"))
                    --tablesLeftOut;
            } else {
                const auto it = std::find(open.rbegin(), open.rend(), name);
                if (it != open.rend())
                    open.erase(std::prev(it.base()), open.end());
            }
        } else if (!isVoidElement(name) && !(end >= 2 && html.at(end - 2) == QLatin1Char('/'))) {
            // At the deepest level an open tag is kept only where it follows one of its kind that it
            // closes (a paragraph after a paragraph, an item after an item). A table is kept only with
            // room for a row and a cell, and the rows and cells of a table left out go with it: text in
            // a table without its cells, or cells without their table, would be lost.
            const bool tablePart = kTableParts.contains(name);
            const QStringList closes = implicitlyClosed(name);
            const bool sibling = !open.empty() && open.back() == name && closes.contains(name);
            if (!(tablePart && tablesLeftOut > 0) && (open.size() < size_t(deepest) || sibling))
                while (!open.empty() && closes.contains(open.back()))
                    open.pop_back();
            const size_t room = name == QLatin1String("table") ? 3 : 1;
            if ((tablePart && tablesLeftOut > 0) || open.size() + room > size_t(deepest)) {
                ++flattened[name];
                keep = false;
                if (name == QLatin1String("table"))
                    ++tablesLeftOut;
            } else {
                open.push_back(name);
                // The text of a script or style is no markup.
                if (name == QLatin1String("script") || name == QLatin1String("style")) {
                    const qsizetype close = html.indexOf(QLatin1String("</") + name, end, Qt::CaseInsensitive);
                    if (close >= 0) {
                        out += QStringView(html).mid(copied, close - copied);
                        copied = i = close;
                        continue;
                    }
                }
            }
        }
        if (!keep) {
            out += QStringView(html).mid(copied, i - copied);
            copied = end;
            // A block's tag left out still parts the words around it (one blank for a run of them).
            if (isBlockElement(name) && !out.isEmpty() && !out.back().isSpace())
                out += QLatin1Char(' ');
        }
        i = end;
    }
    out += QStringView(html).mid(copied);
    return out;
}

bool SetBoundedHtml(QTextDocument& document, const QString& html, QDeadlineTimer deadline)
{
    // The reader takes fonts ("tt", "code", headings) from the platform, which only a GUI application
    // has: without one it dereferences nothing.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        document.clear();
        return false;
    }
    const QString bounded = BoundHtmlNesting(html);
    if (deadline.hasExpired()) {
        document.clear();
        return false;
    }
    document.setHtml(bounded);
    return true;
}

} // namespace vx
