// The colour-code editor of highlighted items: one row per included item drawn in its own colours,
// and a font and a background colour button for the current row.
#pragma once

#include "common/look/Colors.h"

#include <QDialog>
#include <QVector>
#include <functional>

class QToolButton;

namespace vx
{

class StringGrid;

// One item of the included list with its highlight colours.
struct ColorCode {
    QString text;
    WinColor background = kColorWindow;
    WinColor font = 0;
};

class ItemColorsDialog : public QDialog
{
    Q_OBJECT
public:
    // Works on the items in place: a colour chosen is stored at once.
    explicit ItemColorsDialog(QVector<ColorCode>& items, QWidget* parent = nullptr);

    // The width the document editor keeps for the next opening (never below 257).
    static int keptWidth;
    // OK: write the colour codes (to the project options) and redo the highlighting.
    std::function<void()> saveColorCodes;
    std::function<void()> refreshHighlighting;

    StringGrid* ColorGrid;
    QToolButton* FColor;
    QToolButton* BColor;

    void selectRow(int row);
    void setFontColor(WinColor color);
    void setBackgroundColor(WinColor color);
    void clearColors();
    void okClick();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void fillGrid();
    void showButtonColors();
    QToolButton* makeColorButton(const QString& caption, const std::function<void(WinColor)>& chosen);

    QVector<ColorCode>& items_;
    int current_ = -1;
};

} // namespace vx
