// Action lines, re-casing and word replacement in documents.
#include "extraction/UnknownWordActions.h"

#include "common/richtext/RtfReader.h"
#include "common/richtext/RtfToText.h"
#include "common/richtext/RtfWriter.h"
#include "common/richtext/TrackedBookmarks.h"
#include "data/project/DataModule.h"

#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace vx
{

namespace
{

    // The spaces belong to the separator, so "a->b" is not split. actionLine spells the arrow out
    // again in two of its formats, which must stay the same as this one for parseActionLine to
    // read them back.
    const QString kArrow = QStringLiteral(" -> ");

    struct Prefix {
        const char* text;
        UnknownActionKind kind;
    };
    constexpr Prefix kPrefixes[] = {
        { "SUBSTITUTE:", UnknownActionKind::Substitute },
        { "CATEGORIZE:", UnknownActionKind::Categorize },
        { "ADD WORD:", UnknownActionKind::AddWord },
        { "REPLACE:", UnknownActionKind::Replace },
    };

    // Decides where a word ends for wordHits. Hyphens and apostrophes are no word characters, so
    // "don" is a hit in "don't".
    bool isWordChar(QChar c)
    {
        return c.isLetterOrNumber() || c == u'_';
    }

    // Whole-word, case-blind hits of word in text: start positions, left to right, without overlap.
    QList<qsizetype> wordHits(const QString& text, const QString& word)
    {
        QList<qsizetype> hits;
        if (word.isEmpty())
            return hits;
        qsizetype from = 0;
        for (;;) {
            const qsizetype at = text.indexOf(word, from, Qt::CaseInsensitive);
            if (at < 0)
                break;
            const qsizetype end = at + word.size();
            if ((at == 0 || !isWordChar(text[at - 1])) && (end >= text.size() || !isWordChar(text[end]))) {
                hits << at;
                from = end;
            } else {
                // After a miss the search moves on by one character only, as a hit may begin
                // inside the refused stretch: "a-a" in "ba-a-a" fails at 1, after the "b", but is
                // a whole word at 3.
                from = at + 1;
            }
        }
        return hits;
    }

    QString replacementFor(const WordReplacement& pair, const QString& found)
    {
        // A pair that differs only in case (usa -> USA) writes its replacement as given: re-casing it after
        // the found word would undo the change.
        if (pair.from.toUpper() == pair.to.toUpper())
            return MatchCase(pair.to, pair.to);
        // The case comes from the text found, not from pair.from: with "teh" -> "the", "Teh"
        // becomes "The" and "TEH" becomes "THE".
        return MatchCase(pair.to, found);
    }

} // namespace

UnknownAction parseActionLine(const QString& line)
{
    UnknownAction a;
    QString rest = line;
    bool prefixed = false;
    for (const Prefix& p : kPrefixes) {
        if (line.startsWith(QLatin1String(p.text))) {
            a.kind = p.kind;
            rest = line.mid(qsizetype(qstrlen(p.text)));
            prefixed = true;
            break;
        }
    }
    if (!prefixed)
        a.kind = UnknownActionKind::Replace;
    if (rest.startsWith(u' '))
        rest.remove(0, 1);
    // Only the first arrow splits: "a -> b -> c" gives the word "a" and the target "b -> c".
    // Without an arrow the target stays empty, the usual form of an ADD WORD line.
    const qsizetype arrow = rest.indexOf(kArrow);
    if (arrow < 0) {
        a.word = rest.trimmed();
    } else {
        a.word = rest.left(arrow).trimmed();
        a.target = rest.mid(arrow + kArrow.size()).trimmed();
    }
    return a;
}

QString actionLine(const UnknownAction& a)
{
    switch (a.kind) {
    case UnknownActionKind::AddWord:
        return QStringLiteral("ADD WORD: %1").arg(a.word);
    case UnknownActionKind::Substitute:
        return QStringLiteral("SUBSTITUTE: ") + a.word + kArrow + a.target;
    case UnknownActionKind::Categorize:
        // Both texts go into one arg() call, so a "%2" inside the word is not taken for a place
        // marker, as it would be with chained calls.
        return QStringLiteral("CATEGORIZE: %1 -> %2").arg(a.word, a.target);
    case UnknownActionKind::Replace:
        break;
    }
    return QStringLiteral("REPLACE: %1 -> %2").arg(a.word, a.target);
}

void sortSubstitutionRows(QList<QPair<QString, QString>>& rows)
{
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        // Two empty rows compare as equal, which keeps the ordering consistent for the sort. "",
        // "beta", "alpha", "Alpha" end as "Alpha", "alpha", "beta", "".
        if (a.first.isEmpty() || b.first.isEmpty())
            return !a.first.isEmpty() && b.first.isEmpty();
        const int blind = QString::compare(a.first, b.first, Qt::CaseInsensitive);
        return blind != 0 ? blind < 0 : QString::compare(a.first, b.first, Qt::CaseSensitive) < 0;
    });
}

QString MatchCase(const QString& replacement, const QString& pattern)
{
    QString out = (pattern == pattern.toUpper()) ? replacement.toUpper() : replacement.toLower();
    // The first letter is set apart from the rest: for "the" after "Teh" the line above gives
    // "the", and the capital T then makes it "The". Either text may be empty, hence the test
    // before indexing.
    if (!out.isEmpty() && !pattern.isEmpty()) {
        const QChar first = pattern[0];
        out[0] = first.isUpper() ? out[0].toUpper() : out[0].toLower();
    }
    return out;
}

int replaceWordsInText(QString& text, const QList<WordReplacement>& pairs)
{
    int count = 0;
    // Hits are searched afresh for each pair, so pairs can chain: a -> b followed by b -> c turns
    // "a" into "c" and counts 2.
    for (const WordReplacement& pair : pairs) {
        if (pair.to.trimmed().isEmpty())
            continue; // a replacement by nothing would delete the word: never what a correction means
        const QList<qsizetype> hits = wordHits(text, pair.from);
        // Last hit first, so that a change of length cannot shift the positions still to come. In
        // "teh teh" the hits are 0 and 4; putting "those" at 0 first would move the second to 6.
        for (auto it = hits.crbegin(); it != hits.crend(); ++it) {
            const QString found = text.mid(*it, pair.from.size());
            text.replace(*it, pair.from.size(), replacementFor(pair, found));
            ++count;
        }
    }
    return count;
}

int replaceWordsInDocument(QTextDocument& document, const QList<WordReplacement>& pairs)
{
    int count = 0;
    QTextCursor edit(&document);
    // Groups all replacements into a single undo step.
    edit.beginEditBlock();
    for (const WordReplacement& pair : pairs) {
        if (pair.to.trimmed().isEmpty())
            continue; // as in replaceWordsInText
        // Positions of the raw text are the document's positions (one character per paragraph end).
        const QString raw = document.toRawText();
        const QList<qsizetype> hits = wordHits(raw, pair.from);
        // Backwards again: raw is not refreshed within a pair, but the document still agrees with
        // it to the left of the last change.
        for (auto it = hits.crbegin(); it != hits.crend(); ++it) {
            const QString found = raw.mid(*it, pair.from.size());
            QTextCursor c(&document);
            c.setPosition(int(*it));
            c.setPosition(int(*it + pair.from.size()), QTextCursor::KeepAnchor);
            // The format of the word's first letter, not the one before it, carries over.
            QTextCursor first(&document);
            // charFormat() describes the character before the cursor, so the cursor goes just
            // behind the first letter: for a hit at 4 it stands at 5.
            first.setPosition(int(*it) + 1);
            c.insertText(replacementFor(pair, found), first.charFormat());
            ++count;
        }
    }
    edit.endEditBlock();
    return count;
}

int replaceWordsInRtf(QByteArray& rtf, const QList<WordReplacement>& pairs)
{
    QTextDocument document;
    TrackedBookmarks bookmarks;
    // The bookmarks must be followed before the replacement, so that they move along with its
    // edits.
    bookmarks.follow(&document, readRtf(rtf, &document));
    const int count = replaceWordsInDocument(document, pairs);
    if (count > 0)
        rtf = writeRtf(document, bookmarks.current());
    return count;
}

ReplaceReport ReplaceInTexts(DataModule& dm, const QStringList& textVariables, const QList<WordReplacement>& pairs,
    const std::function<bool(int)>& progress)
{
    ReplaceReport report;
    // At least 1, as the percentage is divided by it.
    const qint64 total = std::max<qint64>(1, dm.DataRecordCount());
    const QStringList variables = textVariables;
    dm.DataFirst();
    while (!dm.DataEof()) {
        ++report.cases;
        // Asked before the case is worked on: a refused case is already counted in report.cases
        // but stays untouched, while changes to earlier cases remain posted.
        if (progress && !progress(int(report.cases * 100 / total))) {
            report.stopped = true;
            break;
        }
        for (const QString& name : variables) {
            // Caught per variable, so a failure is noted and the case's other variables and the
            // later cases still get their turn.
            try {
                if (dm.fields().GetFieldTypeByName(name) == 15) {
                    const QVariant v = dm.GetValueByName(name);
                    QByteArray bytes = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
                    int n = 0;
                    if (isRichText(bytes)) {
                        // RTF source must not go through the plain-text replacement, where a word
                        // such as "par" would also hit the control word \par.
                        n = replaceWordsInRtf(bytes, pairs);
                    } else {
                        QString text = QString::fromUtf8(bytes);
                        n = replaceWordsInText(text, pairs);
                        bytes = text.toUtf8();
                    }
                    // Records are edited only when something was replaced, and each variable is
                    // posted by itself.
                    if (n > 0) {
                        dm.DataEdit();
                        dm.SetDocumentBytesByName(name, bytes);
                        dm.DataPost();
                        report.replacements += n;
                    }
                } else {
                    QString text = dm.GetStringByName(name);
                    const int n = replaceWordsInText(text, pairs);
                    if (n > 0) {
                        dm.DataEdit();
                        dm.SetStringByName(name, text);
                        dm.DataPost();
                        report.replacements += n;
                    }
                }
            } catch (const std::exception& e) {
                report.failures
                    << QStringLiteral("case %1, %2: %3").arg(dm.DataRecNo()).arg(name, QString::fromUtf8(e.what()));
            }
        }
        dm.DataNext();
    }
    return report;
}

} // namespace vx
