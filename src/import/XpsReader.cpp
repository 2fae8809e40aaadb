// The running text of an XPS document.
#include "import/XpsReader.h"

#include "import/ArchiveParts.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QSet>
#include <QUrl>
#include <QXmlStreamReader>

#include <algorithm>
#include <memory>
#include <vector>

namespace vx
{

namespace
{
    constexpr qint64 kLongestXpsPart = qint64(256) << 20;
    constexpr int kMostNodes = 2000000;
    // Pages nest canvases a few levels deep; a part nested deeper than this is no page we can read.
    constexpr int kDeepestNesting = 1000;
    const QString kLineEnd = QStringLiteral("\r\n");

    // An element of a part: its local name, attributes and child elements (text is not needed).
    struct Node {
        QString name;
        QXmlStreamAttributes attributes;
        std::vector<std::unique_ptr<Node>> children;
        QString attribute(const char* key) const { return attributes.value(QLatin1String(key)).toString(); }

        Node() = default;
        Node(const Node&) = delete;
        Node& operator=(const Node&) = delete;
        // The children are taken apart level by level, without recursion: however deep the tree, the
        // stack does not grow with it.
        ~Node()
        {
            std::vector<std::unique_ptr<Node>> pending = std::move(children);
            while (!pending.empty()) {
                std::unique_ptr<Node> node = std::move(pending.back());
                pending.pop_back();
                for (auto& child : node->children)
                    pending.push_back(std::move(child));
                node->children.clear();
            }
        }
    };

    // The part's root element, or none when it is missing, no well-formed XML or beyond the limits;
    // *why (when given) then says which.
    std::unique_ptr<Node> parseXml(const QByteArray& xml, QString* why = nullptr)
    {
        const auto refuse = [why](const QString& reason) {
            if (why)
                *why = reason;
            return nullptr;
        };
        if (xml.isEmpty())
            return refuse(QCoreApplication::translate("vx::XpsReader", "it is missing from the package or empty"));
        QXmlStreamReader r(xml);
        std::unique_ptr<Node> root;
        std::vector<Node*> open;
        int nodes = 0;
        while (!r.atEnd()) {
            const auto t = r.readNext();
            if (t == QXmlStreamReader::StartElement) {
                if (++nodes > kMostNodes)
                    return refuse(
                        QCoreApplication::translate("vx::XpsReader", "it holds more than %1 elements").arg(kMostNodes));
                if (open.size() >= size_t(kDeepestNesting))
                    return refuse(
                        QCoreApplication::translate("vx::XpsReader", "its elements are nested more than %1 levels deep")
                            .arg(kDeepestNesting));
                auto node = std::make_unique<Node>();
                node->name = r.name().toString();
                node->attributes = r.attributes();
                Node* raw = node.get();
                if (open.empty())
                    root = std::move(node);
                else
                    open.back()->children.push_back(std::move(node));
                open.push_back(raw);
            } else if (t == QXmlStreamReader::EndElement && !open.empty()) {
                open.pop_back();
            }
        }
        if (r.hasError())
            return refuse(QCoreApplication::translate("vx::XpsReader", "it is no well-formed XML (%1, line %2)")
                              .arg(r.errorString(), QString::number(r.lineNumber())));
        return root;
    }

    // Part names as the package keeps them, found without regard to letter case.
    struct Package {
        QHash<QString, QByteArray> parts; // by lower-cased name
        QByteArray part(const QString& name) const { return parts.value(name.toLower()); }
        bool hasFolder(const QString& folder) const
        {
            const QString prefix = folder.toLower();
            return std::any_of(
                parts.keyBegin(), parts.keyEnd(), [&](const QString& n) { return n.startsWith(prefix); });
        }
    };

    QString xpsFolderOf(const QString& part)
    {
        const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
        return slash < 0 ? QString() : part.left(slash + 1);
    }

    // A part reference of another part: absolute from the package's top ("/Documents/1/FixedDoc.fdoc")
    // or relative to the referring part's folder. Only names inside the package result.
    QString resolveXpsPart(const QString& folder, const QString& source)
    {
        QString s = QUrl::fromPercentEncoding(source.trimmed().toUtf8());
        s.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString path = s.startsWith(QLatin1Char('/')) ? s : QLatin1Char('/') + folder + s;
        QString clean = QDir::cleanPath(path);
        while (clean.startsWith(QLatin1String("/..")))
            clean = clean.mid(3);
        while (clean.startsWith(QLatin1Char('/')))
            clean = clean.mid(1);
        return clean;
    }

    // The fixed-document sequence: "FixedDocSeq.fdseq" at the top, or the one the package's
    // relationships name.
    QString sequencePart(const Package& package)
    {
        if (!package.part(QStringLiteral("FixedDocSeq.fdseq")).isEmpty())
            return QStringLiteral("FixedDocSeq.fdseq");
        const auto rels = parseXml(package.part(QStringLiteral("_rels/.rels")));
        if (rels)
            for (const auto& r : rels->children)
                if (r->name == QLatin1String("Relationship")
                    && r->attribute("Target").endsWith(QLatin1String(".fdseq"), Qt::CaseInsensitive))
                    return resolveXpsPart(QString(), r->attribute("Target"));
        return QString();
    }

    // `CollectGlyphs`: the node's own glyph runs, then those of its canvases, depth first. The walk keeps
    // its own stack of canvases still to visit, so a deep page does not deepen the call stack.
    void collectGlyphs(const Node& node, std::vector<const Node*>& runs)
    {
        std::vector<const Node*> pending { &node };
        while (!pending.empty()) {
            const Node* current = pending.back();
            pending.pop_back();
            for (const auto& child : current->children)
                if (child->name == QLatin1String("Glyphs"))
                    runs.push_back(child.get());
            // Pushed last to first, so that the first canvas is visited next.
            for (auto it = current->children.rbegin(); it != current->children.rend(); ++it)
                if ((*it)->name == QLatin1String("Canvas"))
                    pending.push_back(it->get());
        }
    }

    // A run's text: a leading "{}" only escapes a text that begins with "{".
    QString runText(const Node& run)
    {
        QString text = run.attribute("UnicodeString");
        if (text.startsWith(QLatin1String("{}")))
            text = text.mid(2);
        return text;
    }

    struct StoryNames {
        QSet<QString> headerFooter;
        QSet<QString> paragraphEnds;
        QStringList body;
    };

    // The page's story fragment: which named runs are body text (in story order), which end a
    // paragraph, which belong to headers and footers.
    StoryNames readFragment(const Node& root)
    {
        StoryNames names;
        for (const auto& fragment : root.children) {
            if (fragment->name != QLatin1String("StoryFragment"))
                continue;
            const QString type = fragment->attribute("FragmentType");
            const bool edge = type == QLatin1String("Header") || type == QLatin1String("Footer");
            for (const auto& paragraph : fragment->children) {
                if (paragraph->name != QLatin1String("ParagraphStructure"))
                    continue;
                QStringList refs;
                for (const auto& named : paragraph->children)
                    if (named->name == QLatin1String("NamedElement"))
                        refs << named->attribute("NameReference");
                for (int i = 0; i < refs.size(); ++i) {
                    if (edge) {
                        names.headerFooter.insert(refs.at(i));
                    } else {
                        names.body << refs.at(i);
                        if (i == refs.size() - 1)
                            names.paragraphEnds.insert(refs.at(i));
                    }
                }
            }
        }
        return names;
    }

    // The state that carries from one run to the next across the pages of a file.
    struct RunState {
        QString originY;
        bool previousBlank = false;
    };

    void emitRun(const Node& run, const StoryNames& story, RunState& state, QString& pageText)
    {
        const QString name = run.attribute("Name");
        if (!name.isEmpty() && story.headerFooter.contains(name))
            return;
        const QString text = runText(run);
        const QString originY = run.attribute("OriginY");
        if (story.paragraphEnds.isEmpty()) {
            if (originY != state.originY) {
                if (state.previousBlank)
                    pageText += kLineEnd;
                else if (!pageText.isEmpty() && !pageText.back().isSpace() && !text.isEmpty()
                    && !text.front().isSpace())
                    pageText += QLatin1Char(' '); // a new baseline never glues two words together
            }
            state.originY = originY;
            state.previousBlank = text == QLatin1String(" ");
        }
        pageText += text;
        if (!story.paragraphEnds.isEmpty() && story.paragraphEnds.contains(name))
            pageText += kLineEnd;
    }

    // The patterns of the first and last four lines of a page, each counted once per page.
    void countEdgeLines(const QString& pageText, QMap<QString, int>& patternPages)
    {
        const QStringList lines = pageText.split(kLineEnd);
        QSet<QString> seen;
        for (int i = 0; i < 4 && i < lines.size(); ++i)
            for (const QString& line : { lines.at(i), lines.at(lines.size() - 1 - i) }) {
                const QString pattern = LinePattern(line);
                if (!pattern.isEmpty())
                    seen.insert(pattern);
            }
        for (const QString& pattern : seen)
            ++patternPages[pattern];
    }
} // namespace

QString LinePattern(const QString& line)
{
    QString pattern;
    bool inDigits = false;
    for (const QChar c : line) {
        if (c.isLetter()) {
            pattern += c;
            inDigits = false;
        } else if (c.isDigit()) {
            if (!inDigits)
                pattern += QLatin1String("{#}");
            inDigits = true;
        }
    }
    return pattern;
}

void RemoveRepeatedLines(QStringList& lines, const QMap<QString, int>& patternPages, int pageCount)
{
    // A line counts as repeated when it stood at a page edge on half the pages, at most three and at
    // least two: a pattern seen on a single page is never a header or footer.
    const int threshold = std::max(2, std::min(3, pageCount / 2));
    QSet<QString> repeated;
    for (auto it = patternPages.begin(); it != patternPages.end(); ++it)
        if (it.value() >= threshold)
            repeated.insert(it.key());
    if (repeated.isEmpty())
        return;
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (i >= lines.size())
            continue;
        const QString pattern = LinePattern(lines.at(i));
        if (pattern.isEmpty() || !repeated.contains(pattern))
            continue;
        lines.removeAt(i);
        while (i < lines.size() - 1 && lines.at(i).isEmpty())
            lines.removeAt(i);
        if (i < lines.size() - 1 && i - 1 > 0 && lines.at(i - 1).isEmpty()) {
            lines.removeAt(i - 1);
            --i;
        }
    }
}

QString LoadXpsDocument(const QByteArray& data, qint64 longestTotal, QString* why, QStringList* leftOut)
{
    Package package;
    {
        QHash<QString, QByteArray> parts;
        const auto wanted = [](const QString& name) {
            static const QStringList kinds { "fdseq", "fdoc", "fpage", "frag", "rels" };
            return kinds.contains(name.section(QLatin1Char('.'), -1).toLower());
        };
        if (!ReadArchiveParts(data, wanted, kLongestXpsPart, longestTotal, parts, why))
            return QString();
        for (auto it = parts.begin(); it != parts.end(); ++it)
            package.parts.insert(it.key().toLower(), it.value());
    }
    const QString sequenceName = sequencePart(package);
    const auto sequence = parseXml(package.part(sequenceName));
    if (!sequence)
        return QString();

    QString whole;
    QMap<QString, int> patternPages;
    int pageCount = 0;
    RunState state;
    for (const auto& reference : sequence->children) {
        if (reference->name != QLatin1String("DocumentReference"))
            continue;
        const QString documentName = resolveXpsPart(xpsFolderOf(sequenceName), reference->attribute("Source"));
        const auto document = parseXml(package.part(documentName));
        patternPages.clear();
        pageCount = 0;
        if (!document)
            continue;
        const QString folder = xpsFolderOf(documentName);
        const bool structured = package.hasFolder(folder + QStringLiteral("Structure/Fragments/"));
        for (const auto& content : document->children) {
            if (content->name != QLatin1String("PageContent"))
                continue;
            ++pageCount;
            const QString pageName = resolveXpsPart(folder, content->attribute("Source"));
            const auto leaveOut = [&](const QString& reason) {
                if (leftOut)
                    *leftOut << QCoreApplication::translate("vx::XpsReader", "page %1 (%2) is left out: %3")
                                    .arg(QString::number(pageCount), pageName, reason);
            };
            StoryNames story;
            if (structured) {
                // A page without its fragment is left out, as its story is unknown.
                const QString base = pageName.section(QLatin1Char('/'), -1);
                const QString stem
                    = base.contains(QLatin1Char('.')) ? base.left(base.lastIndexOf(QLatin1Char('.'))) : base;
                const QString fragmentName
                    = folder + QStringLiteral("Structure/Fragments/") + stem + QStringLiteral(".frag");
                QString reason;
                const auto fragment = parseXml(package.part(fragmentName), &reason);
                if (!fragment) {
                    leaveOut(QCoreApplication::translate("vx::XpsReader", "its story fragment %1 cannot be read: %2")
                                 .arg(fragmentName, reason));
                    continue;
                }
                story = readFragment(*fragment);
            }
            QString reason;
            const auto page = parseXml(package.part(pageName), &reason);
            if (!page) {
                leaveOut(reason);
                continue;
            }
            std::vector<const Node*> runs;
            for (const auto& child : page->children) {
                if (child->name == QLatin1String("Glyphs"))
                    runs.push_back(child.get());
                else
                    collectGlyphs(*child, runs);
            }
            if (!story.body.isEmpty()) {
                // `OrderGlyphsByStory`: named runs move behind the others, in story order.
                std::vector<const Node*> ordered;
                for (const QString& name : story.body) {
                    const auto it = std::find_if(
                        runs.begin(), runs.end(), [&](const Node* run) { return run->attribute("Name") == name; });
                    if (it != runs.end()) {
                        ordered.push_back(*it);
                        runs.erase(it);
                    }
                }
                runs.insert(runs.end(), ordered.begin(), ordered.end());
            }
            QString pageText;
            for (const Node* run : runs)
                emitRun(*run, story, state, pageText);
            countEdgeLines(pageText, patternPages);
            // A page starts a new line: the last word of one page and the first of the next are never
            // glued together (runs on the same baseline of two pages are not one line).
            if (!whole.isEmpty() && !pageText.isEmpty() && !whole.back().isSpace() && !pageText.front().isSpace())
                whole += kLineEnd;
            whole += pageText;
        }
    }
    QStringList lines = whole.split(kLineEnd);
    RemoveRepeatedLines(lines, patternPages, pageCount);
    return lines.join(kLineEnd);
}

} // namespace vx
