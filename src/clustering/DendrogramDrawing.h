// Draws a clustering as a horizontal dendrogram picture: the item labels right-aligned on the left, one
// row per leaf in leaf order, coloured by cluster, and the merges as elbow lines growing to the right,
// at equal steps in agglomeration order or at each merge's similarity on a scale with ticks. It works
// from the lines of the cluster file and the schedule alone, so every window that shows a clustering
// (the co-occurrence window, the heat map's trees) shares it.
#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

namespace vx
{

// Separates the labels of a selection: "\x1F" + label + "\x1F" + label + "\x1F".
inline constexpr QChar kSelectionSeparator = QChar(31);

struct DendrogramInput {
    QStringList clusterLines; // "DATA.CLU": count, labels in leaf order, merges
    QStringList scheduleLines; // "VERBARIX.CL3": label TAB label TAB level, one per merge
    // Every item in item order with its cluster number at the cut.
    QList<QPair<QString, int>> itemClusters;
    int clusterCount = 1; // the last clusterCount - 1 merges lie above the cut
    int fontSize = 9; // points
    bool similarityScale = false; // merges at their level ("Similarity Index") or their rank
    QString title;
    QString selection; // selected labels between separators
    bool removeSingles = false; // leave out the items that are clusters of their own at the cut
    bool bars = false; // a frequency bar beside each label
    int pictureWidth = 800; // the picture control's width; the bitmap is 25 pixels narrower
    QString fontFamily; // empty: the desktop's sans-serif font
    // The label colour of the n-th cluster from the top (from 1): the cluster palette's colour darkened.
    std::function<QColor(int colourNumber)> clusterColor;
    // A label's frequency for its bar, negative when the label is no included item; and the largest.
    std::function<double(const QString& label)> frequency;
    double maxFrequency = 0;
};

struct DendrogramPicture {
    QImage image;
    // The cluster-file lines of the tree drawn (single-item clusters removed): its first line the
    // number of drawn items, then one label per picture row; a click on row i selects line i.
    QStringList lines;
    int labelRight = 0; // where the label column ends and the lines begin
    int lineHeight = 1; // pixels per row
    int fontSize = 9; // after shrinking to fit
    int removedItems = 0;
    // What was drawn, for those who check the layout: each leaf's label colour, each drawn merge's x,
    // and the scale's ticks (x and text) when merges stand at their level.
    QList<QColor> leafColors;
    QList<int> mergeX;
    QList<int> tickX;
    QStringList tickLabels;
    int drawingWidth = 0;
};

// The tree picture is limited to this many pixels of rows; the font shrinks until it fits.
inline constexpr int kMaxTreeHeight = 55000;

DendrogramPicture DrawDendrogram(const DendrogramInput& input);

// The picture row under a point of the picture (y in picture pixels).
int DendrogramRowAt(const DendrogramPicture& picture, int y);

} // namespace vx
