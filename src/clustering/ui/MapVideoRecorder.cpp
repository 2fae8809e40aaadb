// The 3-D map's video: frames of the view into the temporary AVI, then a copy where the user wants it.
#include "clustering/ui/MapVideoRecorder.h"

#include "clustering/ui/ScatterView3D.h"
#include "mainwindow/ui/OutputCommands.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>

namespace vx
{

// Streams the painted frames of a view into a temporary AVI and then moves the result to a name
// the user picks. start() opens the writer and hangs a sink on the view, stop() takes the sink off
// and closes the file, and saveAs() copies it out and deletes the temporary. The calls belong in
// that order, since saveAs() works only from what lies at the temporary path.
MapVideoRecorder::MapVideoRecorder(ScatterView3D* view, QString tempPath)
    : view_(view)
    , tempPath_(std::move(tempPath))
{
}

MapVideoRecorder::~MapVideoRecorder()
{
    // The sink captures this object, so it must leave the view before the recorder is gone.
    if (view_)
        view_->setFrameSink({});
    if (writer_.isOpen())
        writer_.discard();
}

bool MapVideoRecorder::start(QString* error)
{
    QFile::remove(tempPath_);
    const QSize size = view_->size();
    if (!writer_.open(tempPath_, size.width(), size.height(), 10)) {
        if (error)
            *error = writer_.errorString();
        return false;
    }
    view_->setFrameSink([this](const QImage& frame) {
        if (writer_.isOpen())
            writer_.addFrame(frame);
    });
    // Asks for a repaint so that a view standing still also delivers a first frame.
    view_->update();
    return true;
}

bool MapVideoRecorder::stop()
{
    view_->setFrameSink({});
    if (!writer_.isOpen())
        return false;
    // A recording stopped before the first repaint holds no picture, so its file is dropped and
    // reported as unusable.
    if (writer_.frameCount() == 0) {
        writer_.discard();
        return false;
    }
    return writer_.close();
}

QString MapVideoRecorder::saveAs(QWidget* parent)
{
    QString saved;
    if (QFile::exists(tempPath_)) {
        QFileDialog dialog(parent, QCoreApplication::translate("MapVideoRecorder", "Save video"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilters({ QCoreApplication::translate("MapVideoRecorder", "AVI Movie files (*.avi)") });
        dialog.setDefaultSuffix(QStringLiteral("avi"));
        int filter = 1;
        const QString chosen = AskSaveFile(dialog, filter);
        if (!chosen.isEmpty()) {
            // A new file renamed into place: an older video of that name survives a failed copy.
            const QString part = chosen + QStringLiteral(".part");
            QFile::remove(part);
            if (QFile::copy(tempPath_, part)) {
                QFile::remove(chosen);
                if (QFile::rename(part, chosen))
                    saved = chosen;
            }
            QFile::remove(part);
        }
    }
    // Also runs after a cancelled dialog or a failed copy, so a recording can be saved once.
    QFile::remove(tempPath_);
    return saved;
}

} // namespace vx
