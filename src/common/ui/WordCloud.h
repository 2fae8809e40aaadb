// The word cloud: weighted words drawn as a cloud, the heaviest largest, packed by square spirals around
// the centre (or random points) of a rectangle or an ellipse. Word sizes are fitted so that the words
// cover a chosen share of the area; the share is lowered step by step when not every word finds a place.
// A resize rescales the finished picture instead of laying the words out again, unless that picture was
// laid out off screen or before the control had a size.
#pragma once

#include "common/look/Colors.h"

#include <QFont>
#include <QPainterPath>
#include <QWidget>

#include <functional>
#include <memory>
#include <random>
#include <vector>

class QPainter;

namespace vx
{

// A box with inclusive edges as the layout uses them: width = right - left.
struct CloudBox {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool isEmpty() const { return width() == 0 || height() == 0; }
    // Boxes that touch on an edge overlap.
    bool overlaps(const CloudBox& o) const
    {
        return !(right < o.left || left > o.right || bottom < o.top || top > o.bottom);
    }
    bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    bool operator==(const CloudBox&) const = default;
};

// Half(v): v div 2 plus the lowest bit of v (half rounded up for v >= 0; Half(-1) = 1, Half(-3) = 0).
int CloudHalf(int v);
// trunc(x) + 1 when the fraction is at least 0.5, else trunc(x).
int RoundHalfUp(double x);

class WordCloud : public QWidget
{
    Q_OBJECT
public:
    enum class Shape { Rectangle, Ellipse };
    enum class Direction { Alternate, ClockWise, AntiClockWise };
    // Colour value meaning "no middle colour" in the gradient.
    static constexpr WinColor kNoColor = 0x1FFFFFFF;

    struct Gradient {
        WinColor startColor = winColor(128, 128, 128);
        WinColor middleColor = kNoColor;
        WinColor endColor = 0;
    };
    struct Margins {
        int left = 10, top = 10, right = 10, bottom = 10;
    };

    struct Word {
        QString text;
        int weight = 1;
        int fontSize = 1;
        double scale = 1;
        QFont font;
        WinColor textColor = 0;
        WinColor background = 0xFFFFFF;
        CloudBox box;
        CloudBox startBounds;
        QPainterPath glyphs;
        QPainterPath drawing;
        QPainterPath shadowPath;
        bool startAtCenter = true;
        bool highlighted = false;
        bool shadow = true;
        bool placed = false;
    };

    explicit WordCloud(QWidget* parent = nullptr);
    ~WordCloud() override;

    // -1 for an empty text or a weight of 0 or less; else the new word's index.
    int AddWord(const QString& text, int weight);
    void ClearWords();
    void RemoveWord(const QString& text);
    // Lays the words out; true when every word was placed.
    bool LayoutWords(bool fresh);
    void DrawCloud(QPainter& painter, const QRect& clip);
    QImage picture() const;
    void CopyAsBitmap() const;
    // The vector copy: SVG on the clipboard.
    void CopyAsMetafile() const;
    QByteArray svg() const;
    // The word-cloud XML kept by report pages.
    QByteArray SaveToStream() const;

    int Coverage() const;
    void setCoverage(int percent);
    double coverageFraction() const { return coverage_; }
    double workingCoverage() const { return workingCoverage_; }
    bool autoResizeCoverage = true;
    bool continueFromLastWord = true;
    bool placeWordAtCenter = true;
    Shape cloudShape = Shape::Rectangle;
    Direction direction = Direction::Alternate;
    Margins margins;
    bool usePalette = false;
    int palette = 0;
    Gradient gradient;
    QFont cloudFont;
    bool Shadow() const { return shadow_; }
    void setShadow(bool on);
    WinColor BackgroundColor() const { return background_; }
    void setBackgroundColor(WinColor color);

    // The random generator's seed; 0 seeds from the system's entropy at each layout.
    void setSeed(quint32 seed) { seed_ = seed; }

    const std::vector<std::unique_ptr<Word>>& words() const { return words_; }
    int placedCount() const { return placedCount_; }
    int largestWeight() const { return largest_; }
    int smallestWeight() const { return smallest_; }
    CloudBox layoutRect() const;
    CloudBox startingBounds() const { return startBounds_; }
    double cloudArea() const;
    bool insideCloud(const CloudBox& box) const;
    // Sets each word's colour from the palette or the gradient.
    void SetColors();
    // Colour of gradient entry 1..100.
    WinColor gradientEntry(int entry) const;
    // The number of complete layouts run (a resize only rescales).
    int layoutCount() const { return layoutCount_; }
    Word* CurrentWord() const { return current_; }
    // Highlights the word under the point, as a mouse press does; the word or null.
    Word* clickAt(const QPoint& point);

    std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y, Word* word)> OnClickWord;
    std::function<void(int percent, bool& cancel)> OnProgress;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

private:
    void setWordSize(Word& w, int size) const;
    void buildGlyphs(Word& w) const;
    void scaleOutlines(Word& w, double factor) const;
    void setStartPosition(Word& w, bool atCenter);
    void computeSteps();
    void fitCoverage();
    bool placeWord(Word& w, const std::vector<Word*>& placed, bool resume, bool clockwise);
    void rescale();
    bool runLayout(bool fresh);

    std::vector<std::unique_ptr<Word>> words_;
    double coverage_ = 0.6;
    double workingCoverage_ = 0.6;
    bool shadow_ = true;
    WinColor background_ = 0xFFFFFF;
    int largest_ = 0;
    int smallest_ = std::numeric_limits<int>::max();
    int placedCount_ = 0;
    CloudBox startBounds_;
    int stepX_ = 1, stepY_ = 1;
    int stepsPerLeg_ = 1, stepsTaken_ = 0, dx_ = -99, dy_ = -99;
    bool cancel_ = false;
    Word* current_ = nullptr;
    quint32 seed_ = 0;
    std::mt19937 rng_;
    int layoutCount_ = 0;
    // The last layout was made without the control's size on screen (no word placed, hidden, or never
    // sized): the next resize on screen, or the show, lays out again.
    bool layoutWanted_ = false;
};

} // namespace vx
