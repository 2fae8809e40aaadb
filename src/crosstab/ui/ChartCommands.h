// The commands of a chart window on what it shows: copy as bitmap or as metafile, save to disk, print
// and append to the report; written once for the chart windows, which say what they show.
#pragma once

#include <QString>

#include <functional>

namespace vx
{

class Chart;
class ReportStores;
class Settings;
class WordCloud;

class ChartCommands
{
public:
    // The commands on `chart`; saving starts from the picture options in `settings`, pages go to `reports`.
    ChartCommands(Chart& chart, Settings& settings, ReportStores& reports);

    // For a window that shows a word cloud in place of the chart at times: while `cloudShown` answers
    // true the commands act on the cloud (its picture copied, saved and printed, its own report page).
    void showCloudAtTimes(WordCloud& cloud, std::function<bool()> cloudShown);

    void copyBitmap() const;
    void copyMetafile() const;
    // The chart through the chart save dialog; the cloud's picture through the picture save dialog.
    void save() const;
    void print() const;
    // A failure to append is shown in an error message and the report stays as it was.
    void appendToReport(const QString& title) const;

private:
    bool cloudShown() const;

    Chart& chart_;
    Settings& settings_;
    ReportStores& reports_;
    WordCloud* cloud_ = nullptr;
    std::function<bool()> cloudShown_;
};

} // namespace vx
