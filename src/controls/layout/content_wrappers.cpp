/*
 * Lays out and drives three single-child wrappers. SafeArea insets its content on each side by the
 * page's reported padding or its own minimum, whichever is larger, and lays out again when session
 * media updates change those insets. RotatedBox turns its content by whole quarter turns and swaps
 * the width and height limits for odd turns. TransparentPointer lays out its content unchanged and
 * uses an event filter on its window to deliver mouse events a second time with the content hidden
 * from hit tests. One shared helper measures and places the content, and one static pointing
 * device marks the second copies so the filter lets them pass.
 */
#include "controls/layout/content_wrappers.h"

#include "backend/mivo_backend.h"
#include "models/control.h"
#include "render/control_access.h"
#include "render/control_widget.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointingDevice>

namespace {

// The content under `c`, at `at`; no content takes the smallest size.
QSizeF layoutContent(ControlWidget *content, const BoxConstraints &c, bool place, QPointF at = {})
{
    // Missing content, or content that takes no space, gets the smallest size the limits allow,
    // for example 20x0 under a minimum of 20x0, and nothing is placed.
    if (!content || !content->takesSpace())
        return c.constrain({0, 0});
    const QSizeF s = content->measure(c);
    if (place) {
        content->setPosition(at);
        content->setSize(s);
    }
    return s;
}

// The device the forwarded copies come from.
const QPointingDevice *forwardingDevice()
{
    // Created once and never deleted, because the filter recognises copies by comparing against
    // this exact pointer, so the object must stay the same for the whole program.
    static QPointingDevice *device =
        new QPointingDevice(QStringLiteral("transparent pointer"), 0x7ea0, QInputDevice::DeviceType::Mouse,
                            QPointingDevice::PointerType::Generic,
                            QInputDevice::Capability::Position | QInputDevice::Capability::Hover, 1, 5);
    return device;
}

} // namespace

void SafeAreaItem::readProperties(const Control &c)
{
    minimum_ = parseEdgeInsets(plainValue(c, "minimum_padding"), EdgeInsets{});
    avoidLeft_ = getBool(c, "avoid_intrusions_left", true);
    avoidTop_ = getBool(c, "avoid_intrusions_top", true);
    avoidRight_ = getBool(c, "avoid_intrusions_right", true);
    avoidBottom_ = getBool(c, "avoid_intrusions_bottom", true);
    maintainBottomViewPadding_ = getBool(c, "maintain_bottom_view_padding", false);
    // The page's padding comes with the session's media reports.
    MivoBackend *session = backendOf(c);
    if (session != session_) {
        if (session_)
            disconnect(session_, nullptr, this, nullptr);
        session_ = session;
        if (session)
            connect(session, &MivoBackend::changed, this, &SafeAreaItem::onSessionChanged);
    }
    // The insets used for this read are recorded so that onSessionChanged compares against them.
    lastInsets_ = insets();
}

bool SafeAreaItem::readsKey(const QString &key) const
{
    return key == u"minimum_padding" || key.startsWith(u"avoid_intrusions_") || key == u"maintain_bottom_view_padding";
}

EdgeInsets SafeAreaItem::insets() const
{
    PageMediaData media;
    if (session_)
        media = session_->media();
    // With "maintain_bottom_view_padding" the bottom keeps the view's padding (what an on-screen
    // keyboard takes from the padding stays reserved).
    const double bottom = maintainBottomViewPadding_ ? media.viewPadding.bottom : media.padding.bottom;
    // For example, a top minimum of 8 with a page top padding of 24 gives 24 when the top is
    // avoided and 8 when it is not.
    return {avoidLeft_ ? std::max(minimum_.left, media.padding.left) : minimum_.left,
            avoidTop_ ? std::max(minimum_.top, media.padding.top) : minimum_.top,
            avoidRight_ ? std::max(minimum_.right, media.padding.right) : minimum_.right,
            avoidBottom_ ? std::max(minimum_.bottom, bottom) : minimum_.bottom};
}

void SafeAreaItem::onSessionChanged()
{
    const EdgeInsets now = insets();
    // Session changes that leave the insets the same, such as changes to other media fields, cause
    // no new layout.
    if (now == lastInsets_)
        return;
    lastInsets_ = now;
    invalidate();
}

void SafeAreaItem::contentChanged()
{
    // The error is raised only when the item is bound to a widget and a control, so a host that is
    // not yet attached stays quiet.
    if (!child() && widget() && control())
        widget()->fail(QStringLiteral("SafeArea.content must be provided and visible"));
}

QSizeF SafeAreaItem::layoutBox(const BoxConstraints &c, bool place)
{
    const EdgeInsets padding = insets();
    // The limits shrink by the padding and the content sits at the padding's top-left corner;
    // content of 100x50 with 10 on every side gives a box of 120x70 before the final constrain.
    const QSizeF s = layoutContent(child(), box::deflate(c, padding), place, {padding.left, padding.top});
    return c.constrain({s.width() + padding.horizontal(), s.height() + padding.vertical()});
}

void RotatedBoxItem::readProperties(const Control &c)
{
    // The double modulo folds any count into the range 0 to 3, so -1 gives (-1 + 4) % 4 = 3
    // clockwise turns, which is the same as one turn the other way.
    turns_ = int(((getInt(c, "quarter_turns", 0) % 4) + 4) % 4);
}

QSizeF RotatedBoxItem::layoutBox(const BoxConstraints &c, bool place)
{
    ControlWidget *content = child() && child()->takesSpace() ? child() : nullptr;
    if (!content)
        return c.constrain({0, 0});
    const bool odd = turns_ % 2 == 1;
    // Odd turns swap the limits. A box at most 300 wide and 100 tall measures its content at most
    // 100 wide and 300 tall, so the turned content fits.
    const BoxConstraints cc = odd ? BoxConstraints{c.minHeight, c.maxHeight, c.minWidth, c.maxWidth} : c;
    const QSizeF s = content->measure(cc);
    const QSizeF own = odd ? QSizeF(s.height(), s.width()) : s;
    if (place) {
        // Turned about its centre, which stays at the centre of the box.
        content->setSize(s);
        // Content of 200x50 with an odd turn gives own = 50x200 and a position of (-75, 75). Its
        // centre then lands at (25, 100), the middle of the box, and rotating about that centre
        // fills 50x200.
        content->setPosition({(own.width() - s.width()) / 2, (own.height() - s.height()) / 2});
        content->setTransformOrigin(QQuickItem::Center);
        content->setRotation(90.0 * turns_);
    }
    return c.constrain(own);
}

QSizeF TransparentPointerItem::layoutBox(const BoxConstraints &c, bool place)
{
    return layoutContent(child(), c, place);
}

TransparentPointerItem::~TransparentPointerItem()
{
    // Removes the filter from the window so the window holds no filter pointing at a destroyed
    // item.
    watch(nullptr);
}

void TransparentPointerItem::itemChange(ItemChange change, const ItemChangeData &data)
{
    SingleChildHost::itemChange(change, data);
    if (change == ItemSceneChange)
        watch(data.window);
}

void TransparentPointerItem::watch(QQuickWindow *window)
{
    if (window_ == window)
        return;
    if (window_)
        window_->removeEventFilter(this);
    window_ = window;
    // A forwarded sequence that started in the old window does not continue in the new one.
    forwarding_ = false;
    if (window_)
        window_->installEventFilter(this);
}

bool TransparentPointerItem::grabbedInside(const QPointerEvent &event) const
{
    if (event.points().isEmpty())
        return false;
    // A grabber is an item or a pointer handler, whose parent is its item.
    QObject *grabber = event.exclusiveGrabber(event.points().first());
    // Pointer handlers are walked up through their parents until the owning item is reached.
    while (grabber && !qobject_cast<QQuickItem *>(grabber))
        grabber = grabber->parent();
    auto *item = qobject_cast<QQuickItem *>(grabber);
    return item && (item == this || isAncestorOf(item));
}

bool TransparentPointerItem::eventFilter(QObject *watched, QEvent *event)
{
    // delivering_ stops recursion, since the sendEvent calls below pass through this same filter
    // again.
    if (watched != window_ || delivering_ || !isVisible())
        return false;
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->pointingDevice() == forwardingDevice())
        return false;
    // Moves are handled specially only during a forwarded sequence; otherwise they are delivered
    // normally.
    if (type == QEvent::MouseMove && !forwarding_)
        return false;

    // Delivered as usual first (the window's own handling, run from here).
    const QPointer<TransparentPointerItem> self(this);
    delivering_ = true;
    // The original event is delivered here, and returning true afterwards keeps the window from
    // delivering it a second time.
    QCoreApplication::sendEvent(window_, event);
    // Delivery may destroy this item; the event has still been handled, so only true is returned.
    if (!self)
        return true;
    delivering_ = false;
    if (type == QEvent::MouseButtonPress && !forwarding_) {
        // Only a press taken inside needs a copy: one nothing inside took has gone on to what
        // lies beneath already.
        if (!grabbedInside(*mouse))
            return true;
        forwarding_ = true;
    }
    if (forwarding_) {
        forward(*mouse);
        // Forwarding stops only when no button is still held down, so a press with several buttons
        // keeps being forwarded until the last release. self is checked because forward may
        // destroy the item.
        if (self && type == QEvent::MouseButtonRelease && mouse->buttons() == Qt::NoButton)
            forwarding_ = false;
    }
    return true;
}

void TransparentPointerItem::forward(const QMouseEvent &event)
{
    QMouseEvent copy(event.type(), event.position(), event.scenePosition(), event.globalPosition(), event.button(),
                     event.buttons(), event.modifiers(), forwardingDevice());
    copy.setTimestamp(event.timestamp());
    const QPointer<TransparentPointerItem> self(this);
    const QPointer<QQuickWindow> window = window_;
    delivering_ = true;
    // The content is hidden from hit tests only while the copy is delivered, so the copy reaches
    // the item beneath. The flag is restored only if the item still exists.
    setPointerBlind(true);
    QCoreApplication::sendEvent(window, &copy);
    if (!self)
        return;
    setPointerBlind(false);
    delivering_ = false;
}
