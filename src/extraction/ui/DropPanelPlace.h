// The narrow place beside an extraction page's grid that takes the shared dictionary drop panel: its open
// button and its caption written upwards.
#pragma once

#include "common/ui/UprightCaption.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vx
{

struct DropPanelPlace {
    QWidget* host;
    QToolButton* open;
};

// The place (object name `hostName`), closed to its open button (`buttonName`) at first. The button and the
// caption stay when the place is closed to 25 pixels; the shared drop panel docks beside them.
inline DropPanelPlace makeDropPanelPlace(
    QWidget* parent, const QString& hostName, const QString& buttonName, const QString& caption)
{
    auto* host = new QWidget(parent);
    host->setObjectName(hostName);
    host->setMinimumWidth(25);
    auto* dropRow = new QHBoxLayout(host);
    dropRow->setContentsMargins(0, 0, 0, 0);
    dropRow->setSpacing(0);
    auto* dropColumn = new QVBoxLayout;
    auto* openDrop = new QToolButton(host);
    openDrop->setObjectName(buttonName);
    openDrop->setText(QString(QChar(0x00BB)));
    openDrop->setToolTip(caption);
    openDrop->setFixedWidth(25);
    dropColumn->addWidget(openDrop);
    auto* dropLabel = new UprightCaption(caption, host, UprightCaption::Look::CentredPlain);
    dropLabel->setFixedWidth(25);
    // Tall enough for the caption in any language.
    dropLabel->setMinimumHeight(std::max(120, dropLabel->fontMetrics().horizontalAdvance(caption) + 12));
    dropColumn->addWidget(dropLabel);
    dropColumn->addStretch(1);
    dropRow->addLayout(dropColumn);
    return { host, openDrop };
}

} // namespace vx
