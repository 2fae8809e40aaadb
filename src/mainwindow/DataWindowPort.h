// The data window as one of the main window's global windows: docked into the Data page, it takes the
// place of the page's stand-in Analyze button; its commands find their dialogs among the registered
// global windows by class name.
#pragma once

#include "data/window/DataWindow.h"
#include "mainwindow/DockableWindow.h"

namespace vx
{

class DataDock : public DockableWindow, public DataWindowHost
{
    Q_OBJECT
public:
    explicit DataDock(QWidget* mainWindow);

    DataWindow* window() const { return window_; }

    QObject* commandWindow(const QString& className) override;
    void analyze() override;
    void showRecordPosition() override;
    void setWeightVariables(const QStringList& names) override;

private:
    QWidget* mainWindow_;
    DataWindow* window_;
};

// Registers the data window ("TDataDlg") with the program block, and the data dialogs its commands
// open: the filter ("TSimpleQuery") and the case description ("TCaseDescDlg").
void registerDataWindow();
// "Edit Document...": the document editor over the open project, shown modally; false (nothing shown)
// without a project or without chosen document variables. The keyword-in-context word handed on when
// the editor closes with result 3 lands in *kwicWord.
bool openDocumentEditor(QWidget* parent, const QString& searchWord = QString(), const QString& searchContext = QString(),
    QString* kwicWord = nullptr);
// The docked data window, nullptr when it was not created.
DataWindow* dataWindow();

} // namespace vx
