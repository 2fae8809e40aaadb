// The export subsystem's global windows and the main window's export commands.
#include "export/ui/ExportWindows.h"

#include "engine/run/Session.h"
#include "export/ui/ExportDataDialog.h"
#include "export/ui/GeocodingDialog.h"
#include "export/ui/MappingDialog.h"
#include "export/ui/TableauExportDialog.h"
#include "mainwindow/ui/DataWindowPort.h"
#include "mainwindow/ui/MainWindowPort.h"
#include "mainwindow/ui/WindowRegistry.h"

#include <memory>

namespace vx
{

void registerExportWindows()
{
    registerWindow(WindowKey::SaveInfo, [](MainWindowPort& main, Session& session) -> QObject* {
        auto* dialog = new ExportDataDialog(session, main.widget());
        dialog->hide();
        main.installCommand(FeatureCommand::ExportMatrix, [dialog](QWidget*) {
            dialog->SaveFile();
            // New variables: the data window shows them.
            if (dialog->appended())
                if (DataWindow* data = dataWindow()) {
                    data->FillStructureGrid();
                    data->FixAllColumnGrid(true);
                }
        });
        main.installCommand(FeatureCommand::ExportToTableau, [dialog](QWidget* parent) {
            // Made for each use and freed after it, also after an error.
            auto box = std::make_unique<TableauExportDialog>(dialog->session(), parent);
            box->exec();
        });
        return dialog;
    });
    registerGeocodingWindows();
    registerMappingWindows();
}

} // namespace vx
