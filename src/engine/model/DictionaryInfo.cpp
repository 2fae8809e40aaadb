// The information sections of a categorization model: description, locks, comments and the
// unbreakable and concealed categories.
#include "engine/model/DictionaryInfo.h"

#include "engine/model/ModelFile.h"

#include <QRegularExpression>

namespace vx
{

namespace
{

    // Splits an entry of CategoryComments into path and comment. Only the first tab counts, so a
    // comment may itself contain tabs.
    const QChar kTab(u'\t');
    const QChar kPilcrow(0x00B6); // stands for a line break inside a stored comment
    const QChar kBackspace(8);

    // Ties the stored text of a lock to its flag. optionSectionLines and StringToOptionSection
    // walk the same table, so a changed text changes writing and reading together, and a model
    // file with the former text then reads as unlocked.
    struct LockLine {
        const char* line;
        bool DictionaryLocks::*flag;
    };

    // The [PROTECTION] lines in their write order.
    const LockLine kLockLines[] = {
        { "Stemming=1", &DictionaryLocks::LockStemming },
        { "Exclusion List=1", &DictionaryLocks::LockExclusionList },
        { "Substitution=1", &DictionaryLocks::LockSubstitution },
        { "Include Level=1", &DictionaryLocks::LockIncludeLevel },
        { "Overlap=1", &DictionaryLocks::LockOverlap },
        { "Category only=1", &DictionaryLocks::LockCatOnly },
        { "Exclude word=1", &DictionaryLocks::LockExcludeWord },
        { "Process numeric=1", &DictionaryLocks::LockProcessNumeric },
        { "Valid char=1", &DictionaryLocks::LockValidChar },
        { "Case sensitive=1", &DictionaryLocks::LockCaseSensitive },
        { "Exclusion=1", &DictionaryLocks::LockExclusion },
        { "Inclusion=1", &DictionaryLocks::LockInclusion },
    };

    // Compares whole lines, ignoring case but not trimming: "overlap=1" matches "Overlap=1", while
    // "Overlap=0" counts as not set.
    bool hasLine(const QStringList& body, const QString& line)
    {
        for (const QString& l : body)
            if (l.compare(line, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }

    // The key must include its "=", because the value is whatever follows the key's length. The
    // first matching line wins; without one the result is a null string, which also counts as
    // empty.
    QString valueAfter(const QStringList& body, const QString& key)
    {
        for (const QString& l : body)
            if (l.startsWith(key, Qt::CaseInsensitive))
                return l.mid(key.size());
        return QString();
    }

    QString commentPath(const QString& entry)
    {
        return entry.section(kTab, 0, 0);
    }

    // Ignores case and the comment part of each entry. Use indexOfEntry for the lists that hold
    // bare paths.
    int indexOfPath(const QStringList& list, const QString& path)
    {
        for (int i = 0; i < list.size(); ++i)
            if (commentPath(list[i]).compare(path, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }

    int indexOfEntry(const QStringList& list, const QString& path)
    {
        for (int i = 0; i < list.size(); ++i)
            if (list[i].compare(path, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }

    // Adding a path that is already present in another case keeps the stored spelling, so nothing
    // is added twice through here.
    void setMember(QStringList& list, const QString& path, bool on)
    {
        const int i = indexOfEntry(list, path);
        if (on && i < 0)
            list << path;
        else if (!on && i >= 0)
            list.removeAt(i);
    }

} // namespace

QStringList DictionaryInfo::optionSectionLines() const
{
    QStringList out;
    out << QStringLiteral("[PROTECTION]");
    // Locks that are off leave no line, which hasLine later reads as false.
    for (const LockLine& l : kLockLines)
        if (locks.*(l.flag))
            out << QString::fromLatin1(l.line);
    out << QStringLiteral("[DESCRIPTION]");
    // Description lines are kept on one line, each followed by "^p" except the last.
    const QStringList descriptionLines = description.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    // A description of "A\nB" becomes "TEXT=A^pB". The pattern tries "\r\n" first, so that pair
    // counts as one break and not two.
    out << QStringLiteral("TEXT=") + descriptionLines.join(QStringLiteral("^p"));
    if (showDescription)
        out << QStringLiteral("Show=1");
    out << QStringLiteral("Version=") + version;
    if (!CategoryComments.isEmpty()) {
        out << QStringLiteral("[CATEGORIES]");
        for (const QString& entry : CategoryComments) {
            QString comment = entry.section(kTab, 1);
            // The pair has to be replaced before the single characters, or it would leave two
            // pilcrows. "a\r\nb" is stored as "a¶b" and read back as "a\nb".
            comment.replace(QStringLiteral("\r\n"), QString(kPilcrow));
            comment.replace(u'\n', kPilcrow).replace(u'\r', kPilcrow);
            out << commentPath(entry) + u'=' + comment;
        }
    }
    if (!LockedCategories.isEmpty())
        out << QStringLiteral("[LOCKED]") << LockedCategories;
    if (!HiddenCategories.isEmpty())
        out << QStringLiteral("[HIDDEN]") << HiddenCategories;
    return out;
}

// Overwrites everything that optionSectionLines writes, so nothing of a previously loaded model
// remains; a missing section gives empty texts, empty lists or cleared flags. lastShownModel is
// not touched.
void DictionaryInfo::StringToOptionSection(const QStringList& lines)
{
    CategoryComments.clear();
    LockedCategories.clear();
    HiddenCategories.clear();
    const QStringList protection = ReadModelSection(lines, QStringLiteral("[PROTECTION]"));
    for (const LockLine& l : kLockLines)
        locks.*(l.flag) = hasLine(protection, QString::fromLatin1(l.line));
    const QStringList desc = ReadModelSection(lines, QStringLiteral("[DESCRIPTION]"));
    description = valueAfter(desc, QStringLiteral("TEXT=")).replace(QStringLiteral("^p"), QStringLiteral("\n"));
    version = valueAfter(desc, QStringLiteral("Version="));
    showDescription = hasLine(desc, QStringLiteral("Show=1"));
    for (const QString& line : ReadModelSection(lines, QStringLiteral("[CATEGORIES]"))) {
        // The first "=" separates path and comment, so "A=x=y" gives the path "A" and the comment
        // "x=y". A line without "=" is skipped.
        const int eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        // Line breaks were stored as the pilcrow; they come back as line breaks so that a comment
        // survives saving and loading unchanged.
        QString comment = line.mid(eq + 1);
        comment.replace(kPilcrow, u'\n');
        CategoryComments << line.left(eq) + kTab + comment;
    }
    LockedCategories = ReadModelSection(lines, QStringLiteral("[LOCKED]"));
    HiddenCategories = ReadModelSection(lines, QStringLiteral("[HIDDEN]"));
}

// Besides the three lists, lastShownModel also survives, so takeDescriptionToShow still remembers
// the file it last answered for.
void DictionaryInfo::Clear()
{
    description.clear();
    version.clear();
    showDescription = false;
    locks = DictionaryLocks();
}

QString DictionaryInfo::GetCategoryComment(const QString& path) const
{
    const int i = indexOfPath(CategoryComments, path);
    return i < 0 ? QString() : CategoryComments[i].section(kTab, 1);
}

// A changed comment moves to the end of the list, because the old entry is removed first. A blank
// comment therefore amounts to a deletion; any other is stored untrimmed.
void DictionaryInfo::SetCategoryComment(const QString& path, const QString& comment)
{
    DeleteCategoryComment(path);
    if (!comment.trimmed().isEmpty())
        CategoryComments << path + kTab + comment;
}

void DictionaryInfo::DeleteCategoryComment(const QString& path)
{
    const int i = indexOfPath(CategoryComments, path);
    if (i >= 0)
        CategoryComments.removeAt(i);
}

void DictionaryInfo::RenameCategoryComments(const QString& oldPrefix, const QString& newPrefix)
{
    // With an empty prefix the test below would look for paths starting with a backslash and put
    // the new prefix before them.
    if (oldPrefix.isEmpty())
        return;
    // Cutting by the prefix length keeps the deeper path, the tab and the comment. Renaming "A\B"
    // to "A\C" turns "A\B\D", tab, "note" into "A\C\D", tab, "note", while "A\BIG" stays.
    for (QString& entry : CategoryComments) {
        const QString path = commentPath(entry);
        // Only the category itself and what lies below it, not a sibling whose name begins alike.
        if (path.compare(oldPrefix, Qt::CaseInsensitive) == 0
            || path.startsWith(oldPrefix + u'\\', Qt::CaseInsensitive))
            entry = newPrefix + entry.mid(oldPrefix.size());
    }
}

bool DictionaryInfo::IsCategoryLocked(const QString& path) const
{
    return indexOfEntry(LockedCategories, path) >= 0;
}

void DictionaryInfo::SetCategoryLocked(const QString& path, bool on)
{
    setMember(LockedCategories, path, on);
}

bool DictionaryInfo::IsCategoryHidden(const QString& path) const
{
    return indexOfEntry(HiddenCategories, path) >= 0;
}

void DictionaryInfo::SetCategoryHidden(const QString& path, bool on)
{
    setMember(HiddenCategories, path, on);
}

// Changes state when it returns true, so ask once per opening. Only the latest file is remembered:
// after showing file 1 and then file 2, file 1 is shown again.
bool DictionaryInfo::takeDescriptionToShow(const QString& modelFile)
{
    if (!showDescription || description.trimmed().isEmpty() || modelFile == lastShownModel)
        return false;
    lastShownModel = modelFile;
    return true;
}

// Leaves out lastShownModel, which is not part of the stored model. The lists compare by order and
// exact case, although path lookups ignore case.
bool DictionaryInfo::operator==(const DictionaryInfo& o) const
{
    return description == o.description && version == o.version && showDescription == o.showDescription
        && locks == o.locks && CategoryComments == o.CategoryComments && LockedCategories == o.LockedCategories
        && HiddenCategories == o.HiddenCategories;
}

// Derives the states afresh from its arguments on each call. Controls not assigned here keep their
// default of enabled.
DictionaryControlStates LockComponents(const DictionaryLocks& locks, const DictionaryControlContext& c)
{
    DictionaryControlStates s;
    s.LemmatizationActive = s.LemmatizationList = s.EditStemming = !locks.LockStemming;
    s.ExclusionActive = !locks.LockExclusionList;
    s.IncludeLevel = !locks.LockIncludeLevel;
    s.CatOnly = !locks.LockCatOnly;
    s.Overlap = !locks.LockOverlap;
    s.ProcessNumeric = !locks.LockProcessNumeric;
    s.WordCharacters = s.EmbeddedCharacters = !locks.LockValidChar;
    s.CaseSensitive = !locks.LockCaseSensitive;

    const bool inclusion = !locks.LockInclusion;
    // A focused entry counts only while the tree has entries. With one focused entry, removing and
    // editing are enabled but sorting is not, as it needs at least two.
    const bool focused = c.treeCount > 0 && c.treeHasFocusedEntry;
    s.AddBtn = inclusion;
    s.RemoveBtn = inclusion && focused;
    s.EditButton = inclusion && focused;
    s.SuggestBtn = inclusion && c.treeCount > 0;
    s.MergeBtn = s.ImportCatBtn = inclusion;
    s.SortBtn = inclusion && c.treeCount > 1;
    s.DragDrop = s.AddBtn;
    s.dragDropUnchecked = !s.AddBtn;

    const bool exclusion = !locks.LockExclusion;
    const bool exclusionSelected = c.exclusionCount > 0 && c.exclusionHasSelection;
    s.AddExclusionBtn = s.MergeExclusionBtn = s.ImportExclusionBtn = exclusion;
    s.RemoveExclusionBtn = s.EditExclusionBtn = exclusion && exclusionSelected;

    s.AddSubBtn = s.RemoveSubBtn = s.EditSubBtn = s.ImportSubBtn = !locks.LockSubstitution;
    return s;
}

// text must be a different string from comment, because comment is read again after text has been
// set.
void SplitCommentMarker(const QString& comment, QString& text, int& colorDigit)
{
    colorDigit = 0;
    text = comment;
    const int n = int(comment.size());
    // "note", backspace, "3" has n = 6: the backspace sits at index 4, text becomes "note" and the
    // digit 3. With "x" in place of "3" the two characters are still cut off, and the digit stays
    // 0.
    if (n >= 2 && comment[n - 2] == kBackspace) {
        text = comment.left(n - 2);
        if (comment[n - 1].isDigit())
            colorDigit = comment[n - 1].digitValue();
    }
}

// Accepts any number; 0 and negative values also take the default colour.
QColor MarkerColor(int digit)
{
    switch (digit) {
    case 1:
        return QColor(157, 255, 157);
    case 2:
        return QColor(128, 255, 255);
    case 3:
        return QColor(206, 206, 255);
    case 4:
        return QColor(255, 176, 176);
    case 5:
        return QColor(255, 215, 174);
    default:
        return QColor(255, 255, 217);
    }
}

} // namespace vx
