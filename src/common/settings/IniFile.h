// A small INI reader and writer with the value encodings every settings file of the program relies on.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

namespace vx
{

// Raised when a settings file cannot be written; the message is "Unable to write to <file>", followed by
// ": " and the cause when one is known ("Unable to write to /x/verbarix.ini: No space left on device").
class SettingsWriteError : public std::runtime_error
{
public:
    explicit SettingsWriteError(const QString& fileName, const QString& cause = QString());
    QString fileName() const { return m_fileName; }
    QString message() const { return QString::fromUtf8(what()); }

private:
    QString m_fileName;
};

// What the start says of a program settings file it cannot read (the cause as IniFile::readError gives
// it): the program runs with the defaults and leaves the file as it is.
QString SettingsFileUnreadableMessage(const QString& fileName, const QString& cause);

// One INI file held in memory. Sections and keys are matched without regard to case, the first
// of two equal sections or keys wins (as the Windows profile functions do), and comments, blank
// lines and the order of entries survive a rewrite. Files are read as UTF-8, or as Windows-1252
// when they are not valid UTF-8 (settings files of older versions), and written as UTF-8 through a
// new file renamed into place, so a failed save never leaves a half-written file.
class IniFile
{
public:
    // Longest value a read returns; longer values are cut (the older profile functions read into a
    // 2,048-byte buffer, and callers rely on the cut).
    static constexpr int kMaxValueLength = 2047;

    IniFile() = default;
    // Loads the file; a missing or unreadable file gives an empty INI. An existing file that cannot be
    // read (or is larger than a settings file may be: kSettingsFileBound) is never saved over (save()
    // raises), so its keys are not lost to the few written since.
    explicit IniFile(const QString& fileName);
    // The same from the file's bytes as read by the caller (within kSettingsFileBound).
    IniFile(const QString& fileName, const QByteArray& bytes);

    QString fileName() const { return m_fileName; }
    // Why the existing file could not be read (it is too large, unreadable); empty when it was read.
    QString readError() const { return m_readError; }
    void setFileName(const QString& fileName) { m_fileName = fileName; }
    // Replaces the content by that of the text.
    void parse(const QString& text);
    QString toText() const;

    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;
    QStringList sections() const;
    QStringList keys(const QString& section) const;

    QString readString(const QString& section, const QString& key, const QString& defaultValue) const;
    // Decimal, or hexadecimal after "0x" or "$"; anything else gives the default.
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    // Any integer other than 0 is true; a value that is not an integer gives the default.
    bool readBool(const QString& section, const QString& key, bool defaultValue) const;
    // In the decimal notation of the user's locale; a value that does not convert gives the default.
    double readFloat(const QString& section, const QString& key, double defaultValue) const;

    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);
    void writeFloat(const QString& section, const QString& key, double value);
    void deleteKey(const QString& section, const QString& key);
    void eraseSection(const QString& section);

    bool isModified() const { return m_modified; }
    // Writes the file (new file flushed to disk, then renamed into place) and answers the bytes written.
    // Throws SettingsWriteError with the cause on failure; the file on disk is then as it was.
    QByteArray save();
    // Saves only when something was written since the load.
    void saveIfModified();

private:
    struct Line {
        bool isEntry = false;
        QString key;
        QString value;
        QString raw; // the line as read, for comments, blank lines and entries left unchanged
        bool changed = false;
    };
    struct Section {
        QString name;
        QString header; // the header line as read
        std::vector<Line> lines;
        QHash<QString, int> index; // folded key -> first line with that key
    };

    static QString fold(const QString& s) { return s.toCaseFolded(); }
    const Line* findEntry(const QString& section, const QString& key) const;
    Section& sectionForWrite(const QString& section);
    void reindex(Section& s);
    void reindexSections();

    QString m_fileName;
    QString m_readError; // why an existing file could not be read
    std::vector<Line> m_prelude; // lines before the first section
    std::vector<Section> m_sections;
    QHash<QString, int> m_sectionIndex;
    bool m_modified = false;
};

} // namespace vx
