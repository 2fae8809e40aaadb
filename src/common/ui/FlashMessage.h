// A borderless panel that shows a short confirmation for a given time without stopping the caller.
#pragma once

#include <QDialog>

class QLabel;
class QTimer;

namespace vx
{

struct UiTheme;

class FlashMessage : public QDialog
{
    Q_OBJECT
public:
    // The panel takes the theme's page colour (the theme outlives it).
    explicit FlashMessage(const UiTheme& theme, QWidget* parent = nullptr);
    // Shows the text for the given milliseconds and returns at once.
    void Execute(const QString& text, int milliseconds);

    QLabel* messageLabel;
    QTimer* hideTimer;

private:
    const UiTheme& theme_;
};

} // namespace vx
