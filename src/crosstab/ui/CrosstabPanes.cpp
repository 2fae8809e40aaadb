// The crosstab window's side panes: the dictionary drop panel beside the grid and the comparison pane
// with its filter list over the chart panel.
#include "crosstab/ui/CrosstabPanes.h"

#include "common/ui/StringGrid.h"
#include "common/userio/Progress.h"
#include "crosstab/ui/CrosstabGridCommands.h"
#include "crosstab/ui/CrosstabWindow.h"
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

namespace vx
{

CrosstabPanes::CrosstabPanes(CrosstabWindow& window)
    : w_(window)
{
}

void CrosstabPanes::setComparisonPaneOpen(bool open)
{
    if (!w_.paneSplitter)
        return;
    QList<int> sizes = w_.paneSplitter->sizes();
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
    width = std::min(width, std::max(25, total - 100));
    sizes[1] = total - width;
    sizes[2] = width;
    w_.paneSplitter->setSizes(sizes);
    w_.CrossComparison->setVisible(open);
    w_.OpenRightPanelBtn->setVisible(!open);
    if (open)
        DisplayCharts();
}

void CrosstabPanes::rightPanelResized()
{
    const int width = w_.RightPanel->width();
    if (width > 26 && width < 100) {
        setComparisonPaneOpen(false);
    } else if (width > 364 && !w_.CrossComparison->isVisible()) {
        w_.CrossComparison->show();
        w_.OpenRightPanelBtn->hide();
        DisplayCharts();
    }
}

void CrosstabPanes::DisplayCharts()
{
    if (!w_.main_.DeveloperFeatures || !w_.RightPanel->isVisible() || !w_.CrossComparison->isVisible())
        return;
    if (w_.commands_.comparisonPane)
        w_.commands_.comparisonPane(w_.ComparisonHost);
    if (!w_.commands_.comparisonCharts || w_.selectedRows().isEmpty())
        return;
    QString text;
    for (const QString& item : w_.selectedItems())
        text += QChar(31) + item;
    w_.commands_.comparisonCharts(text);
}

bool CrosstabPanes::takeCrossWordChartRequest()
{
    const bool requested = crossWordChartRequested_;
    crossWordChartRequested_ = false;
    return requested;
}

void CrosstabPanes::installDropPanel(FrequencyDrop& drop)
{
    w_.commands_.dropPanel = [&drop](QWidget* host, bool open) { drop.attachTo(host, open); };
    w_.dropHostResized = [this, &drop](int width) { drop.hostResized(w_.DropPanel2, width); };
    GridDrop::Rules rules;
    rules.host = w_.DropPanel2;
    rules.words = [this] { return w_.selectedItems(); };
    rules.refused = [this] {
        for (const QString& item : w_.selectedItems())
            if (w_.session_.results().DictionaryCategoryIndex.IndexOf(item) >= 0)
                return true;
        return false;
    };
    rules.dropped = [this, &drop](const QStringList& words) {
        drop.panel()->AddUndoDropList(QStringLiteral("C\t") + words.join(u'|'));
        QList<int> rows;
        for (int r = w_.CrossGrid->fixedRows(); r < w_.CrossGrid->rowCount(); ++r)
            if (words.contains(w_.CrossGrid->cell(0, r).trimmed()))
                rows << r;
        RemoveGridRows(w_.CrossGrid, rows);
        QFont italic = w_.CrossGrid->font();
        italic.setItalic(true);
        w_.CrossGrid->setFont(italic);
        MarkDictionaryChanged();
        w_.enableRecount();
    };
    // "SUBSTITUTION": each selected item in "Replace with"; a replaced item leaves the table.
    rules.substitute = [this, &drop] {
        QList<int> replaced;
        for (int r : w_.selectedRows()) {
            const QString item = w_.CrossGrid->cell(0, r).trimmed();
            if (ReplaceWithSuggestion(drop.model(), &w_, w_.session_.options().CaseSensitive ? item : item.toUpper()))
                replaced << r;
        }
        if (replaced.isEmpty())
            return;
        RemoveGridRows(w_.CrossGrid, replaced);
        MarkDictionaryChanged();
    };
    new GridDrop(drop, w_.CrossGrid, std::move(rules));
    w_.OpenDropPanelBtn->setEnabled(true);
}

void CrosstabPanes::fillValueList()
{
    const QSignalBlocker block(w_.ValueList);
    w_.ValueList->clear();
    w_.ValueList->addItem(QCoreApplication::translate("CrosstabPanes", "All"));
    const bool variable = w_.session_.data().fields().FieldExists(w_.crossWithKey());
    w_.ValueList->setEnabled(variable);
    if (variable)
        for (int c = 1; c <= w_.state_.table.columnCount(); ++c)
            w_.ValueList->addItem(w_.gridView_.columnHeading(c));
    w_.ValueList->addItem(QCoreApplication::translate("CrosstabPanes", "Multiple..."));
    w_.ValueList->setCurrentIndex(0);
}

void CrosstabPanes::ValueListChange()
{
    const QString text = w_.ValueList->currentText();
    // "All" is the first entry and "Multiple..." the last: told apart by place, as their captions are
    // translated and a value may read the same.
    const int index = w_.ValueList->currentIndex();
    if (index == 0) {
        chosenValues_.clear();
    } else if (index == w_.ValueList->count() - 1) {
        QStringList values;
        for (int i = 1; i < w_.ValueList->count() - 1; ++i)
            values.append(w_.ValueList->itemText(i));
        SelectValuesDialog dialog(&w_);
        const QString chosen = GetValues(dialog, values, chosenValues_.join(QLatin1Char(';')), w_.execDialog);
        chosenValues_ = chosen.isEmpty() ? QStringList() : chosen.split(QLatin1Char(';'));
        if (chosenValues_.isEmpty())
            w_.ValueList->setCurrentIndex(0);
    } else {
        chosenValues_ = QStringList { text };
    }
    crossWordChartRequested_ = true;
    if (w_.commands_.comparisonCharts && w_.main_.DeveloperFeatures && w_.RightPanel->isVisible()) {
        QString items;
        for (const QString& item : w_.selectedItems())
            items += QChar(31) + item;
        w_.commands_.comparisonCharts(items);
    }
}

} // namespace vx
