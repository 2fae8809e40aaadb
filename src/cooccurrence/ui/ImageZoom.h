// The zoomable picture control: shows a picture at a zoom in percent, scrolls over it with its own scroll
// bars (one unit a picture pixel, a page half the control's height), fits the whole picture to its size,
// and reports mouse presses in picture coordinates. The geometry is ImageZoomView's.
#pragma once

#include "cooccurrence/ImageZoomView.h"

#include <QAbstractScrollArea>
#include <QImage>

namespace vx
{

class ImageZoom : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit ImageZoom(QWidget* parent = nullptr);

    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }
    int zoom() const { return view_.zoom(); }
    void setZoom(int percent);
    bool autoFit() const { return view_.autoFit(); }
    void setAutoFit(bool on);
    void FitToWindow();
    // The scroll bars shown (the "ScrollBar" property; off at creation).
    void setScrollBarsOn(bool on);
    QPoint viewOrigin() const { return view_.origin(); }
    void setViewOrigin(const QPoint& origin);
    int ClientToPictureY(int y) const { return view_.clientToPictureY(y); }
    const ImageZoomView& view() const { return view_; }
    // The background shown around a picture smaller than the control.
    void setBackground(const QColor& color);

signals:
    // A mouse press on the control: the point in picture pixels and in control pixels.
    void pictureMousePressed(const QPoint& picturePoint, Qt::MouseButton button, const QPoint& controlPoint);
    void painted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void updateView();
    void scrollBarAction(bool horizontal, int action);

    QImage picture_;
    ImageZoomView view_;
    QColor background_ { Qt::white };
    bool updating_ = false;
};

} // namespace vx
