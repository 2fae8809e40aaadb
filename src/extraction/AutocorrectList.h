// The automatic replacement list "Autocorrect.usr" (one line per correction: the misspelled form, TAB,
// the replacement; UTF-8 with a byte-order mark, CR LF, sorted without regard to case) and its exchange
// files. Read and write errors raise FileError; a failed write leaves the old file as it was.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace vx
{

// "Autocorrect.usr" in the user's settings folder (the program's MakerDataFolder; the home folder when
// that is not known).
QString autocorrectPath(const QString& makerDataFolder);

using Correction = QPair<QString, QString>; // form, replacement

// The lines of the file; a missing file is an empty list.
QStringList loadAutocorrectLines(const QString& path);
// Writes the lines sorted without regard to case.
void saveAutocorrectLines(const QString& path, QStringList lines);
Correction correctionOf(const QString& line); // form up to the first TAB, replacement to a second TAB
QString correctionLine(const Correction& c);
// Removes every line of the form (case as given), then adds the form with its replacement.
void setCorrection(QStringList& lines, const QString& form, const QString& replacement);

// The exchange file's name: the first filter (0) forces ".wrpl"; the second keeps a name holding ".tsv"
// (any case) and otherwise forces ".tab".
QString exchangeFileName(const QString& chosen, int filterIndex);

struct ImportResult {
    int newItems = 0;
    int duplicates = 0;
    int withoutReplacement = 0; // lines left out: a form without a replacement, or a replacement alone
    // Imported lines whose form the table has (case-blind) with another replacement: the row and the line.
    QList<QPair<int, Correction>> conflicts;
};
// Appends the new forms to rows (row 0 of rows is the first entry) and counts the rest. Forms are
// looked up case-blind among the rows as they were before the import. Lines without both a form and a
// replacement are counted and left out.
ImportResult importCorrections(QList<Correction>& rows, const QStringList& lines);

} // namespace vx
