// Word cloud: layout by square spirals with coverage fitting, drawing from cached glyph outlines, the
// rescale on resize, and the XML that report pages keep.
#include "common/ui/WordCloud.h"

#include "common/look/ChartPalettes.h"
#include "common/ui/VectorCopy.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QXmlStreamWriter>

#include <cmath>

namespace vx
{

// The layout's "Coverage Too High" trace, off unless QT_LOGGING_RULES="vx.wordcloud.debug=true".
Q_LOGGING_CATEGORY(lcWordCloud, "vx.wordcloud", QtInfoMsg)

int CloudHalf(int v)
{
    // An odd positive value gives the larger half: 7 gives 4, so a box reaching that far to both
    // sides of a centre is 8 wide, not narrower than asked.
    return v / 2 + (v & 1);
}

int RoundHalfUp(double x)
{
    // Positive halves go up, 2.5 giving 3, while a negative value just loses its fraction: -2.5
    // and -2.7 both give -2, where lround gives -3.
    const double t = std::trunc(x);
    return int(t) + (x - t >= 0.5 ? 1 : 0);
}

WordCloud::WordCloud(QWidget* parent)
    : QWidget(parent)
{
    // The attribute promises Qt that the widget paints its whole area itself. DrawCloud keeps the
    // promise by filling the clip with the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    cloudFont = QFont(QStringLiteral("Arial"), 10);
    rng_.seed(std::random_device {}());
}

WordCloud::~WordCloud() = default;

CloudBox WordCloud::layoutRect() const
{
    // Right and bottom are edge coordinates, not sizes; they stop at 0 when the widget is smaller
    // than its margins.
    return { margins.left, margins.top, std::max(0, width() - margins.right), std::max(0, height() - margins.bottom) };
}

static int layoutWidth(const QWidget* w, const WordCloud::Margins& m)
{
    return std::max(0, w->width() - m.left - m.right);
}
static int layoutHeight(const QWidget* w, const WordCloud::Margins& m)
{
    return std::max(0, w->height() - m.top - m.bottom);
}

double WordCloud::cloudArea() const
{
    const double w = layoutWidth(this, margins), h = layoutHeight(this, margins);
    if (cloudShape == Shape::Rectangle)
        return w * h;
    // Area of the ellipse that fills the layout rectangle: 300 x 200 gives 47124. It is the base
    // for the coverage and also bounds the number of steps in placeWord.
    return std::round(w / 2 * M_PI * h / 2);
}

bool WordCloud::insideCloud(const CloudBox& b) const
{
    const CloudBox r = layoutRect();
    if (cloudShape == Shape::Rectangle)
        return b.left >= r.left && b.top >= r.top && b.right <= r.right && b.bottom <= r.bottom;
    const double rx = layoutWidth(this, margins) / 2.0, ry = layoutHeight(this, margins) / 2.0;
    // A flat ellipse holds nothing, and its zero radius must not reach the divisions below.
    if (rx <= 0 || ry <= 0)
        return false;
    const double cx = r.left + rx, cy = r.top + ry;
    auto in = [&](double x, double y) {
        const double a = (x - cx) / rx, c = (y - cy) / ry;
        return a * a + c * c <= 1;
    };
    return in(b.left, b.top) && in(b.right, b.bottom);
}

int WordCloud::Coverage() const
{
    return int(std::lround(coverage_ * 100));
}

void WordCloud::setCoverage(int percent)
{
    // The comparison is made in whole percent, as Coverage() reports it.
    if (percent == Coverage())
        return;
    // Zero and negative percentages become 0.01, so the words still get some share of the area. No
    // layout is run here; the new value counts from the next one.
    if (percent > 100)
        coverage_ = 1;
    else if (percent <= 0)
        coverage_ = 0.01;
    else
        coverage_ = percent / 100.0;
    workingCoverage_ = coverage_;
}

void WordCloud::setShadow(bool on)
{
    // No new layout is needed, because scaleOutlines builds the shadow path whether or not it is
    // shown.
    shadow_ = on;
    for (auto& w : words_)
        w->shadow = on;
    update();
}

void WordCloud::setBackgroundColor(WinColor color)
{
    background_ = color;
    update();
}

void WordCloud::setWordSize(Word& w, int size) const
{
    w.fontSize = size;
    // The scale is the shadow's offset in pixels, and the box gets room for it: size 60 gives 1.2,
    // so 2 extra pixels in each direction.
    w.scale = size * 0.02;
    w.font.setPointSize(std::max(1, size));
    const QFontMetrics fm(w.font);
    const int extra = int(std::ceil(w.scale));
    const int width = fm.horizontalAdvance(w.text) + extra;
    const int height = int(std::lround(fm.height() * 0.75)) + extra;
    // The first sizing puts the box at the origin; setStartPosition moves it later.
    if (w.startBounds.isEmpty()) {
        w.startBounds = w.box = { 0, 0, width, height };
        return;
    }
    // A later sizing grows or shrinks the box about its centre. From width 40 to 51 the half is 6,
    // so each side moves by 6 and the box becomes 52 wide.
    const int dw = CloudHalf(width - w.box.width()), dh = CloudHalf(height - w.box.height());
    w.box = { w.box.left - dw, w.box.top - dh, w.box.right + dw, w.box.bottom + dh };
    w.startBounds = w.box;
}

void WordCloud::scaleOutlines(Word& w, double factor) const
{
    const double f = factor < 0 ? 0.01 : factor;
    QTransform t;
    t.scale(f, f);
    // Scaling starts from the untouched outline in glyphs, so repeated resizes do not add up
    // rounding errors.
    QPainterPath p = t.map(w.glyphs);
    const QRectF r = p.boundingRect();
    // Moves the outline to start at (1, 1), since DrawCloud puts the painter's origin at the box's
    // top left corner.
    p.translate(1 - r.left(), 1 - r.top());
    w.drawing = p;
    const int offset = std::max(1, int(std::lround(w.scale * f)));
    w.shadowPath = p.translated(offset, offset);
}

void WordCloud::buildGlyphs(Word& w) const
{
    // Needs the font and bounds from setWordSize. A second call without a new sizing would enlarge
    // the box again.
    QPainterPath path;
    path.addText(0, 0, w.font, w.text);
    w.glyphs = path;
    const QRectF r = path.boundingRect();
    const int ow = int(std::ceil(r.right()) - std::floor(r.left()));
    const int oh = int(std::ceil(r.bottom()) - std::floor(r.top()));
    CloudBox b = w.startBounds;
    const int extra = int(std::ceil(w.scale));
    b.right += extra;
    b.bottom += extra;
    // When the real outline is as wide as the measured box or wider, the box becomes the outline
    // plus one pixel on either side: measured 40, extra 1 and outline 45 give 47.
    if (ow >= w.startBounds.width())
        b.right += ow - b.width() + 2;
    if (oh >= w.startBounds.height())
        b.bottom += oh - b.height() + 2;
    w.startBounds = w.box = b;
    scaleOutlines(w, 1);
}

void WordCloud::setStartPosition(Word& w, bool atCenter)
{
    const CloudBox r = layoutRect();
    const int lw = layoutWidth(this, margins), lh = layoutHeight(this, margins);
    const int cx = CloudHalf(lw) + r.left;
    const int bw = w.startBounds.width(), bh = w.startBounds.height();
    CloudBox b;
    if (atCenter) {
        const int cy = CloudHalf(lh) + r.top;
        b = { cx - CloudHalf(bw), cy - CloudHalf(bh), cx + CloudHalf(bw), cy + CloudHalf(bh) };
    } else {
        // With a fixed seed the draw is repeatable, and words starting in the same layout
        // rectangle get the same point; the spiral then separates them.
        rng_.seed(seed_ ? seed_ : std::random_device {}());
        // The horizontal start stays around the middle: with a centre at 200 it is drawn from 100
        // to 299. The checks below avoid an empty range, which the distribution does not allow.
        const int x0 = cx - CloudHalf(cx), x1 = cx + CloudHalf(cx);
        const int x = x1 > x0 ? std::uniform_int_distribution<int>(x0, x1 - 1)(rng_) : x0;
        const int y = r.bottom > r.top ? std::uniform_int_distribution<int>(r.top, r.bottom - 1)(rng_) : r.top;
        b.left = x - CloudHalf(bw);
        b.top = y - CloudHalf(bh);
        b.right = b.left + bw;
        b.bottom = b.top + bh;
    }
    w.startAtCenter = atCenter;
    w.startBounds = w.box = b;
}

int WordCloud::AddWord(const QString& text, int weight)
{
    // Empty texts and weights below 1 are refused. The index returned for an accepted word holds
    // until a layout sorts the words or one is removed.
    if (text.isEmpty() || weight <= 0)
        return -1;
    largest_ = std::max(largest_, weight);
    smallest_ = std::min(smallest_, weight);
    auto w = std::make_unique<Word>();
    w->text = text;
    w->weight = weight;
    w->font = cloudFont;
    w->background = background_;
    w->shadow = shadow_;
    // The weight serves as a provisional font size; runLayout replaces it with a fitted one.
    setWordSize(*w, weight);
    setStartPosition(*w, placeWordAtCenter);
    words_.push_back(std::move(w));
    return int(words_.size()) - 1;
}

void WordCloud::ClearWords()
{
    // The current word points into the list, so it is dropped before the words are freed.
    current_ = nullptr;
    words_.clear();
    largest_ = 0;
    // Starting from the largest int lets the first added word set the minimum.
    smallest_ = std::numeric_limits<int>::max();
    placedCount_ = 0;
    layoutWanted_ = false;
}

void WordCloud::RemoveWord(const QString& text)
{
    for (auto it = words_.begin(); it != words_.end(); ++it) {
        // Only the first word with this text goes. The others keep their places, as no layout is
        // run.
        if ((*it)->text == text) {
            if (current_ == it->get())
                current_ = nullptr;
            words_.erase(it);
            break;
        }
    }
    if (words_.empty())
        ClearWords();
    update();
}

void WordCloud::computeSteps()
{
    // One spiral step is 1/150 of each dimension: 600 x 300 gives steps of 4 and 2. The minimum of
    // 1 keeps the spiral moving in a small control.
    stepX_ = std::max(1, int(std::lround(layoutWidth(this, margins) / 150.0)));
    stepY_ = std::max(1, int(std::lround(layoutHeight(this, margins) / 150.0)));
}

void WordCloud::fitCoverage()
{
    // Shares the wanted area among the words in proportion to their boxes. With an area of 120000
    // and coverage 0.5 the target is 60000; boxes summing to 240000 give a ratio of 4, so a box of
    // 8000 aims at 2000.
    const long long target = (long long)(cloudArea() * workingCoverage_);
    if (target == 0)
        return;
    double sum = 0;
    for (auto& w : words_)
        sum += double(w->startBounds.width()) * w->startBounds.height();
    const double ratio = sum / double(target);
    if (ratio == 0)
        return;
    double h = 1;
    const int lw = layoutWidth(this, margins), lh = layoutHeight(this, margins);
    for (size_t i = 0; i < words_.size(); ++i) {
        Word& w = *words_[i];
        const long long wordTarget
            = std::max<long long>(1, std::llround(double(w.startBounds.width()) * w.startBounds.height() / ratio));
        auto area = [&] { return (long long)w.box.width() * w.box.height(); };
        // Halving search for the size whose box area meets the word's share.
        int size = 512, low = 0, high = 1024;
        for (;;) {
            // Size 1 is the floor; halving further would reach 0.
            if (size <= 1) {
                size = 1;
                break;
            }
            // Meeting a bound means that no untried size is left between the two.
            if (size == low || size == high)
                break;
            setWordSize(w, size);
            const long long a = area();
            if (a == wordTarget)
                break;
            if (a > wordTarget) {
                high = size;
                size = low + (size - low) / 2;
            } else {
                low = size;
                size = size + (high - size) / 2;
            }
        }
        // The search may have changed the size after its last measurement, so the box is measured
        // again. The two loops then go up to the target and back down, ending at or below it
        // unless the size is already 1.
        setWordSize(w, size);
        while (area() < wordTarget && size < 4096)
            setWordSize(w, ++size);
        while (area() > wordTarget && size > 1)
            setWordSize(w, --size);
        const int scaled = std::max(1, int(std::lround(size * h)));
        setWordSize(w, scaled);
        // The heaviest word comes first and must fit the layout area with 10 pixels to spare. If
        // it shrinks from 80 to 60, the factor becomes 0.75 and a later word of 40 gets 30.
        if (i == 0) {
            int s = scaled;
            while (!(lw >= w.box.width() + 10 && lh >= w.box.height() + 10) && s > 1)
                setWordSize(w, --s);
            h = double(s) / scaled;
        }
        buildGlyphs(w);
    }
}

bool WordCloud::placeWord(Word& w, const std::vector<Word*>& placed, bool resume, bool clockwise)
{
    if (resume) {
        // The spiral state of the previous word is taken as it stands.
    } else {
        static constexpr int kDirs[4][2] = { { 1, 0 }, { 0, 1 }, { -1, 0 }, { 0, -1 } };
        // A new spiral starts in a random direction with a leg of one step.
        const int d = std::uniform_int_distribution<int>(0, 3)(rng_);
        dx_ = kDirs[d][0];
        dy_ = kDirs[d][1];
        stepsPerLeg_ = 1;
        stepsTaken_ = 0;
    }
    CloudBox b = w.box;
    const Word* blocker = nullptr;
    const long long limit = (long long)cloudArea();
    bool collides = true;
    auto collision = [&]() {
        if (!insideCloud(b))
            return true;
        // The word that blocked the last position is tried first, since after one small step it is
        // likely to be in the way still.
        if (blocker && b.overlaps(blocker->box))
            return true;
        for (Word* p : placed) {
            blocker = p;
            if (b.overlaps(p->box))
                return true;
        }
        return false;
    };
    // Bounding the steps by the cloud's area ends the search when the word has no free place.
    for (long long n = 0; n < limit; ++n) {
        collides = collision();
        if (!collides)
            break;
        const int mx = stepX_ * dx_, my = stepY_ * dy_;
        if (clockwise) {
            b.left += mx, b.right += mx, b.top += my, b.bottom += my;
        } else {
            b.left -= mx, b.right -= mx, b.top -= my, b.bottom -= my;
        }
        // At the end of a leg the direction turns by 90 degrees, and after each vertical leg the
        // legs grow by one step. Starting to the right, the legs are 1, 1, 2, 2, 3 steps long.
        if (++stepsTaken_ == stepsPerLeg_) {
            stepsTaken_ = 0;
            const int oldDx = dx_;
            dx_ = -dy_;
            dy_ = oldDx;
            if (oldDx == 0)
                ++stepsPerLeg_;
        }
    }
    // When the steps run out, the box has moved since its last test, so the final position is
    // tested too.
    if (collides)
        collides = collision();
    w.startBounds = w.box = b;
    // A continued spiral that finds no place is followed by one fresh spiral from the position it
    // reached. Passing false for resume keeps this from repeating.
    if (collides && resume) {
        stepsPerLeg_ = 1;
        stepsTaken_ = 0;
        dx_ = 1;
        dy_ = 0;
        return placeWord(w, placed, false, clockwise);
    }
    return !collides;
}

bool WordCloud::LayoutWords(bool fresh)
{
    // The retries at lower coverage happen inside this call and count as one layout.
    const bool all = runLayout(fresh);
    ++layoutCount_;
    // Laid out before the control had its room (no word found a place), or while it was off screen or
    // had never been given a size (a chart filled while its page was hidden, its panel not laid out yet:
    // the default 100 x 30), the layout stands for a size the control will not have: it is done again
    // once the control is on screen at its size, instead of scaling a layout made for another shape.
    layoutWanted_ = !words_.empty() && (placedCount_ == 0 || !isVisible() || !testAttribute(Qt::WA_Resized));
    update();
    return all;
}

bool WordCloud::runLayout(bool fresh)
{
    if (words_.empty() || layoutWidth(this, margins) == 0 || layoutHeight(this, margins) == 0)
        return false;
    cancel_ = false;
    // The heaviest words are placed first, so those left without a place are the lightest. Words
    // are held by pointer, so sorting leaves pointers to them valid.
    std::stable_sort(words_.begin(), words_.end(), [](const auto& a, const auto& b) { return a->weight > b->weight; });
    // A retry passes false, so that the reduced coverage and the start positions prepared for it
    // are kept.
    if (fresh)
        workingCoverage_ = coverage_;
    computeSteps();
    startBounds_ = layoutRect();
    // Weights are brought down when the heaviest exceeds 1024. With 2048 the factor is 0.5, and a
    // weight of 3 becomes 2; rounding up keeps small weights from reaching 0. The stored weights
    // themselves change.
    const double factor = words_.front()->weight <= 1024 ? 1.0 : 1024.0 / words_.front()->weight;
    for (auto& w : words_) {
        w->font = cloudFont;
        w->weight = int(std::ceil(w->weight * factor));
        setWordSize(*w, w->weight);
    }
    largest_ = words_.front()->weight;
    smallest_ = words_.back()->weight;
    fitCoverage();
    double sizes = 0, weights = 0;
    for (auto& w : words_) {
        sizes += w->fontSize;
        weights += w->weight;
    }
    // Fitting each box alone loses the proportion between weight and size, so the sizes are evened
    // out. Sizes 40 and 20 for weights 5 and 1 give a factor of 10, hence sizes 50 and 10.
    const double x = sizes / weights;
    for (auto& w : words_) {
        setWordSize(*w, std::max(1, int(std::ceil(w->weight * x))));
        buildGlyphs(*w);
    }
    for (auto& w : words_) {
        w->placed = false;
        if (fresh)
            setStartPosition(*w, placeWordAtCenter);
    }
    placedCount_ = 0;
    std::vector<Word*> placed;
    placed.reserve(words_.size());
    stepsPerLeg_ = 1;
    stepsTaken_ = 0;
    dx_ = dy_ = -99;
    // Seeded again because random start positions reseed and use the same generator; with a fixed
    // seed the spirals then repeat from layout to layout.
    rng_.seed(seed_ ? seed_ : std::random_device {}());
    const int count = int(words_.size());
    for (int i = 0; i < count && !cancel_; ++i) {
        Word& w = *words_[size_t(i)];
        if (OnProgress)
            OnProgress(int(std::lround((i + 1) * 100.0 / count)), cancel_);
        bool clockwise = direction == Direction::ClockWise
            || (direction == Direction::Alternate && std::uniform_int_distribution<int>(0, 1)(rng_) == 1);
        bool resume = false;
        if (placeWordAtCenter && continueFromLastWord) {
            clockwise = true;
            // The first words and each one at a multiple of 8 start their own spiral. With 50
            // words, 0 to 5 start afresh, 6 and 7 continue, 8 starts afresh, 9 to 15 continue.
            // Word 0 never continues, so there is a last placed word to read below.
            if (i > count / 10 && placed.size() % 8 != 0) {
                const CloudBox& last = placed.back()->startBounds;
                const int bw = w.box.width(), bh = w.box.height();
                w.box = { last.left, last.top, last.left + bw, last.top + bh };
                resume = true;
            }
        }
        if (!placeWord(w, placed, resume, clockwise))
            break;
        placed.push_back(&w);
        w.placed = true;
    }
    placedCount_ = int(placed.size());
    const bool all = placedCount_ == count;
    if (!all) {
        qCDebug(lcWordCloud).noquote() << "Coverage Too High: " << workingCoverage_;
        if (autoResizeCoverage) {
            // Each retry lowers the coverage by 0.05: from 0.30 it goes on with 0.25, 0.20 and so
            // on to 0.05. The small limit stops a rounding remainder near zero from counting as
            // coverage.
            workingCoverage_ -= 0.05;
            if (workingCoverage_ > 1e-9) {
                for (auto& w : words_) {
                    // Emptied bounds make setWordSize start from a fresh box. The start position
                    // is set here because runLayout(false) does not do it.
                    w->startBounds = {};
                    w->box = {};
                    setWordSize(*w, w->weight);
                    setStartPosition(*w, w->startAtCenter);
                }
                return runLayout(false);
            }
        }
    }
    return all;
}

WinColor WordCloud::gradientEntry(int entry) const
{
    // Entries are percentages from 1 to 100, so the lightest word gets 1 percent of the blend and
    // not the pure start colour.
    entry = std::clamp(entry, 1, 100);
    auto blend = [](WinColor a, WinColor b, int p) {
        auto ch = [&](int shift) {
            const int ca = int((a >> shift) & 0xFF), cb = int((b >> shift) & 0xFF);
            return WinColor(std::lround((p * cb + (100 - p) * ca) / 100.0)) << shift;
        };
        return ch(0) | ch(8) | ch(16);
    };
    if (gradient.middleColor == kNoColor)
        return blend(gradient.startColor, gradient.endColor, entry);
    // With a middle colour each half of the range is a full blend: entry 30 lies 60 percent of the
    // way to the middle, entry 75 halfway from the middle to the end.
    if (entry <= 50)
        return blend(gradient.startColor, gradient.middleColor, 2 * entry);
    return blend(gradient.middleColor, gradient.endColor, 2 * entry - 100);
}

void WordCloud::SetColors()
{
    QList<WinColor> colors = ChartPaletteColors(palette + 1);
    if (colors.isEmpty() || palette < 0 || palette > 20)
        colors = ChartPaletteColors(1);
    for (size_t k = 0; k < words_.size(); ++k) {
        Word& w = *words_[k];
        w.background = background_;
        if (usePalette) {
            // Colours repeat when there are more words than palette entries.
            w.textColor = colors[int(k % size_t(colors.size()))];
        } else {
            // Equal weights take the end of the gradient, which also avoids dividing by zero.
            // Otherwise a weight of 5 between 1 and 9 gives 50.
            const int q = largest_ == smallest_
                ? 100
                : int(std::lround(double(w.weight - smallest_) / double(largest_ - smallest_) * 100));
            w.textColor = gradientEntry(q);
        }
    }
}

void WordCloud::DrawCloud(QPainter& p, const QRect& clip)
{
    p.fillRect(clip, toQColor(background_));
    // Colours are worked out on each drawing, so a changed palette, gradient or background needs a
    // repaint but no layout.
    SetColors();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (auto& w : words_) {
        if (!w->placed)
            continue;
        p.save();
        p.translate(w->box.left, w->box.top);
        p.fillRect(QRect(0, 0, w->box.width(), w->box.height()), toQColor(w->background));
        if (w->shadow)
            p.fillPath(w->shadowPath, QColor(192, 192, 192));
        p.fillPath(w->drawing, w->highlighted ? QColor(Qt::black) : toQColor(w->textColor));
        p.restore();
    }
}

void WordCloud::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    DrawCloud(p, e->rect());
}

QImage WordCloud::picture() const
{
    QImage image(size(), QImage::Format_RGB32);
    QPainter p(&image);
    // The cast is needed because DrawCloud stores the refreshed colours in the words.
    const_cast<WordCloud*>(this)->DrawCloud(p, rect());
    return image;
}

void WordCloud::CopyAsBitmap() const
{
    QApplication::clipboard()->setImage(picture());
}

QByteArray WordCloud::svg() const
{
    // Words are drawn as filled outlines, not as text, so no resolution has to be passed for font
    // sizes.
    return PaintToSvg(size(), [this](QPainter& p) { const_cast<WordCloud*>(this)->DrawCloud(p, rect()); });
}

void WordCloud::CopyAsMetafile() const
{
    CopyVectorPicture(svg(), picture());
}

QByteArray WordCloud::SaveToStream() const
{
    QByteArray out;
    QXmlStreamWriter x(&out);
    x.setAutoFormatting(true);
    // A negative indent makes the writer use tabs instead of spaces.
    x.setAutoFormattingIndent(-1);
    x.writeStartDocument(QStringLiteral("1.0"));
    x.writeStartElement(QStringLiteral("WordCloud"));
    x.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    auto num = [](long long v) { return QString::number(v); };
    auto boxText = [&](const CloudBox& b) {
        return QStringLiteral("%1;%2;%3;%4").arg(b.left).arg(b.top).arg(b.right).arg(b.bottom);
    };
    x.writeTextElement(QStringLiteral("BackgroundColor"), num(background_));
    // This is the coverage asked for, not the value a layout may have reduced it to.
    x.writeTextElement(QStringLiteral("Coverage"), QString::number(coverage_, 'g', 6));
    x.writeTextElement(QStringLiteral("Shadow"), shadow_ ? QStringLiteral("true") : QStringLiteral("false"));
    if (usePalette) {
        x.writeTextElement(QStringLiteral("Palette"), num(palette));
    } else {
        x.writeStartElement(QStringLiteral("Gradient"));
        x.writeTextElement(QStringLiteral("StartColor"), num(gradient.startColor));
        x.writeTextElement(QStringLiteral("MiddleColor"), num(gradient.middleColor));
        x.writeTextElement(QStringLiteral("EndColor"), num(gradient.endColor));
        x.writeEndElement();
    }
    // The style is a sum of bits: bold and underlined give 1 + 4 = 5.
    const int style = (cloudFont.bold() ? 1 : 0) | (cloudFont.italic() ? 2 : 0) | (cloudFont.underline() ? 4 : 0)
        | (cloudFont.strikeOut() ? 8 : 0);
    x.writeTextElement(QStringLiteral("Font"),
        QStringLiteral("%1,1,0,%2,%3").arg(cloudFont.family()).arg(cloudFont.pointSize()).arg(style));
    x.writeTextElement(QStringLiteral("StartingBounds"), boxText(startBounds_));
    x.writeStartElement(QStringLiteral("Words"));
    for (const auto& w : words_) {
        x.writeStartElement(QStringLiteral("Word"));
        x.writeTextElement(QStringLiteral("Text"), w->text);
        x.writeTextElement(QStringLiteral("TextColor"), num(w->textColor));
        x.writeTextElement(QStringLiteral("Weight"), num(w->weight));
        x.writeTextElement(QStringLiteral("FontSize"), num(w->fontSize));
        // Written from the layout's bounds, not from the box that rescale changes, so a resize by
        // scaling does not alter what is saved.
        x.writeTextElement(QStringLiteral("StartingBounds"), boxText(w->startBounds));
        x.writeEndElement();
    }
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndDocument();
    return out;
}

void WordCloud::rescale()
{
    // Scales from the bounds of the last layout, never from the previous scaling, so a control
    // that returns to its old size gets its old picture back.
    const int ow = startBounds_.width(), oh = startBounds_.height();
    if (ow == 0 || oh == 0)
        return;
    const int nw = layoutWidth(this, margins), nh = layoutHeight(this, margins);
    // The smaller ratio keeps the proportions: from 400 x 200 to 600 x 400 the factor is 1.5, and
    // the 600 x 300 picture is centred with 50 pixels above it.
    const double s = std::min(double(nw) / ow, double(nh) / oh);
    const int pw = int(std::lround(ow * s)), ph = int(std::lround(oh * s));
    const int pl = CloudHalf(nw - pw) + startBounds_.left, pt = CloudHalf(nh - ph) + startBounds_.top;
    for (auto& w : words_) {
        const CloudBox& sb = w->startBounds;
        const int bw = sb.width(), bh = sb.height();
        // A box of width 25 at factor 0.8 moves each edge in by 2, as -2.5 gives -2, and ends 21
        // wide.
        const int gx = RoundHalfUp((bw * s - bw) / 2), gy = RoundHalfUp((bh * s - bh) / 2);
        CloudBox b { sb.left - gx, sb.top - gy, sb.right + gx, sb.bottom + gy };
        scaleOutlines(*w, s);
        // A word 100 pixels from the left margin in a 400 wide layout lies 150 from the picture's
        // left edge when that is 600 wide.
        const int left = pl + int(std::lround(pw * double(sb.left - margins.left) / ow));
        const int top = pt + int(std::lround(ph * double(sb.top - margins.top) / oh));
        w->box = { left, top, left + b.width(), top + b.height() };
    }
}

void WordCloud::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (words_.empty())
        return;
    // A resize of a hidden control (delivered when it shows) may still be followed by its layout's.
    if (layoutWanted_ && (placedCount_ == 0 || isVisible())) {
        LayoutWords(true);
        return;
    }
    // An ordinary resize only scales the finished layout, which is much cheaper than placing the
    // words again.
    computeSteps();
    rescale();
    update();
}

void WordCloud::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Laid out while hidden: once the layouts of the shown page have given the control its size (their
    // requests are posted before this), unless a resize on screen has done it already.
    if (layoutWanted_)
        QTimer::singleShot(0, this, [this] {
            // The control may have been hidden again before the timer fires; the request then
            // stays pending for the next show. Passing this as the context drops the call if the
            // widget is destroyed first.
            if (layoutWanted_ && isVisible())
                LayoutWords(true);
        });
}

WordCloud::Word* WordCloud::clickAt(const QPoint& pt)
{
    current_ = nullptr;
    // Goes through the whole list even after a hit, so that the highlight of the previous click is
    // cleared. A click beside the words leaves no current word.
    for (auto& w : words_) {
        w->highlighted = w->placed && w->box.contains(pt.x(), pt.y());
        if (w->highlighted)
            current_ = w.get();
    }
    update();
    return current_;
}

void WordCloud::mousePressEvent(QMouseEvent* e)
{
    QWidget::mousePressEvent(e);
    // Without a handler a click does not change the highlight either.
    if (!OnClickWord)
        return;
    const QPoint pt = e->position().toPoint();
    if (Word* w = clickAt(pt))
        OnClickWord(e->button(), e->modifiers(), pt.x(), pt.y(), w);
}

} // namespace vx
