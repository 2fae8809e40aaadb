// A Stata data file held open: opening (the descriptions through StataLayoutReader), record navigation
// and the value getters.
#include "data/stata/StataFile.h"
#include "data/stata/StataLayoutReader.h"

#include "common/TextCodec.h"
#include "data/stata/StataFormat.h"
#include "data/stata/StataOutput.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTime>
#include <QtDebug>

#include <charconv>
#include <cstring>
#include <cmath>
#include <stdexcept>

namespace vx
{

using namespace stata;

namespace
{

    // Records are read ahead in blocks of about this many bytes.
    constexpr qint64 kBlockBytes = 256 * 1024;

    quint64 stataFileStrlKey(quint64 v, quint64 o)
    {
        return (v << 48) | (o & 0xFFFFFFFFFFFFull);
    }

} // namespace

StataFile::StataFile(const QString& tempFolder)
    : m_locale(QLocale::system())
    , m_tempFolder(tempFolder.isEmpty() ? QDir::tempPath() : tempFolder)
{
    m_locale.setNumberOptions(QLocale::OmitGroupSeparator);
}

StataFile::~StataFile()
{
    Close();
}

void StataFile::setLocale(const QLocale& locale)
{
    m_locale = locale;
    m_locale.setNumberOptions(QLocale::OmitGroupSeparator);
}

void StataFile::message(const QString& text)
{
    if (m_messageHandler)
        m_messageHandler(text);
    else
        qWarning().noquote() << text;
}

void StataFile::resetState()
{
    m_layout = StataLayout();
    m_fileObs = 0;
    m_nameIndex.clear();
    m_foldedNameIndex.clear();
    m_recNo = 0;
    m_eof = false;
    m_bof = false;
    m_editMode = false;
    m_writable = false;
    m_block.clear();
    m_blockFirst = m_blockCount = 0;
    m_shadowStrls.clear();
    m_editBuffer.clear();
    m_edited.clear();
    m_editFile.reset();
    m_filter = StataCaseFilter();
}

void StataFile::Close()
{
    if (m_file.isOpen())
        m_file.close();
    if (m_out && m_out->file) // a file never finished is discarded; what was there stays
        m_out->file->discard();
    m_out.reset();
    m_tempStrl.reset(); // deletes this object's temporary long-string file
    m_fileName.clear();
    resetState();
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
    m_writable = m_file.open(QIODevice::ReadWrite);
    if (!m_writable && !m_file.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("Cannot open %1: %2").arg(fileName, m_file.errorString());
        m_fileName.clear();
        return false;
    }
    StataLayoutReader reader(m_file, m_layout, [this](const QString& text) { message(text); });
    const bool ok = reader.read();
    if (!ok) {
        m_error = reader.error();
        const QString err = m_error;
        Close();
        m_error = err;
        return false;
    }
    IndexVariables();
    m_fileObs = m_layout.nobs;
    m_eof = false;
    m_editMode = false;
    return true;
}

void StataLayout::placeVariables()
{
    quint32 offset = 0;
    for (StataVariable& v : vars) {
        v.offset = offset;
        offset += v.width;
    }
    recordLength = offset;
}

QString StataLayout::decodeText(const char* data, int size) const
{
    const void* z = std::memchr(data, 0, size_t(size));
    const QByteArray bytes(data, z ? int(static_cast<const char*>(z) - data) : size);
    if (group == kStata14)
        return QString::fromUtf8(bytes);
    return decode8Bit(bytes);
}

void StataFile::IndexVariables()
{
    m_layout.placeVariables();
    m_nameIndex.clear();
    m_foldedNameIndex.clear();
    for (int i = 0; i < int(m_layout.vars.size()); ++i) {
        const StataVariable& v = m_layout.vars[size_t(i)];
        if (!m_nameIndex.contains(v.name))
            m_nameIndex.insert(v.name, i);
        const QString folded = v.name.toCaseFolded();
        if (!m_foldedNameIndex.contains(folded))
            m_foldedNameIndex.insert(folded, i);
    }
}

// ---------------------------------------------------------------------------------------------
// Navigation

void StataFile::SetRecNo(qint64 recNo)
{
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
    if (m_filter.isOn() && !m_eof && !Passes(1))
        Next();
}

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
        do
            stepForward();
        while (m_file.isOpen() && !m_eof && !Passes(m_recNo));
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

bool StataFile::loadBlock(qint64 recNo)
{
    if (m_layout.recordLength == 0 || recNo < 1 || recNo > m_fileObs)
        return false;
    const qint64 perBlock = std::max<qint64>(1, kBlockBytes / qint64(m_layout.recordLength));
    qint64 first = recNo;
    if (m_blockCount > 0 && recNo < m_blockFirst) // moving backwards: keep the records before it
        first = std::max<qint64>(1, recNo - perBlock + 1);
    const qint64 count = std::min(perBlock, m_fileObs - first + 1);
    const qint64 bytes = count * qint64(m_layout.recordLength);
    m_block.resize(bytes);
    if (!m_file.seek(m_layout.dataStart + (first - 1) * qint64(m_layout.recordLength))
        || m_file.read(m_block.data(), bytes) != bytes) {
        m_blockCount = 0;
        return false;
    }
    if (!applyEdits(m_block.data(), first, count)) {
        m_blockCount = 0;
        return false;
    }
    m_blockFirst = first;
    m_blockCount = count;
    return true;
}

// Puts the records edited since the open (or the last save) over those read from the file.
bool StataFile::applyEdits(char* records, qint64 first, qint64 count)
{
    if (m_edited.isEmpty())
        return true;
    const auto apply = [&](qint64 recNo, qint64 at) {
        char* to = records + (recNo - first) * qint64(m_layout.recordLength);
        return m_editFile->seek(at) && m_editFile->read(to, m_layout.recordLength) == qint64(m_layout.recordLength);
    };
    if (qint64(m_edited.size()) < count) {
        for (auto it = m_edited.cbegin(); it != m_edited.cend(); ++it)
            if (it.key() >= first && it.key() < first + count && !apply(it.key(), it.value()))
                return false;
    } else {
        for (qint64 r = first; r < first + count; ++r) {
            const auto it = m_edited.constFind(r);
            if (it != m_edited.cend() && !apply(r, it.value()))
                return false;
        }
    }
    return true;
}

const char* StataFile::recordData()
{
    if (m_editMode)
        return m_editBuffer.constData();
    if (!m_file.isOpen() || m_recNo < 1 || m_recNo > m_fileObs)
        return nullptr;
    if (m_blockCount == 0 || m_recNo < m_blockFirst || m_recNo >= m_blockFirst + m_blockCount) {
        if (!loadBlock(m_recNo))
            return nullptr;
    }
    return m_block.constData() + (m_recNo - m_blockFirst) * qint64(m_layout.recordLength);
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

// The numeric storage behind a variable: dates and date-times keep the storage of their type code.
quint8 StataFile::storageOf(const StataVariable& v) const
{
    if (const NumericStorage* s = numericStorageOfCode(v.code2, true))
        return s->kind;
    return v.kind;
}

// Reads a numeric cell; true when it holds a missing value. NaN and infinities count as missing.
bool StataFile::storageMissing(const StataVariable& v, const char* p, double* value) const
{
    switch (storageOf(v)) {
    case kStataByte: {
        const qint8 x = qint8(*p);
        *value = x;
        return x > kMaxByte;
    }
    case kStataInt: {
        const qint16 x = getNum<qint16>(p, m_layout.bigEndian);
        *value = x;
        return x > kMaxInt;
    }
    case kStataLong: {
        const qint32 x = getNum<qint32>(p, m_layout.bigEndian);
        *value = x;
        return x > kMaxLong;
    }
    case kStataFloat: {
        const float x = getFloat(p, m_layout.bigEndian);
        *value = x;
        return !std::isfinite(x) || double(x) >= kFloatMissingFrom;
    }
    case kStataDouble: {
        const double x = getDouble(p, m_layout.bigEndian);
        *value = x;
        return !std::isfinite(x) || x > kDoubleMissingAbove;
    }
    }
    *value = 0;
    return true;
}

// A long-string cell holds the (v, o) of the entry with its text, read as one 8-byte number in
// the file's byte order: v in the low 32 bits and o in the high 32 (117), or v in the low 16 bits
// and o in the high 48 (118).
void StataFile::readStrlRef(const char* p, quint64* v, quint64* o) const
{
    const quint64 x = getNum<quint64>(p, m_layout.bigEndian);
    if (m_layout.group == kStata14) {
        *v = x & 0xFFFF;
        *o = x >> 16;
    } else {
        *v = x & 0xFFFFFFFFu;
        *o = x >> 32;
    }
}

void StataFile::writeStrlRef(char* p, quint64 v, quint64 o) const
{
    const quint64 x = m_layout.group == kStata14 ? (v & 0xFFFF) | (o << 16) : (v & 0xFFFFFFFFu) | (o << 32);
    putNum<quint64>(p, x, m_layout.bigEndian);
}

const StrlEntry* StataFile::resolveStrl(int index, quint64 v, quint64 o) const
{
    if (v < 1 || o == 0 || v > m_layout.vars.size())
        return nullptr;
    const StataVariable& owner = m_layout.vars[size_t(v - 1)];
    if (owner.kind != kStataLongString || o >= owner.strls.size())
        return nullptr;
    const bool own = v == quint64(index) + 1 && o == quint64(m_recNo);
    if (!own) {
        const auto it = m_shadowStrls.constFind(stataFileStrlKey(v, o));
        if (it != m_shadowStrls.constEnd())
            return &it.value();
    }
    const StrlEntry& e = owner.strls[size_t(o)];
    return e.type == 0 ? nullptr : &e;
}

QByteArray StataFile::readStrlBytes(const StrlEntry& e)
{
    QFileDevice* f = e.inTemp ? static_cast<QFileDevice*>(m_tempStrl.get()) : &m_file;
    if (!f || !f->isOpen() || !f->seek(qint64(e.position)))
        return {};
    QByteArray b = f->read(e.length);
    return b.size() == qint64(e.length) ? b : QByteArray();
}

QString StataFile::formatNumber(double value, quint8 storage) const
{
    char buf[64];
    switch (storage) {
    case kStataByte:
    case kStataInt:
    case kStataLong:
        return QString::number(qint64(value));
    case kStataFloat: {
        // The shortest text that reads back as the same float: 0.1 rather than 0.100000001490116.
        const auto r = std::to_chars(buf, buf + sizeof buf, float(value));
        *r.ptr = 0;
        break;
    }
    default: {
        const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
        *r.ptr = 0;
        break;
    }
    }
    QString s = QString::fromLatin1(buf);
    s.replace(QLatin1Char('.'), m_locale.decimalPoint());
    return s;
}

namespace
{
    QString shortDateFormat(const QLocale& locale)
    {
        QString f = locale.dateFormat(QLocale::ShortFormat);
        if (!f.contains(QLatin1String("yyyy")))
            f.replace(QLatin1String("yy"), QLatin1String("yyyy"));
        return f;
    }
} // namespace

QString StataFile::dateText(double days) const
{
    if (!(std::fabs(days) < 1e8))
        return formatNumber(days, kStataDouble);
    return m_locale.toString(QDate(1960, 1, 1).addDays(qint64(std::floor(days))), shortDateFormat(m_locale));
}

QString StataFile::dateTimeText(double ms) const
{
    if (!(std::fabs(ms) < 8.64e15))
        return formatNumber(ms, kStataDouble);
    const QDateTime t = QDateTime(QDate(1960, 1, 1), QTime(0, 0), Qt::UTC).addMSecs(qint64(std::llround(ms)));
    return m_locale.toString(t, shortDateFormat(m_locale) + QStringLiteral(" HH:mm:ss"));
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
        readStrlRef(p, &vv, &o);
        const StrlEntry* e = resolveStrl(index, vv, o);
        if (!e || e->type != 130)
            return {};
        const QByteArray b = readStrlBytes(*e);
        return m_layout.decodeText(b.constData(), int(b.size()));
    }
    case kStataDate: {
        double x = 0;
        if (storageMissing(v, p, &x))
            return {};
        if (v.format.contains(QLatin1String("%td")) || v.format.contains(QLatin1String("%-td")))
            return dateText(x);
        return formatNumber(x, storageOf(v));
    }
    case kStataDateTime: {
        double x = 0;
        if (storageMissing(v, p, &x))
            return {};
        return dateTimeText(x);
    }
    default: {
        double x = 0;
        if (storageMissing(v, p, &x))
            return withLabels ? QStringLiteral("Missing") : QString();
        return withLabels ? LabelOfValue(x, index) : formatNumber(x, storageOf(v));
    }
    }
}

QString StataFile::GetStringByName(const QString& name)
{
    const int i = FindVariable(name);
    return i < 0 ? QString() : GetString(i, false);
}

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
    return formatNumber(value, storageOf(v));
}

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
        missing = storageMissing(v, p, &x);
        return missing && !raw ? MissingInteger : qint32(x);
    case kStataDate:
        // A missing date is missing, not the huge code that stands for it.
        missing = storageMissing(v, p, &x);
        if (missing && !raw)
            return MissingInteger;
        if (!std::isfinite(x) || x < -2147483648.0 || x > 2147483647.0)
            return raw ? 0 : MissingInteger;
        return qint32(std::floor(x));
    default:
        return raw ? 0 : MissingInteger;
    }
}

double StataFile::GetFloat(int index, bool raw)
{
    const char* p = cellData(index);
    if (!p)
        return raw ? 0 : MissingNumber;
    const StataVariable& v = m_layout.vars[size_t(index)];
    if (v.kind == kStataFixedString || v.kind == kStataLongString)
        return raw ? 0 : MissingNumber;
    double x = 0;
    const bool missing = storageMissing(v, p, &x);
    return missing && !raw ? MissingNumber : x;
}

double StataFile::GetFloatByName(const QString& name, bool raw)
{
    const int i = FindVariable(name);
    return i < 0 ? MissingNumber : GetFloat(i, raw);
}

int StataFile::FindVariable(const QString& name) const
{
    const auto it = m_nameIndex.constFind(name);
    if (it != m_nameIndex.constEnd())
        return it.value();
    return m_foldedNameIndex.value(name.toCaseFolded(), -1);
}

void StataFile::GetVariableNames(QStringList& list) const
{
    list.clear();
    for (const auto& v : m_layout.vars)
        list.append(v.name);
}

bool StataFile::IsUnsharedValue(int index)
{
    if (index < 0 || index >= int(m_layout.vars.size()) || m_layout.vars[size_t(index)].kind != kStataLongString)
        return true;
    const char* p = cellData(index);
    if (!p)
        return true;
    quint64 v = 0, o = 0;
    readStrlRef(p, &v, &o);
    return v == quint64(index) + 1 && o == quint64(m_recNo);
}

bool StataFile::IsUnsharedValueByName(const QString& name)
{
    const int i = FindVariable(name);
    return i < 0 ? true : IsUnsharedValue(i);
}

} // namespace vx
