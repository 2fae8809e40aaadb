// The key table of the settings files (the program settings file, a project's options file, an
// imported one): for each key its section and name, its kind and default, the option control it fills
// and whether it is written always, only for a project, or never.
#pragma once

#include <QList>
#include <QVariant>

namespace vx
{

// One row of the key table.
struct SettingsKey {
    enum Kind { Bool, Integer, String, Float };
    enum Saved { Always, Project, Never };
    // How a value is taken in: as it stands, or by the window rule of its key.
    enum Rule {
        Plain,
        OneOrTwo, // 1 stays 1, any other value is 2 ("Probability": one or two tails)
        OneOrZero, // 1 stays 1, any other value is 0 ("RelativeFreq")
        ZeroOrOne, // 0 stays 0, any other value is 1 (the phrase window's "Minimum nb of cases" command)
        NotRead, // written, never read back: the box is unchecked after every load
        ListPosition, // a list position; one left without a selection (-1) becomes item 2
        SubstringChecks, // the stored names check every listed item whose text occurs in them
        OneToThree, // 1, 2 or 3 stays, any other value is 0 (the export dialog's occurrence kind: none of the three)
    };
    const char* section;
    const char* key;
    Kind kind;
    QVariant defaultValue; // invalid: "current", a missing key leaves the control alone
    const char* target; // control name in the OptionStore; a radio partner takes the opposite state
    Saved saved;
    const char* partner = nullptr;
    Rule rule = Plain;
};

// The key table by group, in the reader's order.
struct SettingsKeyTable {
    QList<SettingsKey> textOptions; // the text-processing options, written only in a project's block
    QList<SettingsKey> display; // the Frequencies page and the settings dialog
    QList<SettingsKey> dropPanel;
    QList<SettingsKey> lists; // the word list's sort and colours, the record window, the thesaurus
    QList<SettingsKey> resultWindows; // the extraction settings, the phrase and keyword-in-context windows
    QList<SettingsKey> crosstab;
    QList<SettingsKey> dendrogram; // the co-occurrence window
    QList<SettingsKey> otherSections;
    QList<SettingsKey> legacy; // keys of older settings files
    // "From Ferrolt", then every group above.
    QList<SettingsKey> all;
};
const SettingsKeyTable& settingsKeyTable();

// The rows of the windows that exist, in the reader's order.
const QList<SettingsKey>& programSettingsKeys();

} // namespace vx
