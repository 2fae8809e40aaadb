// Every colour scheme keeps its text readable: the palette's pairs of text and background, the word
// grid's cell colours in every state, and the controls Fusion paints (tabs, menu bar, buttons, grid
// headings, labels) measured on their drawn pixels.
#include "mainwindow/program/ColorSchemes.h"
#include "common/look/Colors.h"
#include "mainwindow/ui/WordGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleFactory>
#include <QTabBar>
#include <QTableView>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace vx;

namespace
{

// The colour under most of a control: the pixel of median brightness (the text covers far less than
// half of it).
QColor fillUnderText(QWidget& widget)
{
    const QImage image = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QList<QRgb> pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            pixels << image.pixel(x, y);
    if (pixels.isEmpty())
        return QColor();
    std::nth_element(pixels.begin(), pixels.begin() + pixels.size() / 2, pixels.end(),
        [](QRgb a, QRgb b) { return qGray(a) < qGray(b); });
    return QColor(pixels[pixels.size() / 2]);
}

} // namespace

TEST(ColorSchemes, EverySchemeKeepsItsTextReadable)
{
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    ASSERT_TRUE(fusion);
    for (int index = 0; index < kColorSchemeCount; ++index) {
        const QString scheme = QString::fromLatin1(colorScheme(index).name);
        const QPalette p = colorSchemePalette(index, fusion->standardPalette());

        // The palette's pairs: what each kind of control paints its text on.
        struct Pair {
            const char* where;
            QPalette::ColorRole background, text;
        };
        const Pair pairs[] = {
            { "labels, check boxes, group titles", QPalette::Window, QPalette::WindowText },
            { "menu bar", QPalette::Window, QPalette::ButtonText },
            { "buttons and grid headings", QPalette::Button, QPalette::ButtonText },
            { "tabs", QPalette::Button, QPalette::WindowText },
            { "grids, trees, lists, editors", QPalette::Base, QPalette::Text },
            { "banded rows", QPalette::AlternateBase, QPalette::Text },
            { "selections", QPalette::Highlight, QPalette::HighlightedText },
            { "tooltips", QPalette::ToolTipBase, QPalette::ToolTipText },
        };
        for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive })
            for (const Pair& pair : pairs)
                EXPECT_GE(contrastRatio(p.color(group, pair.background), p.color(group, pair.text)), kReadableContrast)
                    << scheme.toStdString() << ": " << pair.where;

        // The word grid's cells in every state its delegate paints (black text where none is given,
        // the base colour where no background is).
        for (const bool guidelines : { false, true })
            for (const bool flat : { false, true })
                for (const bool selected : { false, true })
                    for (const bool current : { false, true })
                        for (const int col : { 0, 1 })
                            for (const int row : { 1, 2 }) {
                                WordCellInput in;
                                in.gridRow = row;
                                in.col = col;
                                in.selected = selected;
                                in.current = current;
                                in.guidelines = guidelines;
                                in.flat = flat;
                                const WordGridModel::Look look = wordCellLook(in, p);
                                const QColor back
                                    = look.background.isValid() ? look.background : p.color(QPalette::Base);
                                const QColor fore = look.foreground.isValid() ? look.foreground : QColor(Qt::black);
                                EXPECT_GE(contrastRatio(back, fore), kReadableContrast)
                                    << scheme.toStdString() << ": word grid row " << row << " col " << col
                                    << (guidelines ? " guidelines" : "") << (flat ? " flat" : "")
                                    << (selected ? " selected" : "") << (current ? " current" : "");
                            }

        // The controls as Fusion draws them with the palette.
        QTabBar tabs;
        tabs.addTab(QStringLiteral("Dictionaries"));
        tabs.addTab(QStringLiteral("Frequencies"));
        QMenuBar menu;
        menu.addMenu(QStringLiteral("File"));
        menu.addMenu(QStringLiteral("Help"));
        QPushButton button(QStringLiteral("Recount"));
        QLabel label(QStringLiteral("Minimal frequency"));
        label.setAutoFillBackground(true);
        QStandardItemModel model(1, 2);
        model.setHorizontalHeaderLabels({ QStringLiteral("WORD"), QStringLiteral("FREQUENCY") });
        QTableView table;
        table.setModel(&model);
        struct Drawn {
            const char* what;
            QWidget* widget;
            QPalette::ColorRole text;
        };
        const Drawn drawn[] = {
            { "tab bar", &tabs, QPalette::WindowText },
            { "menu bar", &menu, QPalette::ButtonText },
            { "button", &button, QPalette::ButtonText },
            { "label", &label, QPalette::WindowText },
            { "grid heading", table.horizontalHeader(), QPalette::ButtonText },
        };
        for (const Drawn& d : drawn) {
            d.widget->setStyle(fusion.get());
            d.widget->setPalette(p);
            d.widget->resize(d.widget->sizeHint().expandedTo(QSize(120, 24)));
        }
        table.resize(300, 100);
        for (const Drawn& d : drawn)
            EXPECT_GE(contrastRatio(fillUnderText(*d.widget), p.color(d.text)), kReadableContrast)
                << scheme.toStdString() << ": " << d.what << " drawn in "
                << fillUnderText(*d.widget).name().toStdString() << " under " << p.color(d.text).name().toStdString();
    }
}

// The readable-text choice behind them: the preferred colour while it stands out, else black or white.
TEST(ColorSchemes, ReadableTextKeepsThePreferredColourWhileItStandsOut)
{
    struct Case {
        QRgb background, preferred, expected;
    };
    const Case cases[] = {
        { 0xFFFFFF, 0x15428B, 0x15428B }, // navy on white
        { 0xFFFFFF, 0xF0F0F0, 0x000000 }, // near-white on white
        { 0x444444, 0x000000, 0xFFFFFF }, // black on dark grey
        { 0x444444, 0xF0F0F0, 0xF0F0F0 },
        { 0x2B79D8, 0x000000, 0x000000 }, // a mid blue still holds black
        { 0x1F1F1F, 0x000000, 0xFFFFFF },
    };
    for (const Case& c : cases)
        EXPECT_EQ(readableTextOn(QColor(c.background), QColor(c.preferred)).rgb() & 0xFFFFFF, c.expected)
            << QColor(c.background).name().toStdString();
    // A form painted in a light page colour over a dark scheme's palette: its labels and its flat
    // tool buttons write on that page.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    for (int index = 0; index < kColorSchemeCount; ++index) {
        QPalette form = colorSchemePalette(index, fusion->standardPalette());
        setReadableBackground(form, QPalette::Window, QColor(0xE3, 0xEF, 0xFF));
        for (const QPalette::ColorRole text : { QPalette::WindowText, QPalette::ButtonText })
            EXPECT_GE(contrastRatio(form.color(QPalette::Window), form.color(text)), kReadableContrast)
                << colorScheme(index).name;
        EXPECT_GE(contrastRatio(form.color(QPalette::Button), form.color(QPalette::ButtonText)), kReadableContrast)
            << colorScheme(index).name;
    }
    EXPECT_DOUBLE_EQ(contrastRatio(Qt::black, Qt::white), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio(QColor(0x777777), QColor(0x777777)), 1.0);
}
