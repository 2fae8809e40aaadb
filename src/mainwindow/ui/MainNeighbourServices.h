// The main window's answers to what the shared word-scanning and dictionary routines ask of the engine
// and of the window: the real engine binding, the window's model, options and drop panel.
#pragma once

#include "common/text/NeighbourServices.h"

class QObject;

namespace vx
{

class CategorizationModel;
class MainWindowLayout;
class Session;

// The window holds one and hands it (as NeighbourServices) to its pages and to the windows it makes.
class MainNeighbourServices : public TextEngineServices, public MainWindowServices
{
public:
    // The change log's write is queued on the context object given (the window), so that it goes with
    // it. The layout's option controls and drop panel are read when a call needs them: the layout may be
    // built after this object.
    MainNeighbourServices(QObject& context, Session& session, CategorizationModel& model, const MainWindowLayout& ui)
        : context_(context)
        , session_(session)
        , model_(model)
        , ui_(ui)
    {
    }

    NeighbourServices services() { return { *this, *this }; }

    // TextEngineServices
    int isExpressionExcluded(const QString& word, int flags) override;
    QString lemmatize(const QString& word) override;
    bool dictionaryHasDuplicates() const override;
    QStringList* lemmaPairList() override;

    // MainWindowServices
    QStringList exclusionListItems() const override;
    void addExclusionListItem(const QString& word) override;
    int newUndoId() override;
    void checkIfCanUndo() override;
    int deepestCategorizationLevel() const override;
    int includeLevelMaximum() const override;
    void setIncludeLevelMaximum(int value) override;
    int includeLevelValue() const override;
    void setIncludeLevelValue(int value) override;
    bool lemmatizationActive() const override;

private:
    QObject& context_;
    Session& session_;
    CategorizationModel& model_;
    const MainWindowLayout& ui_;
};

} // namespace vx
