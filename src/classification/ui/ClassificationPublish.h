// The classification window's "Publish": the learned classifier with the text-processing setup it reads
// texts with, written as plain text (".wclass") and as the protected archive of published models
// (".wclas").
#pragma once

#include <QCoreApplication>

#include <QString>
#include <QStringList>

#include <functional>

namespace vx
{

class ClassificationWindow;

class ClassificationPublish
{
    Q_DECLARE_TR_FUNCTIONS(ClassificationPublish)

public:
    explicit ClassificationPublish(ClassificationWindow& window);

    void OldExportBtnClick();
    // Writes both files under the chosen name (its extension replaced); false with *error.
    bool PublishModel(const QString& file, QString* error);

    // The text summary of the processing that a published model starts with; unset, the main window's.
    std::function<QStringList()> categorizationInfo;
    // The save dialog of "Publish" (caption, filter, folder; empty when cancelled).
    std::function<QString(const QString& caption, const QString& filter, const QString& folder)> chooseSaveFile;

private:
    ClassificationWindow& w_;
    QString publishFolder_;
};

} // namespace vx
