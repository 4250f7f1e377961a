/*
 * Hosts one child at its own size and marks where a drag of the reorderable-list row around it may
 * begin. Presses are accepted only while dragEnabled holds, and the list finds the handle through
 * dragSourceOf. Whether the handle stands in a list row and has content is checked on a later turn
 * of the event loop. That check is requested after reading properties, on content changes and on
 * parent or scene changes, and checkScheduled_ folds several requests into one check.
 */
#include "reorderable_drag_handle.h"

#include "reorderable_list_layout.h"

#include "models/control.h"
#include "render/control_access.h"
#include "render/control_widget.h"
#include "utils/log.h"
#include "utils/mouse_cursor.h"

#include <QCursor>
#include <QMouseEvent>

ReorderableDragHandleItem::ReorderableDragHandleItem(QQuickItem *parent) : SingleChildHost(parent)
{
    // Presses on content that takes none (an icon, a text) land here; the list starts the drag.
    setAcceptedMouseButtons(Qt::LeftButton);
}

bool ReorderableDragHandleItem::dragEnabled() const
{
    return control() && !(widget() && widget()->isDisabled()) && !isDisabled(*control());
}

void ReorderableDragHandleItem::readProperties(const Control &c)
{
    qCDebug(lcControls).noquote().nospace() << "ReorderableDragHandleControl build: " << c.id();
    const std::optional<MouseCursor> cursor = parseMouseCursor(plainValue(c, "mouse_cursor"));
    // The Grab cursor is used when "mouse_cursor" is unset or does not parse.
    setCursor(QCursor(toCursorShape(cursor.value_or(MouseCursor::Grab))));
    scheduleScopeCheck();
}

bool ReorderableDragHandleItem::readsKey(const QString &key) const
{
    return key == u"mouse_cursor" || key == u"disabled";
}

QSizeF ReorderableDragHandleItem::layoutBox(const BoxConstraints &c, bool place)
{
    ControlWidget *content = child() && child()->takesSpace() ? child() : nullptr;
    if (!content)
        return c.constrain({0, 0});
    // Loosened constraints let the content take its own size. Without content that takes space,
    // the handle is the smallest size the constraints allow.
    const QSizeF s = content->measure(box::loosen(c));
    if (place) {
        content->setPosition({0, 0});
        content->setSize(s);
    }
    return c.constrain(s);
}

void ReorderableDragHandleItem::contentChanged()
{
    scheduleScopeCheck();
}

void ReorderableDragHandleItem::itemChange(ItemChange change, const ItemChangeData &data)
{
    SingleChildHost::itemChange(change, data);
    if (change == ItemParentHasChanged || change == ItemSceneChange)
        scheduleScopeCheck();
}

void ReorderableDragHandleItem::scheduleScopeCheck()
{
    // The handle's place in the tree is complete only once the elements around it are.
    if (checkScheduled_)
        return;
    checkScheduled_ = true;
    QMetaObject::invokeMethod(this, &ReorderableDragHandleItem::checkScope, Qt::QueuedConnection);
}

void ReorderableDragHandleItem::checkScope()
{
    checkScheduled_ = false;
    // Skipped until the handle is in a window; entering one is a scene change, which queues the
    // check again.
    if (!widget() || !control() || !window())
        return;
    if (!ReorderableListLayout::rowOf(this).list) {
        widget()->fail(QStringLiteral("ReorderableDragHandle must be placed inside ReorderableListView."));
        return;
    }
    if (!child())
        widget()->fail(QStringLiteral("ReorderableDragHandle.content must be set and visible"));
}

void ReorderableDragHandleItem::mousePressEvent(QMouseEvent *event)
{
    // Accepting only while a drag may start lets a disabled handle's press pass on to what lies
    // beneath.
    if (dragEnabled())
        event->accept();
    else
        event->ignore();
}
