// What a report page holds in the "PageContent" field of a report or session store, written from and read
// back into the program's controls. This header is the one description of these formats.
//
// Every format below is UTF-8 JSON unless said otherwise, with a "format" name and a "version" number at
// the top level so that a report reader can tell the page kinds apart and refuse what it does not know.
//
// Grid (PageType 1), format "vx-grid", version 1:
//     { "format": "vx-grid", "version": 1,
//       "colCount": 3, "rowCount": 4, "fixedRows": 1, "fixedCols": 1,
//       "colWidths": [64, 120, 80],              pixels, one per column
//       "alignments": [1, 130, 132],             Qt::Alignment values, one per column (0: the default)
//       "merges": [[col, row, cols, rows], ...], merged blocks of cells
//       "cells": [["Word", "Freq", "%"], ...] }  rows from row 0 (the first fixed row); short rows are
//                                                filled with empty cells
//     The columns that were hidden in the window are left out.
// Chart (PageType 2), format "vx-chart", version 1:
//     { "format": "vx-chart", "version": 1, "title": "...", "legend": false, "marks": true,
//       "wallColor": "#ffffff", "wallVisible": true,
//       "axes": [{ "title": "...", "min": 0, "max": 10, "labelFormat": "%.1f" }, left, bottom, right;
//                 min and max only for value axes],
//       "palette": 0,                           the chart palette (0: the series colour cycle)
//       "barLayout": 0,                         bars side by side (0), stacked (1), stacked to 100 % (2)
//       "lineMarkers": false,                   markers on the points of line series
//       "radarFill": true, "radarTransparency": 50,   radar areas filled, transparency in percent
//       "look": { "view3D": false, "rotation": 341, "elevation": 344, "orthogonal": false, "zoom": 100,
//                 "depthPercent": 50, "perspective": 0, "depth": 100, "seriesInDepth": false,
//                 "darkSides": true, "style": 0, "gradient": -1, "barWidth": 70, "outline": false,
//                 "outlineColor": "#c0c0c0" },   how the bars are drawn (BarDrawing.h); optional: a page
//                                                without it keeps the chart's own look
//       "series": [{ "kind": "bar" | "hbar" | "line" | "pie" | "radar" | "point", "title": "...", "color": "#rrggbb",
//                    bar, radar: "categories": [...], "values": [...], with one colour per bar:
//                         "colorEach": true, "colors": [...] in place of "color";
//                    line: "points": [[x, y], ...], or over labelled points "categories" and "values";
//                    pie: "labels": [...], "values": [...], "colors": [...], "hole": 0.5;
//                    point (a map's labelled points): "points": [[x, y], ...], "labels": [...],
//                         "colors": [...], "sizes": [...] mark sizes in pixels, one per point }] }
// Picture (PageType 3): the picture as PNG bytes.
// Rich text (PageType 0 and other kinds given by the caller): the document as HTML (Qt rich text, UTF-8).
//     An RTF file imported from a script's folder while no document converter is installed is kept as
//     its own RTF text; such content begins with "{\rtf".
// Link diagram (PageType 12) and word cloud (PageType 13): the bytes the diagram and word-cloud classes
//     write through PageStream::saveToStream, described beside those classes.
// Report tree (PageType 10, first row of each store), format "vx-report-tree", version 1:
//     { "format": "vx-report-tree", "version": 1,
//       "items": [{ "text": "Project survey", "image": 10, "tag": 0, "children": [...] }] }
//     "tag" is the PageId of the page an item opens (0 for none), "image" the index of its icon.
#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

#include <functional>

class QImage;
class QTextDocument;

namespace vx
{

class Chart;
class StringGrid;
class TreeControl;

// Page types of the "PageType" field.
enum ReportPageType : int {
    kRichTextPage = 0,
    kGridPage = 1,
    kChartPage = 2,
    kPicturePage = 3,
    kTreePage = 10,
    kDiagramPage = 12,
    kWordCloudPage = 13,
};

// Item roles of the report tree: the PageId an item opens and the index of its icon.
constexpr int kTreeTagRole = Qt::UserRole;
constexpr int kTreeImageRole = Qt::UserRole + 1;

// What a link diagram or a word cloud offers to be kept as a page.
class PageStream
{
public:
    virtual ~PageStream() = default;
    virtual QByteArray saveToStream() const = 0;
};

// Grid: every column except those in `skipColumns`.
QByteArray SaveGridContent(const StringGrid& grid, const QSet<int>& skipColumns = {});
// Fills the grid from a grid page; false (grid untouched) when the content is not a readable grid.
bool LoadGridContent(const QByteArray& content, StringGrid& grid);

QByteArray SaveChartContent(const Chart& chart);
bool LoadChartContent(const QByteArray& content, Chart& chart);

QByteArray SavePictureContent(const QImage& picture);
bool LoadPictureContent(const QByteArray& content, QImage& picture);

QByteArray SaveRichTextContent(const QTextDocument& document);
// True when the content is RTF text kept as it stands.
bool IsRtfContent(const QByteArray& content);
// HTML content goes into the document; RTF content only through the installed document converter.
bool LoadRichTextContent(const QByteArray& content, QTextDocument& document);

// Converts a document (its bytes and its file extension without the dot, "rtf") into a rich-text
// document. The document conversion installs one; without it only HTML and plain text are understood.
using DocumentConverter
    = std::function<bool(const QByteArray& data, const QString& extension, QTextDocument& document)>;
void setDocumentConverter(DocumentConverter converter);
const DocumentConverter& documentConverter();

QByteArray SaveTreeContent(const TreeControl& tree);
bool LoadTreeContent(const QByteArray& content, TreeControl& tree);

} // namespace vx
