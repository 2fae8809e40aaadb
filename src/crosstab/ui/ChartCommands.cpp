// The copy, save, print and report commands of the chart windows.
#include "crosstab/ui/ChartCommands.h"

#include "common/ui/Chart.h"
#include "common/ui/WordCloud.h"
#include "common/userio/Messages.h"
#include "data/ui/reports/PageContent.h"
#include "data/ui/reports/ReportStores.h"
#include "mainwindow/ui/OutputCommands.h"

#include <QApplication>
#include <QClipboard>

#include <exception>
#include <utility>

namespace vx
{

namespace
{

    // The cloud as a report page: its own stream, which the report's viewer draws again.
    class CloudPage : public PageStream
    {
    public:
        // The page keeps a reference, so the cloud must outlive it. In appendToReport the page is
        // a temporary that lives until AddWordCloudPage returns.
        explicit CloudPage(const WordCloud& cloud)
            : cloud_(cloud)
        {
        }
        QByteArray saveToStream() const override { return cloud_.SaveToStream(); }

    private:
        const WordCloud& cloud_;
    };

} // namespace

ChartCommands::ChartCommands(Chart& chart, Settings& settings, ReportStores& reports)
    : chart_(chart)
    , settings_(settings)
    , reports_(reports)
{
}

// Keeps the cloud's address and the question, not an answer, so the cloud must live as long as
// these commands are used. A second call replaces both.
void ChartCommands::showCloudAtTimes(WordCloud& cloud, std::function<bool()> cloudShown)
{
    cloud_ = &cloud;
    cloudShown_ = std::move(cloudShown);
}

bool ChartCommands::cloudShown() const
{
    // The tests run left to right: a window that never called showCloudAtTimes stops at the null
    // pointer, and an empty function is not called, which would throw std::bad_function_call. The
    // answer is asked for anew at each command, so callers may use cloud_ only after a true one.
    return cloud_ && cloudShown_ && cloudShown_();
}

void ChartCommands::copyBitmap() const
{
    if (cloudShown())
        QApplication::clipboard()->setImage(cloud_->picture());
    else
        chart_.CopyAsBitmap();
}

void ChartCommands::copyMetafile() const
{
    if (cloudShown())
        cloud_->CopyAsMetafile();
    else
        chart_.CopyAsMetafile();
}

void ChartCommands::save() const
{
    if (cloudShown())
        SavePicture(cloud_->picture());
    else
        SaveChartToDisk(&chart_, settings_);
}

void ChartCommands::print() const
{
    PrintGraphic(cloudShown() ? cloud_->picture() : chart_.renderImage());
}

void ChartCommands::appendToReport(const QString& title) const
{
    if (!cloudShown()) {
        AppendChartToReport(reports_, title, chart_);
        return;
    }
    try {
        reports_.AddWordCloudPage(title, QString(), CloudPage(*cloud_));
    } catch (const std::exception& e) {
        // The exception ends here as a message, its text read as UTF-8, so the caller gets no sign
        // of the failure.
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
}

} // namespace vx
