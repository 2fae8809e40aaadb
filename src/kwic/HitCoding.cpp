// Coding hits and autocoding with the dictionary's categories.
#include "kwic/HitCoding.h"

#include "common/environment/ProjectState.h"
#include "common/strings/StringUtils.h"
#include "data/labels/ValueLabels.h"
#include "data/project/DataModule.h"
#include "data/table/VfpTable.h"
#include "engine/ZV_Common_Interface.h"
#include "kwic/CodedSegments.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace vx
{

namespace
{

    QString withoutBold(QString text)
    {
        // The match is case-sensitive, so only the upper-case marks are taken out. The words must
        // be bare before they are compared with the document's text.
        text.remove(QStringLiteral("</B>"));
        text.remove(QStringLiteral("<B>"));
        return text;
    }

    QByteArray storedDocument(DataModule& dm, const QString& variable)
    {
        // Reads from the current record, so the caller has to move to the case first.
        return dm.GetValueByName(variable).toByteArray();
    }

    void storeDocument(DataModule& dm, const QString& variable, const QByteArray& rtf)
    {
        // The new value has to be set between DataEdit and DataPost, on the record the document
        // was read from.
        dm.DataEdit();
        dm.SetDocumentBytesByName(variable, rtf);
        dm.DataPost();
    }

} // namespace

void HitCoder::reset()
{
    // Case numbers below 1 are rejected in codeRow, so -1 equals no row's case and the next row
    // moves to its record anew.
    lastCase_ = -1;
    failures = 0;
}

// Finds the row's text again in the stored document, bookmarks that span with a new tag and saves
// the document. False means nothing was written; only a document that is too large or a text that
// is not found also counts as a failure and marks the row.
bool HitCoder::codeRow(DataModule& dm, HitTable& t, int row)
{
    const int caseNumber = t.cell(0, row).toInt();
    const QString variable = t.cell(t.colVariable, row);
    if (caseNumber <= 0 || variable.isEmpty())
        return false;
    // Rows of the same case reuse the current record. If other code moves the data set between two
    // calls, reset() must come first, or the document is read from the wrong case.
    if (caseNumber != lastCase_) {
        dm.DataGoTo(caseNumber);
        lastCase_ = caseNumber;
    }
    const QByteArray stored = storedDocument(dm, variable);
    int start = 0, length = 0;
    const QString paragraphCell = t.cell(t.colParagraph, row);
    // A row marked by an earlier failure still gives its number: "***12" is read as 12. A cell
    // without a number gives 0, and the searches then start at the first paragraph.
    const int n = QString(paragraphCell).remove(QStringLiteral("***")).toInt();
    auto fail = [&] {
        ++failures;
        // The mark is added once, so a row that fails again does not collect more asterisks.
        if (t.colParagraph >= 0 && !paragraphCell.startsWith(QLatin1String("***")))
            t.rows[row][t.colParagraph] = QStringLiteral("***") + paragraphCell;
        return false;
    };
    // The size is checked before the rich text is parsed, as parsing is the costly part.
    if (stored.size() > largestDocument)
        return fail();
    CodedDocument doc(stored);
    switch (t.unit) {
    case HitUnit::Documents:
        length = doc.length();
        break;
    case HitUnit::Paragraphs: {
        const QString text = withoutBold(t.cell(t.colText, row));
        int found = -1;
        // The row's own paragraph is tried first. When its text no longer agrees, the search runs
        // on from there and then back, so the nearest later match wins over an earlier one.
        if (n >= 1 && n <= doc.paragraphs().size() && SameSegmentText(doc.paragraphs()[n - 1], text))
            found = n - 1;
        else
            found = FindMatchingParagraph(doc.paragraphs(), text, n);
        if (found < 0)
            return fail();
        start = doc.paragraphPosition(found);
        // The length is taken from the document's paragraph, because the row's text may differ
        // from it in punctuation or past the compared characters.
        length = int(doc.paragraphs()[found].size());
        break;
    }
    case HitUnit::Sentences: {
        const QString sentence = withoutBold(t.cell(t.colText, row));
        // The row's sentence number places it among the document's sentences; the search by its words
        // alone (from the row's paragraph on) stays for a document whose sentences no longer match.
        SentenceSpan span;
        const int number = t.colSentence >= 0 ? t.cell(t.colSentence, row).toInt() : 0;
        if (number >= 1) {
            QString split;
            // The sentence numbers are looked up in a fresh split of the document's current text,
            // with paragraphs joined by CR LF.
            ContentAnalysis_Sentences(doc.paragraphs().join(QStringLiteral("\r\n")), 0, 0, split);
            const QStringList sentences = split.split(QStringLiteral("\r\n"));
            // The number is used only if the sentence at that place still has the same letters and
            // digits as the row's; otherwise span stays at -1 and the search by words follows.
            if (number <= sentences.size()
                && KeepLettersAndDigits(sentences[number - 1]).toUpper() == KeepLettersAndDigits(sentence).toUpper())
                span = FindNumberedSentence(doc.paragraphs(), sentences, number);
        }
        if (span.paragraph < 0)
            span = FindSentenceParagraph(doc.paragraphs(), sentence.toUpper(), n);
        if (span.paragraph < 0)
            return fail();
        // The span's start counts from its paragraph, so the paragraph's position is added to get
        // a document position.
        start = doc.paragraphPosition(span.paragraph) + span.start;
        length = span.length;
        break;
    }
    }
    const QString tag = MakeCodeTag(code, date, user, MakeRandomId());
    // An empty document gives length 0, which addBookmark refuses. The row then returns false
    // without being marked, and nothing is stored.
    const bool tagged = doc.addBookmark(start, length, tag);
    if (tagged)
        storeDocument(dm, variable, doc.toRtf());
    return tagged;
}

QStringList CategoriesOfSegment(const QString& text, quint32 engine)
{
    QString lines;
    ContentAnalysis_CategoriesAndFrequenciesFromText(text, engine, lines);
    QStringList out;
    for (const QString& line : lines.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        // The last "=" separates name and value, so a name may itself contain one. Lines without
        // "=" or without a name are skipped.
        const int eq = int(line.lastIndexOf(u'='));
        if (eq <= 0)
            continue;
        // "Army=3" yields "Army"; "Army=0" yields nothing.
        if (StrToFloatAnySep(line.mid(eq + 1)) >= 1)
            out << line.left(eq);
    }
    return out;
}

QString AutocodingSummary::message(HitUnit unit) const
{
    // The totals are given on every run; each line below is added only when its condition arose,
    // and several can appear together.
    QString m
        = QCoreApplication::translate("AutocodingSummary", "A total of %1 codes have been assigned to %2 of %3 %4")
              .arg(assigned)
              .arg(coded)
              .arg(examined)
              .arg(RetrievalUnitName(unit).toLower());
    if (notFound > 0)
        m += u'\n'
            + QCoreApplication::translate("AutocodingSummary",
                "%1 segment(s) with categories could not be located in their document and were not coded")
                  .arg(notFound);
    if (tooLarge > 0)
        m += u'\n'
            + QCoreApplication::translate(
                "AutocodingSummary", "%1 document(s) larger than the setting \"%2\" were not coded")
                  .arg(QString::number(tooLarge), QLatin1String(kLargestEditedSetting));
    if (!failedCodes.isEmpty())
        m += u'\n'
            + QCoreApplication::translate(
                "AutocodingSummary", "These codes could not be created and were not applied: %1")
                  .arg(failedCodes.join(QStringLiteral(", ")));
    if (!error.isEmpty())
        m += u'\n' + QCoreApplication::translate("AutocodingSummary", "The run ended early: %1").arg(error);
    if (stopped)
        m += u'\n'
            + QCoreApplication::translate(
                "AutocodingSummary", "Stopped: the segments after the last one coded were not coded.");
    return m;
}

int& Autocoder::nextColour()
{
    // Static, so the value is shared by all Autocoder objects and a later run in the same process
    // continues the colour series. The first colour, 255, is pure red in 0x00BBGGRR.
    static int colour = 255;
    return colour;
}

int& Autocoder::hue()
{
    static int h = 0;
    return h;
}

Autocoder::Autocoder(
    DataModule& dm, ProjectState& project, WorkReporter& reporter, Codebook& codebook, QString optionsFile)
    : dm_(dm)
    , project_(project)
    , reporter_(reporter)
    , codebook_(codebook)
    , optionsFile_(std::move(optionsFile))
{
}

// Must run before run(), which reads codes_ by the same index as categories_. An empty entry in
// codes_ means that the codebook has no code for the category yet.
void Autocoder::plan(const QList<AutocodingCategory>& categories)
{
    categories_ = categories;
    codes_.clear();
    const QList<int> codes = codebook_.codes();
    for (const AutocodingCategory& c : categories) {
        QString found;
        QString spaced = c.name;
        // A category "Armed_Forces" thus also matches a code "Armed Forces". The codebook's own
        // spelling is kept, and the first match in tree order wins.
        spaced.replace(u'_', u' ');
        for (int i : codes) {
            const QString& name = codebook_.at(i).name;
            if (name.compare(c.name, Qt::CaseInsensitive) == 0 || name.compare(spaced, Qt::CaseInsensitive) == 0) {
                found = name;
                break;
            }
        }
        codes_ << found;
    }
}

int Autocoder::newCount() const
{
    return int(std::count_if(codes_.cbegin(), codes_.cend(), [](const QString& c) { return c.isEmpty(); }));
}

int Autocoder::existingCount() const
{
    return int(codes_.size()) - newCount();
}

// Gives the codebook path under which a new code is to be placed. An ancestor that is already a
// category there is reused where it stands; one whose name belongs to a code gets a numbered name
// instead.
QString Autocoder::codebookPath(const AutocodingCategory& category)
{
    // The dictionary's name tops the path; the ancestors follow, with the renamings made so far.
    QStringList ancestors = category.ancestors;
    for (QString& a : ancestors)
        for (const auto& r : renamings_)
            if (a.compare(r.first, Qt::CaseInsensitive) == 0)
                a = r.second;
    QStringList path { dictionaryName_ };
    path << ancestors;
    // The walk goes from the nearest ancestor upwards, so the deepest existing category is used.
    // With ancestors A, B, C and only A present, under "Old", the result is "Old\A\B\C" and the
    // dictionary's name is left out.
    for (int i = int(ancestors.size()) - 1; i >= 0; --i) {
        const QString& name = ancestors[i];
        const int entry = codebook_.find(name);
        if (entry < 0)
            continue;
        if (!codebook_.at(entry).isCode) {
            QStringList joined { codebook_.path(entry) };
            joined << ancestors.mid(i + 1);
            return joined.join(u'\\');
        }
        // If a code is called "Army", the category becomes "Army_1", or "Army_2" if that is taken
        // too. When all 99 are in use the name stays as it is.
        for (int k = 1; k <= 99; ++k) {
            const QString renamed = name + u'_' + QString::number(k);
            if (codebook_.find(renamed) >= 0)
                continue;
            // Remembered so that later categories with this ancestor land in the same renamed
            // category instead of getting another number.
            renamings_.append({ name, renamed });
            // The index is one higher than in ancestors because path starts with the dictionary's
            // name. Both lists are changed, since an existing category further up may still build
            // its result from ancestors.
            path[i + 1] = renamed;
            ancestors[i] = renamed;
            break;
        }
    }
    return path.join(u'\\');
}

AutocodingSummary Autocoder::run(const AutocodingOptions& options)
{
    AutocodingSummary s;
    // Both counts are taken before any code is created, so they describe the plan; s.created tells
    // how many of the new codes succeeded.
    s.newCodes = newCount();
    s.existingCodes = existingCount();
    if (!options.dictionaryName.isEmpty())
        dictionaryName_ = options.dictionaryName;

    // The code of each category: the existing one, the new one when it was created, none otherwise.
    QHash<QString, QString> codeOf; // upper-cased category name -> code
    for (int i = 0; i < categories_.size(); ++i) {
        const AutocodingCategory& c = categories_[i];
        if (!codes_[i].isEmpty()) {
            codeOf.insert(c.name.toUpper(), codes_[i]);
            continue;
        }
        NewCode code;
        code.name = c.name;
        // The path is worked out inside the loop because each AddCode can change the codebook, and
        // a category created for one code has to be found for the next.
        code.categoryPath = codebookPath(c);
        code.colour = nextColour();
        code.created = QDateTime::currentDateTime();
        // The hue advances by 110 degrees: 110, 220, 330, 80 and so on, which sets neighbouring
        // codes apart. It advances even when AddCode fails.
        hue() = (hue() + 110) % 360;
        nextColour() = DarkenBrightColour(ColourForHue(hue()));
        const AddCodeResult r = AddCode(optionsFile_, codebook_, code);
        if (r.ok) {
            ++s.created;
            codeOf.insert(c.name.toUpper(), c.name);
        } else {
            s.failedCodes << c.name + QStringLiteral(" (") + r.message + u')';
        }
    }

    qDebug("SAMPLING ON");
    DataModule& dm = dm_;
    const QStringList textVariables = project_.TextVariables;
    ScopedRetrievalFilter filter(dm_, project_, reporter_, options.filter);
    // The codes have already been written to the options file by now, so they remain there when
    // the run ends here.
    if (!filter.ok()) {
        s.error = QStringLiteral("the case filter could not be applied: ") + options.filter;
        return s;
    }
    const quint32 clone = ContentAnalysis_CreateClone(0);
    struct CloneGuard {
        quint32 handle;
        // The destructor releases the clone on each way out of the function, an exception
        // included; a handle of 0 is left alone.
        ~CloneGuard()
        {
            if (handle != 0)
                ContentAnalysis_Destroy(handle);
        }
    } guard { clone };
    dm.controls().DisableDataControls();
    // At least 1, so that the percentage below never divides by zero.
    const qint64 total = qMax<qint64>(1, dm.filter().FilteredRecordCount());
    qint64 walked = 0;
    QElapsedTimer shown;
    shown.start();
    try {
        for (dm.DataFirst(); !dm.DataEof(); dm.DataNext()) {
            ++walked;
            // The callback is called about twice a second at most, and a true result stops the
            // run. This happens between cases, so the documents of earlier cases are already
            // stored.
            if (progress && shown.elapsed() > 500) {
                shown.start();
                if (progress(int(walked * 100 / total))) {
                    s.stopped = true;
                    break;
                }
            }
            if (!options.includeMissingCases && !CaseHasAllValues(dm_, project_.IndependentVariables))
                continue;
            for (const QString& variable : textVariables) {
                const QByteArray stored = storedDocument(dm, variable);
                if (stored.size() > options.largestDocument) {
                    ++s.tooLarge;
                    continue;
                }
                CodedDocument doc(stored);
                // A copy, so that blanking braces does not touch the document to be written back.
                // Offsets found in the copy are used as positions in doc, so blanking has to keep
                // each paragraph's length.
                QStringList paragraphs = doc.paragraphs();
                if (options.ignoreBraces)
                    for (QString& p : paragraphs)
                        BlankOutBraces(p);
                bool changed = false;
                for (int p = 0; p < paragraphs.size(); ++p) {
                    // This copy, with control characters turned into spaces, only serves to test
                    // for an empty paragraph; the segments are cut from paragraphs[p].
                    QString shown = paragraphs[p];
                    for (QChar& c : shown)
                        if (c.unicode() < 32)
                            c = u' ';
                    if (shown.trimmed().isEmpty())
                        continue;
                    QStringList segments;
                    if (options.unit == HitUnit::Sentences) {
                        QString rest = paragraphs[p];
                        while (!rest.isEmpty()) {
                            const QString sentence = CutFirstSentence(rest);
                            if (!sentence.trimmed().isEmpty())
                                segments << sentence;
                        }
                    } else {
                        // For every unit other than sentences the whole paragraph is the segment.
                        segments << paragraphs[p];
                    }
                    // Keeps repeated sentences apart. In "Halt! Halt! Go on." the first "Halt!" is
                    // found at 0 and moves searchFrom to 5, so the second is found at 6.
                    int searchFrom = 0;
                    for (const QString& segment : segments) {
                        ++s.examined;
                        QStringList categories = CategoriesOfSegment(CaseFold(segment, options.wordCase), clone);
                        if (categories.isEmpty())
                            continue;
                        // Sorting gives the tags of one segment an order that does not depend on
                        // the engine's output.
                        categories.sort(Qt::CaseInsensitive);
                        int start = doc.paragraphPosition(p), length = int(paragraphs[p].size());
                        if (options.unit == HitUnit::Sentences) {
                            int at = int(paragraphs[p].indexOf(segment.trimmed(), searchFrom, Qt::CaseInsensitive));
                            if (at < 0)
                                at = int(paragraphs[p].indexOf(segment.trimmed(), 0, Qt::CaseInsensitive));
                            // The search from searchFrom has already been repeated from the
                            // paragraph's start, so the segment is given up only when both find
                            // nothing.
                            if (at < 0) {
                                ++s.notFound;
                                continue;
                            }
                            searchFrom = at + int(segment.trimmed().size());
                            start += at;
                            length = int(segment.trimmed().size());
                        }
                        int tags = 0;
                        for (const QString& category : categories) {
                            // Only the last part of the category's path is looked up, as codeOf is
                            // keyed by the upper-cased name. A category without a code, for
                            // instance because its creation failed, is passed over.
                            const QString name = category.mid(category.lastIndexOf(u'\\') + 1);
                            const auto it = codeOf.constFind(name.toUpper());
                            if (it == codeOf.cend())
                                continue;
                            if (doc.addBookmark(
                                    start, length, MakeCodeTag(it.value(), options.date, options.user, MakeRandomId())))
                                ++tags;
                        }
                        // A segment counts once in coded however many tags it takes: three
                        // categories add 1 to coded and 3 to assigned.
                        if (tags > 0) {
                            ++s.coded;
                            s.assigned += tags;
                            changed = true;
                        }
                    }
                }
                // The document is written once, after its last paragraph, and only if it gained a
                // bookmark.
                if (changed)
                    storeDocument(dm, variable, doc.toRtf());
            }
        }
    } catch (const std::exception& e) {
        // Documents stored before the exception keep their new codes; bookmarks of the document in
        // progress are lost with doc. Catching it here also lets the data controls be enabled
        // again below.
        s.error = QString::fromUtf8(e.what());
    }
    dm.controls().EnableDataControls();
    qDebug("SAMPLING OFF");
    return s;
}

} // namespace vx
