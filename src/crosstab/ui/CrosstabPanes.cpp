// The crosstab window's side panes: the dictionary drop panel beside the grid and the comparison pane
// with its filter list over the chart panel.
#include "crosstab/ui/CrosstabPanes.h"

#include "common/ui/ProgramProgress.h"
#include "common/ui/StringGrid.h"
#include "crosstab/CrosstabCommands.h"
#include "crosstab/ui/CrosstabControls.h"
#include "crosstab/ui/CrosstabGridCommands.h"
#include "crosstab/ui/VariableDialogs.h"
#include "data/project/DataModule.h"
#include "engine/run/Session.h"
#include "engine/ui/model/DropPanel.h"
#include "engine/ui/model/ListSheets.h"
#include "mainwindow/MainState.h"
#include "mainwindow/Services.h"
#include "mainwindow/ui/DictionaryAdding.h"
#include "mainwindow/ui/FrequencyDrop.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QSplitter>
#include <QToolButton>

#include <algorithm>
#include <utility>

namespace vx
{

CrosstabPanes::CrosstabPanes(CrosstabPaneLinks links)
    : links_(std::move(links))
{
}

// Only the grid and the right pane trade width: sizes[0] is written back unchanged, and the grid
// gets what the pane leaves of total. Closing records the pane's width in rightWidth_ unless it is
// already down to 25, so that reopening can restore it. Nothing happens before the splitter exists
// and holds three parts.
void CrosstabPanes::setComparisonPaneOpen(bool open)
{
    if (!links_.controls.paneSplitter)
        return;
    QList<int> sizes = links_.controls.paneSplitter->sizes();
    if (sizes.size() < 3)
        return;
    // Not laid out yet: the grid's share is taken as 800 pixels.
    const int total = sizes[1] + sizes[2] < 200 ? 800 + (open ? std::max(450, rightWidth_) : 25) : sizes[1] + sizes[2];
    int width = 25;
    if (open) {
        width = std::max(450, rightWidth_);
    } else if (sizes[2] > 25) {
        rightWidth_ = sizes[2];
    }
    // The grid keeps at least 100 pixels where there is room. With a total of 500 and an asked
    // width of 450 the limit is max(25, 400), so the pane gets 400 and the grid 100.
    width = std::min(width, std::max(25, total - 100));
    sizes[1] = total - width;
    sizes[2] = width;
    links_.controls.paneSplitter->setSizes(sizes);
    // The visibility has to change before DisplayCharts is called, since that returns at once
    // while CrossComparison is not visible.
    links_.controls.CrossComparison->setVisible(open);
    links_.controls.OpenRightPanelBtn->setVisible(!open);
    if (open)
        DisplayCharts();
}

// Dragging the pane to 80 closes it: 80 goes into rightWidth_, but reopening still gives max(450,
// 80) = 450. Widths from 100 to 364 leave the state as it is, so it does not flip back and forth
// around a single limit.
void CrosstabPanes::rightPanelResized()
{
    const int width = links_.controls.RightPanel->width();
    if (width > 26 && width < 100) {
        setComparisonPaneOpen(false);
    } else if (width > 364 && !links_.controls.CrossComparison->isVisible()) {
        links_.controls.CrossComparison->show();
        links_.controls.OpenRightPanelBtn->hide();
        DisplayCharts();
    }
}

void CrosstabPanes::DisplayCharts()
{
    if (!links_.main.DeveloperFeatures || !links_.controls.RightPanel->isVisible()
        || !links_.controls.CrossComparison->isVisible())
        return;
    if (links_.commands.comparisonPane)
        links_.commands.comparisonPane(links_.controls.ComparisonHost);
    // The chart panel has been docked by now even without a selection; only the drawing needs
    // selected rows.
    if (!links_.commands.comparisonCharts || links_.selectedRows().isEmpty())
        return;
    QString text;
    // The separator goes before each item, the first included: items A and B give separator, A,
    // separator, B.
    for (const QString& item : links_.selectedItems())
        text += QChar(31) + item;
    links_.commands.comparisonCharts(text);
}

bool CrosstabPanes::takeCrossWordChartRequest()
{
    const bool requested = crossWordChartRequested_;
    crossWordChartRequested_ = false;
    return requested;
}

void CrosstabPanes::installDropPanel(FrequencyDrop& drop)
{
    // The hooks and rules set here keep references to drop and to this object, so both must live
    // as long as the hooks can be called.
    links_.commands.dropPanel = [&drop](QWidget* host, bool open) { drop.attachTo(host, open); };
    links_.dropHostResized = [this, &drop](int width) { drop.hostResized(links_.controls.DropPanel2, width); };
    GridDrop::Rules rules;
    rules.host = links_.controls.DropPanel2;
    rules.words = [this] { return links_.selectedItems(); };
    // One selected item that is already a dictionary category is enough to refuse the whole
    // selection.
    rules.refused = [this] {
        for (const QString& item : links_.selectedItems())
            if (links_.session.results().DictionaryCategoryIndex.IndexOf(item) >= 0)
                return true;
        return false;
    };
    rules.dropped = [this, &drop](const QStringList& words) {
        // The words a and b are recorded for undo as "C", a tab and "a|b".
        drop.panel()->AddUndoDropList(QStringLiteral("C\t") + words.join(u'|'));
        QList<int> rows;
        for (int r = links_.controls.CrossGrid->fixedRows(); r < links_.controls.CrossGrid->rowCount(); ++r)
            if (words.contains(links_.controls.CrossGrid->cell(0, r).trimmed()))
                rows << r;
        // The row numbers are gathered in full before the removal, because taking a row out shifts
        // the rows below it.
        RemoveGridRows(links_.controls.CrossGrid, rows);
        QFont italic = links_.controls.CrossGrid->font();
        italic.setItalic(true);
        links_.controls.CrossGrid->setFont(italic);
        MarkDictionaryChanged();
        links_.enableRecount();
    };
    // "SUBSTITUTION": each selected item in "Replace with"; a replaced item leaves the table.
    rules.substitute = [this, &drop] {
        QList<int> replaced;
        for (int r : links_.selectedRows()) {
            const QString item = links_.controls.CrossGrid->cell(0, r).trimmed();
            // Without case sensitivity the item is handed over in upper case. Rows whose
            // replacement did not go through stay in the table.
            if (ReplaceWithSuggestion(
                    drop.model(), &links_.window, links_.session.options().CaseSensitive ? item : item.toUpper()))
                replaced << r;
        }
        if (replaced.isEmpty())
            return;
        RemoveGridRows(links_.controls.CrossGrid, replaced);
        MarkDictionaryChanged();
    };
    new GridDrop(drop, links_.controls.CrossGrid, std::move(rules));
    links_.controls.OpenDropPanelBtn->setEnabled(true);
}

void CrosstabPanes::fillValueList()
{
    // Emptying and refilling the list changes its current entry several times; the blocked signals
    // keep listeners from acting on a half-filled list.
    const QSignalBlocker block(links_.controls.ValueList);
    links_.controls.ValueList->clear();
    links_.controls.ValueList->addItem(QCoreApplication::translate("CrosstabPanes", "All"));
    const bool variable = links_.session.data().fields().FieldExists(links_.crossWithKey());
    links_.controls.ValueList->setEnabled(variable);
    if (variable)
        links_.controls.ValueList->addItems(links_.columnHeadings());
    links_.controls.ValueList->addItem(QCoreApplication::translate("CrosstabPanes", "Multiple..."));
    links_.controls.ValueList->setCurrentIndex(0);
}

void CrosstabPanes::ValueListChange()
{
    const QString text = links_.controls.ValueList->currentText();
    // "All" is the first entry and "Multiple..." the last: told apart by place, as their captions are
    // translated and a value may read the same.
    const int index = links_.controls.ValueList->currentIndex();
    if (index == 0) {
        chosenValues_.clear();
    } else if (index == links_.controls.ValueList->count() - 1) {
        QStringList values;
        // The values are entries 1 to count - 2: with three headings the list holds five entries
        // and the loop reads 1, 2 and 3.
        for (int i = 1; i < links_.controls.ValueList->count() - 1; ++i)
            values.append(links_.controls.ValueList->itemText(i));
        SelectValuesDialog dialog(&links_.window);
        const QString chosen = GetValues(dialog, values, chosenValues_.join(QLatin1Char(';')), links_.execDialog);
        chosenValues_ = chosen.isEmpty() ? QStringList() : chosen.split(QLatin1Char(';'));
        // An empty choice falls back to "All". Setting the index from code does not emit
        // activated, so this handler is not entered again.
        if (chosenValues_.isEmpty())
            links_.controls.ValueList->setCurrentIndex(0);
    } else {
        chosenValues_ = QStringList { text };
    }
    // Raised before the hook is called, so that code reached through it can already collect the
    // request with takeCrossWordChartRequest.
    crossWordChartRequested_ = true;
    if (links_.commands.comparisonCharts && links_.main.DeveloperFeatures && links_.controls.RightPanel->isVisible()) {
        QString items;
        for (const QString& item : links_.selectedItems())
            items += QChar(31) + item;
        links_.commands.comparisonCharts(items);
    }
}

} // namespace vx
