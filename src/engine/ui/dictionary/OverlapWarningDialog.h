// "Overlaps detected": the three-way question that dictionary compilation asks when the same item
// stands under more than one category and overlaps are not allowed.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace vx
{

struct UiTheme;

class OverlapWarningDialog : public QDialog
{
    Q_OBJECT
public:
    // Modal results of the three buttons.
    enum Result { EnableOverlap = 6, CancelAnalysis = 2, ReviewDuplicates = 3 };

    // The page colour is the theme's (which outlives the window).
    explicit OverlapWarningDialog(const UiTheme& theme, QWidget* parent = nullptr);

    QLabel* MessageStr;
    QPushButton* ElGraphicButton3; // "Enable overlap and run analysis"
    QPushButton* ElGraphicButton1; // "Cancel analysis"
    QPushButton* ElGraphicButton2; // "Cancel and review duplicates"

    // Creates the window over the active window, shows the message modally and returns the modal
    // result; closing it in any other way counts as "Cancel analysis".
    static int ask(const UiTheme& theme, const QString& message);

protected:
    void showEvent(QShowEvent* event) override;

private:
    const UiTheme& theme_;
};

} // namespace vx
