// A Stata data file (.dta) held open with a record interface: descriptions, value labels and the
// long-string index in memory, records read from the file, edited and written back; also the writer of
// new .dta files. Its jobs are classes of their own: the descriptions are read by StataLayoutReader and
// declared by StataDeclarations, records are read ahead by StataRecordBlock and wait for a save in
// StataPendingEdits, long strings are kept by StataLongStrings, texts encoded by StataTextEncoder and
// shown by StataValueText, the sections around the records written by StataSectionWriter, the case
// filter is StataCaseFilter and a grid of texts is saved by StataGridExport.
#pragma once

#include "data/stata/StataDeclarations.h"
#include "data/stata/StataLayout.h"
#include "data/stata/StataLongStrings.h"
#include "data/stata/StataNameIndex.h"
#include "data/stata/StataRecords.h"
#include "data/stata/StataTextEncoder.h"
#include "data/stata/StataValueText.h"

#include <QByteArray>
#include <QFile>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace vx
{

class StataExpression;
class StataFile;
struct StataOutput;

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
    static constexpr double MissingNumber = kStataMissingNumber;
    static constexpr qint32 MissingInteger = kStataMissingInteger;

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
    void setLocale(const QLocale& locale) { m_text.setLocale(locale); }
    const QLocale& locale() const { return m_text.locale(); }

    // Reading and record access.
    bool OpenFile(const QString& fileName);
    void Close();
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
    qint64 UnsavedRecordCount() const { return m_edits.count(); }

    QString GetString(int index, bool withLabels);
    QString GetStringByName(const QString& name);
    qint32 GetInteger(int index, bool raw);
    double GetFloat(int index, bool raw);
    double GetFloatByName(const QString& name, bool raw);
    int FindVariable(const QString& name) const { return m_names.find(name); }
    void GetVariableNames(QStringList& list) const;
    bool IsUnsharedValue(int index);
    bool IsUnsharedValueByName(const QString& name);
    QString LabelOfValue(double value, int index);

    // Writing a new file: CreateFile, the declarations (Declarations()), WriteHeader, then per record
    // Append, the setters and Post(true), and WriteTrailer.
    bool CreateFile(const QString& fileName, int releaseGroup);
    StataDeclarations& Declarations() { return m_declarations; }
    void WriteHeader(qint64 n);
    bool WriteTrailer(bool newFile);
    // Editing: Edit or Append, the setters, Post(false); SaveChanges writes the opened file anew.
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
    bool SaveChanges();

    // Case filter of the Stata data mode (see StataCaseFilter): its text, whether it is on, how many
    // records pass. ApplyFilter tests every record.
    StataCaseFilter& Filter() { return m_filter; }
    const StataCaseFilter& Filter() const { return m_filter; }
    bool ApplyFilter() { return m_filter.apply(*this); }

    // Descriptions as read (release, byte order, variables, value-label sets, data label, sort list...);
    // to change them before SaveChanges, see Declarations().
    const StataLayout& Layout() const { return m_layout; }
    const QString& FileName() const { return m_fileName; }
    // Why the last open or write failed, for the caller's message.
    const QString& ErrorString() const { return m_error; }
    // The records the open file's size can hold after its descriptions (0 when none is open), whatever
    // its header declares.
    qint64 RecordsHeld() const;
    // Tells the user through the message handler.
    void message(const QString& text);

    // Day numbers: the program counts days from 1899-12-30, Stata from 1960-01-01.
    static constexpr double kStataEpochSerial = 21916.0;

private:
    // The grid export writes a new file through this object's writer (declarations, edit buffer,
    // output): one component with it.
    friend class StataGridExport;

    // The current record (the edit buffer while editing) and one cell of it; null when there is none.
    const char* recordData();
    const char* cellData(int index);
    void stepForward();
    // Whether a setter may write cell index of the edit buffer; outside edit mode says so first.
    bool canSetCell(int index, const QString& notEditingMessage);

    std::function<void(const QString&)> m_messageHandler;
    StataValueText m_text;

    StataLayout m_layout;
    StataNameIndex m_names;
    StataDeclarations m_declarations;
    qint64 m_recNo = 0;
    bool m_eof = false;
    bool m_bof = false;
    bool m_editMode = false;
    qint64 m_fileObs = 0; // observations in the opened file (appending stays out of it)
    QString m_fileName;
    QFile m_file;
    bool m_writable = false;
    QString m_error;

    StataRecordBlock m_block;
    StataLongStrings m_strls;
    StataTextEncoder m_texts;

    QByteArray m_editBuffer;
    std::unique_ptr<StataOutput> m_out;
    StataPendingEdits m_edits;

    StataCaseFilter m_filter;
};

// Length of a text in UTF-8 as estimated for column widths: characters from 128 up count as two.
int EstimateUtf8Length(const QString& text);

} // namespace vx
