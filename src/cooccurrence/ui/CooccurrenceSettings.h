// Where the co-occurrence window keeps its choices: its option controls in the option store under the
// controls' names, the sizes of the dendrogram's side panels in the project's options file ("Dendrogram
// panels") and the cluster charts' palettes in the program settings ("Dendrogram").
#pragma once

#include "cooccurrence/CooccurrenceRules.h"

class QSplitter;

namespace vx
{

class CooccurrenceWindow;
class OptionStore;
class Settings;
struct ProjectState;

// The option controls take the values the store holds; a control whose key it lacks keeps its value.
void ApplyCooccurrenceOptions(const OptionStore& store, CooccurrenceWindow& window);
// The option controls' values into the store.
void StoreCooccurrenceOptions(OptionStore& store, const CooccurrenceWindow& window);

// Reads "Dendrogram panels" of the project's options file for a main window of the given width and gives
// the splitter's right side the width read.
PanelSettings LoadDendrogramPanels(const Settings& settings, int mainWidth, QSplitter& splitter);
// Writes "Dendrogram panels": the side panels' heights and width as shown, the kept statistics and chart
// types. Nothing without a project options file.
void SaveDendrogramPanels(Settings& settings, const ProjectState& project, const CooccurrenceWindow& window);

struct DendrogramPalettes {
    int palette1 = 0;
    int palette2 = 0;
    bool colorEach1 = true;
    bool colorEach2 = true;
};
DendrogramPalettes ReadDendrogramPalettes(const Settings& settings);
// Throws when the settings file cannot be written.
void WriteDendrogramPalettes(Settings& settings, const DendrogramPalettes& palettes);

} // namespace vx
