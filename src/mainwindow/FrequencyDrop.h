// Sending words from the Frequencies page to the dictionaries: the drop panel docked beside the word
// grid, dragging rows onto it, `MoveToDict` (the drop dispatch every result window with a drop panel
// calls), and the word grid's "To exclusion list" and "To categorization dictionary...".
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

namespace vx
{

class AddWordsDialog;
class DropPanel;
class MainWindow;

class FrequencyDrop : public QObject
{
    Q_OBJECT
public:
    // The panel docks into `host`, the Frequencies page's drop panel beside the word grid.
    FrequencyDrop(MainWindow& form, QWidget* host);

    DropPanel* panel() const { return panel_; }
    QWidget* host() const { return host_; }

    // Sends the words (one per line) to the target selected on the panel. True when the drop was
    // performed and is to be recorded.
    bool MoveToDict(const QString& words);
    // Shows or hides the panel beside the word grid ("Dictionary panel").
    void SetFreqDropPanel(bool show);
    // Below 150 pixels the host collapses to 25 and the panel hides; wider, the panel shows.
    void DropPanelResize(int width);
    // The host's open button: the last wide width comes back.
    void OpenLeftPanelBtnClick();
    // The word grid's menu.
    void ToRemoveListClick();
    void ToSubstitutionListClick();
    void KeyWordInContext1Click();
    // After the panel or a command changed a dictionary: the sheets shown again, results stale.
    void dictionariesChanged();

    // Tests answer "Add Words / Categories" of a drop on "NEW CATEGORY": they get the dialog as the
    // drop prepared it and may fill it; false cancels. Alt held is read from the keyboard unless a
    // test sets altHeld.
    static std::function<bool(AddWordsDialog&)>& newCategoryAnswer();
    static int& altHeld();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool dropOnNewCategory(const QString& words);
    // The drop from the word grid on mouse release.
    void dropSelectedRows();
    bool newCategoryDialog(AddWordsDialog& dialog);

    MainWindow& form_;
    QWidget* host_;
    DropPanel* panel_;
    bool dragging_ = false;
};

} // namespace vx
