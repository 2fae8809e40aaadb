// A tool button added to a row of a chart or table window's tool bar: its object name (what settings and
// tests know it by), caption and hint.
#pragma once

#include <QActionGroup>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QMenu>
#include <QToolButton>

#include <functional>
#include <utility>

namespace vx
{

inline QToolButton* AddToolButton(QBoxLayout* row, const char* name, const QString& text, const QString& hint)
{
    auto* b = new QToolButton;
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(hint);
    row->addWidget(b);
    return b;
}

// The chart's bottom-label button ("isVertical") with its menu of angles: "Horizontal" 0, "Alternate" 1,
// "45 degree" 45 and "Vertical" 90, one of them ticked.
inline QToolButton* AddLabelAngleButton(QBoxLayout* row, const std::function<void(int mode)>& setAngle)
{
    QToolButton* button = AddToolButton(row, "isVertical", QCoreApplication::translate("ToolRow", "Labels"),
        QCoreApplication::translate("ToolRow", "Vertical label on bottom axis"));
    button->setPopupMode(QToolButton::InstantPopup);
    auto* labels = new QMenu(button);
    auto* labelModes = new QActionGroup(labels);
    const std::pair<const char*, int> modes[]
        = { { QT_TRANSLATE_NOOP("ToolRow", "Horizontal"), 0 }, { QT_TRANSLATE_NOOP("ToolRow", "Alternate"), 1 },
              { QT_TRANSLATE_NOOP("ToolRow", "45 degree"), 45 }, { QT_TRANSLATE_NOOP("ToolRow", "Vertical"), 90 } };
    for (const auto& [text, mode] : modes) {
        QAction* a = labels->addAction(QCoreApplication::translate("ToolRow", text));
        a->setCheckable(true);
        a->setChecked(mode == 0);
        labelModes->addAction(a);
        QObject::connect(a, &QAction::triggered, button, [setAngle, mode = mode] { setAngle(mode); });
    }
    button->setMenu(labels);
    return button;
}

} // namespace vx
