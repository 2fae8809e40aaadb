// The Frequencies bar's "Norm creation or comparison" menu: saving the included list as a norm file or
// a frequency list, comparing the grid with one, and removing the comparison columns. A comparison,
// once chosen, is applied again after every refill of the grid.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QMenu;
class QToolButton;
class QWidget;

namespace vx
{

class CategorizationModel;
struct MainState;
struct ReferenceFile;
class Session;
class TextEngineServices;
class WordGrid;
struct SettingsCheck;

class NormCommands : public QObject
{
    Q_OBJECT
public:
    // The menu of the button given, over the word grid's rows and comparison columns, the session's
    // results and options, the model's version and the main state's model file; the file dialogs open
    // over dialogParent. The engine lemmatises and excludes the words as the options ask.
    NormCommands(Session& session, MainState& state, const CategorizationModel& model, TextEngineServices& engine,
        WordGrid& grid, QWidget* dialogParent, QToolButton* button);

    QMenu* menu() const { return NormPopupMenu; }
    void NormPopupMenuPopup();
    void SaveNormClick();
    void SaveFrequenciesClick();
    void CompareNormClick();
    void CompareFrequenciesClick();
    void RemovenormsClick();
    // Compute and show the comparison; warn shows the settings differences.
    void ApplyNorms(bool warn);
    void ApplyFrequencies(bool warn);
    // After a refill of the grid: the comparison in force applied again without warnings.
    void reapply();
    // The extra entries of the sort selector while a comparison is shown.
    QStringList extraSortEntries() const;

    QString normFile() const { return normFile_; }
    QString frequencyFile() const { return frequencyFile_; }

    // Tests answer the file dialogs: the caption, the filter and the start path in, the chosen file out
    // (empty: cancelled).
    using FileAsk = std::function<QString(const QString& caption, const QString& filter, const QString& start)>;
    static FileAsk& fileAnswer();

private:
    QString askFile(
        bool save, const QString& caption, const QString& filter, const QString& start, const QString& suffix);
    void saveList(bool norm, const QString& fileName);
    // Reads the reference and checks its settings (the differences shown when warn); false when the
    // file cannot be read.
    bool loadReference(
        const QString& fileName, bool normFile, bool warn, ReferenceFile& reference, SettingsCheck& check);
    QString modelsFolder() const;

    Session& session_;
    MainState& state_;
    const CategorizationModel& model_;
    TextEngineServices& engine_;
    WordGrid& grid_;
    QWidget* dialogParent_;
    QToolButton* button_;
    QMenu* NormPopupMenu;
    QAction *SaveNorm, *SaveFrequencies, *CompareNorm, *CompareFrequencies, *Removenorms, *separator_;
    QString normFile_;
    QString frequencyFile_;
    QString lastNormSave_;
    QString lastFrequencySave_;
    bool computing_ = false;
};

} // namespace vx
