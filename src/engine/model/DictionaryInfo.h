// What a categorization model says about itself: its description and version, the lock options that
// keep users from changing parts of it, comments on categories and items, and the unbreakable and
// concealed categories. Turned into the model file's information sections and back.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

namespace vx
{

// The lock options of the "Lock Options" page.
struct DictionaryLocks {
    bool LockExclusion = false; // "Prevent changes to exclusion list"
    bool LockInclusion = false; // "Prevent changes to categorization dictionary (inclusion list)"
    bool LockSubstitution = false; // "Prevent changes to the substitution list"
    bool LockExclusionList = false; // "Exclusion list"
    bool LockIncludeLevel = false; // "Level of analysis"
    bool LockOverlap = false; // "Overlap"
    bool LockCatOnly = false; // "Categories only"
    bool LockExcludeWord = false; // "Exclude words equal to category name"
    bool LockProcessNumeric = false; // "Inclusion of numeric characters"
    bool LockValidChar = false; // "Valid characters"
    bool LockCaseSensitive = false; // "Case sensitivity"
    bool LockStemming = false; // "Stemming / Lemmatization"

    bool operator==(const DictionaryLocks&) const = default;
};

// Whether the controls that the locks govern may be used. The widgets that own these controls
// apply it; the names are those of the main window's controls.
struct DictionaryControlStates {
    bool LemmatizationActive = true, LemmatizationList = true, EditStemming = true;
    bool ExclusionActive = true, IncludeLevel = true, CatOnly = true, Overlap = true, ProcessNumeric = true;
    bool WordCharacters = true, EmbeddedCharacters = true, CaseSensitive = true;
    bool AddBtn = true, RemoveBtn = true, EditButton = true, SuggestBtn = true, MergeBtn = true;
    bool ImportCatBtn = true, SortBtn = true, DragDrop = true;
    bool dragDropUnchecked = false; // "&Drag && drop editing" must be unchecked
    bool AddExclusionBtn = true, RemoveExclusionBtn = true, EditExclusionBtn = true, MergeExclusionBtn = true;
    bool ImportExclusionBtn = true;
    bool AddSubBtn = true, RemoveSubBtn = true, EditSubBtn = true, ImportSubBtn = true;
    // Enabled under every lock: comments can always be edited.
    bool DescribeBtn = true, ExportModelBtn = true, PrintDictBtn = true, ExportCatBtn = true, CommentBtn = true;
};

// What the controls depend on besides the locks.
struct DictionaryControlContext {
    int treeCount = 0;
    bool treeHasFocusedEntry = false;
    int exclusionCount = 0;
    bool exclusionHasSelection = false;
};

class DictionaryInfo
{
public:
    QString description; // lines separated by "\n"
    QString version;
    bool showDescription = false;
    DictionaryLocks locks;
    // "path TAB comment"; an item's path ends with its text, weight included. A comment may end with
    // a backspace (code 8) and one digit, the colour of its marker.
    QStringList CategoryComments;
    QStringList LockedCategories; // paths of unbreakable categories
    QStringList HiddenCategories; // paths of concealed categories

    // The information sections of the model file, in write order (without open folders).
    QStringList optionSectionLines() const;
    // Reads the sections from all lines of a model file; the three lists are replaced.
    void StringToOptionSection(const QStringList& lines);
    // Empties description and version and unchecks every option; the lists are kept.
    void Clear();

    QString GetCategoryComment(const QString& path) const;
    void SetCategoryComment(const QString& path, const QString& comment);
    void DeleteCategoryComment(const QString& path);
    // Every comment path that begins with the old prefix gets the new one.
    void RenameCategoryComments(const QString& oldPrefix, const QString& newPrefix);

    bool IsCategoryLocked(const QString& path) const;
    void SetCategoryLocked(const QString& path, bool on);
    bool IsCategoryHidden(const QString& path) const;
    void SetCategoryHidden(const QString& path, bool on);

    // True once per model file: when the description is to be shown on opening that file.
    bool takeDescriptionToShow(const QString& modelFile);
    QString lastShownModel;

    bool operator==(const DictionaryInfo& o) const;
};

// The enabled state of the controls under the locks.
DictionaryControlStates LockComponents(const DictionaryLocks& locks, const DictionaryControlContext& context);

// Splits a stored comment into its text and its marker colour digit (0 without one, or when the
// character after the backspace is not a digit).
void SplitCommentMarker(const QString& comment, QString& text, int& colorDigit);
// The background of a comment marker. Digits above 5 use the colour of 0.
QColor MarkerColor(int digit);

} // namespace vx
