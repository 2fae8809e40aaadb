// Records what a 3-D map view paints into a Motion-JPEG AVI in the work folder ("temp.avi"), then lets
// the user keep it under a name of their choice; the temporary file is removed in every case.
#pragma once

#include "clustering/MjpegAviWriter.h"

#include <QString>

class QWidget;

namespace vx
{

class ScatterView3D;

class MapVideoRecorder
{
public:
    // tempPath: the work folder's "temp.avi".
    MapVideoRecorder(ScatterView3D* view, QString tempPath);
    ~MapVideoRecorder();
    // Deletes an old temporary file and starts recording every frame the view paints. False (and the
    // message) when the file cannot be created.
    bool start(QString* error = nullptr);
    bool recording() const { return writer_.isOpen(); }
    int frameCount() const { return writer_.frameCount(); }
    // Stops recording and finishes the temporary file; false when nothing usable was written.
    bool stop();
    // After stop(): asks for a file name ("AVI Movie files (*.avi)"); when given, copies the temporary
    // file there (replacing an existing file). The temporary file is deleted either way. Returns the
    // saved file, or empty when cancelled or failed.
    QString saveAs(QWidget* parent);
    QString tempPath() const { return tempPath_; }

private:
    ScatterView3D* view_;
    QString tempPath_;
    MjpegAviWriter writer_;
};

} // namespace vx
