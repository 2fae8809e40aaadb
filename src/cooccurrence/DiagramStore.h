// What the link diagram keeps: the diagram as bytes (the undo ring's entries and the report pages of
// kind 12), the ring of ten diagrams behind "Previous diagram" and "Next diagram", and the level styles
// ("TargetBlocks", "Level1Blocks", "Level2Blocks", "LinksOptions") and sizes ("Link") of the settings file.
//
// Diagram bytes, format "vx-link-diagram", version 1 (UTF-8 JSON):
//     { "format": "vx-link-diagram", "version": 1,
//       "neighbourThreshold": 0.07, "linkThreshold": 0.07, "selectionMode": 1, "layoutKind": 2,
//       "targets": [...], "firstLevel": [...], "secondLevel": [...],
//       "nodeItems": [["LABEL", matrix index], ...],      the node order
//       "distances": [[...], ...],                        the node distance matrix, row by row
//       "linkValues": [[value, number], ...],
//       "slider": [maximum, position],
//       "nodes": [{ "name", "label", "left", "top", "width", "height", "level" (0 none, 1 target, 2 first,
//                   3 second), "color", "shape", "fontName", "fontStyle", "fontSize", "fontColor" }, ...],
//       "links": [{ "name", "source", "target" (node indices), "value", "text", "number", "visible",
//                   "penWidth", "penColor", "penStyle", "fontSize" }, ...] }
//     Colours are 0x00BBGGRR integers as the settings store them.
#pragma once

#include "cooccurrence/LinkDiagram.h"

#include <QByteArray>

#include <vector>

namespace vx
{

class IniFile;

QByteArray SaveDiagram(const LinkDiagram& diagram);
// Loads what SaveDiagram wrote into the diagram (its matrix and labels stay); false, with the diagram
// unchanged, for bytes of another format or a damaged diagram.
bool LoadDiagram(const QByteArray& bytes, LinkDiagram& diagram);

// The ring of at most ten saved diagrams: a write index and a current index.
class DiagramUndoRing
{
public:
    static constexpr int kSize = 10;
    // The diagram saved at the write index (the oldest is overwritten once ten are kept).
    void SaveToBuffer(const QByteArray& diagram);
    // "Previous diagram" and "Next diagram": the present diagram is kept at the current index, then the
    // step; the bytes to load (empty when there is nothing).
    QByteArray Previous(const QByteArray& present);
    QByteArray Next(const QByteArray& present);
    bool previousEnabled() const;
    bool nextEnabled() const;
    void ClearBuffer();
    int count() const { return int(streams_.size()); }
    int writeIndex() const { return w_; }
    int currentIndex() const { return c_; }

private:
    void keepPresent(const QByteArray& present);
    std::vector<QByteArray> streams_;
    int w_ = 0;
    int c_ = 0;
};

// The level styles and link options (program settings file, read and written as an INI file).
DiagramStyles ReadDiagramStyles(const IniFile& ini);
void WriteDiagramStyles(IniFile& ini, const DiagramStyles& styles);
// Section "Link": "Node size", "Node text size", "Link text size" (the edge factor is not stored).
DiagramSizes ReadDiagramSizes(const IniFile& ini);
void WriteDiagramSizes(IniFile& ini, const DiagramSizes& sizes);

} // namespace vx
