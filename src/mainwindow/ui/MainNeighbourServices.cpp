// The main window's answers to the shared word-scanning and dictionary routines.
#include "mainwindow/ui/MainNeighbourServices.h"

#include "engine/ZV_Common_Interface.h"
#include "engine/model/CategorizationModel.h"
#include "engine/model/DictionaryChangeLog.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/AnalysisRun.h"
#include "engine/run/Session.h"
#include "engine/ui/model/DropPanel.h"
#include "mainwindow/ui/FrequencyDrop.h"
#include "mainwindow/ui/MainWindowLayout.h"
#include "mainwindow/ui/OptionControls.h"

#include <QTimer>

#include <algorithm>

namespace vx
{

// Answers the shared routines from the session's options and last run, the dictionary model and
// the engine's word functions. Nothing is cached here, so each answer reflects the state at the
// time of the call. Setters write the option first and then refresh the controls, which may not
// exist yet and are therefore checked.
int MainNeighbourServices::isExpressionExcluded(const QString& word, int flags)
{
    Q_UNUSED(flags);
    return ContentAnalysis_IsExpressionExcluded(word, 0) ? 1 : 0;
}

QString MainNeighbourServices::lemmatize(const QString& word)
{
    QString lemma;
    ContentAnalysis_Lemmatize(word, QString(), 0, lemma);
    return lemma;
}

bool MainNeighbourServices::dictionaryHasDuplicates() const
{
    // This reflects the last compile, so dictionary edits made since then do not change the
    // answer.
    return session_.runs().LastCompileOutcome.overlapCount > 0;
}

QStringList* MainNeighbourServices::lemmaPairList()
{
    // The run records no lemma pairs for the scanning routines.
    return nullptr;
}

// The list is returned by value: changing it leaves the model alone, and additions go through
// `addExclusionListItem`.
QStringList MainNeighbourServices::exclusionListItems() const
{
    return model_.exclusion;
}

void MainNeighbourServices::addExclusionListItem(const QString& word)
{
    // The word is appended as given, with no check for duplicates.
    model_.exclusion.append(word);
}

// The zero timer fires only once control is back in the event loop, so the caller must append its
// line before returning there. The timer is dropped if `context_` is destroyed first.
int MainNeighbourServices::newUndoId()
{
    // The shared exclusion routines append their line once the identifier is drawn: the change log
    // takes it right after.
    QTimer::singleShot(0, &context_, [this] { model_.changes().writeAsChanged(); });
    return int(UndoId());
}

void MainNeighbourServices::checkIfCanUndo()
{
    if (ui_.frequencyDrop)
        ui_.frequencyDrop->panel()->CheckIfCanUndo();
}

int MainNeighbourServices::deepestCategorizationLevel() const
{
    // A negative level from the tree becomes 0: -1 gives 0, while 3 stays 3.
    return std::max(0, model_.tree.deepestLevel());
}

int MainNeighbourServices::includeLevelMaximum() const
{
    return session_.options().IncludeLevelMax;
}

void MainNeighbourServices::setIncludeLevelMaximum(int value)
{
    session_.options().IncludeLevelMax = value;
    if (ui_.optionControls)
        ui_.optionControls->refresh();
}

int MainNeighbourServices::includeLevelValue() const
{
    return session_.options().IncludeLevel;
}

void MainNeighbourServices::setIncludeLevelValue(int value)
{
    // Unlike the maximum, the level goes through the options' own setter rather than straight into
    // the field.
    session_.options().setIncludeLevel(value);
    if (ui_.optionControls)
        ui_.optionControls->refresh();
}

bool MainNeighbourServices::lemmatizationActive() const
{
    return session_.options().LemmatizationActive;
}

} // namespace vx
