/*
 * Keeps a line host in step with its ControlWidget's control and switches it between plain and
 * scrolling layout. A new widget, or a controlChanged from it, leads to follow(). follow() points
 * the ScrollableControl at the widget's target, takes the child list named by listKey_ as the
 * model, and refreshes. refresh() reads the subclass's own properties and then the scroll
 * settings, and setScrolling() makes or drops the ScrollWrapper, moving every child ControlWidget
 * into its content or back onto the host. layout() measures the line directly, or unbounded along
 * the scroll axis inside the wrapper; moving_ tells itemChange which reparenting this code did
 * itself.
 */
#include "render/scrollable_host.h"

#include "models/control.h"
#include "models/method_call.h"
#include "render/control_access.h"
#include "render/control_widget.h"
#include "utils/decode_error.h"

// scrollable_ gets two callbacks: a filter that passes each changed key to readsKey, and a change
// handler that ignores the key list and calls refresh.
ScrollableHost::ScrollableHost(QQuickItem *parent, bool scrollable)
    : ControlHost(parent), canScroll_(scrollable),
      scrollable_(
          this, this, [this](const QString &key) { return readsKey(key); }, [this](const QStringList &) { refresh(); })
{
}

ScrollableHost::~ScrollableHost() = default;

void ScrollableHost::setWidget(ControlWidget *widget)
{
    // Setting the same widget again does nothing: no reconnect, no refresh and no widgetChanged.
    if (widget == widget_)
        return;
    // Cuts every connection from the old widget to this host, so a replaced widget can no longer
    // trigger follow or invalidate here.
    if (widget_)
        disconnect(widget_, nullptr, this, nullptr);
    widget_ = widget;
    if (widget_) {
        // A new target needs the whole follow; a change of direction only needs a new layout,
        // because it changes placement and not properties.
        connect(widget_, &ControlWidget::controlChanged, this, &ScrollableHost::follow);
        connect(widget_, &ControlWidget::rtlChanged, this, &ScrollableHost::invalidate);
    }
    // Also runs for a null widget, which leaves scrollable_ following nothing and the model null.
    follow();
    Q_EMIT widgetChanged();
}

void ScrollableHost::setListKey(const QString &key)
{
    if (key == listKey_)
        return;
    listKey_ = key;
    // Changing the key swaps only the model; the properties are not read again.
    setModel(widget_ ? widget_->childList(listKey_) : nullptr);
    Q_EMIT listKeyChanged();
}

void ScrollableHost::follow()
{
    // A null widget gives a null target, and the following refresh then returns at once.
    scrollable_.follow(widget_ ? widget_->target() : nullptr, canScroll_);
    setModel(widget_ ? widget_->childList(listKey_) : nullptr);
    refresh();
}

void ScrollableHost::refresh()
{
    // Nothing is read until there is a control, that is, with no widget or no target.
    Control *control = scrollable_.control();
    if (!control)
        return;
    try {
        readProperties(*control);
        // A host built with scrollable false stops here, so it never reads scroll settings or
        // touches the wrapper.
        if (!canScroll_) {
            invalidate();
            return;
        }
        const ScrollSettings scroll = scrollable_.readSettings();
        // Only settings with bar set ask for a wrapper; otherwise null drops any existing one. The
        // pointer is to a local that setScrolling uses before it returns.
        setScrolling(scroll.bar ? &scroll : nullptr);
    } catch (const DecodeError &e) {
        // A DecodeError from either read goes to scrollable_.fail with the widget, and no layout
        // is requested.
        scrollable_.fail(widget_, e);
        return;
    }
    invalidate();
}

void ScrollableHost::setScrolling(const ScrollSettings *settings)
{
    ScrollWrapper *scroller = scrollable_.wrapper();
    // The first time scrolling is asked for, the wrapper is made. If making it fails, the children
    // stay on the host and no settings are applied.
    if (settings && !scroller) {
        scroller = scrollable_.makeWrapper(widget_);
        if (!scroller)
            return;
        // Moving children into the content adds no child to the host, but the flag is set the same
        // way in both directions.
        moving_ = true;
        for (ControlWidget *w : widgets())
            w->setParentItem(scroller->content());
        moving_ = false;
    } else if (!settings && scroller) {
        // Without this flag, each child handed back to the host would raise ItemChildAddedChange
        // while the wrapper still exists, and itemChange would push it straight back into the
        // content.
        moving_ = true;
        for (ControlWidget *w : widgets())
            w->setParentItem(this);
        moving_ = false;
        // The wrapper is dropped only after every child has left its content.
        scrollable_.dropWrapper();
        scroller = nullptr;
    }
    // A non-null scroller here implies settings is non-null, because the only branch without
    // settings nulls it. The settings and the current axis are applied on every refresh while
    // scrolling.
    if (scroller)
        scroller->apply(*settings, scrollsVertically());
}

void ScrollableHost::itemChange(ItemChange change, const ItemChangeData &data)
{
    ControlHost::itemChange(change, data);
    // A ControlWidget made for a new row while scrolling goes into the scroll content. It is
    // still being constructed here (so not yet known as a ControlWidget); the host has no other
    // children than its ControlWidgets and the scroll view.
    ScrollWrapper *scroller = scrollable_.wrapper();
    // The wrapper's own view is also a child of the host; it is excluded so it is never put inside
    // its own content.
    if (change == ItemChildAddedChange && scroller && !moving_ && data.item != scroller->view())
        data.item->setParentItem(scroller->content());
}

bool ScrollableHost::isRtl() const
{
    // False when there is no widget.
    return widget_ && widget_->isRtl();
}

QSizeF ScrollableHost::layout(const BoxConstraints &c, bool place)
{
    ScrollWrapper *scroller = scrollable_.wrapper();
    // Without a wrapper, the line gets the host's constraints unchanged.
    if (!scroller)
        return layoutLine(c, place);
    // Unbounded along the scroll axis, but at least as long as the viewport.
    const bool vertical = scroller->vertical();
    BoxConstraints inner = c;
    if (vertical) {
        // For example, c with minHeight 0 and maxHeight 300 gives inner minHeight 300 and an
        // infinite maxHeight, so the content fills at least the viewport. With an unbounded
        // height, c's own minimum is kept.
        inner.minHeight = box::boundedHeight(c) ? c.maxHeight : c.minHeight;
        inner.maxHeight = BoxConstraints::kInfinity;
    } else {
        inner.minWidth = box::boundedWidth(c) ? c.maxWidth : c.minWidth;
        inner.maxWidth = BoxConstraints::kInfinity;
    }
    const QSizeF content = layoutLine(inner, place);
    const QSizeF own = c.constrain(content);
    // The wrapper learns its viewport and content sizes only on placing passes, not while the host
    // is only measured.
    if (place)
        scroller->setSizes(own, content);
    return own;
}
