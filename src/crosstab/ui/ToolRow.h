// A tool button added to a row of a chart or table window's tool bar: its object name (what settings and
// tests know it by), caption and hint.
#pragma once

#include <QBoxLayout>
#include <QToolButton>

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

} // namespace vx
