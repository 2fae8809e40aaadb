// The topic window's suggestion page: the suggestion tree of the current topic at a confidence, its menu
// taking suggestions into the topic (as keywords, exceptions or corrections), and the contexts of an
// item in the hit grid below it.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QEvent;
class QObject;
class QWidget;
class QTreeWidgetItem;

namespace vx
{

class OptionStore;
class Session;
class TopicEnrichment;
struct TopicWindowControls;

class TopicSuggestions
{
public:
    // What a suggestion taken into a topic redraws of the window's grid: the row heights, a row's
    // frequencies and the columns shown.
    struct GridUpdates {
        std::function<void()> fitRowHeights;
        std::function<void(int row)> updateFrequencies;
        std::function<void()> updateColumnVisibility;
    };

    // The page of the window's controls, on the suggestions of the window's enrichment (which the window
    // replaces at each extraction); `window` filters the events of the tree and the hit grid and passes
    // them back through handleEvent.
    TopicSuggestions(QWidget& window, const TopicWindowControls& controls,
        const std::unique_ptr<TopicEnrichment>& enrichment, GridUpdates grid, Session& session, OptionStore& settings);

    // The suggestion tree of a row at a confidence in per mille.
    void FillSuggestionTree(int row, int perMille);
    // A row shown: its tree at the slider's confidence and the contexts of its first suggestion.
    void showRow(int row);
    // Nothing shown: the tree, the hits and the item shown last cleared.
    void clear();
    // The confidence slider: its level word, and the tree again at round(position x 1.2 + 80).
    void ConfidenceLevelChange();
    // A check mark changed: the topic's list of unchecked suggestions follows.
    void SuggestTreeItemChecked(QTreeWidgetItem* item);
    // The suggestion tree's menu: its item states, and its commands on the selected item.
    void SuggestPopupPopup();
    void addCurrentItem();
    void addItemAsException();
    void addItemAsTopicPhrase();
    void showSuggestionInContext();
    // Take a suggestion of the tree into the current topic; every checked one.
    void AddSuggestionsToTopic(QTreeWidgetItem* item);
    void AddAllCheckedItems();
    // The contexts of an item (its blanks as "_"): one row per hit in the hit grid, the topic's items on
    // green, the hit on yellow in bold.
    void ShowTopicKwic(const QString& item);
    // The events of the tree (a selection change shows its contexts at the release of the mouse or key)
    // and of the hit grid (its rows fit a new width, not while the enrichment runs).
    void handleEvent(QObject* watched, QEvent* event, bool enrichmentRunning);

    // The hits of a typed pattern as the page shows them: per hit its left context, keyword and right
    // context (the keyword-in-context engine by default; no "No hit" message).
    std::function<QList<QStringList>(const QString& pattern)> kwicHits;

private:
    void fitHitRows();

    const TopicWindowControls& ui_;
    const std::unique_ptr<TopicEnrichment>& enrichment_;
    GridUpdates grid_;
    Session& session_;
    OptionStore& settings_;
    // The item shown last, suppressed while all checked items are added, a display pending until the next
    // mouse or key release in the tree.
    QString lastKwicItem_;
    bool kwicSuppressed_ = false;
    bool kwicPending_ = false;
    bool fillingTree_ = false;
};

} // namespace vx
