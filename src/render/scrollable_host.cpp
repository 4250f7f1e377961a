#include "render/scrollable_host.h"

#include "render/control_access.h"
#include "render/control_widget.h"
#include "models/control.h"
#include "models/method_call.h"
#include "utils/decode_error.h"

ScrollableHost::ScrollableHost(QQuickItem *parent, bool scrollable) : ControlHost(parent), scrollable_(scrollable) {}

ScrollableHost::~ScrollableHost()
{
    if (control_ && methodHandle_ >= 0)
        control_->removeInvokeMethodListener(methodHandle_);
}

void ScrollableHost::setWidget(ControlWidget *widget)
{
    if (widget == widget_)
        return;
    if (widget_)
        disconnect(widget_, nullptr, this, nullptr);
    widget_ = widget;
    if (widget_) {
        connect(widget_, &ControlWidget::controlChanged, this, &ScrollableHost::follow);
        connect(widget_, &ControlWidget::rtlChanged, this, &ScrollableHost::invalidate);
    }
    follow();
    Q_EMIT widgetChanged();
}

void ScrollableHost::setListKey(const QString &key)
{
    if (key == listKey_)
        return;
    listKey_ = key;
    setModel(widget_ ? widget_->childList(listKey_) : nullptr);
    Q_EMIT listKeyChanged();
}

void ScrollableHost::follow()
{
    Control *control = widget_ ? widget_->target() : nullptr;
    if (control != control_) {
        if (control_) {
            disconnect(control_, nullptr, this, nullptr);
            if (methodHandle_ >= 0)
                control_->removeInvokeMethodListener(methodHandle_);
            methodHandle_ = -1;
        }
        control_ = control;
        if (control_)
            connect(control_, &Control::changed, this, &ScrollableHost::onControlChanged);
        if (control_ && scrollable_) {
            QPointer<ScrollableHost> self(this);
            methodHandle_ =
                control_->addInvokeMethodListener([self](const QString &name, const Value &args, MethodReply reply) {
                    if (self && self->scroller_ && name == u"scroll_to")
                        self->scroller_->scrollTo(args);
                    reply.resolve();
                });
        }
    }
    setModel(widget_ ? widget_->childList(listKey_) : nullptr);
    refresh();
}

void ScrollableHost::onControlChanged(const QStringList &keys)
{
    if (keys.isEmpty()) {
        refresh();
        return;
    }
    for (const QString &key : keys)
        if (readsKey(key) || ScrollSettings::isScrollKey(key)) {
            refresh();
            return;
        }
}

void ScrollableHost::refresh()
{
    if (!control_)
        return;
    try {
        readProperties(*control_);
        if (!scrollable_) {
            invalidate();
            return;
        }
        const ScrollSettings scroll = ScrollSettings::read(*control_);
        setScrolling(scroll.bar ? &scroll : nullptr);
    } catch (const DecodeError &e) {
        if (widget_)
            widget_->fail(QStringLiteral("Error displaying %1").arg(control_->typeName()), QString::fromUtf8(e.what()));
        return;
    }
    invalidate();
}

void ScrollableHost::setScrolling(const ScrollSettings *settings)
{
    if (settings && !scroller_) {
        auto *scroller = new ScrollWrapper(this, this, widget_);
        if (!scroller->isValid()) {
            delete scroller;
            return;
        }
        scroller_ = scroller;
        moving_ = true;
        for (ControlWidget *w : widgets())
            w->setParentItem(scroller_->content());
        moving_ = false;
    } else if (!settings && scroller_) {
        moving_ = true;
        for (ControlWidget *w : widgets())
            w->setParentItem(this);
        moving_ = false;
        delete scroller_;
        scroller_ = nullptr;
    }
    if (scroller_)
        scroller_->apply(*settings, scrollsVertically());
}

void ScrollableHost::itemChange(ItemChange change, const ItemChangeData &data)
{
    ControlHost::itemChange(change, data);
    // A ControlWidget made for a new row while scrolling goes into the scroll content. It is
    // still being constructed here (so not yet known as a ControlWidget); the host has no other
    // children than its ControlWidgets and the scroll view.
    if (change == ItemChildAddedChange && scroller_ && !moving_ && data.item != scroller_->view())
        data.item->setParentItem(scroller_->content());
}

bool ScrollableHost::isRtl() const
{
    return widget_ && widget_->isRtl();
}

QSizeF ScrollableHost::layout(const BoxConstraints &c, bool place)
{
    if (!scroller_)
        return layoutLine(c, place);
    // Unbounded along the scroll axis, but at least as long as the viewport.
    const bool vertical = scroller_->vertical();
    BoxConstraints inner = c;
    if (vertical) {
        inner.minHeight = box::boundedHeight(c) ? c.maxHeight : c.minHeight;
        inner.maxHeight = BoxConstraints::kInfinity;
    } else {
        inner.minWidth = box::boundedWidth(c) ? c.maxWidth : c.minWidth;
        inner.maxWidth = BoxConstraints::kInfinity;
    }
    const QSizeF content = layoutLine(inner, place);
    const QSizeF own = c.constrain(content);
    if (place)
        scroller_->setSizes(own, content);
    return own;
}
