// The link diagram and the proximity plot hooked into the co-occurrence window.
#include "cooccurrence/ui/LinkAnalysisViews.h"

#include "clustering/SimilarityIndex.h"
#include "clustering/ui/ReportHooks.h"
#include "common/environment/ProgramState.h"
#include "common/settings/IniFile.h"
#include "common/ui/CheckListEdit.h"
#include "cooccurrence/CooccurrenceRules.h"
#include "cooccurrence/ui/CaseListDialog.h"
#include "cooccurrence/ui/CooccurrenceWindow.h"
#include "cooccurrence/ui/DiagramStylesDialog.h"
#include "cooccurrence/ui/LinkDiagramWindow.h"
#include "cooccurrence/ui/ProximityPlotWindow.h"
#include "data/project/DataModule.h"
#include "data/ui/reports/PageContent.h"
#include "data/ui/reports/ReportStores.h"
#include "engine/run/Session.h"
#include "engine/wordlists/WordLists.h"
#include "mainwindow/MainState.h"
#include "mainwindow/ui/OutputCommands.h"

#include <QComboBox>
#include <QPageSetupDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace vx
{

namespace
{
    // Splits a selection at characters 31 and drops the empty pieces that leading, trailing or
    // doubled separators leave. An empty selection gives an empty list, which showForceBased takes
    // as nothing to draw.
    QStringList selectionLabels(const QString& selection)
    {
        QStringList labels = selection.split(QChar(31));
        labels.removeAll(QString());
        return labels;
    }
} // namespace

LinkAnalysisViews installLinkAnalysis(CooccurrenceWindow* window)
{
    // One diagram window serves both places: showLinkDiagram and showForceBased move it between
    // the page and the small panel. The hooks below keep plain pointers to it and to the window,
    // so they may be called only while both exist.
    auto* diagram = new LinkDiagramWindow(window->session(), window->LinkPage);
    diagram->dockInLinkPage(window->LinkPage);
    // This only presses the button of the saved layout. No layout runs until a diagram is created.
    diagram->pressLayout(LinkLayoutSetting(window->panelSettings().linkLayout));
    // The level styles and sizes of the settings file.
    diagram->settingsFile = window->session().program().ProgramSettingsFile;
    diagram->diagram.sizes = ReadDiagramSizes(IniFile(diagram->settingsFile));
    // The level styles' dialog lives with the diagram: it reads them now and writes them back at the end.
    new DiagramStylesDialog(diagram, diagram->settingsFile, diagram);
    diagram->goToLinkPage = [window] { window->DendroNotebook->setCurrentWidget(window->LinkPage); };
    diagram->retrieve = [window](const QStringList& labels) {
        // The labels as they are between characters 31: a phrase "A B" stays one item.
        if (window->commands.retrieveCodes)
            window->commands.retrieveCodes(
                QChar(31) + labels.join(QChar(31)) + QChar(31), RetrievalUnit(window->OccIndicator->currentIndex()));
    };
    diagram->savePicture = [window](const QImage& picture) {
        if (window->commands.savePicture)
            window->commands.savePicture(picture);
    };
    // "Print Diagram": the page settings first (cancel prints nothing), then the diagram's print preview,
    // which prints from its own tool bar.
    diagram->printPicture = [window](const QImage& picture) {
        // The orientation is set from the picture before the page dialog opens, so the dialog
        // starts with it and the user can still change it. The preview is then given the same
        // printer and with it the settings accepted here.
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageOrientation(PrintGraphicOrientation(picture.size()));
        QPageSetupDialog setup(&printer, window);
        setup.setWindowTitle(LinkDiagramWindow::tr("Page Settings"));
        if (setup.exec() != QDialog::Accepted)
            return;
        QPrintPreviewDialog preview(&printer, window);
        preview.setWindowTitle(LinkDiagramWindow::tr("Diagram Print Preview"));
        // The picture is captured by value, since the preview can ask for the pages again and
        // again, for instance after a change of page settings.
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, window,
            [picture](QPrinter* target) { PrintGraphic(picture, target); });
        preview.exec();
    };
    // The state returned is read after the switch; the diagram window sets the check mark of its
    // "Hide menus" action from it.
    diagram->toggleFullScreen = [window] {
        if (window->fullScreen())
            window->RestoreForm();
        else
            window->ShowFullScreen();
        return window->fullScreen();
    };
    window->commands.clearDiagramBuffer = [diagram] { diagram->ClearBuffer(); };
    // The documents of chosen cases of a case clustering (the dendrogram's retrieval, the proximity plot's).
    window->commands.showCaseList = [window](const QString& selection) {
        CaseListDialog dialog(window->session(), window);
        dialog.RetrieveCases(selection, window->CaseDescriptionList);
    };
    diagram->addReportPage = [window](const QString& title, const QByteArray& bytes) {
        struct Page : PageStream {
            QByteArray bytes;
            QByteArray saveToStream() const override { return bytes; }
        } page;
        page.bytes = bytes;
        window->session().data().Reports().AddDiagramPage(title, QString(), page);
    };
    window->commands.showLinkDiagram = [window, diagram](QWidget* page, const QStringList& targets) {
        // The diagram may be sitting in the small panel, so it is docked here again before it is
        // filled. That also brings back its full tool bars and the wider margin.
        diagram->dockInLinkPage(page);
        diagram->ToReportBtn->setVisible(ReportStoreIsOpen(window->session().data()));
        diagram->UndoBtn->setVisible(window->mainWindowState().DeveloperFeatures);
        diagram->RedoBtn->setVisible(window->mainWindowState().DeveloperFeatures);
        const ClusterResults& r = window->results();
        // The mode depends on the number of targets: five targets give mode 1, six give mode 0.
        diagram->CreateDiagram(r.similarityMatrix(), r.currentLabels(), targets.size() > 5 ? 0 : 1, targets);
    };
    // The flag is shared so that it outlives this function and stays one value even when the
    // command object holding the lambda is copied.
    auto applyForceOnce = std::make_shared<bool>(true);
    window->commands.showForceBased = [window, diagram, applyForceOnce](QWidget* panel, const QString& selection) {
        const QStringList targets = selectionLabels(selection);
        // A layout processes events while it runs, so this command can arrive in the middle of
        // one. Replacing the diagram then would pull the nodes from under the running layout,
        // hence the test of busy().
        if (targets.isEmpty() || diagram->busy())
            return;
        diagram->dockInPanel(panel);
        diagram->diagram.LayoutKind = 1;
        const ClusterResults& r = window->results();
        diagram->CreateDiagram(r.similarityMatrix(), r.currentLabels(), 0, targets);
        // CreateDiagram is given a callback that already runs the chosen layout. On the first call
        // that gets this far, the force layout is run once more if its button is down; the flag is
        // cleared either way.
        if (diagram->isForce->isChecked() && *applyForceOnce)
            diagram->ApplyForceClick();
        *applyForceOnce = false;
    };

    auto* proximity = new ProximityPlotWindow(window->session(), window->ProximityPage);
    // The page's own layout is reused if it has one, since a Qt widget accepts no second layout.
    if (!window->ProximityPage->layout())
        new QVBoxLayout(window->ProximityPage);
    window->ProximityPage->layout()->setContentsMargins(0, 0, 0, 0);
    window->ProximityPage->layout()->addWidget(proximity);
    proximity->retrieve = [window](const QString& text) {
        if (window->commands.retrieveCodes)
            window->commands.retrieveCodes(text, RetrievalUnit(window->OccIndicator->currentIndex()));
    };
    proximity->showCases = [window](const QString& text) {
        // The text is wrapped in characters 31, the form in which selections are passed between
        // these hooks.
        if (window->commands.showCaseList)
            window->commands.showCaseList(QChar(31) + text + QChar(31));
    };
    window->commands.showProximityPlot = [window, proximity](QWidget*) {
        const bool cases = window->ClusterRecords->isChecked();
        const bool secondOrder = window->ClusterOrder->currentIndex() == 1;
        // The index by its place in the list: its caption is translated.
        const QString coefficient = SimilarityIndexCaptions().value(window->Coefficient->currentIndex());
        // The list counts from 0 and the index values are compared as counting from 1, so the
        // first entry stands for value 1. The order of the list has to follow the enumeration.
        const bool cosineFrequency = window->Coefficient->currentIndex() + 1 == int(SimilarityIndex::CosineTheta);
        proximity->casesClustered = cases;
        proximity->coefficientName = CoefficientName(cases, secondOrder, cosineFrequency, coefficient);
        proximity->hideCounts = cases || secondOrder || cosineFrequency;
        proximity->workFolder = window->session().program().WorkFolder;
        proximity->Keep2Btn->setVisible(ReportStoreIsOpen(window->session().data()));
        QStringList items;
        if (cases) {
            // Only the first itemCount() labels are offered as targets when cases are clustered.
            // Otherwise the items come from the last run's included words, whose pointer is used
            // without a test: a run must have filled it before this command is called.
            items = window->results().itemLabels().mid(0, window->results().itemCount());
        } else {
            const FastStringList& included = *window->session().lastOutcome().included;
            for (int i = 0; i < included.count(); ++i)
                items << included.at(i);
        }
        // The target list is filled before SelectBest is asked to choose from it.
        proximity->RestoreTargets(items);
        proximity->SelectBest();
    };
    return { diagram, proximity };
}

} // namespace vx
