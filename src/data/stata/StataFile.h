// A Stata data file (.dta) held open with a record interface: descriptions, value labels and the
// long-string index in memory, records read from the file, edited and written back; also the writer of
// new .dta files. The descriptions are read by StataLayoutReader, the case filter is StataCaseFilter and
// a grid of texts is saved by StataGridExport.
#pragma once

#include "data/stata/StataLayout.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace vx
{

class StataExpression;
class StataFile;

// The case filter of the Stata data mode: the expression is tested once on every record when the filter
// is switched on, and the navigation then follows the records that passed.
class StataCaseFilter
{
public:
    void setText(const QString& expression) { m_text = expression; }
    const QString& text() const { return m_text; }
    // Tests every record of the file. False, with a message, when the expression cannot be read or the
    // header declares more records than the file holds; the filter is then off.
    bool apply(StataFile& file);
    void setOff() { m_on = false; }
    bool isOn() const { return m_on; }
    qint64 passingCount() const { return m_passCount; }
    bool passes(qint64 recNo, qint64 recordCount) const;
    // True when one test answered for every record and no record passed.
    bool nonePass() const { return m_passAll == 0; }

private:
    QString m_text;
    bool m_on = false;
    std::vector<bool> m_pass;
    int m_passAll = -1; // 1 or 0 when one test answers for every record (a file without variables)
    qint64 m_passCount = 0;
};

class StataFile
{
public:
    // The values the numeric getters give for a missing value; the same as the program-wide
    // system-missing number and missing integer.
    static constexpr double MissingNumber = -1.66e308;
    static constexpr qint32 MissingInteger = -214748364;

    // tempFolder holds this object's own temporary files (long strings written while editing);
    // empty means the system temporary folder.
    explicit StataFile(const QString& tempFolder = QString());
    ~StataFile();
    StataFile(const StataFile&) = delete;
    StataFile& operator=(const StataFile&) = delete;

    // Messages to the user ("Invalid file or version.", "Not in edit mode."...). Without a handler
    // they go to the Qt log.
    void setMessageHandler(std::function<void(const QString&)> handler) { m_messageHandler = std::move(handler); }
    // Dates and numbers are shown and parsed in this locale (the system locale by default).
    void setLocale(const QLocale& locale);
    const QLocale& locale() const { return m_locale; }

    // Reading and record access.
    bool OpenFile(const QString& fileName);
    void Close();
    void IndexVariables();
    void First();
    void Next();
    void Prior();
    void SetRecNo(qint64 recNo);
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    qint64 RecNo() const { return m_recNo; }
    int VarCount() const { return int(m_layout.vars.size()); }
    qint64 ObsCount() const { return m_layout.nobs; }
    bool IsOpen() const { return m_file.isOpen(); }
    bool IsEditing() const { return m_editMode; }
    // Records posted into the opened file since it was opened or saved, not yet written by SaveChanges.
    qint64 UnsavedRecordCount() const { return m_edited.size(); }

    QString GetString(int index, bool withLabels);
    QString GetStringByName(const QString& name);
    qint32 GetInteger(int index, bool raw);
    double GetFloat(int index, bool raw);
    double GetFloatByName(const QString& name, bool raw);
    int FindVariable(const QString& name) const;
    int IndexOfVariable(const QString& name) const { return FindVariable(name); }
    void GetVariableNames(QStringList& list) const;
    bool IsUnsharedValue(int index);
    bool IsUnsharedValueByName(const QString& name);
    QString LabelOfValue(double value, int index);

    // Writing and editing.
    bool CreateFile(const QString& fileName, int releaseGroup);
    void AddVariable(const QString& name, const QString& label, int kind);
    void AddVariableWithSize(const QString& name, const QString& label, int size, int kind);
    void AddVariableLike(const StataVariable& info);
    static void MakeValidName(QString& name);
    void MakeUniqueNames();
    void SetValueLabel(const QString& set, qint32 value, const QString& label);
    void AttachValueLabels(const QString& variable, const QString& set);
    void CopyValueLabelSets(const StataLabelSets& sets);
    void WriteHeader(qint64 n);
    void Append();
    void Edit();
    bool Post(bool toOutput);
    void SetString(int index, const QString& text);
    void SetStringByName(const QString& name, const QString& text);
    void SetInteger(int index, qint32 n);
    void SetIntegerByName(const QString& name, qint32 n);
    void SetFloat(int index, double x);
    void SetFloatByName(const QString& name, double x);
    void SetDate(int index, double t);
    void SetDateByName(const QString& name, double t);
    void WriteStrl(int index, const QString& text, qint64 obs);
    bool WriteTrailer(bool newFile);
    bool SaveChanges();
    static QString MakeTimestamp();

    // Case filter of the Stata data mode (see StataCaseFilter).
    void SetFilterText(const QString& expression) { m_filter.setText(expression); }
    const QString& FilterText() const { return m_filter.text(); }
    bool ApplyFilter() { return m_filter.apply(*this); }
    void SetFilterOff() { m_filter.setOff(); }
    bool IsFiltered() const { return m_filter.isOn(); }
    qint64 PassingCount() const { return m_filter.passingCount(); }
    bool Passes(qint64 recNo) const { return m_filter.passes(recNo, m_layout.nobs); }

    // Descriptions as read.
    const StataLayout& Layout() const { return m_layout; }
    int ReleaseGroup() const { return m_layout.group; }
    int Release() const { return m_layout.release; }
    bool IsBigEndian() const { return m_layout.bigEndian; }
    const QString& FileName() const { return m_fileName; }
    const std::vector<StataVariable>& Variables() const { return m_layout.vars; }
    const StataLabelSets& LabelSets() const { return m_layout.labelSets; }
    // Descriptions to change before SaveChanges (labels, formats, value-label sets; after a change
    // of names, IndexVariables). Kinds, widths and type codes must stay as read.
    std::vector<StataVariable>& Variables() { return m_layout.vars; }
    StataLabelSets& LabelSets() { return m_layout.labelSets; }
    const QString& DataLabel() const { return m_layout.dataLabel; }
    const QString& Timestamp() const { return m_layout.timestamp; }
    const std::vector<quint16>& SortList() const { return m_layout.sortList; }
    quint32 RecordLength() const { return m_layout.recordLength; }
    // Why the last open or write failed, for the caller's message.
    const QString& ErrorString() const { return m_error; }

    // Day numbers: the program counts days from 1899-12-30, Stata from 1960-01-01.
    static constexpr double kStataEpochSerial = 21916.0;

private:
    friend class StataTestAccess;

    struct Output;
    struct ReadBlock;

    friend class StataCaseFilter;
    friend class StataGridExport;

    void message(const QString& text);
    void resetState();
    // Texts in the file's code page. owner names the variable (or the value-label set, or "the data
    // label") whose text it is: a text that a release 113 or 117 file cannot hold is refused in its
    // name (see refuseText).
    QByteArray encodeText(const QString& text, const QString& owner);
    QByteArray fixedField(const QString& text, int width, const QString& owner);
    bool fitsRelease(const QString& text) const;
    void refuseText(const QString& owner);

    // Record access.
    const char* recordData();
    const char* cellData(int index);
    bool loadBlock(qint64 recNo);
    bool applyEdits(char* records, qint64 first, qint64 count);
    void invalidateBlock() { m_blockCount = 0; }
    void stepForward();
    bool storageMissing(const StataVariable& v, const char* p, double* value) const;
    quint8 storageOf(const StataVariable& v) const;
    void readStrlRef(const char* p, quint64* v, quint64* o) const;
    void writeStrlRef(char* p, quint64 v, quint64 o) const;
    const StrlEntry* resolveStrl(int index, quint64 v, quint64 o) const;
    QByteArray readStrlBytes(const StrlEntry& e);
    QString formatNumber(double value, quint8 storage) const;
    QString dateText(double days) const;
    QString dateTimeText(double ms) const;

    // Writing.
    void storeNumber(int index, double x);
    // Whether a setter may write cell index of the edit buffer; outside edit mode says so first.
    bool canSetCell(int index, const QString& notEditingMessage);
    void storeMissing(char* p, const StataVariable& v) const;
    // Stores missing code k (0 for ".", 1 to 26 for .a to .z).
    void storeMissingCode(char* p, const StataVariable& v, int k) const;
    // The code k of a raw stored value that is one of .a to .z, else 0.
    int extendedMissingOf(const StataVariable& v, double x) const;
    bool ensureTempStrl();
    bool writeHeaderTo(Output& out, qint64 n, int release);
    bool writeTrailerTo(Output& out, const std::vector<std::pair<quint64, StrlEntry>>* gsos, qint64 records);
    bool writeLabelSets(Output& out, bool tagged);
    bool copyRecordsForRewrite(Output& out, std::vector<std::pair<quint64, StrlEntry>>& gsos);
    bool reopenAfterRewrite();
    double parseNumber(const QString& text, bool* ok) const;

    std::function<void(const QString&)> m_messageHandler;
    QLocale m_locale;
    QString m_tempFolder;

    StataLayout m_layout;
    QHash<QString, int> m_nameIndex;
    QHash<QString, int> m_foldedNameIndex;
    qint64 m_recNo = 0;
    bool m_eof = false;
    bool m_bof = false;
    bool m_editMode = false;
    qint64 m_fileObs = 0; // observations in the opened file (appending stays out of it)
    QString m_fileName;
    QFile m_file;
    bool m_writable = false;
    QString m_error;

    // A block of records read ahead from the opened file.
    QByteArray m_block;
    qint64 m_blockFirst = 0;
    qint64 m_blockCount = 0;

    // Original long-string entries displaced by an edit of the cell that owned them; other cells
    // still referring to them keep reading the original text.
    QHash<quint64, StrlEntry> m_shadowStrls;
    std::unique_ptr<QTemporaryFile> m_tempStrl;

    QByteArray m_editBuffer;
    std::unique_ptr<Output> m_out;
    QStringList m_refusedOwners; // owners of texts refused since the output was created
    int m_refusals = 0; // texts refused so far; a writer that sees the count grow fails its output

    // Records posted to the opened file wait in a file of this object's own (record number -> position
    // there) until SaveChanges writes the whole file anew: the opened file never holds half of an edit.
    std::unique_ptr<QTemporaryFile> m_editFile;
    QHash<qint64, qint64> m_edited;

    StataCaseFilter m_filter;
};

// The two text rewrites of the filter language: a name replaced as a whole word, and the
// _POS(needle<TAB>haystack) containment test replaced by (1=1) or (1=2).
void ReplaceWholeWord(QString& text, const QString& name, const QString& value);
void ExpandPosFunction(QString& text);

// Length of a text in UTF-8 as estimated for column widths: characters from 128 up count as two.
int EstimateUtf8Length(const QString& text);

} // namespace vx
