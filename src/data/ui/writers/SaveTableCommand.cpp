// The save-table command.
#include "data/ui/writers/SaveTableCommand.h"

#include "common/environment/ProjectState.h"
#include "common/files/DesktopOpen.h"
#include "common/files/FileUtils.h"
#include "common/settings/Settings.h"
#include "common/ui/ControlRoutines.h"
#include "common/ui/ProgramProgress.h"
#include "common/ui/ProgramWindows.h"
#include "common/ui/StringGrid.h"
#include "common/userio/Messages.h"
#include "common/userio/Progress.h"
#include "data/writers/GridSave.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include <memory>

namespace vx
{

namespace
{
    // Smaller tables are written before the progress window would be seen.
    constexpr qsizetype kRowsBeforeProgress = 5000;

    // Both public overloads end in this one function, which is declared here because they stand
    // before its body. The grid overload passes its grid as shown, the rows overload passes null;
    // only the picture formats look at shown, the others write the cells that rows() returns.
    void saveTable(Settings& settings, const ProjectState& project, ProgressState& progress, bool goAhead,
        const QString& title, bool pictures, const std::function<QList<QStringList>()>& rows,
        const SaveTableChooser& chooser, const SaveTableOpener& opener, StringGrid* shown,
        const QList<int>& spssTextColumns = {});
}

// The grid is read through the lambda, so its cells are copied only after a file was chosen.
// Capturing it by reference is enough because saveTable calls the lambda before it returns.
void SaveTableToDisk(Settings& settings, const ProjectState& project, ProgressState& progress, bool goAhead,
    const QString& title, bool pictures, StringGrid& grid, const SaveTableChooser& chooser,
    const SaveTableOpener& opener)
{
    saveTable(
        settings, project, progress, goAhead, title, pictures, [&grid] { return gridCells(grid); }, chooser, opener,
        &grid);
}

QList<QStringList> gridCells(const StringGrid& grid)
{
    QList<QStringList> cells;
    for (int r = 0; r < grid.rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < grid.colCount(); ++c)
            row << grid.cell(c, r);
        cells << row;
    }
    return cells;
}

void SaveTableToDisk(Settings& settings, const ProjectState& project, ProgressState& progress, bool goAhead,
    const QString& title, bool pictures, const std::function<QList<QStringList>()>& rows,
    const SaveTableChooser& chooser, const SaveTableOpener& opener, const QList<int>& spssTextColumns)
{
    // The null shown makes a picture format lay the rows out in a temporary grid.
    saveTable(settings, project, progress, goAhead, title, pictures, rows, chooser, opener, nullptr, spssTextColumns);
}

namespace
{
    // The order of the steps matters: choose a name, settle the format and path, confirm
    // replacing, fetch the rows, check the size, write, offer to open. Nothing is written to the
    // target before the size check has passed, and each refusal simply returns.
    void saveTable(Settings& settings, const ProjectState& project, ProgressState& progress, bool goAhead,
        const QString& title, bool pictures, const std::function<QList<QStringList>()>& rows,
        const SaveTableChooser& chooser, const SaveTableOpener& opener, StringGrid* shown,
        const QList<int>& spssTextColumns)
    {
        if (!goAhead)
            return;
        const QStringList filters = gridFilterTexts(pictures);
        // The filter list depends on pictures, so a format stored by one window may lie past the
        // end of another's list. With 10 filters a stored 12 becomes 10, and 0 becomes 1. The list
        // must hold at least one text, since clamp needs its lower bound not above the upper.
        const int stored = std::clamp(
            settings.readInteger(QStringLiteral("OPTIONS"), QStringLiteral("Table format"), 9), 1, int(filters.size()));
        SaveTableChoice choice;
        if (chooser) {
            choice = chooser(title, filters, stored);
        } else {
            QFileDialog dialog(dialogOwnerWindow(), title, QFileInfo(project.ProjectFileName).absolutePath(),
                filters.join(QStringLiteral(";;")));
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            // Formats count from 1 and the list from 0, so the default 9 selects entry 8.
            dialog.selectNameFilter(filters.value(stored - 1));
            if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
                choice.name = dialog.selectedFiles().constFirst();
                // A filter text that is not found gives -1 + 1 = 0, the same "no type chosen"
                // value that SaveTableChoice starts with.
                choice.filterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
            }
        }
        // A cancelled dialog leaves choice.name empty, so this covers both ways of asking. The
        // stored format is untouched then.
        if (choice.name.isEmpty())
            return;
        // From here on only format counts, not choice.filterIndex, because the name typed can
        // decide otherwise.
        const int format = gridFormatForName(choice.name, choice.filterIndex);
        try {
            // Written before the later questions, so the type is remembered even when replacing is
            // declined or the table proves too big.
            settings.writeInteger(QStringLiteral("OPTIONS"), QStringLiteral("Table format"), format);
        } catch (const std::exception&) {
            // The choice is remembered when it can be; the save goes on.
        }
        const QString path = gridFileName(choice.name, format);
        // The save dialog asked about replacing the name typed, not about the one with the extension added.
        if (path != choice.name && QFileInfo::exists(path)
            && !AskYesNo(QCoreApplication::translate("SaveTable", "%1 already exists. Do you want to replace it?")
                             .arg(QDir::toNativeSeparators(path))))
            return;
        // The rows are built once, here, since collecting them may be costly and every question
        // about the file is settled by now.
        const QList<QStringList> cells = rows();
        // The first row sets the width for the size check and the picture grid; the row count
        // passed on includes the title row.
        const int columns = cells.isEmpty() ? 0 : int(cells.constFirst().size());
        if (!gridFits(format, columns, cells.size())) {
            ShowErrorMessage(
                QCoreApplication::translate("vx::SaveTableCommand", "Table too big for the selected file format!"));
            return;
        }
        if (format == int(GridFormat::Bmp) || format == int(GridFormat::Png)) {
            // A picture of the grid as it shows; a table that is no grid on screen is laid out in one first.
            std::unique_ptr<StringGrid> made;
            // made owns the temporary grid and must outlive the SaveGridAsPicture call, because
            // shown is only a plain pointer to it.
            if (!shown) {
                made = std::make_unique<StringGrid>();
                made->setColCount(columns);
                made->setRowCount(int(cells.size()));
                made->setFixedRows(cells.isEmpty() ? 0 : 1);
                // Cells beyond the width of the first row are left out; a shorter row leaves its
                // remaining cells unset.
                for (int r = 0; r < cells.size(); ++r)
                    for (int c = 0; c < cells[r].size() && c < columns; ++c)
                        made->setCell(c, r, cells[r][c]);
                // This grid is never put on screen, so no layout gives it a size.
                made->resize(800, 600);
                shown = made.get();
            }
            if (!SaveGridAsPicture(shown, path))
                ShowErrorMessage(QCoreApplication::translate("vx::SaveTableCommand", "Error exporting file!"));
            return;
        }
        QString error;
        QStringList notes;
        // A large table takes a while: the progress window shows how far the rows got, with its Stop.
        const QString step
            = QCoreApplication::translate("vx::SaveTableCommand", "Saving %1...").arg(QFileInfo(path).fileName());
        // A stop left over from earlier work would make the first report below return false and
        // end the save at once.
        progress.StopRequested = false;
        ProgressThrottle throttle(200);
        bool progressShown = false;
        double shownPercent = 0;
        // SaveGrid calls this while it writes; a false answer asks it to stop. A negative percent
        // announces the last step.
        const GridSaveProgress report = [&](double percent) {
            // With 5000 rows or fewer no window appears, yet the stop flag is still honoured; 5001
            // rows are the first to show it.
            if (cells.size() <= kRowsBeforeProgress)
                return !progress.StopRequested;
            if (percent < 0) {
                // The last step cannot be stopped: the window says what it does, without Stop.
                ShowProgress(QCoreApplication::translate("vx::SaveTableCommand", "Compressing %1...")
                                 .arg(QFileInfo(path).fileName()),
                    false, shownPercent);
                progressShown = true;
            } else if (throttle.due()) {
                ShowProgress(step, true, percent);
                // Kept for the last step, which comes without a percentage of its own: the window
                // then stays at the value last drawn.
                shownPercent = percent;
                progressShown = true;
            }
            return !progress.StopRequested;
        };
        const bool saved = SaveGrid(cells, path, format, &error, &notes, spssTextColumns, report);
        // The empty text hides the window, before any message or question below is shown.
        if (progressShown)
            ShowProgress(QString(), false, 0);
        // A stop counts only when the file was not saved. One that arrives after the writing was
        // done falls through to the normal ending.
        if (!saved && progress.StopRequested) {
            // Cleared so that later work sharing this ProgressState does not take the stop as
            // meant for itself.
            progress.StopRequested = false;
            ShowProgramMessage(
                QCoreApplication::translate("vx::SaveTableCommand", "The save was stopped: %1 was not written.")
                    .arg(QDir::toNativeSeparators(path)));
            return;
        }
        if (!saved) {
            ShowErrorMessage(
                error.isEmpty() ? QCoreApplication::translate("vx::SaveTableCommand", "Error exporting file!") : error);
            return;
        }
        if (!notes.isEmpty())
            ShowProgramMessage(notes.join(QLatin1Char('\n')));
        // The format is tested first, so the question appears only for formats that offer opening.
        if (gridOffersToOpen(format)
            && AskYesNo(QCoreApplication::translate("vx::SaveTableCommand", "Do you want to open the file?"))) {
            if (opener)
                opener(path);
            else if (!OpenWithDesktopProgram(path))
                ShowProgramMessage(NoProgramOpensText(path));
        }
    }
} // namespace

} // namespace vx
