#include "controls/gestures/window_drag_area_item.h"

#include "backend/mivo_backend.h"
#include "models/control.h"
#include "render/child_at_origin.h"
#include "render/control_access.h"
#include "render/control_widget.h"

#include <QDateTime>
#include <QLineF>
#include <QMouseEvent>
#include <QQuickWindow>

namespace {

// Movement of a press that makes it a drag: a touch moves further by accident than a mouse.
double dragSlop(Kind kind)
{
    return kind == PointerKind::Mouse ? 2 : 36;
}

} // namespace

WindowDragAreaItem::WindowDragAreaItem(QQuickItem *parent) : SingleChildHost(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
}

void WindowDragAreaItem::readProperties(const Control &c)
{
    maximizable_ = getBool(c, "maximizable", true);
    if (!maximizable_)
        upAt_.reset();
}

void WindowDragAreaItem::contentChanged()
{
    if (!child() && widget() && control())
        widget()->fail(QStringLiteral("WindowDragArea.content must be provided and visible"));
}

QSizeF WindowDragAreaItem::layoutBox(const BoxConstraints &c, bool place)
{
    return layoutChildAtOrigin(child(), c, place);
}

qint64 WindowDragAreaItem::now() const
{
    Control *c = control();
    MivoBackend *backend = c ? backendOf(*c) : nullptr;
    if (backend && backend->options().clock)
        return backend->options().clock();
    return QDateTime::currentMSecsSinceEpoch();
}

void WindowDragAreaItem::mousePressEvent(QMouseEvent *e)
{
    const QPointF global = e->globalPosition();
    if (maximizable_ && upAt_ && now() - *upAt_ <= kDoubleClickMs &&
        QLineF(upGlobal_, global).length() <= kDoubleClickSlop) {
        upAt_.reset();
        toggleMaximized();
    }
    pressed_ = true;
    dragging_ = false;
    kind_ = pointerKindOf(e->pointingDevice());
    downLocal_ = e->position();
    downGlobal_ = e->scenePosition();
    e->accept();
}

void WindowDragAreaItem::mouseMoveEvent(QMouseEvent *e)
{
    if (!pressed_ || dragging_ ||
        QLineF(downGlobal_, e->scenePosition()).length() <= dragSlop(kind_.value_or(PointerKind::Mouse)))
        return;
    dragging_ = true;
    // The window system moves the window from here on; without one (offscreen) nothing moves.
    if (QQuickWindow *w = window())
        w->startSystemMove();
    if (Control *c = control())
        triggerEvent(*c, QStringLiteral("drag_start"),
                     dragStartData(kind_, downLocal_, downGlobal_, qint64(e->timestamp()) * 1000));
}

void WindowDragAreaItem::mouseReleaseEvent(QMouseEvent *e)
{
    if (maximizable_) {
        upAt_ = now();
        upGlobal_ = e->globalPosition();
    }
    endDrag(e->position(), e->scenePosition());
}

void WindowDragAreaItem::mouseUngrabEvent()
{
    // The grab also ends after every release, which has been handled by then. Taken away while
    // pressed (the system's move may take the pointer), the press is cancelled: the stored
    // release is forgotten and a drag ends there.
    if (!pressed_)
        return;
    upAt_.reset();
    endDrag(downLocal_, downGlobal_);
}

void WindowDragAreaItem::endDrag(QPointF local, QPointF global)
{
    pressed_ = false;
    if (!dragging_)
        return;
    dragging_ = false;
    if (Control *c = control())
        triggerEvent(*c, QStringLiteral("drag_end"), dragEndData(local, global, {}, std::nullopt));
}

void WindowDragAreaItem::toggleMaximized()
{
    QQuickWindow *w = window();
    Control *c = control();
    if (!w || !c)
        return;
    const bool maximized = w->windowStates() & Qt::WindowMaximized;
    if (maximized)
        w->showNormal();
    else
        w->showMaximized();
    triggerEvent(*c, QStringLiteral("double_tap"), Value(maximized ? "unmaximize" : "maximize"));
}
