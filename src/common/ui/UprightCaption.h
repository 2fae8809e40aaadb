// A narrow strip with its caption written upright (bottom to top), beside a panel that folds away
// ("Dictionaries", "Comparisons / Suggestions").
#pragma once

#include <QWidget>

namespace vx
{

class UprightCaption : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
public:
    enum class Look {
        Centred, // on a strip a shade darker than the window
        CentredPlain, // on the window's colour
        FromTheBottom, // left-aligned from the bottom, on the window's colour
    };
    UprightCaption(const QString& text, QWidget* parent, Look look = Look::Centred);
    QString text() const { return text_; }
    void setText(const QString& text);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    Look look_;
};

} // namespace vx
