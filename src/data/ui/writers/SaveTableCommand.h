// The save-table command every result window saves its grid with: asks for a file (the type preselected
// from the setting "Table format" of [OPTIONS], 9 = .xlsx by default), lets a typed extension override the
// chosen type, stores the type back, refuses a grid too big for the format, writes it (GridSave) and offers
// to open the file where the format asks for it. A long write shows the progress window with its Stop,
// which leaves the target as it was.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace vx
{

class Settings;
class StringGrid;
struct ProgressState;
struct ProjectState;

// What the save dialog answered: the name and the chosen type (filter index from 1); an empty name
// means Cancel.
struct SaveTableChoice {
    QString name;
    int filterIndex = 0;
};
using SaveTableChooser
    = std::function<SaveTableChoice(const QString& title, const QStringList& filters, int preselected)>;
// Opens a written file with the desktop's program for it.
using SaveTableOpener = std::function<void(const QString& file)>;

// The command. A false goAhead does nothing. The settings given keep the chosen type; without a chooser
// the program's save dialog is shown, in the folder of the project given; without an opener the desktop
// opens the file. progress holds the stop flag the progress window's Stop sets.
void SaveTableToDisk(Settings& settings, const ProjectState& project, ProgressState& progress, bool goAhead,
    const QString& title, bool pictures, StringGrid& grid, const SaveTableChooser& chooser = {},
    const SaveTableOpener& opener = {});
// Every cell of the grid by rows, the fixed ones included.
QList<QStringList> gridCells(const StringGrid& grid);

// The same for a table that is no grid on screen (row 0 the column titles): the rows are asked for only
// once a file was chosen. spssTextColumns (from 1) stay text in an SPSS file whatever they hold (the
// keyword column of the keyword-in-context list).
void SaveTableToDisk(Settings& settings, const ProjectState& project, ProgressState& progress, bool goAhead,
    const QString& title, bool pictures, const std::function<QList<QStringList>()>& rows,
    const SaveTableChooser& chooser = {}, const SaveTableOpener& opener = {}, const QList<int>& spssTextColumns = {});

} // namespace vx
