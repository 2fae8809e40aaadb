// The export subsystem's global windows and the main window's export commands.
#include "export/ui/ExportWindows.h"

#include "engine/run/Session.h"
#include "export/ui/ExportDataDialog.h"
#include "export/ui/GeocodingDialog.h"
#include "export/ui/MappingDialog.h"
#include "export/ui/TableauExportDialog.h"
#include "mainwindow/ui/DataWindowPort.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/ProgramBlock.h"

#include <memory>

namespace vx
{

void registerExportWindows()
{
    registerGlobalWindow(QStringLiteral("TSaveInfoDlg"), [](QWidget* mainWindow, Session& session) -> QObject* {
        auto* dialog = new ExportDataDialog(session, mainWindow);
        dialog->hide();
        if (auto* form = qobject_cast<MainWindow*>(mainWindow)) {
            form->exportMatrixCommand = [dialog](QWidget*) {
                dialog->SaveFile();
                // New variables: the data window shows them.
                if (dialog->appended())
                    if (auto* dock = globalWindowAs<DataDock>(QStringLiteral("DataDlg")); dock && dock->window()) {
                        dock->window()->FillStructureGrid();
                        dock->window()->FixAllColumnGrid(true);
                    }
            };
            form->exportToTableauCommand = [dialog](QWidget* parent) {
                // Made for each use and freed after it, also after an error.
                auto box = std::make_unique<TableauExportDialog>(dialog->session(), parent);
                box->exec();
            };
        }
        return dialog;
    });
    registerGeocodingWindows();
    registerMappingWindows();
}

} // namespace vx
