// A borderless panel that shows a short confirmation for a given time without stopping the caller.
#pragma once

#include <QDialog>

class QLabel;
class QTimer;

namespace vx
{

class FlashMessage : public QDialog
{
    Q_OBJECT
public:
    explicit FlashMessage(QWidget* parent = nullptr);
    // Shows the text for the given milliseconds and returns at once.
    void Execute(const QString& text, int milliseconds);

    QLabel* Panel1;
    QTimer* Timer1;
};

} // namespace vx
