// The program's windows by key: how each is made (registered by its subsystem before the program block
// runs) and the one made, for the windows that work with another. The block's table gives the keys'
// creation order and trace marks.
#pragma once

#include <QObject>

#include <functional>

namespace vx
{

class MainWindowPort;
class Session;

// One key per window the program block creates at start-up.
enum class WindowKey {
    DataModule,
    MainWindow,
    Postprocessing,
    PythonEditor,
    ScriptVariableDefinition,
    GetScriptOptions,
    ScriptOptions,
    JoinMatch,
    SelectValues,
    Recode,
    Target,
    Flash,
    Intro,
    ProgramSettings,
    Phrase,
    TopicEnrichment,
    ClusterPalette,
    ChooseVariables,
    Monitor,
    Data,
    ImportOptions,
    ConfigurationWizard,
    Progress2,
    Crosstab,
    ChartPanel,
    TagOptions,
    BarChart,
    ProgressDialog,
    NamedEntity,
    ExtractionSettings,
    AddSubstitution,
    TopicModeling,
    TopicOptions,
    RunEfa,
    GisMapping,
    GisPlaceMark,
    GisSelectVariables,
    GisGeocoding,
    GeocodingResults,
    ColorPalette,
    MyQuery,
    Kwic,
    NewWord,
    ChangeTo,
    SaveInfo,
    SelectClose,
    Dendrogram,
    DateTransform,
    Definitions,
    KwicContexts,
    DictionaryInfo,
    SelectCategory,
    ReplaceWith,
    KeywordRetrieval,
    Find,
    PhraseComparison,
    EditCode,
    EditDescription,
    CaseDescription,
    CaseFilter,
    DocumentEditor,
    ChooseIndependent,
    CombineVariables,
    UnknownWords,
    Undo,
    ClusterPhrases,
    Classification,
    Split,
    Drop,
    Silhouette,
};


// How a subsystem's window is made: over the main window (its parent) and the program block's session.
using WindowMaker = std::function<QObject*(MainWindowPort& main, Session& session)>;
void registerWindow(WindowKey key, WindowMaker maker);
// The maker registered for the key, or nullptr.
const WindowMaker* windowMaker(WindowKey key);

// The window made under the key, or nullptr.
QObject* programWindow(WindowKey key);
template <typename T> T* programWindowAs(WindowKey key)
{
    return qobject_cast<T*>(programWindow(key));
}
// A window made outside the program block (a test's own) takes a key; nullptr removes it.
void setProgramWindow(WindowKey key, QObject* window);
// Forgets every window made (the block destroyed them).
void clearProgramWindows();

} // namespace vx
