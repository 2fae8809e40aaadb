// The phrase window's commands that run on its phrases as a temporary dictionary (engine session 1):
// the options and the analysis of the phrases, keyword retrieval, co-occurrences, crosstab, chart, map
// and Tableau; each gives the main analysis back afterwards.
#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QDialog;
class QWidget;

namespace vx
{

class CategorizationModel;
class DockableWindow;
class OptionStore;
class PhraseOptionsDialog;
class MainWindowPort;
class RunWindow;
class Session;
class StringGrid;

class PhraseSessionCommands
{
public:
    // What the commands ask of the window that shows the phrases, filled by it: the window itself (the
    // parent of the options dialog), its grid, the phrases and grid rows selected, the categorization
    // model a phrase model is saved from (none without the main window's dictionaries), and the answer
    // of a modal dialog (a QDialog::DialogCode).
    struct PhraseView {
        QWidget& widget;
        std::function<StringGrid*()> grid;
        std::function<QStringList()> selectedPhrases;
        std::function<QList<int>()> selectedGridRows;
        std::function<CategorizationModel*()> model;
        std::function<int(QDialog&)> runDialog;
    };

    // The commands act on the window's grid and selection, on the session's project and engine; the
    // main window's lists of models follow a phrase model saved; the phrase sessions refresh the pages of
    // `runs`.
    PhraseSessionCommands(
        PhraseView view, Session& session, OptionStore& settings, RunWindow& runs, MainWindowPort* main);

    // The "Options" dialog, then the analysis on the grid's phrases as a temporary dictionary (engine
    // session 1), and the phrases saved as a model when asked. False when the dialog was cancelled.
    // The caller runs its command on the results, then RestoreMainAnalysis.
    bool PreparePhraseDictionary();
    // Keyword retrieval of the selected phrases: the documents that hold them.
    void retrieveKeywords();
    // Co-occurrence and crosstab of the phrases (after PreparePhraseDictionary).
    void Dendro2BtnClick();
    void PCO2BtnClick();
    // "Chart selected rows": the frequency chart window on the selected phrases.
    void ChartPhrasesBtnClick();
    // "Map selected items": the selected phrases, analysed alone, in the mapping dialog. "Send to Tableau":
    // the Tableau export on the phrase dictionary.
    void mapPhrases();
    void TableauBtnClick();

    // The mapping dialog on items (source, items, items ticked) and the Tableau export; the main window's,
    // installed when the window is made with it.
    std::function<void(int source, const QStringList& items, const QStringList& ticked)> mapItems;
    std::function<void()> exportToTableau;
    // A window shown free-standing until the user closes it (the co-occurrence, crosstab and chart
    // windows of the phrase commands); tests close it at once.
    std::function<void(QWidget&)> runUntilHidden;

private:
    PhraseOptionsDialog* optionsDialog();
    void showUntilHidden(QWidget& window);
    void savePhraseModel(const QStringList& lines, const QList<QStringList>& rows, bool keptOnly);
    // After PreparePhraseDictionary: the window free-standing, opened on the phrases, until the user
    // closes it; then docked back and the main analysis given back.
    void showFreeOnPhrases(DockableWindow* window, const std::function<void()>& open);
    // Runs a command on the phrase session's results, then gives the main analysis back.
    void onPhraseSession(const std::function<void()>& command);

    PhraseView view_;
    Session& session_;
    OptionStore& settings_;
    RunWindow& runs_;
    MainWindowPort* main_;
    QString phraseDictionaryFileName_;
    // Without the program's windows (a window alone) the options dialog is the window's own, made on first need.
    QPointer<PhraseOptionsDialog> ownOptions_;
};

} // namespace vx
