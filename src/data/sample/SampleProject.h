// The sample project that ships with the program: the State of the Union addresses (public domain),
// one case per address, built with the program's own table, variable-file and package code so that
// the sample always matches the project format.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace vx
{

class DataModule;
struct ProjectState;

// One address as the data set gives it (one JSON file per address: year, name, party, text).
struct SampleAddress {
    int year = 0;
    QString president;
    QString party; // "none" in the data set for presidents without a party
    QString text;
};

// One JSON file of the data set. False (and *error says why) when the bytes are not such an object.
bool ParseSampleAddress(const QByteArray& json, SampleAddress& address, QString* error = nullptr);

// Every "*.json" file of the data set's folder, in the order of their file names (year, then
// president). Empty, with *error set, when the folder holds none or a file cannot be read.
QList<SampleAddress> ReadSampleAddresses(const QString& dataFolder, QString* error = nullptr);

// The coded categories of the sample: codes 1, 2 ... in order of first appearance, and the value-label
// lines ("1 = 'George Washington'") of the variable list.
struct SampleCoding {
    QStringList presidents;
    QStringList parties;
    int presidentCode(const QString& name) const { return int(presidents.indexOf(name)) + 1; }
    int partyCode(const QString& party) const { return int(parties.indexOf(party)) + 1; }
};
SampleCoding CodeSampleAddresses(const QList<SampleAddress>& addresses);
// The party as shown in labels: the data set's "none" becomes "No party".
QString SamplePartyLabel(const QString& party);

// Builds the project package from the addresses: the table (case identifier R3C_N0, the document
// variable SPEECH, YEAR, DECADE, PRESIDENT and PARTY), its structure and value-labels files and its
// options file, packed into `package` (replaced when it exists). The files are made in workFolder,
// which must be empty of another project's files, and are removed from it once packed.
// The data module and project state lend themselves to the build and are given back as they were.
bool BuildSampleProject(DataModule& dm, ProjectState& project, const QList<SampleAddress>& addresses,
    const QString& workFolder, const QString& package, QString* error = nullptr);

} // namespace vx
