// Widths, editors and alignments of the case grid's columns. A width is measured once per column and
// remembered; a width the user set by dragging is remembered the same way, survives a relayout and is
// forgotten only when the layout is reset.
#pragma once

#include <QFont>
#include <QHash>
#include <QString>

#include <functional>

namespace vx
{

struct ProjectVariables;

enum class CellEditor { Text, LabelList, Number, Float, Date, DateTime, None };

struct ColumnLook {
    int width = 0;
    CellEditor editor = CellEditor::Text;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

class ColumnLayout
{
public:
    // Measures a text in pixels: bold title in 9 points, or a label in 8 points regular (the fonts of the
    // grid's header and cells, `titleFont()` and `cellFont()`).
    using Measure = std::function<int(const QString& text, bool title)>;
    ColumnLayout();
    explicit ColumnLayout(Measure measure);

    // The look of a column: the remembered width when there is one, else measured from the variable's
    // name, type, field size (bytes) and own value labels; a document column fits its marker; at most
    // 500 pixels. The width is remembered.
    ColumnLook fixColumn(const ProjectVariables& variables, const QString& name, int type, int fieldSize);
    // The editor and alignment of a type alone (no width).
    static ColumnLook lookOfType(const ProjectVariables& variables, const QString& name, int type);

    int remembered(const QString& name) const { return widths_.value(name.toUpper(), 0); }
    void remember(const QString& name, int width) { widths_.insert(name.toUpper(), width); }
    // With reset the remembered widths are forgotten.
    void reset() { widths_.clear(); }

    static QFont titleFont();
    static QFont cellFont();

    static constexpr int kMinWidth = 60;
    static constexpr int kMaxWidth = 500;

private:
    Measure measure_;
    QHash<QString, int> widths_;
};

} // namespace vx
