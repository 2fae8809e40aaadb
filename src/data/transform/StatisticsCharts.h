// What the Statistics window asks of the chart windows, which live above data: the chart panel
// implements it, and whoever makes the Statistics window hands it in.
#pragma once

#include "data/transform/VariableStatistics.h"

class QWidget;

namespace vx
{

class StatisticsCharts
{
public:
    virtual ~StatisticsCharts() = default;
    // The frequency chart of the table, offering the given kinds, shown modally over parent.
    virtual void frequencyChart(const VariableFrequencies& input, FrequencyChartChoices kinds, QWidget* parent) = 0;
    // The crosstab chart (vertical bars), shown modally over parent.
    virtual void crosstabChart(const CrosstabChartInput& input, QWidget* parent) = 0;
};

} // namespace vx
