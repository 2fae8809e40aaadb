// The project's codebook in section [CODES] of the project options file.
#include "kwic/Codebook.h"

#include "common/files/AtomicFile.h"
#include "common/settings/IniFile.h"
#include "common/strings/StringUtils.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace vx
{

namespace
{

    // The Windows-1252 character 0x86 (dagger) as it reads back from our UTF-8 files; a file read as
    // Latin-1 by another tool may give the C1 control of the same number.
    constexpr char16_t kDescriptionBreak = 0x2020;
    constexpr char16_t kDescriptionBreakC1 = 0x0086;

    // Gives the depth of a line: categories are indented with TABs and codes with backslashes, so
    // two TABs before a name give 2.
    int leading(const QString& line, QChar c)
    {
        int n = 0;
        while (n < line.size() && line[n] == c)
            ++n;
        return n;
    }

    bool isCodesHeader(const QString& line)
    {
        return line.trimmed().compare(QLatin1String("[CODES]"), Qt::CaseInsensitive) == 0;
    }

    // The lines of the options file, or false with the reason.
    bool readLines(const QString& file, QStringList& lines, QString* error)
    {
        // A file that does not exist reads as no lines and is no error, which lets
        // AddCategoryToCodebook start a new one.
        lines.clear();
        if (!QFileInfo::exists(file))
            return true;
        // The loader reports a failure by an exception; it becomes false and a reason here.
        try {
            LoadUnicodeStrings(lines, file);
        } catch (const std::exception& e) {
            if (error)
                *error = QString::fromUtf8(e.what());
            return false;
        }
        return true;
    }

    bool writeLines(const QString& file, const QStringList& lines, QString* error)
    {
        // The whole file is rebuilt as UTF-8, each line ending in CR LF, the last one included.
        QByteArray bytes;
        for (const QString& l : lines)
            bytes += l.toUtf8() + "\r\n";
        return WriteFileAtomically(file, bytes, error);
    }

    // The category paths of the [CODES] lines from `from` to the section's end, by line index: each
    // category line's full path, in upper case.
    struct SectionWalk {
        int header = -1;
        int end = 0; // first line after the section
        QList<QPair<int, QString>> categories; // line index, upper-cased full path
    };

    // Only category lines are collected. "Animals" followed by a line of one TAB and "Dogs" gives
    // the paths "ANIMALS" and "ANIMALS\DOGS", each with its index in lines. Without the section
    // header stays -1 and end 0.
    SectionWalk walkSection(const QStringList& lines)
    {
        SectionWalk w;
        for (int i = 0; i < lines.size(); ++i)
            if (isCodesHeader(lines[i])) {
                w.header = i;
                break;
            }
        if (w.header < 0)
            return w;
        QStringList stack;
        int i = w.header + 1;
        for (; i < lines.size(); ++i) {
            const QString& l = lines[i];
            if (l.startsWith(u'['))
                break;
            if (l.trimmed().isEmpty() || l.startsWith(u'\\'))
                continue;
            const int t = leading(l, u'\t');
            const QString name = l.mid(t).section(u'\t', 0, 0);
            // The stack holds the names above the line. Cutting it to t names drops siblings and
            // deeper levels: after A\B\C a line with one TAB keeps A and adds its own name. A line
            // indented too deeply simply goes below the last name.
            while (stack.size() > t)
                stack.removeLast();
            stack.append(name);
            w.categories.append({ i, stack.join(u'\\').toUpper() });
        }
        // Either the next section's header or the number of lines.
        w.end = i;
        return w;
    }

} // namespace

// Builds entries_ in file order, so a parent precedes its children. current is the category that
// following lines are placed by; deeper or equal levels are left by climbing its parents. Names
// are unique over codes and categories together, ignoring case.
void Codebook::load(const QStringList& lines)
{
    entries_.clear();
    int current = -1;
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        if (line.startsWith(u'\\')) {
            const QStringList f = line.split(u'\t');
            const int d = leading(f[0], u'\\');
            const QString name = f[0].mid(d);
            // A code is skipped when it has no name, when its name is already taken, or when no
            // category came before it.
            if (name.isEmpty() || find(name) >= 0 || current < 0)
                continue;
            // A code with d backslashes belongs to a category of level d - 1 or less. After A
            // (level 0) and B (level 1), a code with one backslash climbs from B to A. As d is at
            // least 1, the climb stops at level 0 at the latest, and a code always gets a parent.
            while (current >= 0 && entries_[current].level >= d)
                current = entries_[current].parent;
            CodebookEntry e;
            e.name = name;
            e.isCode = true;
            e.parent = current;
            e.level = current < 0 ? 0 : entries_[current].level + 1;
            // value() gives an empty string for a field that is not there, so shorter lines load
            // as well.
            e.description = DecodeCodeDescription(f.value(1));
            e.stamp = f.value(2);
            e.field4 = f.value(3);
            bool ok = false;
            const int colour = f.value(4).trimmed().toInt(&ok);
            // A missing or non-numeric colour becomes 255.
            e.colour = ok ? colour : 255;
            e.checked = f.value(5) == QLatin1String("T");
            entries_.append(e);
            continue;
        }
        const int t = leading(line, u'\t');
        // TABs and backslashes are both stripped here, in whatever order they are mixed, so the
        // name starts at the first other character.
        QString bare = line;
        while (!bare.isEmpty() && (bare[0] == u'\t' || bare[0] == u'\\'))
            bare.remove(0, 1);
        const QString name = bare.section(u'\t', 0, 0);
        if (name.isEmpty())
            continue;
        const int existing = find(name);
        if (existing >= 0) {
            // A category named again becomes the current one; a code's name is no category.
            if (!entries_[existing].isCode)
                current = existing;
            continue;
        }
        // A line without a TAB is a top-level category. Otherwise the climb ends at the nearest
        // category above level t: from level 2 a line with one TAB climbs to level 0.
        int parent = -1;
        if (t > 0) {
            while (current >= 0 && entries_[current].level >= t)
                current = entries_[current].parent;
            parent = current;
        }
        CodebookEntry e;
        e.name = name;
        e.parent = parent;
        // The level follows from the parent, not from the TABs: three TABs directly below a level
        // 0 category still give level 1.
        e.level = parent < 0 ? 0 : entries_[parent].level + 1;
        entries_.append(e);
        current = int(entries_.size()) - 1;
    }
}

void Codebook::loadFile(const QString& optionsFile)
{
    // Emptied before the file is looked at, so a missing or unreadable file leaves no entries and
    // the coder "Unknown".
    entries_.clear();
    coder_ = QStringLiteral("Unknown");
    if (optionsFile.isEmpty() || !QFileInfo::exists(optionsFile))
        return;
    QStringList lines;
    if (!readLines(optionsFile, lines, nullptr))
        return;
    const IniFile ini(optionsFile);
    coder_ = ini.readString(QStringLiteral("MRW"), QStringLiteral("User"), QStringLiteral("Unknown"));
    QStringList section;
    const SectionWalk w = walkSection(lines);
    if (w.header >= 0)
        section = lines.mid(w.header + 1, w.end - w.header - 1);
    load(section);
}

// Searches codes and categories alike, which is what keeps a name from being used for both.
int Codebook::find(const QString& name) const
{
    for (int i = 0; i < entries_.size(); ++i)
        if (entries_[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Climbs the parents and puts each name in front. load gives an entry only a parent that precedes
// it, so the climb ends. An index of -1 gives an empty path.
QString Codebook::path(int index) const
{
    QStringList parts;
    for (int i = index; i >= 0; i = entries_[i].parent)
        parts.prepend(entries_[i].name);
    return parts.join(u'\\');
}

// Compares whole paths and passes over codes, so a code's path is not taken for a category.
int Codebook::findCategoryPath(const QString& p) const
{
    for (int i = 0; i < entries_.size(); ++i)
        if (!entries_[i].isCode && path(i).compare(p, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QList<int> Codebook::codes() const
{
    QList<int> out;
    for (int i = 0; i < entries_.size(); ++i)
        if (entries_[i].isCode)
            out.append(i);
    return out;
}

// A parent of -1 gives the top-level entries.
QList<int> Codebook::children(int parent) const
{
    QList<int> out;
    for (int i = 0; i < entries_.size(); ++i)
        if (entries_[i].parent == parent)
            out.append(i);
    return out;
}

QString EncodeCodeDescription(const QString& description)
{
    QString d = description;
    // The pair goes before the lone CR; the other way round, one Windows line end would become two
    // breaks.
    d.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    d.replace(u'\r', u'\n');
    d.replace(QChar(0x2029), u'\n');
    // Line breaks at the end are dropped, so "a", CR LF, "b", CR LF is stored as "a", one break
    // character and "b".
    while (d.endsWith(u'\n'))
        d.chop(1);
    d.replace(u'\n', QChar(kDescriptionBreak));
    // The field is TAB-separated on one line.
    d.replace(u'\t', u' ');
    return d;
}

// Restores the line breaks from either break character. TABs that became spaces when stored do not
// come back.
QString DecodeCodeDescription(const QString& stored)
{
    QString d = stored;
    d.replace(QChar(kDescriptionBreak), u'\n');
    d.replace(QChar(kDescriptionBreakC1), u'\n');
    return d;
}

// Days since 30 December 1899, which is day 0; 1 January 1900 is day 2.
int DayNumber(const QDate& date)
{
    return int(QDate(1899, 12, 30).daysTo(date));
}

// The time parts are not padded with zeros: 09:05:07 on 1 January 1900 gives "2-957". The time
// cannot be split back reliably, and load keeps the stamp as plain text.
QString CodeCreationStamp(const QDateTime& moment)
{
    const QTime t = moment.time();
    return QString::number(DayNumber(moment.date())) + u'-' + QString::number(t.hour()) + QString::number(t.minute())
        + QString::number(t.second());
}

QString NormalizeCategoryPath(QString path)
{
    path = path.trimmed();
    // One pass removes one space on a side of a backslash, so several spaces need several passes.
    while (path.contains(QLatin1String("\\ ")) || path.contains(QLatin1String(" \\"))) {
        path.replace(QLatin1String("\\ "), QLatin1String("\\"));
        path.replace(QLatin1String(" \\"), QLatin1String("\\"));
    }
    while (path.contains(QLatin1String("\\\\")))
        path.replace(QLatin1String("\\\\"), QLatin1String("\\"));
    if (path.endsWith(u'\\'))
        path.chop(1);
    if (path.startsWith(u'\\'))
        path.remove(0, 1);
    return path.trimmed();
}

bool AddCategoryToCodebook(const QString& optionsFile, const Codebook& codebook, const QString& path, QString* error)
{
    QStringList lines;
    if (!readLines(optionsFile, lines, error))
        return false;
    // A file without the section, or a new file, gets it at the end after an empty line.
    if (!lines.join(u'\n').contains(QLatin1String("[CODES]"), Qt::CaseInsensitive)) {
        lines << QString() << QStringLiteral("[CODES]");
    }
    // An empty line ends the section for the walk below.
    if (lines.isEmpty() || !lines.last().trimmed().isEmpty())
        lines << QString();

    const QStringList parts = path.split(u'\\', Qt::SkipEmptyParts);
    // k counts the leading parts that exist. For "Animals\Dogs\Poodles" with only Animals known k
    // is 1, and Dogs and Poodles are added.
    int k = 0;
    while (k < parts.size() && codebook.findCategoryPath(parts.mid(0, k + 1).join(u'\\')) >= 0)
        ++k;
    // Nothing is missing, so the file is not written.
    if (k == parts.size())
        return true;

    const SectionWalk w = walkSection(lines);
    int at = -1;
    // The codebook said which parts exist, but the place comes from the file just read. If the two
    // disagree, the category is not found and the file stays as it is.
    if (k > 0) {
        const QString known = parts.mid(0, k).join(u'\\').toUpper();
        for (const auto& c : w.categories)
            if (c.second == known) {
                at = c.first + 1;
                break;
            }
        if (at < 0) {
            if (error)
                *error = QStringLiteral("Category %1 not found in [CODES] of %2")
                             .arg(parts.mid(0, k).join(u'\\'), optionsFile);
            return false;
        }
        // The codes of a category follow its line directly. The new lines go after them; placed
        // before, they would take those codes over.
        while (at < lines.size() && lines[at].startsWith(u'\\'))
            ++at;
    } else {
        // A new top-level category goes to the end of the section: before the first empty line or
        // the next header. The empty line ensured above gives the loop a stop.
        at = w.header + 1;
        while (at < lines.size() - 1 && !lines[at].trimmed().isEmpty() && !lines[at].startsWith(u'['))
            ++at;
    }
    QStringList added;
    // The TAB count equals the depth: for k = 1, Dogs gets one TAB and Poodles two, each with the
    // field "0" after the name.
    for (int i = k; i < parts.size(); ++i)
        added << QString(i, u'\t') + parts[i] + QStringLiteral("\t0");
    for (int i = 0; i < added.size(); ++i)
        lines.insert(at + i, added[i]);
    return writeLines(optionsFile, lines, error);
}

// The category must already be in the file, as no category is created here; AddCode sees to that
// first.
bool AddCodeToCodebook(const QString& optionsFile, const NewCode& code, QString* error)
{
    QStringList lines;
    if (!readLines(optionsFile, lines, error))
        return false;
    const QStringList parts = code.categoryPath.split(u'\\', Qt::SkipEmptyParts);
    const int n = int(parts.size());
    const SectionWalk w = walkSection(lines);
    int at = -1;
    const QString wanted = parts.join(u'\\').toUpper();
    for (const auto& c : w.categories)
        if (c.second == wanted) {
            at = c.first + 1;
            break;
        }
    // An empty path is refused here too, as it names no category to put the code under.
    if (w.header < 0 || at < 0 || n == 0) {
        if (error)
            *error = QStringLiteral("Category %1 not found in [CODES] of %2").arg(code.categoryPath, optionsFile);
        return false;
    }
    // A path of n names ends at level n - 1, and its codes carry n backslashes, as load expects.
    // The loop passes the codes already there, so the new one becomes the last.
    const QString slashes(n, u'\\');
    while (at < lines.size() && lines[at].startsWith(slashes))
        ++at;
    // The field order has to match load: name, description, stamp, an empty field, colour, and the
    // check mark, where "F" reads back as unchecked. The description is encoded because a TAB or
    // line break in it would shift the fields or split the line.
    const QString line = slashes + code.name + u'\t' + EncodeCodeDescription(code.description) + u'\t'
        + CodeCreationStamp(code.created) + QStringLiteral("\t\t") + QString::number(code.colour)
        + QStringLiteral("\tF\t\t");
    lines.insert(at, line);
    return writeLines(optionsFile, lines, error);
}

bool IsCodeNameSeparator(QChar c)
{
    return c == u'%' || c == u'&' || c == u':' || c == u';' || c == u'|' || c == QChar(0x00A6);
}

// Checks the name and path before the first write, so a refused code leaves the file alone.
// Missing categories are then written, the code is added below them, and the codebook is loaded
// again; entry indexes taken before the call may no longer fit.
AddCodeResult AddCode(const QString& optionsFile, Codebook& codebook, NewCode code)
{
    AddCodeResult r;
    code.categoryPath = NormalizeCategoryPath(code.categoryPath);
    code.name = code.name.trimmed();
    for (QChar c : code.name)
        if (IsCodeNameSeparator(c)) {
            r.message = QCoreApplication::translate("Codebook", "A code name cannot hold %, &, :, ;, | or \u00A6");
            return r;
        }
    if (code.name.isEmpty()) {
        r.message = QCoreApplication::translate("Codebook", "Code name required");
        return r;
    }
    if (code.categoryPath.isEmpty()) {
        r.message = QCoreApplication::translate("Codebook", "Category name required");
        r.focusCategory = true;
        return r;
    }
    // This finds categories too, so a code cannot take the name of a category. load would skip
    // such a code.
    if (codebook.find(code.name) >= 0) {
        r.message = QCoreApplication::translate("Codebook", "Code name %1 already exists!").arg(code.name);
        return r;
    }
    if (codebook.findCategoryPath(code.categoryPath) < 0) {
        const QStringList parts = code.categoryPath.split(u'\\');
        if (parts.size() > 10) {
            r.message = QCoreApplication::translate("Codebook", "A category path has at most 10 levels");
            r.focusCategory = true;
            return r;
        }
        // Each missing level is checked before any is written. A name used elsewhere would not
        // become a new category on loading: load returns to the existing category or skips the
        // line.
        for (int i = 0; i < parts.size(); ++i) {
            if (codebook.findCategoryPath(parts.mid(0, i + 1).join(u'\\')) >= 0)
                continue;
            if (codebook.find(parts[i]) >= 0) {
                r.message
                    = QCoreApplication::translate("Codebook", "Code name %1 already exists!").arg(parts[i].toUpper());
                return r;
            }
            // The category would be written first, and load would then skip the code of the same
            // name.
            if (parts[i].compare(code.name, Qt::CaseInsensitive) == 0) {
                r.message = QCoreApplication::translate("Codebook", "Cannot create a code");
                return r;
            }
        }
        QString error;
        if (!AddCategoryToCodebook(optionsFile, codebook, code.categoryPath, &error)) {
            r.message = error;
            return r;
        }
        codebook.loadFile(optionsFile);
    }
    QString error;
    if (!AddCodeToCodebook(optionsFile, code, &error)) {
        r.message = error;
        // The categories may have been written already, so the codebook is loaded again even
        // though the code was not added.
        codebook.loadFile(optionsFile);
        return r;
    }
    codebook.loadFile(optionsFile);
    r.ok = true;
    return r;
}

} // namespace vx
