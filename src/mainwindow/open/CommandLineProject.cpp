// Parsing the command line and the hand-over argument list into the project to open.
#include "mainwindow/open/CommandLineProject.h"

#include <QFileInfo>

namespace vx
{

namespace
{

    // The comparison is case-sensitive, so "Age" and "AGE" both stay; a repeat keeps the place of
    // its first occurrence.
    void appendOnce(QStringList& list, const QString& item)
    {
        if (!list.contains(item))
            list.append(item);
    }

} // namespace

bool IsExplorerHandoverTable(const QString& dataFile)
{
    return QFileInfo(dataFile).fileName().toLower() == QLatin1String("vxproj.dbf");
}

void SplitHandoverVariables(const QStringList& argumentList, QStringList& textVariables, QStringList& independent)
{
    // Both outputs are emptied before the arguments are read, so neither may be the same object as
    // argumentList.
    textVariables.clear();
    independent.clear();
    // The first text variable can never be the separator, so the search starts at item 3.
    qsizetype slash = -1;
    // The loop runs on after a match so that the last "/" wins: with program, data, A, /, B, /, C,
    // slash ends at 5, the text variables are A, / and B, and C is independent.
    for (qsizetype i = 3; i < argumentList.size(); ++i)
        if (argumentList.at(i) == QLatin1String("/"))
            slash = i;
    const qsizetype textEnd = slash < 0 ? argumentList.size() : slash;
    for (qsizetype i = 2; i < textEnd; ++i)
        appendOnce(textVariables, argumentList.at(i));
    if (slash >= 0)
        for (qsizetype i = slash + 1; i < argumentList.size(); ++i)
            appendOnce(independent, argumentList.at(i));
}

CommandLineProject ParseCommandLineProject(const QStringList& commandLine, const QStringList& argumentList)
{
    CommandLineProject p;
    if (commandLine.size() == 1) {
        if (QFileInfo(commandLine.first()).suffix().toUpper() == QLatin1String("QPJ")) {
            p.kind = CommandLineProject::Kind::Package;
            p.package = commandLine.first();
        }
        return p;
    }
    // Item 1 is read below, so a shorter list leaves the kind at None.
    if (argumentList.size() < 2)
        return p;
    p.dataFile = argumentList.at(1);
    p.explorer = IsExplorerHandoverTable(p.dataFile);
    // A single argument has already returned above, so the else branch means an empty command line
    // with a data file in argumentList.
    if (commandLine.size() >= 2) {
        p.kind = CommandLineProject::Kind::Handover;
        SplitHandoverVariables(argumentList, p.textVariables, p.independentVariables);
    } else {
        p.kind = CommandLineProject::Kind::StataConfig;
    }
    return p;
}

} // namespace vx
