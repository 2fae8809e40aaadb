// Writing Stata data files (releases 113, 117 and 118), editing records of an opened file, and
// rewriting an opened file (edited records and changed descriptions) whole beside it.
#include "data/stata/StataFile.h"

#include "data/stata/StataCells.h"
#include "data/stata/StataFormat.h"
#include "data/stata/StataOutput.h"
#include "data/stata/StataSectionWriter.h"

#include <QCoreApplication>
#include <cmath>
#include <cstring>

namespace vx
{

using namespace stata;

namespace
{

    QString ownerOf(const StataVariable& v)
    {
        return QStringLiteral("variable %1").arg(v.name);
    }

    // "." gives 0, ".a" to ".z" give 1 to 26; any other text -1.
    int missingCodeOfText(const QString& t)
    {
        if (t == QLatin1String("."))
            return 0;
        if (t.size() == 2 && t[0] == QLatin1Char('.') && t[1] >= QLatin1Char('a') && t[1] <= QLatin1Char('z'))
            return t[1].unicode() - 'a' + 1;
        return -1;
    }

    // Stores a number in cell index of a record.
    void storeCell(QByteArray& record, const StataLayout& layout, int index, double x)
    {
        const StataVariable& v = layout.vars[size_t(index)];
        storeNumber(record.data() + v.offset, v, x, layout.bigEndian);
    }

    int releaseOfGroup(int group)
    {
        return group == kStata8 ? 113 : group == kStata13 ? 117 : 118;
    }

} // namespace

bool StataFile::CreateFile(const QString& fileName, int releaseGroup)
{
    m_error.clear();
    if (releaseGroup != kStata8 && releaseGroup != kStata13 && releaseGroup != kStata14)
        releaseGroup = kStata14;
    m_layout.group = releaseGroup;
    m_layout.release = releaseOfGroup(releaseGroup);
    if (m_out && m_out->file)
        m_out->file->discard();
    m_out = std::make_unique<StataOutput>();
    m_out->release = m_layout.release;
    m_texts.forgetOwners();
    m_out->file = std::make_unique<AtomicFile>(fileName);
    if (!m_out->file->open(QIODevice::WriteOnly)) {
        message(QCoreApplication::translate("vx::StataWriter", "Cannot create stata file."));
        m_error = QCoreApplication::translate("vx::StataWriter", "Cannot create %1: %2")
                      .arg(fileName, m_out->file->cause());
        m_out.reset();
        return false;
    }
    QString error;
    if (releaseGroup != kStata8 && !m_strls.ensureTemp(&error)) {
        message(QCoreApplication::translate("vx::StataWriter", "Cannot create stata file."));
        m_error = error;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Header and trailer

void StataFile::WriteHeader(qint64 n)
{
    m_layout.nobs = n;
    m_declarations.IndexVariables();
    for (auto& v : m_layout.vars) {
        if (v.kind == kStataLongString)
            v.strls.assign(size_t(std::max<qint64>(n, 0)) + 1, StrlEntry());
    }
    if (m_out)
        StataSectionWriter(m_layout, m_texts, m_strls).writeHeader(*m_out, n, m_out->release);
    m_editMode = false;
}

bool StataFile::WriteTrailer(bool newFile)
{
    Q_UNUSED(newFile); // a rewrite of the opened file goes through SaveChanges
    m_editMode = false;
    if (!m_out)
        return false;
    std::unique_ptr<StataOutput> out = std::move(m_out);
    // The count in the header is the number of records actually written.
    bool ok = StataSectionWriter(m_layout, m_texts, m_strls).writeTrailer(*out, nullptr, out->records, m_file);
    m_strls.dropTemp();
    if (ok && !out->file->commit()) {
        m_error = out->file->errorString();
        ok = false;
    }
    if (!ok) {
        if (m_error.isEmpty())
            m_error = QCoreApplication::translate("vx::StataWriter", "Cannot write %1: %2")
                          .arg(out->file->target(), out->file->cause());
        out->file->discard();
    }
    return ok;
}

// ---------------------------------------------------------------------------------------------
// Records

void StataFile::Append()
{
    m_editMode = true;
    ++m_layout.nobs;
    m_recNo = m_layout.nobs;
    m_eof = false;
    m_editBuffer = QByteArray(qsizetype(m_layout.recordLength), '\0');
    for (const auto& v : m_layout.vars)
        storeMissing(m_editBuffer.data() + v.offset, v, m_layout.bigEndian);
    for (auto& v : m_layout.vars) {
        if (v.kind == kStataLongString)
            v.strls.resize(size_t(m_layout.nobs) + 1);
    }
}

void StataFile::Edit()
{
    if (m_eof)
        return;
    const char* rec = recordData();
    if (!rec)
        return;
    m_editBuffer = QByteArray(rec, qsizetype(m_layout.recordLength));
    m_editMode = true;
}

bool StataFile::Post(bool toOutput)
{
    if (!m_editMode)
        return false;
    m_editMode = false;
    if (toOutput) {
        if (!m_out)
            return false;
        m_out->write(m_editBuffer);
        ++m_out->records;
        if (m_out->failed && m_error.isEmpty())
            m_error = QCoreApplication::translate("vx::StataWriter", "Cannot write %1: %2")
                          .arg(m_out->file->target(), m_out->file->cause());
        return !m_out->failed;
    }
    if (!m_file.isOpen() || !m_writable) {
        m_error = QStringLiteral("%1 is open for reading only").arg(m_fileName);
        return false;
    }
    if (m_recNo < 1 || m_recNo > m_fileObs) {
        m_error = QCoreApplication::translate("vx::StataWriter", "Record %1 is not a record of %2")
                      .arg(m_recNo)
                      .arg(m_fileName);
        return false;
    }
    // The record waits beside the opened file until SaveChanges writes the file whole: a program killed
    // between two posts must not leave a file holding half of the edits.
    if (!m_edits.keep(m_recNo, m_editBuffer, m_strls.tempFolder(), m_fileName, &m_error))
        return false;
    m_block.update(m_recNo, m_editBuffer, m_layout.recordLength);
    return true;
}

bool StataFile::canSetCell(int index, const QString& notEditingMessage)
{
    if (!m_editMode) {
        message(notEditingMessage);
        return false;
    }
    return index >= 0 && index < int(m_layout.vars.size());
}

void StataFile::SetString(int index, const QString& text)
{
    if (!canSetCell(index, QCoreApplication::translate("vx::StataWriter", "Not in edit mode.")))
        return;
    const StataVariable& v = m_layout.vars[size_t(index)];
    char* p = m_editBuffer.data() + v.offset;
    switch (v.kind) {
    case kStataFixedString:
        if (!m_texts.fits(text)) {
            m_texts.refuse(ownerOf(v));
            break;
        }
        std::memcpy(p, m_texts.fixedField(text, int(v.width), ownerOf(v)).constData(), v.width);
        break;
    case kStataLongString:
        if (!m_texts.fits(text)) {
            m_texts.refuse(ownerOf(v));
            break;
        }
        if (!text.isEmpty()) {
            writeStrlRef(p, m_layout, quint64(index) + 1, quint64(m_recNo));
            WriteStrl(index, text, m_recNo);
        } else {
            // Cells elsewhere may still refer to the text this cell owned.
            if (m_recNo >= 1 && quint64(m_recNo) < v.strls.size())
                m_strls.keepOriginal(strlKey(quint64(index) + 1, quint64(m_recNo)), v.strls[size_t(m_recNo)]);
            writeStrlRef(p, m_layout, 0, 0);
        }
        break;
    case kStataByte:
    case kStataInt:
    case kStataLong:
    case kStataFloat:
    case kStataDouble:
        if (const int k = missingCodeOfText(text.trimmed()); k >= 0) {
            storeMissingCode(p, v, k, m_layout.bigEndian);
            break;
        }
        if (v.kind == kStataFloat || v.kind == kStataDouble) {
            bool ok = false;
            const double x = m_text.parseNumber(text, &ok);
            if (ok)
                storeNumber(p, v, x, m_layout.bigEndian);
        } else {
            bool ok = false;
            const qlonglong n = m_text.parseWhole(text, &ok);
            if (ok)
                storeNumber(p, v, double(n), m_layout.bigEndian);
        }
        break;
    default:
        break;
    }
}

void StataFile::SetInteger(int index, qint32 n)
{
    if (!canSetCell(index, QCoreApplication::translate("vx::StataWriter", "Not in edit mode")))
        return;
    switch (m_layout.vars[size_t(index)].kind) {
    case kStataFixedString:
    case kStataLongString:
        SetString(index, QString::number(n));
        break;
    case kStataByte:
    case kStataInt:
    case kStataLong:
    case kStataFloat:
    case kStataDouble:
        storeCell(m_editBuffer, m_layout, index, n == MissingInteger ? MissingNumber : double(n));
        break;
    default:
        break;
    }
}

void StataFile::SetFloat(int index, double x)
{
    if (!canSetCell(index, QCoreApplication::translate("vx::StataWriter", "Not in edit mode")))
        return;
    switch (m_layout.vars[size_t(index)].kind) {
    case kStataByte:
    case kStataInt:
    case kStataLong:
        storeCell(
            m_editBuffer, m_layout, index, std::isfinite(x) && x != MissingNumber ? std::nearbyint(x) : MissingNumber);
        break;
    case kStataFloat:
    case kStataDouble:
        storeCell(m_editBuffer, m_layout, index, x);
        break;
    default:
        break;
    }
}

// t counts days from 1899-12-30 with the time of day as fraction. A date keeps the day t falls on
// (so 1959-12-31 12:00 is 31 December, not 1 January); a date-time keeps the milliseconds.
void StataFile::SetDate(int index, double t)
{
    if (!canSetCell(index, QCoreApplication::translate("vx::StataWriter", "Not in edit mode")))
        return;
    const bool missing = !std::isfinite(t) || t == MissingNumber;
    switch (m_layout.vars[size_t(index)].kind) {
    case kStataDate:
        storeCell(m_editBuffer, m_layout, index, missing ? MissingNumber : std::floor(t) - kStataEpochSerial);
        break;
    case kStataDateTime:
        storeCell(m_editBuffer, m_layout, index,
            missing ? MissingNumber : double(std::llround((t - kStataEpochSerial) * 86400000.0)));
        break;
    default:
        break;
    }
}

void StataFile::SetStringByName(const QString& name, const QString& text)
{
    const int i = FindVariable(name);
    if (i >= 0)
        SetString(i, text);
}

void StataFile::SetIntegerByName(const QString& name, qint32 n)
{
    const int i = FindVariable(name);
    if (i >= 0)
        SetInteger(i, n);
}

void StataFile::SetFloatByName(const QString& name, double x)
{
    const int i = FindVariable(name);
    if (i >= 0)
        SetFloat(i, x);
}

void StataFile::SetDateByName(const QString& name, double t)
{
    const int i = FindVariable(name);
    if (i >= 0)
        SetDate(i, t);
}

// Appends a complete entry "GSO", v (4), o (4 in 117, 8 in 118), t = 130, len (4), text with its
// terminating zero to this object's temporary long-string file and points the index at it.
void StataFile::WriteStrl(int index, const QString& text, qint64 obs)
{
    if (index < 0 || index >= int(m_layout.vars.size()) || obs < 1)
        return;
    StataVariable& v = m_layout.vars[size_t(index)];
    if (v.kind != kStataLongString)
        return;
    if (quint64(obs) >= v.strls.size())
        v.strls.resize(size_t(obs) + 1);
    StrlEntry& e = v.strls[size_t(obs)];
    m_strls.keepOriginal(strlKey(quint64(index) + 1, quint64(obs)), e); // other cells may refer to the original text
    QString error;
    if (!m_strls.ensureTemp(&error)) {
        message(QCoreApplication::translate("vx::StataWriter", "Cannot create stata file."));
        m_error = error;
        return;
    }
    QByteArray content = m_texts.encode(text, ownerOf(v));
    content.append('\0');
    if (!m_strls.append(quint64(index) + 1, quint64(obs), m_layout.group == kStata14, content, &e, &m_error))
        return;
}

// ---------------------------------------------------------------------------------------------
// Rewriting the opened file

// Rewrites the opened file with its edited records and current descriptions: a new file is written
// beside it and renamed over it only once complete and flushed to disk. The data label, sort list,
// characteristics and release are kept. On failure the opened file is left as it was and stays open,
// its edits still waiting.
bool StataFile::SaveChanges()
{
    m_editMode = false;
    m_error.clear();
    if (!m_file.isOpen())
        return false;
    StataOutput out;
    out.release = m_layout.release;
    out.file = std::make_unique<AtomicFile>(m_fileName);
    if (!out.file->open(QIODevice::WriteOnly)) {
        m_error = out.file->errorString();
        return false;
    }
    // The header writer records the new data start; the records are still read from the old one.
    const qint64 oldDataStart = m_layout.dataStart;
    StataStrlEntries gsos;
    StataSectionWriter sections(m_layout, m_texts, m_strls);
    bool ok = sections.writeHeader(out, m_fileObs, m_layout.release);
    m_layout.dataStart = oldDataStart;
    ok = ok && sections.copyRecords(out, m_file, m_fileObs, m_edits, gsos);
    ok = ok && sections.writeTrailer(out, &gsos, out.records, m_file);
    if (!ok) {
        if (m_texts.refusals() == 0 || m_error.isEmpty())
            m_error = out.file->errorNumber()
                ? out.file->errorString()
                : QCoreApplication::translate("vx::StataWriter", "Cannot read %1 to rewrite it").arg(m_fileName);
        out.file->discard();
        return false;
    }
    if (!out.file->commit()) {
        m_error = out.file->errorString();
        return false;
    }
    // The new file is opened in place of the old one, at the same record and with the same filter.
    const QString name = m_fileName;
    const qint64 recNo = m_recNo;
    const bool eof = m_eof, bof = m_bof;
    StataCaseFilter filter = std::move(m_filter);
    if (!OpenFile(name))
        return false;
    m_recNo = recNo;
    m_eof = eof;
    m_bof = bof;
    m_filter = std::move(filter);
    return true;
}

} // namespace vx
