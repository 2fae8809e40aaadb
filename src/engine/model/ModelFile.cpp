// Reading and writing the categorization model file.
#include "engine/model/ModelFile.h"

#include "common/files/BoundedTextFile.h"
#include "common/files/ReadLimits.h"
#include "common/strings/StringUtils.h"
#include "common/userio/WorkReporter.h"
#include "engine/dictionary/CategoryTree.h"
#include "engine/model/CategorizationModel.h"
#include "engine/options/TextProcessingOptions.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSet>

namespace vx
{

namespace
{

    const QStringList kInfoHeaders = { QStringLiteral("[PROTECTION]"), QStringLiteral("[DESCRIPTION]"),
        QStringLiteral("[CATEGORIES]"), QStringLiteral("[LOCKED]"), QStringLiteral("[HIDDEN]") };

    // A header stands at the start of its line (trailing blanks are tolerated). A line with blanks
    // before the bracket is body text: a nested category "\t[HIDDEN]" or a substitution term
    // " [LOCKED]" must not be taken for the section that follows it in the file.
    int headerIndex(const QStringList& lines, const QString& header)
    {
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].startsWith(u'[') && lines[i].trimmed().compare(header, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }

    // The extended option lines: the block after the empty line that ends the information sections.
    QStringList extendedBlock(const QStringList& lines)
    {
        int last = -1;
        for (const QString& h : kInfoHeaders)
            last = std::max(last, headerIndex(lines, h));
        if (last < 0)
            return {};
        int i = last + 1;
        while (i < lines.size() && !lines[i].isEmpty() && !lines[i].startsWith(u'['))
            ++i;
        while (i < lines.size() && lines[i].isEmpty())
            ++i;
        QStringList block;
        for (; i < lines.size() && !lines[i].isEmpty() && !lines[i].startsWith(u'['); ++i)
            block << lines[i];
        return block;
    }

} // namespace

QStringList ReadModelSection(const QStringList& lines, const QString& header)
{
    QStringList body;
    const int h = headerIndex(lines, header);
    if (h < 0)
        return body;
    for (int i = h + 1; i < lines.size(); ++i) {
        if (lines[i].isEmpty() || lines[i].startsWith(u'['))
            break;
        body << lines[i];
    }
    return body;
}

QStringList ModelFileLines(const CategorizationModel& model, bool withExtendedOptions)
{
    QStringList out;
    out << QStringLiteral("[EXCLUSION]");
    // An empty item would end the section early and lose the words after it.
    for (const QString& w : model.exclusion)
        if (!w.isEmpty())
            out << w;
    out << QString();
    out << QStringLiteral("[SUBSTITUTION]");
    bool anyRow = false;
    for (const SubstitutionRow& r : model.substitution)
        if (!r.first.isEmpty()) {
            out << r.first + u'\t' + r.second;
            anyRow = true;
        }
    if (!anyRow)
        out << QString();
    out << QStringLiteral("[CATEGORIZATION]");
    out << model.tree.toLines();
    out << QStringLiteral("[OPTIONS]");
    out << model.options().modelOptionLines();
    out << model.info.optionSectionLines();
    out << QString();
    if (withExtendedOptions)
        out << model.options().extendedOptionLines();
    return out;
}

QString SaveCategorizationModel(CategorizationModel& model, const QString& fileName, bool withExtendedOptions)
{
    if (fileName.isEmpty()) {
        model.reporter().message(QCoreApplication::translate("ModelFile", "No file name"));
        return QString();
    }
    if (fileName.toUpper().contains(QStringLiteral(".WCAT")))
        return QString();
    const QFileInfo fi(fileName);
    const QString target = fi.path() + u'/' + fi.completeBaseName() + QStringLiteral(".wmodel");
    try {
        SaveUnicodeStrings(ModelFileLines(model, withExtendedOptions), target, QStringLiteral("UTF8"));
    } catch (const FileError& e) {
        model.reporter().error(QString::fromUtf8(e.what()));
        return QString();
    }
    if (!model.temporaryModelInPlace) {
        model.setModified(false);
        model.changes().setModelFile(target);
        model.changes().SaveChange();
    }
    return target;
}

void ApplyModelFileLines(CategorizationModel& model, const QStringList& lines, bool withExtendedOptions)
{
    TextProcessingOptions& o = model.options();
    o.modelLoading = true;
    DictionaryChangeLog& changes = model.changes();
    if (changes.forgetAllDropUndo) {
        changes.forgetAllDropUndo();
        if (changes.checkIfCanUndo)
            changes.checkIfCanUndo();
    }
    model.exclusion = ReadModelSection(lines, QStringLiteral("[EXCLUSION]"));
    model.substitution.clear();
    for (const QString& line : ReadModelSection(lines, QStringLiteral("[SUBSTITUTION]")))
        model.substitution.append(SubstitutionRow(GetField(line, 1, u'\t'), GetField(line, 2, u'\t')));
    if (model.substitution.isEmpty())
        model.substitution.append(SubstitutionRow());
    model.tree = CategoryTree::fromLines(ReadModelSection(lines, QStringLiteral("[CATEGORIZATION]")));
    QStringList options = ReadModelSection(lines, QStringLiteral("[OPTIONS]"));
    options.sort(Qt::CaseInsensitive);
    o.applyModelOptionLines(options);
    o.AdjustIncludeLevelRange(model.deepestLevel());
    model.info.StringToOptionSection(lines);
    if (withExtendedOptions)
        o.applyExtendedOptionLines(extendedBlock(lines));
    o.modelLoading = false;
    // The handlers mark the results stale once; loading itself leaves the model unchanged.
    if (o.notify.simplyReActivate)
        o.notify.simplyReActivate();
    o.IncludeLevelChange();
    model.setModified(false);
}

ModelFileCheck CheckModelFileLines(const QStringList& lines)
{
    ModelFileCheck check;
    for (const QString& line : lines)
        if (line.contains(QChar(0)))
            return check;
    static const QStringList mainHeaders = { QStringLiteral("[EXCLUSION]"), QStringLiteral("[SUBSTITUTION]"),
        QStringLiteral("[CATEGORIZATION]"), QStringLiteral("[OPTIONS]") };
    for (const QString& h : mainHeaders) {
        if (headerIndex(lines, h) >= 0)
            check.isModel = true;
        else
            check.missingSections << h;
    }
    for (const QString& line : ReadModelSection(lines, QStringLiteral("[CATEGORIZATION]"))) {
        const QString entry = line.trimmed();
        if (entry.contains(u'(') && !entry.endsWith(u')'))
            check.brokenEntries << entry;
    }
    return check;
}

bool LoadCategorizationModel(
    CategorizationModel& model, const QString& fileName, bool withExtendedOptions, qint64 largestFile)
{
    if (model.startingUp && *model.startingUp)
        return false;
    WorkReporter& reporter = model.reporter();
    QString tooLarge;
    if (!CheckFileBound(fileName, BoundWithin(kModelFileBound, largestFile, kLargestFileSetting), &tooLarge)) {
        reporter.error(tooLarge);
        return false;
    }
    QStringList lines;
    try {
        LoadUnicodeStrings(lines, fileName);
    } catch (const FileError& e) {
        reporter.error(QString::fromUtf8(e.what()));
        return false;
    } catch (const std::bad_alloc&) {
        // The model is only changed once its lines are read, so it stays as it was.
        reporter.error(OutOfMemoryMessage(fileName));
        return false;
    }
    const ModelFileCheck check = CheckModelFileLines(lines);
    const QString name = QFileInfo(fileName).fileName();
    if (!check.isModel) {
        reporter.error(QCoreApplication::translate("ModelFile", "%1 is not a categorization model file.").arg(name));
        return false;
    }
    if (!check.brokenEntries.isEmpty()) {
        // An entry cut short would come back as a word with a broken weight: it is left out.
        const QSet<QString> broken(check.brokenEntries.cbegin(), check.brokenEntries.cend());
        QStringList kept;
        for (const QString& line : lines)
            if (!broken.contains(line.trimmed()))
                kept << line;
        lines = kept;
    }
    ApplyModelFileLines(model, lines, withExtendedOptions);
    if (!check.missingSections.isEmpty() || !check.brokenEntries.isEmpty()) {
        QString text
            = QCoreApplication::translate("ModelFile", "The categorization model %1 could not be read completely.")
                  .arg(name);
        if (!check.missingSections.isEmpty())
            text += QCoreApplication::translate("ModelFile", "\nMissing sections: ")
                + check.missingSections.join(QStringLiteral(", "));
        if (!check.brokenEntries.isEmpty()) {
            // A damaged file may hold thousands: the first ones and the count tell enough.
            constexpr int kShown = 20;
            text += QCoreApplication::translate("ModelFile", "\nEntries cut short and left out: ")
                + check.brokenEntries.mid(0, kShown).join(QStringLiteral(", "));
            if (check.brokenEntries.size() > kShown)
                text += QStringLiteral(" (and %1 more)").arg(check.brokenEntries.size() - kShown);
        }
        reporter.message(text);
    }
    return true;
}

QStringList TakeOpenFolders(const QString& modelFile, WorkReporter& reporter)
{
    if (!QFileInfo::exists(modelFile))
        return {};
    QStringList lines;
    try {
        LoadUnicodeStrings(lines, modelFile);
    } catch (const FileError&) {
        // Loading the model reports an unreadable file; here it only means no folders to expand.
        return {};
    }
    const int h = headerIndex(lines, QStringLiteral("[OPEN FOLDERS]"));
    if (h < 0)
        return {};
    int end = h + 1;
    QString value;
    for (; end < lines.size() && !lines[end].trimmed().startsWith(u'['); ++end) {
        const QString l = lines[end].trimmed();
        if (value.isEmpty() && l.startsWith(QStringLiteral("F="), Qt::CaseInsensitive))
            value = l.mid(2);
    }
    lines.erase(lines.begin() + h, lines.begin() + end);
    try {
        SaveUnicodeStrings(lines, modelFile, QStringLiteral("UTF8"));
    } catch (const FileError& e) {
        // The file stays as it was (the rewrite goes through a new file), section included.
        reporter.error(QCoreApplication::translate(
            "ModelFile", "The open folders could not be removed from the categorization model %1: %2")
                           .arg(modelFile, e.message()));
    }
    QStringList paths;
    for (const QString& p : value.split(u'\t'))
        if (!p.isEmpty())
            paths << p;
    return paths;
}

void SetOpenFolders(CategoryTree& tree, const QStringList& openFolders)
{
    if (openFolders.isEmpty())
        return;
    // A plain search in the joined list, not a comparison of whole paths: a category stays reachable
    // when only a path below it is listed.
    const QString listed = u'\t' + openFolders.join(u'\t');
    for (int i = 0; i < tree.count(); ++i)
        tree.nodes[i].expanded = tree.hasChildren(i) && listed.contains(u'\t' + tree.fullPath(i));
}

} // namespace vx
