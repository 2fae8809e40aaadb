// The windows' side of long work: the shared progress window, the main window's meter and status-bar
// panels, the main caption with the case counts, and the "Recompute statistics" buttons, over the
// registered program windows. User-interface thread only; several of these let pending events run, so
// other handlers (a click on Stop) run inside them. Computing code reports through the WorkReporter its
// caller hands it instead.
#pragma once

#include "common/userio/Progress.h"

#include <QString>

namespace vx
{

// Drives the shared progress window: an empty text with 0 hides it; otherwise it is shown with the
// text, the Stop button as asked and the bar at the rounded percent; then pending events run.
void ShowProgress(const QString& text, bool withStop, double percent);
// What the progress window's Stop button does: sets StopRequested and shows the recount buttons.
void PressProgressStop(ProgressState& progress);

// The main window's meter (or the co-occurrence window's gauge while that window is active). Changes
// of less than 1 percent are ignored; 0 or less takes the meter down. While the meter is shown, the
// progress's processing notes go into panel 0.
void SetProgress(ProgressState& progress, double percent);
void SetCooccurrenceProgress(double percent);

// Status-bar panels of the main window: 0 holds the hint, 2 the status text.
void SetStatusText(const QString& text);
void SetStatusTextNow(const QString& text);
void SetStatusPanelText(const QString& text, int panel);
// An empty hint shows the progress's case-count note.
void SetStatusHint(const ProgressState& progress, const QString& text);
void ShowRecordPosition();
// Recounts the cases and rewrites the progress's CaseCountText, the status hint and the main caption.
void UpdateMainCaption(ProgressState& progress);
void ShowLineInCaption(int line);

void HideRecountButtons();
// Shows them, and the progress's case-count note as the hint.
void ShowRecountButtons(const ProgressState& progress);
// After a change of a dictionary or of an option that makes the last results stale.
void MarkDictionaryChanged();

} // namespace vx
