// Column widths of the case grid.
#include "data/window/ColumnLayout.h"
#include "data/window/DataGridModel.h"

#include "data/labels/ValueLabels.h"

#include <QFont>
#include <QFontMetrics>
#include <QStringList>

#include <algorithm>

namespace vx
{

namespace
{
    // This is the default measurer; QFontMetrics needs a running GUI application, which a caller
    // passing its own Measure can do without.
    int fontMeasure(const QString& text, bool title)
    {
        return QFontMetrics(title ? ColumnLayout::titleFont() : ColumnLayout::cellFont()).horizontalAdvance(text);
    }
} // namespace

QFont ColumnLayout::titleFont()
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(9);
    f.setBold(true);
    return f;
}

QFont ColumnLayout::cellFont()
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(8);
    return f;
}

ColumnLayout::ColumnLayout()
    : measure_(fontMeasure)
{
}

ColumnLayout::ColumnLayout(Measure measure)
    : measure_(std::move(measure))
{
}

// Types without a case of their own keep the defaults of ColumnLook: a text editor, left aligned.
ColumnLook ColumnLayout::lookOfType(const ProjectVariables& variables, const QString& name, int type)
{
    ColumnLook look;
    switch (type) {
    case 1:
        look.editor = CellEditor::Text;
        break;
    case 2:
    case 3:
    case 6:
        // With own labels the cell offers a list and stays left aligned; only plain numbers go to
        // the right.
        if (HasOwnValueLabels(variables, name)) {
            look.editor = CellEditor::LabelList;
        } else {
            look.editor = type == 6 ? CellEditor::Float : CellEditor::Number;
            look.alignment = Qt::AlignRight | Qt::AlignVCenter;
        }
        break;
    case 9:
        look.editor = CellEditor::Date;
        break;
    case 11:
        look.editor = CellEditor::DateTime;
        break;
    case 15:
    case 16:
        look.editor = CellEditor::None;
        look.alignment = Qt::AlignCenter;
        break;
    default:
        break;
    }
    return look;
}

ColumnLook ColumnLayout::fixColumn(const ProjectVariables& variables, const QString& name, int type, int fieldSize)
{
    ColumnLook look = lookOfType(variables, name, type);
    // Zero stands for "not remembered". A remembered width is returned as it is, without the
    // limits below, so a column dragged to 700 stays at 700.
    const int known = remembered(name);
    if (known >= 1) {
        look.width = known;
        return look;
    }
    // A title of 40 pixels gives 50 with the margin and is raised to 60.
    int width = std::max(kMinWidth, measure_(name, true) + 10);
    switch (type) {
    case 1:
        // Six pixels are allowed per byte: 20 bytes ask for 120, while 100 bytes ask for 600 and
        // are cut to 500 below.
        width = std::max(width, 6 * fieldSize);
        break;
    case 2:
    case 3:
    case 6:
        if (look.editor == CellEditor::LabelList) {
            QStringList labels;
            GetValueLabelList(variables, name, labels, true);
            for (const QString& l : labels)
                width = std::max(width, measure_(l, false) + 10);
        }
        break;
    case 9:
        width = std::max(width, 80);
        break;
    case 11:
        width = std::max(width, 120);
        break;
    case 15:
    case 16:
        // The marker is the only text such a cell shows: it is shown whole.
        width = std::max(width, measure_(DataGridModel::documentMarker(true), false) + 10);
        break;
    default:
        break;
    }
    // The cap comes after all the widening and before the width is remembered. Later calls return
    // early with that width, so labels added afterwards do not widen the column until reset() is
    // called.
    width = std::min(width, kMaxWidth);
    look.width = width;
    remember(name, width);
    return look;
}

} // namespace vx
