// The exchange tables of the post-processing scripts. Input.tab can be large (10,000 cases by 1,000
// items is ten million cells), so rows are built as UTF-8 bytes and numbers formatted by to_chars.
#include "engine/scripts/ScriptExchange.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace vx
{

ScriptRunData::~ScriptRunData() = default;

// Only a capital "T" sets a flag. For example, "TFFTTF2" requests measures 1 and 4 and
// Sources.tab, leaves out Tokens.tab and sets the segmentation to 2.
ScriptDataRequest ScriptDataRequest::parse(const QString& text)
{
    ScriptDataRequest r;
    const auto flag = [&text](int position) { return position < text.size() && text.at(position) == u'T'; };
    for (int i = 0; i < 4; ++i)
        r.measures[i] = flag(i);
    r.sources = flag(4);
    r.tokens = flag(5);
    r.segmentation = text.size() > 6 && text.at(6).isDigit() ? text.at(6).digitValue() : -1;
    return r;
}

QString ScriptDataRequest::toString() const
{
    QString s;
    for (bool m : measures)
        s += m ? u'T' : u'F';
    s += sources ? u'T' : u'F';
    s += tokens ? u'T' : u'F';
    // A segmentation without a single digit, such as the -1 that parse() keeps, is written as 0,
    // which tokenUnit() also maps to documents, and the text stays seven characters long.
    s += QString::number(segmentation >= 0 && segmentation <= 9 ? segmentation : 0);
    return s;
}

QList<int> ScriptDataRequest::requestedMeasures() const
{
    QList<int> list;
    for (int i = 0; i < 4; ++i)
        if (measures[i])
            list << i + 1;
    return list;
}

QChar ScriptDataRequest::tokenUnit() const
{
    // The digit plus one is the unit number: 1 documents, 2 paragraphs, 3 sentences; 4 (digit 3) and
    // anything else use documents.
    switch (segmentation) {
    case 1:
        return u'P';
    case 2:
        return u'S';
    default:
        return u'D';
    }
}

QString ScriptMeasureCaption(int measure)
{
    static const char* captions[] = { "Frequencies", "Case occurrences", "Rate per 10,000", "TFxIDF" };
    return measure >= 1 && measure <= 4 ? QString::fromLatin1(captions[measure - 1]) : QString();
}

// With measure 3, 3 occurrences in a case of 1,500 words give 3 / 1500 * 10000 = 20. With measure
// 4, a frequency of 2 for an item found in 10 of 1,000 cases gives 2 * log10(100) = 4, and an item
// found in every processed case gives 0. The guards keep a zero count from becoming a divisor.
double ScriptMeasureValue(int measure, double frequency, double caseWords, double processedCases, double itemCases)
{
    switch (measure) {
    case 2:
        return frequency > 0 ? 1 : 0;
    case 3:
        return caseWords > 0 ? frequency / caseWords * 10000.0 : 0.0;
    case 4:
        return itemCases > 0 && processedCases > 0 ? frequency * std::log10(processedCases / itemCases) : 0.0;
    default:
        return frequency;
    }
}

namespace
{

    // The size is checked at the end of a row, so the buffer can exceed this by up to one row.
    constexpr qsizetype kFlushBytes = 1 << 20;

    void appendNumber(QByteArray& out, double v)
    {
        // Zero skips the formatting, and negative zero, which compares equal to it, also comes out
        // as "0".
        if (v == 0) {
            out += '0';
            return;
        }
        char buf[32];
        // Without a precision argument to_chars gives the shortest text that reads back as the
        // same double, with a point whatever the locale. That fits in the 32 bytes, so the result
        // code is not looked at.
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        out.append(buf, r.ptr - buf);
    }

    // A plain cell: quoted only when it holds a TAB, a line break or a double quote, so that the row
    // stays one row for every reader.
    void appendField(QByteArray& out, const QString& text, bool alwaysQuoted)
    {
        const bool quote = alwaysQuoted || text.contains(u'\t') || text.contains(u'\n') || text.contains(u'\r')
            || text.contains(u'"');
        if (!quote) {
            out += text.toUtf8();
            return;
        }
        // For example, the text say "hi" becomes "say ""hi""". With alwaysQuoted an empty text is
        // written as a pair of quotes.
        QString t = text;
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        t.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        out += '"';
        out += t.toUtf8();
        out += '"';
    }

    // Collects rows in memory and writes them in large blocks. The caller opens the file, appends
    // cells straight to row(), ends each row with endRow() and finishes with close(), which writes
    // what is still buffered.
    class TableFile
    {
    public:
        TableFile(const QString& path)
            : file_(path)
        {
        }
        bool open() { return file_.open(QIODevice::WriteOnly | QIODevice::Truncate); }
        QByteArray& row() { return buffer_; }
        bool endRow(bool force = false)
        {
            buffer_ += "\r\n";
            if (force || buffer_.size() >= kFlushBytes) {
                // A short write counts as a failure. The buffer is then left uncleared.
                if (file_.write(buffer_) != buffer_.size())
                    return false;
                buffer_.clear();
            }
            return true;
        }
        bool close()
        {
            // The outcome of the last write is noted before closing, and error() is asked
            // afterwards, because closing also flushes what QFile itself still holds.
            const bool ok = buffer_.isEmpty() || file_.write(buffer_) == buffer_.size();
            buffer_.clear();
            file_.close();
            return ok && file_.error() == QFileDevice::NoError;
        }
        QString errorText() const { return file_.fileName() + QStringLiteral(": ") + file_.errorString(); }

    private:
        QFile file_;
        QByteArray buffer_;
    };

    enum class Table { Input, Sources, Tokens };

    bool writeTable(const QString& folder, Table kind, const ExchangeRequest& request, ScriptRunData& data,
        const QList<int>& cases, const ExchangeProgress& progress, QString* error)
    {
        // Indexed by the value of Table, so the names must keep the order of the enumerators.
        static const char* names[] = { "Input.tab", "Sources.tab", "Tokens.tab" };
        const QString name = QString::fromLatin1(names[int(kind)]);
        TableFile file(folder + QLatin1Char('/') + name);
        if (!file.open()) {
            *error = file.errorText();
            return false;
        }
        QStringList items;
        std::vector<double> itemCases;
        if (kind == Table::Input) {
            items = data.items();
            itemCases = data.itemCaseCounts();
            // Makes the counts as long as the items, so that itemCases[j] below is valid for each
            // column. An item without a count gets 0 and therefore a TFxIDF of 0.
            itemCases.resize(size_t(items.size()), 0.0);
        }
        const double processed = data.processedCaseCount();

        // This refers to the file's own buffer, which endRow() empties in place, so the same
        // reference serves the header and all the rows.
        QByteArray& row = file.row();
        row += "RECNO";
        for (const QString& v : request.projectVariables) {
            row += '\t';
            appendField(row, v, false);
        }
        if (kind == Table::Input) {
            for (const QString& item : items) {
                row += '\t';
                appendField(row, item, false);
            }
        } else if (kind == Table::Sources) {
            for (const QString& v : request.textVariables) {
                row += '\t';
                appendField(row, v, false);
            }
        } else {
            row += "\tTOKENS";
        }
        file.endRow();

        // Item frequencies, word counts and tokens are asked for by case number. Only project
        // variables and document texts depend on the current case, so moving to it is skipped when
        // neither is written.
        const bool needsCase = !request.projectVariables.isEmpty() || kind == Table::Sources;
        std::vector<double> frequencies;
        QElapsedTimer shown;
        shown.start();
        const QString progressText = QCoreApplication::translate("ScriptExchange", "Exporting %1").arg(name);
        for (int i = 0; i < cases.size(); ++i) {
            const int caseNumber = cases[i];
            // The callback may be empty. The percentage counts the cases already done: at index
            // 100 of 400 it is 25.
            if (progress && shown.elapsed() >= 200) {
                shown.restart();
                if (!progress(progressText, 100.0 * i / cases.size())) {
                    file.close();
                    // The empty error text is what tells a stop by the user from a failed write.
                    // Closing still writes the buffered rows, so the table remains in the folder
                    // up to the last finished case.
                    error->clear();
                    return false;
                }
            }
            // A case that cannot be reached still gets its row, with its number and empty cells,
            // so the columns and the number of rows stay the same.
            const bool atCase = !needsCase || data.goToCase(caseNumber);
            char buf[16];
            row.append(buf, std::to_chars(buf, buf + sizeof buf, caseNumber).ptr - buf);
            for (const QString& v : request.projectVariables) {
                row += '\t';
                if (atCase)
                    appendField(row, data.variableValue(v), false);
            }
            if (kind == Table::Input) {
                // The vector is reused from case to case, so it is zeroed first; otherwise an item
                // the call does not fill would keep the previous case's frequency. The resize
                // after the call restores the length should the call have changed it.
                frequencies.assign(size_t(items.size()), 0.0);
                data.itemFrequencies(caseNumber, frequencies);
                frequencies.resize(size_t(items.size()), 0.0);
                const double words = request.measure == 3 ? data.caseWordCount(caseNumber) : 0.0;
                for (size_t j = 0; j < frequencies.size(); ++j) {
                    row += '\t';
                    appendNumber(
                        row, ScriptMeasureValue(request.measure, frequencies[j], words, processed, itemCases[j]));
                }
            } else if (kind == Table::Sources) {
                for (const QString& v : request.textVariables) {
                    row += '\t';
                    appendField(row, atCase ? data.documentText(v) : QString(), true);
                }
            } else {
                row += '\t';
                // Quoted in every case, since the tokens can run over several lines, one per unit.
                appendField(row, data.tokens(caseNumber, request.tokenUnit).toLower(), true);
            }
            // The error text is taken before close(), which tries to write the buffer again and
            // could change it.
            if (!file.endRow()) {
                *error = file.errorText();
                file.close();
                return false;
            }
        }
        if (!file.close()) {
            *error = file.errorText();
            return false;
        }
        return true;
    }

} // namespace

int WriteExchangeTables(const QString& folder, const ExchangeRequest& request, ScriptRunData& data,
    const ExchangeProgress& progress, QString* error)
{
    QString ignored;
    // From here on error is never null, so the writers can set it without a check.
    if (!error)
        error = &ignored;
    error->clear();
    // Nothing requested gives 0 without asking for the cases. An empty list of cases also gives 0,
    // but then the requested files are written with their header line alone.
    if (request.measure == 0 && !request.sources && !request.tokens)
        return 0;
    // Case numbers as numbers: case 10 after case 9.
    QList<int> cases = data.cases();
    std::sort(cases.begin(), cases.end());
    const auto write = [&](Table kind) { return writeTable(folder, kind, request, data, cases, progress, error); };
    // The tables are written in turn and the first failure ends the work, leaving the tables
    // finished before it in the folder. A measure outside 1 to 4 writes no Input.tab.
    if (request.measure >= 1 && request.measure <= 4 && !write(Table::Input))
        return -1;
    if (request.sources && !write(Table::Sources))
        return -1;
    if (request.tokens && !write(Table::Tokens))
        return -1;
    return int(cases.size());
}

} // namespace vx
