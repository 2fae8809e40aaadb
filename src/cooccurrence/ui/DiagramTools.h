// The flat tool buttons of the link diagram and proximity plot windows: object name (what settings and
// tests know it by), caption (also the hint until the window gives its own) and whether it stays down.
#pragma once

#include <QString>
#include <QToolButton>

namespace vx
{

inline QToolButton* DiagramToolButton(QWidget* parent, const char* name, const QString& text, bool checkable = false)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setToolTip(text);
    b->setCheckable(checkable);
    b->setAutoRaise(true);
    return b;
}

} // namespace vx
