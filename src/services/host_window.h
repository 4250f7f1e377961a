#pragma once

class QObject;
class QQuickItem;
class QQuickWindow;

// The Qt Quick window of the first item among `object` and its parents (a service's parent is
// the page element that holds its binding); null when there is none.
QQuickWindow *hostWindowOf(QObject *object);
// The first item among `object` and its parents.
QQuickItem *hostItemOf(QObject *object);
