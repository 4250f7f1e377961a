/*
 * Finds the nearest Qt Quick item up a QObject's parent chain, and that item's window; null when
 * there is none.
 */
#include "services/host_window.h"

#include <QQuickItem>
#include <QQuickWindow>

QQuickItem *hostItemOf(QObject *object)
{
    for (QObject *o = object; o; o = o->parent())
        if (auto *item = qobject_cast<QQuickItem *>(o))
            return item;
    return nullptr;
}

QQuickWindow *hostWindowOf(QObject *object)
{
    QQuickItem *item = hostItemOf(object);
    return item ? item->window() : nullptr;
}
