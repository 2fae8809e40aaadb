// The enrichment's working window (caption "#"), shown modally by a Ctrl+click on the topic window's
// tool bar: the enrichment grid of every topic, the duplicates and the non-associations, the
// thresholds, and three commands: "Run" (the word pass), "Misspellings" (the spelling pass) and
// "Save Dict" (the topics with their suggestions as a new categorization model).
#pragma once

#include <QDialog>

#include <functional>

class QDoubleSpinBox;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace vx
{

class StringGrid;
class MainWindowPort;
class OptionStore;
class ProgramSpellChecker;
class Session;
class TopicEnrichment;
struct EnrichmentSpeller;

class EnrichmentWindow : public QDialog
{
    Q_OBJECT
public:
    // "Save Dict" writes into the models folder of the session's program, with its options and lists;
    // the spelling pass asks the program's spell checker with the dictionaries of the settings store. With
    // the main window the dictionary is saved from its model, after its own.
    EnrichmentWindow(Session& session, const OptionStore& settings, ProgramSpellChecker& spelling,
        TopicEnrichment& enrichment, MainWindowPort* main = nullptr, QWidget* parent = nullptr);

    // The grids from the enrichment, columns and rows fitted to their text.
    void fillGrids();
    void Pass2btnClick();
    void Pass3BtnClick();
    // Returns the file written, empty when nothing was.
    QString SaveDictBtnClick();
    // The topics grid as the report page "Topics" (on the "Current" page only).
    void appendToReport();
    // The grid of the page shown, through the table save command, named "Topics".
    void SavePhrasesBtnClick();
    // The topics grid printed (on the "Current" page only).
    void PrintPhrasesBtnClick();

    StringGrid* topicGrid() const { return topicGrid_; }
    QDoubleSpinBox* minimumScore() const { return minimumScore_; }
    QPushButton* wordPassButton() const { return wordPassButton_; }
    QPushButton* misspellingsButton() const { return misspellingsButton_; }

    // The spell checker of the spelling pass and the file of "Save Dict" (a save dialog by default).
    std::function<EnrichmentSpeller()> speller;
    std::function<QString()> chooseModelFile;

private:
    void readThresholds();
    Session& session_;
    TopicEnrichment& enrichment_;
    MainWindowPort* main_;
    StringGrid* topicGrid_;
    StringGrid* dupGrid_;
    StringGrid* nonAssociationGrid_;
    QTabWidget* notebook_;
    QDoubleSpinBox* minimumR_;
    QDoubleSpinBox* minimumScore_;
    QDoubleSpinBox* minRatio_;
    QSpinBox* contextL_;
    QPushButton* wordPassButton_;
    QPushButton* misspellingsButton_;
    QPushButton* saveDict_;
    QPushButton* printPhrases_;
    QPushButton* savePhrases_;
    QPushButton* appendButton_;
};

} // namespace vx
