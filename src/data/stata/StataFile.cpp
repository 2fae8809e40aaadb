// A Stata data file held open: opening (the descriptions through StataLayoutReader), record navigation
// and the value getters.
#include "data/stata/StataFile.h"
#include "data/stata/StataLayoutReader.h"

#include "common/TextCodec.h"
#include "data/stata/StataCells.h"
#include "data/stata/StataFormat.h"
#include "data/stata/StataOutput.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QtDebug>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vx
{

using namespace stata;

// Opens a .dta file read-only, moves through its records and turns cells into texts, integers or
// doubles. OpenFile has StataLayoutReader fill m_layout, then places and indexes the variables.
// Navigation just changes m_recNo and the flags; bytes are fetched when a getter calls cellData,
// which takes the record from recordData (edit buffer or file block) and adds the variable's
// offset. Close drops the file, its descriptions and the position, and OpenFile calls it first
// when something is still loaded.
StataFile::StataFile(const QString& tempFolder)
    : m_declarations(m_layout, m_names, [this](const QString& text) { message(text); })
    , m_strls(tempFolder.isEmpty() ? QDir::tempPath() : tempFolder)
    , m_texts(m_layout, [this](const QString& text, bool firstForOwner) {
        if (m_out)
            m_out->failed = true;
        m_error = text;
        if (firstForOwner)
            message(text);
    })
{
}

StataFile::~StataFile()
{
    Close();
}

void StataFile::message(const QString& text)
{
    if (m_messageHandler)
        m_messageHandler(text);
    else
        qWarning().noquote() << text;
}

// The division drops a last record that is cut short: 1050 bytes with data from 1000 and records
// of 20 hold 2. A file ending before its data gives 0.
qint64 StataFile::RecordsHeld() const
{
    if (!m_file.isOpen() || m_layout.recordLength == 0)
        return 0;
    return std::max<qint64>(0, m_file.size() - m_layout.dataStart) / qint64(m_layout.recordLength);
}

void StataFile::Close()
{
    if (m_file.isOpen())
        m_file.close();
    if (m_out && m_out->file) // a file never finished is discarded; what was there stays
        m_out->file->discard();
    m_out.reset();
    m_strls.dropTemp(); // deletes this object's temporary long-string file
    m_fileName.clear();
    // Assigned in place, because m_declarations and m_texts hold references to this object.
    m_layout = StataLayout();
    m_fileObs = 0;
    m_names.clear();
    m_recNo = 0;
    m_eof = false;
    m_bof = false;
    m_editMode = false;
    m_writable = false;
    m_block.clear();
    m_strls.forgetOriginals();
    m_editBuffer.clear();
    m_edits.clear();
    // The filter's text goes along with its results, so it has to be set again for the next file.
    m_filter = StataCaseFilter();
}

// ---------------------------------------------------------------------------------------------
// Opening

bool StataFile::OpenFile(const QString& fileName)
{
    m_error.clear();
    if (m_file.isOpen() || !m_layout.vars.empty())
        Close();
    m_fileName = fileName;
    m_file.setFileName(fileName);
    // Read only: edits are kept beside the file and SaveChanges writes a new file in its place, so the
    // opened one is never written (nor made when it is missing). Editing needs a file we may write.
    if (!m_file.open(QIODevice::ReadOnly)) {
        m_error
            = QCoreApplication::translate("vx::StataFile", "Cannot open %1: %2").arg(fileName, m_file.errorString());
        m_fileName.clear();
        return false;
    }
    m_writable = QFileInfo(fileName).isWritable();
    StataLayoutReader reader(m_file, m_layout, [this](const QString& text) { message(text); });
    const bool ok = reader.read();
    if (!ok) {
        m_error = reader.error();
        // Held across Close and put back, so that ErrorString still tells the caller why opening
        // failed.
        const QString err = m_error;
        Close();
        m_error = err;
        return false;
    }
    m_declarations.IndexVariables();
    m_fileObs = m_layout.nobs;
    m_eof = false;
    m_editMode = false;
    return true;
}

// Variables lie back to back without padding: widths 1, 8 and 4 get offsets 0, 1 and 9, and a
// record length of 13.
void StataLayout::placeVariables()
{
    quint32 offset = 0;
    for (StataVariable& v : vars) {
        v.offset = offset;
        offset += v.width;
    }
    recordLength = offset;
}

// Stops at the first zero byte, but a text that fills its whole field has none, so the search is
// bounded by size.
QString StataLayout::decodeText(const char* data, int size) const
{
    const void* z = std::memchr(data, 0, size_t(size));
    const QByteArray bytes(data, z ? int(static_cast<const char*>(z) - data) : size);
    if (group == kStata14)
        return QString::fromUtf8(bytes);
    return decode8Bit(bytes);
}

// ---------------------------------------------------------------------------------------------
// Navigation

void StataFile::SetRecNo(qint64 recNo)
{
    // Takes any number, without asking the filter; outside the records the getters find no cell.
    // Leaving edit mode means that changes not posted are no longer read.
    m_recNo = recNo;
    m_eof = recNo > m_layout.nobs;
    m_bof = false;
    m_editMode = false;
}

void StataFile::First()
{
    m_recNo = 1;
    m_eof = m_layout.nobs == 0;
    m_bof = false;
    m_editMode = false;
    if (m_filter.isOn() && !m_eof && !m_filter.passes(1, m_layout.nobs))
        Next();
}

// On the last record the number stays and m_eof is set: with 3 records the steps give 2, 3, then 3
// with Eof. The getters don't look at m_eof, so a loop must test Eof before reading.
void StataFile::stepForward()
{
    if (!m_file.isOpen())
        return;
    if (m_recNo < m_layout.nobs)
        ++m_recNo;
    else
        m_eof = true;
}

void StataFile::Next()
{
    if (!m_filter.isOn()) {
        stepForward();
    } else if (m_filter.nonePass()) {
        m_eof = m_file.isOpen() || m_eof; // no record passes: nothing to step through
    } else {
        // The open-file test also ends the loop, since stepForward does nothing on a closed file
        // and m_eof would never be set.
        do
            stepForward();
        while (m_file.isOpen() && !m_eof && !m_filter.passes(m_recNo, m_layout.nobs));
    }
    m_bof = false;
    m_editMode = false;
}

void StataFile::Prior()
{
    if (m_file.isOpen()) {
        if (m_recNo <= 1) {
            m_bof = true;
        } else {
            --m_recNo;
            m_eof = false;
        }
    }
    m_editMode = false;
}

// ---------------------------------------------------------------------------------------------
// Record access

const char* StataFile::recordData()
{
    // Comes before the file checks because a record being written may have no opened file behind
    // it.
    if (m_editMode)
        return m_editBuffer.constData();
    if (!m_file.isOpen() || m_recNo < 1 || m_recNo > m_fileObs)
        return nullptr;
    return m_block.record(m_file, m_layout, m_fileObs, m_recNo, m_edits);
}

const char* StataFile::cellData(int index)
{
    if (index < 0 || index >= int(m_layout.vars.size()))
        return nullptr;
    const char* rec = recordData();
    if (!rec || (m_editMode && m_editBuffer.size() < qsizetype(m_layout.recordLength)))
        return nullptr;
    return rec + m_layout.vars[size_t(index)].offset;
}

// ---------------------------------------------------------------------------------------------
// Getters

QString StataFile::GetString(int index, bool withLabels)
{
    const char* p = cellData(index);
    if (!p)
        return {};
    const StataVariable& v = m_layout.vars[size_t(index)];
    switch (v.kind) {
    case kStataFixedString:
        return m_layout.decodeText(p, int(v.width));
    case kStataLongString: {
        quint64 vv = 0, o = 0;
        readStrlRef(p, m_layout, &vv, &o);
        const StrlEntry* e = m_strls.resolve(m_layout, index, vv, o, m_recNo);
        if (!e || e->type != 130)
            return {};
        const QByteArray b = m_strls.read(*e, m_file);
        return m_layout.decodeText(b.constData(), int(b.size()));
    }
    case kStataDate: {
        double x = 0;
        if (cellMissing(v, p, m_layout.bigEndian, &x))
            return {};
        // The format decides, not the kind alone: a date variable with another format is written
        // as its stored number.
        if (v.format.contains(QLatin1String("%td")) || v.format.contains(QLatin1String("%-td")))
            return m_text.date(x);
        return m_text.number(x, storageOf(v));
    }
    case kStataDateTime: {
        double x = 0;
        if (cellMissing(v, p, m_layout.bigEndian, &x))
            return {};
        return m_text.dateTime(x);
    }
    default: {
        double x = 0;
        if (cellMissing(v, p, m_layout.bigEndian, &x))
            return withLabels ? QStringLiteral("Missing") : QString();
        return withLabels ? LabelOfValue(x, index) : m_text.number(x, storageOf(v));
    }
    }
}

QString StataFile::GetStringByName(const QString& name)
{
    const int i = FindVariable(name);
    return i < 0 ? QString() : GetString(i, false);
}

// The first entry equal to value wins. Labels belong to whole numbers, so 1.5 finds none and is
// written as a number, as is a value whose set doesn't exist.
QString StataFile::LabelOfValue(double value, int index)
{
    if (index < 0 || index >= int(m_layout.vars.size()))
        return {};
    const StataVariable& v = m_layout.vars[size_t(index)];
    if (!v.labelSet.isEmpty()) {
        const auto it = m_layout.labelSets.find(v.labelSet);
        if (it != m_layout.labelSets.end()) {
            for (const StataLabel& pair : it->second) {
                if (double(pair.value) == value)
                    return pair.label;
            }
        }
    }
    return m_text.number(value, storageOf(v));
}

// With raw, a missing cell gives its stored code, which extendedMissingOf can recognise later;
// without raw it gives MissingInteger. Float, double, date-time and text variables have no integer
// here and give 0 or MissingInteger.
qint32 StataFile::GetInteger(int index, bool raw)
{
    const char* p = cellData(index);
    if (!p)
        return raw ? 0 : MissingInteger;
    const StataVariable& v = m_layout.vars[size_t(index)];
    double x = 0;
    bool missing = false;
    switch (v.kind) {
    case kStataByte:
    case kStataInt:
    case kStataLong:
        missing = cellMissing(v, p, m_layout.bigEndian, &x);
        return missing && !raw ? MissingInteger : qint32(x);
    case kStataDate:
        // A missing date is missing, not the huge code that stands for it.
        missing = cellMissing(v, p, m_layout.bigEndian, &x);
        if (missing && !raw)
            return MissingInteger;
        // A date's storage follows its type code and may be a float or double, so the range is
        // checked before the cast, which is undefined for values that don't fit.
        if (!std::isfinite(x) || x < -2147483648.0 || x > 2147483647.0)
            return raw ? 0 : MissingInteger;
        // Floor keeps a time of day within its day before the epoch too: -0.5 gives -1, where a
        // plain cast gives 0.
        return qint32(std::floor(x));
    default:
        return raw ? 0 : MissingInteger;
    }
}

// Dates and date-times come back as stored, counted from Stata's epoch; kStataEpochSerial is not
// added.
double StataFile::GetFloat(int index, bool raw)
{
    const char* p = cellData(index);
    if (!p)
        return raw ? 0 : MissingNumber;
    const StataVariable& v = m_layout.vars[size_t(index)];
    if (v.kind == kStataFixedString || v.kind == kStataLongString)
        return raw ? 0 : MissingNumber;
    double x = 0;
    const bool missing = cellMissing(v, p, m_layout.bigEndian, &x);
    return missing && !raw ? MissingNumber : x;
}

// An unknown name gives MissingNumber even with raw, while GetFloat gives 0 for a bad index with
// raw.
double StataFile::GetFloatByName(const QString& name, bool raw)
{
    const int i = FindVariable(name);
    return i < 0 ? MissingNumber : GetFloat(i, raw);
}

void StataFile::GetVariableNames(QStringList& list) const
{
    list.clear();
    for (const auto& v : m_layout.vars)
        list.append(v.name);
}

// Tells whether a long-string cell refers to the entry under its own variable number (from 1) and
// record. At index 2 in record 7, (3, 7) gives true and (3, 4), a text kept under record 4, gives
// false. Whether other cells refer to the same entry is not checked.
bool StataFile::IsUnsharedValue(int index)
{
    if (index < 0 || index >= int(m_layout.vars.size()) || m_layout.vars[size_t(index)].kind != kStataLongString)
        return true;
    const char* p = cellData(index);
    if (!p)
        return true;
    quint64 v = 0, o = 0;
    readStrlRef(p, m_layout, &v, &o);
    return v == quint64(index) + 1 && o == quint64(m_recNo);
}

bool StataFile::IsUnsharedValueByName(const QString& name)
{
    const int i = FindVariable(name);
    return i < 0 ? true : IsUnsharedValue(i);
}

} // namespace vx
