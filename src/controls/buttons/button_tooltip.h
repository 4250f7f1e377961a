#pragma once

// The plain tooltip of a part of a button (a chip's delete icon, a segment): the theme's look
// (12 px on inverse-surface, after half a second), made under `owner` when there is a message and
// dropped when there is none.

#include <QPointer>
#include <QQuickItem>
#include <QString>

class ThemeObject;

namespace buttons {

void updateTooltip(QPointer<QQuickItem> &tooltip, QQuickItem *owner, const QString &message, const ThemeObject &theme);

} // namespace buttons
