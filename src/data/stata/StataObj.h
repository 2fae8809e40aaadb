// A Stata data file (.dta) held open with a record interface: descriptions, value labels and the
// long-string index in memory, records read from the file; also the writer of new .dta files.
#pragma once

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

// Kinds of variables; the numbers are those the data module maps to its field types.
enum StataKind : quint8 {
    kStataFixedString = 0,
    kStataLongString = 1,
    kStataByte = 2,
    kStataLong = 3,
    kStataInt = 4,
    kStataFloat = 5,
    kStataDate = 6,
    kStataDateTime = 7,
    kStataDouble = 8,
};

// Release groups: 8 = releases 113 to 115 (classic layout), 13 = 117, 14 = 118 (tagged layouts).
enum StataReleaseGroup { kStata8 = 8, kStata13 = 13, kStata14 = 14 };

// One long-string (strL) text: where its bytes are and what they are.
struct TStrlEntry {
    quint64 position = 0; // file position of the content
    quint32 length = 0; // bytes of content (texts include their terminating zero)
    quint8 type = 0; // 129 raw bytes, 130 text; 0 when the entry is unset
    bool inTemp = false; // in the object's temporary long-string file, not in the opened file
};

// One variable of the file, in file order.
struct TVarInfo {
    QString labelSet; // name of its value-label set, empty when none
    quint8 kind = kStataByte;
    QString label;
    QString format;
    int work = 0; // scratch slot used while a grid is saved
    QString name;
    quint32 offset = 0; // bytes from the start of the record
    quint32 width = 0; // bytes in the record
    std::vector<TStrlEntry> strls; // long strings only: entry per observation number 0..nobs
    quint16 code2 = 0; // type code as in a tagged file
    quint8 code1 = 0; // type code as in a classic file
};

struct TLabelPair {
    qint32 value = 0;
    QString label;
};
using TLabelList = QList<TLabelPair>;
// Value-label sets by name, in name order.
using TLabelSets = std::map<QString, TLabelList>;

class StataExpression;

class TStataObj
{
public:
    // The values the numeric getters give for a missing value; the same as the program-wide
    // system-missing number and missing integer.
    static constexpr double MissingNumber = -1.66e308;
    static constexpr qint32 MissingInteger = -214748364;

    // tempFolder holds this object's own temporary files (long strings written while editing);
    // empty means the system temporary folder.
    explicit TStataObj(const QString& tempFolder = QString());
    ~TStataObj();
    TStataObj(const TStataObj&) = delete;
    TStataObj& operator=(const TStataObj&) = delete;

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
    int VarCount() const { return int(m_vars.size()); }
    qint64 ObsCount() const { return m_nobs; }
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
    void AddVariableLike(const TVarInfo& info);
    static void MakeValidName(QString& name);
    void MakeUniqueNames();
    void SetValueLabel(const QString& set, qint32 value, const QString& label);
    void AttachValueLabels(const QString& variable, const QString& set);
    void CopyValueLabelSets(const TLabelSets& sets);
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

    // Case filter of the Stata data mode.
    void SetFilterText(const QString& expression) { m_filterText = expression; }
    const QString& FilterText() const { return m_filterText; }
    bool ApplyFilter();
    void SetFilterOff() { m_filterOn = false; }
    bool IsFiltered() const { return m_filterOn; }
    qint64 PassingCount() const { return m_passCount; }
    bool Passes(qint64 recNo) const;

    // Saving a grid of texts (row 0: column titles) as a Stata file.
    bool SaveGridToFile(const QList<QStringList>& grid, const QString& fileName, int maxFixedWidth, int releaseGroup);

    // Descriptions as read.
    int ReleaseGroup() const { return m_group; }
    int Release() const { return m_release; }
    bool IsBigEndian() const { return m_bigEndian; }
    const QString& FileName() const { return m_fileName; }
    const std::vector<TVarInfo>& Variables() const { return m_vars; }
    const TLabelSets& LabelSets() const { return m_labelSets; }
    // Descriptions to change before SaveChanges (labels, formats, value-label sets; after a change
    // of names, IndexVariables). Kinds, widths and type codes must stay as read.
    std::vector<TVarInfo>& Variables() { return m_vars; }
    TLabelSets& LabelSets() { return m_labelSets; }
    const QString& DataLabel() const { return m_dataLabel; }
    const QString& Timestamp() const { return m_timestamp; }
    const std::vector<quint16>& SortList() const { return m_sortList; }
    quint32 RecordLength() const { return m_recordLength; }
    // Why the last open or write failed, for the caller's message.
    const QString& ErrorString() const { return m_error; }

    // Day numbers: the program counts days from 1899-12-30, Stata from 1960-01-01.
    static constexpr double kStataEpochSerial = 21916.0;

private:
    friend class StataTestAccess;

    struct Output;
    struct ReadBlock;

    void message(const QString& text);
    void resetState();
    bool readClassic();
    bool readTagged();
    void setDateKinds(TVarInfo& v) const;
    bool setTypeFromCode(TVarInfo& v, quint16 code, bool tagged);
    bool readLabelSet(QFile& f, qint64 pos, qint64 limit, qint64* next);
    qint64 checkedDataBytes(qint64 remaining, qint64 fileSize) const;
    bool indexStrls(qint64 start, qint64 end);
    QString decodeText(const char* data, int size) const;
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
    bool storageMissing(const TVarInfo& v, const char* p, double* value) const;
    quint8 storageOf(const TVarInfo& v) const;
    void readStrlRef(const char* p, quint64* v, quint64* o) const;
    void writeStrlRef(char* p, quint64 v, quint64 o) const;
    const TStrlEntry* resolveStrl(int index, quint64 v, quint64 o) const;
    QByteArray readStrlBytes(const TStrlEntry& e);
    QString formatNumber(double value, quint8 storage) const;
    QString dateText(double days) const;
    QString dateTimeText(double ms) const;

    // Writing.
    void storeNumber(int index, double x);
    // Whether a setter may write cell index of the edit buffer; outside edit mode says so first.
    bool canSetCell(int index, const QString& notEditingMessage);
    void storeMissing(char* p, const TVarInfo& v) const;
    // Stores missing code k (0 for ".", 1 to 26 for .a to .z).
    void storeMissingCode(char* p, const TVarInfo& v, int k) const;
    // The code k of a raw stored value that is one of .a to .z, else 0.
    int extendedMissingOf(const TVarInfo& v, double x) const;
    bool ensureTempStrl();
    bool writeHeaderTo(Output& out, qint64 n, int release);
    bool writeTrailerTo(Output& out, const std::vector<std::pair<quint64, TStrlEntry>>* gsos, qint64 records);
    bool writeLabelSets(Output& out, bool tagged);
    bool copyRecordsForRewrite(Output& out, std::vector<std::pair<quint64, TStrlEntry>>& gsos);
    bool reopenAfterRewrite();
    double parseNumber(const QString& text, bool* ok) const;

    // Grid saving.
    void ClassifyTextCell(int column, const QString& cell);
    bool WriteGridRows(const QList<QStringList>& grid);

    std::function<void(const QString&)> m_messageHandler;
    QLocale m_locale;
    QString m_tempFolder;

    int m_group = 0;
    int m_release = 0;
    bool m_bigEndian = false;
    std::vector<TVarInfo> m_vars;
    qint64 m_nobs = 0;
    quint32 m_recordLength = 0;
    qint64 m_dataStart = 0;
    QHash<QString, int> m_nameIndex;
    QHash<QString, int> m_foldedNameIndex;
    TLabelSets m_labelSets;
    qint64 m_recNo = 0;
    bool m_eof = false;
    bool m_bof = false;
    bool m_editMode = false;
    QString m_dataLabel;
    QString m_timestamp;
    std::vector<quint16> m_sortList;
    // Characteristics (tagged layout) or expansion fields (classic layout), kept for a rewrite.
    QList<QPair<quint8, QByteArray>> m_expansion;
    QList<QByteArray> m_characteristics;
    quint64 m_map[14] = {};
    qint64 m_strlStart = 0;
    qint64 m_strlEnd = 0;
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
    QHash<quint64, TStrlEntry> m_shadowStrls;
    std::unique_ptr<QTemporaryFile> m_tempStrl;

    QByteArray m_editBuffer;
    std::unique_ptr<Output> m_out;
    QStringList m_refusedOwners; // owners of texts refused since the output was created
    int m_refusals = 0; // texts refused so far; a writer that sees the count grow fails its output

    // Records posted to the opened file wait in a file of this object's own (record number -> position
    // there) until SaveChanges writes the whole file anew: the opened file never holds half of an edit.
    std::unique_ptr<QTemporaryFile> m_editFile;
    QHash<qint64, qint64> m_edited;

    // Case filter.
    QString m_filterText;
    bool m_filterOn = false;
    std::vector<bool> m_pass;
    int m_passAll = -1; // 1 or 0 when one test answers for every record (a file without variables)
    qint64 m_passCount = 0;

    // Grid saving: per-column inference state.
    struct GridColumn;
    std::vector<GridColumn>* m_gridColumns = nullptr;
};

// The two text rewrites of the filter language: a name replaced as a whole word, and the
// _POS(needle<TAB>haystack) containment test replaced by (1=1) or (1=2).
void ReplaceWholeWord(QString& text, const QString& name, const QString& value);
void ExpandPosFunction(QString& text);

// Length of a text in UTF-8 as estimated for column widths: characters from 128 up count as two.
int EstimateUtf8Length(const QString& text);

} // namespace vx
