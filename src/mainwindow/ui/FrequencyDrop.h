// Sending words from the Frequencies page to the dictionaries: the drop panel docked beside the word
// grid, dragging rows onto it, `MoveToDict` (the drop dispatch every result window with a drop panel
// calls), and the word grid's "To exclusion list" and "To categorization dictionary...".
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QAbstractItemView;
class QWidget;

namespace vx
{

class AddWordsDialog;
class CategorizationModel;
class DropPanel;
struct DropState;
class FrequencyCommands;
class MainWindowLayout;
struct MainState;
class Session;
struct DropState;

class FrequencyDrop;

// Dragging the selected rows of a result grid onto the drop panel docked in `host`: over the panel the
// cursor tells whether a target lies under the pointer (several items, one item, no drop); releasing
// over a target sends the words to it (`MoveToDict`) and, when the drop was performed, hands them to
// `dropped` (the host records its undo operand, removes or greys its rows).
class GridDrop : public QObject
{
    Q_OBJECT
public:
    struct Rules {
        QWidget* host = nullptr;
        // The words the selection sends, one per entry.
        std::function<QStringList()> words;
        // True when the selection may not be dropped (a category row of the included list).
        std::function<bool()> refused;
        std::function<void(const QStringList& words)> dropped;
        // "Substitute with..." on the grid's selected rows (a drop on "SUBSTITUTION").
        std::function<void()> substitute;
    };
    GridDrop(FrequencyDrop& drop, QAbstractItemView* grid, Rules rules);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool docked() const;

    FrequencyDrop& drop_;
    // The grid's viewport, the object watched: kept rather than asked of the grid, since the grid sends
    // its viewport's last events while it is being destroyed, when it is no longer an item view.
    QWidget* viewport_;
    Rules rules_;
    bool dragging_ = false;
};

class FrequencyDrop : public QObject
{
    Q_OBJECT
public:
    // The panel docks into `host`, the Frequencies page's drop panel beside the word grid. It sends words
    // to the model the dictionary pages edit (their sheets among the layout's widgets), notes them in the
    // drop state and marks the session's results stale; the Frequencies page's substitution runs from
    // the page's commands; its dialogs open over the window given.
    FrequencyDrop(QWidget& window, const MainWindowLayout& ui, Session& session, MainState& state,
        CategorizationModel& model, DropState& dropState, FrequencyCommands& frequencies, QWidget* host);

    DropPanel* panel() const { return panel_; }
    // The main window's dictionaries.
    CategorizationModel& model() const;
    // The main window's drop state (the words sent, the panel's width).
    DropState& dropState() const;
    QWidget* host() const { return host_; }

    // Sends the words (one per line) to the target selected on the panel. True when the drop was
    // performed and is to be recorded. "SUBSTITUTION" runs `substitute`, the substitution command of
    // the grid the words come from (the word grid's when none is given and the Frequencies page shows).
    bool MoveToDict(const QString& words, const std::function<void()>& substitute = {});
    // Shows or hides the panel beside the word grid ("Dictionary panel").
    void SetFreqDropPanel(bool show);
    // Below 150 pixels the host collapses to 25 and the panel hides; wider, the panel shows.
    void DropPanelResize(int width);
    // The host's open button: the last wide width comes back.
    void OpenLeftPanelBtnClick();
    // Docks the one panel into another window's host (targets 43 pixels down), opened to the last
    // wide width when `open`; the Frequencies page takes it back when shown (attachHome).
    void attachTo(QWidget* host, bool open);
    void attachHome();
    // A host panel resized to `width`: below 150 pixels it collapses to 25 and the panel hides.
    void hostResized(QWidget* host, int width);
    // The word grid's menu.
    void ToRemoveListClick();
    void ToSubstitutionListClick();
    void showKeywordInContext();
    // After the panel or a command changed a dictionary: the sheets shown again, results stale.
    void dictionariesChanged();

    // The chart window's word cloud loses the words (a phrase's "_" read as a blank) and is laid out
    // again; nothing when no cloud shows them.
    static void RemoveFromWordCloud(const QStringList& words);

    // Tests answer "Add Words / Categories" of a drop on "NEW CATEGORY": they get the dialog as the
    // drop prepared it and may fill it; false cancels. Alt held is read from the keyboard unless a
    // test sets altHeld.
    static std::function<bool(AddWordsDialog&)>& newCategoryAnswer();
    static int& altHeld();

private:
    bool dropOnNewCategory(const QString& words);
    // After a drop from the word grid: its undo step, the grid italic, the suggestions cleared.
    void wordGridDropped(const QStringList& words);
    bool newCategoryDialog(AddWordsDialog& dialog);
    void openHost(QWidget* host);

    QWidget& window_;
    const MainWindowLayout& ui_;
    Session& session_;
    MainState& state_;
    CategorizationModel& model_;
    DropState& dropState_;
    FrequencyCommands& frequencies_;
    QWidget* host_;
    DropPanel* panel_;
};

} // namespace vx
