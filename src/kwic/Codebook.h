// The project's codebook: the tree of categories and codes kept in section [CODES] of the project
// options file, which the sibling qualitative-analysis program reads and writes too. Reading the
// section into a tree, and writing new category paths and codes into it.
//
// Form of the section (one line per entry, depth first; CR LF; empty lines ignored):
//   category at depth d:  (d - 1) TABs, name, TAB, "0"
//   code of a category at depth d: d backslashes and the name, TAB, description (line breaks as the
//     Windows-1252 character 0x86, here U+2020 since our files are UTF-8), TAB, creation stamp
//     ("<day number>-<h><m><s>", no leading zeros), TAB, TAB, colour (0x00BBGGRR in decimal), TAB,
//     "F" ("T": checked), TAB, TAB.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace vx
{

struct CodebookEntry {
    QString name;
    bool isCode = false;
    int parent = -1; // index of the parent category, -1 at the top
    int level = 0; // tree level, the top level being 0
    QString description; // line breaks as "\n"
    QString stamp;
    QString field4;
    int colour = 255;
    bool checked = false;
};

class Codebook
{
public:
    // Builds the tree from the lines of [CODES] (LoadCode). A line that cannot be read is skipped.
    void load(const QStringList& lines);
    // The [CODES] lines of a project options file and the coder's name (key User of [MRW], "Unknown"
    // when absent). A missing file leaves the codebook empty.
    void loadFile(const QString& optionsFile);

    const QList<CodebookEntry>& entries() const { return entries_; }
    bool isEmpty() const { return entries_.isEmpty(); }
    int count() const { return int(entries_.size()); }
    const CodebookEntry& at(int i) const { return entries_[i]; }
    QString coder() const { return coder_; }

    // The entry named so, categories and codes alike, letter case ignored; -1 when none.
    int find(const QString& name) const;
    // The full path of a category ("A\B\C").
    QString path(int index) const;
    // The category whose full path equals the text, letter case ignored; -1 when none.
    int findCategoryPath(const QString& path) const;
    // The codes, in tree order.
    QList<int> codes() const;
    // The entries under an entry (-1: the top level), in order.
    QList<int> children(int parent) const;

private:
    QList<CodebookEntry> entries_;
    QString coder_ = QStringLiteral("Unknown");
};

// The stored form of a description: each line break as the character 0x86, no trailing one.
QString EncodeCodeDescription(const QString& description);
QString DecodeCodeDescription(const QString& stored);
// "<day number since 30 December 1899>-<hour><minute><second>" without leading zeros.
QString CodeCreationStamp(const QDateTime& moment);
// Whole days since 30 December 1899.
int DayNumber(const QDate& date);

// "\ " and " \" become "\", doubled "\" one, leading and trailing "\" dropped.
QString NormalizeCategoryPath(QString path);

// Writes the category lines of a path whose leading part exists (k components) under that part, in
// the options file; the section is created when missing. False with a reason when the file cannot be
// read or written.
bool AddCategoryToCodebook(const QString& optionsFile, const Codebook& codebook, const QString& path, QString* error);

struct NewCode {
    QString name;
    QString categoryPath; // "A\B"
    QString description;
    int colour = 255;
    QDateTime created;
};
// Writes one code line after the lines of its category's codes. False with a reason when the
// category line is not in the file or the file cannot be written; then nothing is written.
bool AddCodeToCodebook(const QString& optionsFile, const NewCode& code, QString* error);

// The whole of "Code definition"'s OK: normalises the path, checks the names, writes a missing
// category path and the code, and reloads the codebook from the file. On failure nothing is added
// and the message is the one to show ("Code name required", "Category name required",
// "Code name %s already exists!", "Cannot create a code", or why the file could not be written).
struct AddCodeResult {
    bool ok = false;
    QString message;
    bool focusCategory = false; // the message is about the category box
};
AddCodeResult AddCode(const QString& optionsFile, Codebook& codebook, NewCode code);

// The characters a code name cannot hold: the separators of the coded-segment tag.
bool IsCodeNameSeparator(QChar c);

} // namespace vx
