/*
 * Turns pointer, hover, keyboard and focus input on an item that fills its parent beneath the
 * parent's other children into states for the element and events for the followed control.
 * refresh() derives a Handling set from the configured events, clickable, tracksHover, the
 * disabled flags and the control's handlers, and then sets the accepted buttons, hover, cursor and
 * tab focus to match. A press starts in beginPress(). It is either taken and ends in a click on
 * release, or it is only watched through a window event filter for a long press; endPress() closes
 * it on every path. The file-wide lastPress and claimedPress are shared by all interactions, so
 * that one press gives at most one long press.
 */
#include "kit/interaction.h"

#include "kit/kit_tokens.h"
#include "models/control.h"
#include "render/control_access.h"
#include "render/control_widget.h"
#include "render/event_payloads.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QStyleHints>

namespace {

// Interactions lie under their parent's other children: the content's controls see the pointer
// first, and the parent's drawing does not depend on it (an interaction draws nothing).
constexpr double kUnderEverything = -1000;

// One mouse press is delivered to several watching interactions (inner ones first) before one
// takes it. They agree on the press by its event and time stamp; a long press sent for it claims
// it, so that no other interaction sends a second long press or a click for the same press.
struct PressRecord {
    const QEvent *event = nullptr;
    quint64 timestamp = 0;
    quint64 id = 0;
};
// The press currently being delivered, with its id.
PressRecord lastPress;
// The id of the press a long press was sent for. Ids start at 1, so the initial 0 matches no
// press.
quint64 claimedPress = 0;

quint64 pressIdOf(const QMouseEvent *event)
{
    // The same event object with the same timestamp counts as the same press. The first
    // interaction reached assigns a new id, and every later one reuses it.
    if (event != lastPress.event || event->timestamp() != lastPress.timestamp)
        lastPress = {event, event->timestamp(), lastPress.id + 1};
    return lastPress.id;
}

bool activates(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Enter:
    case Qt::Key_Return:
    // KeypadModifier is ignored so that keypad Enter activates. Any other modifier, as in
    // Ctrl+Space, does not.
    case Qt::Key_Select: return (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    default: return false;
    }
}

} // namespace

Interaction::Interaction(QQuickItem *parent) : QQuickItem(parent)
{
    setZ(kUnderEverything);
    setAcceptedMouseButtons(Qt::NoButton);
    longPressTimer_.setSingleShot(true);
    connect(&longPressTimer_, &QTimer::timeout, this, &Interaction::fireLongPress);
    keyPressTimer_.setSingleShot(true);
    // A keyboard activation shows the pressed state for this interval before the timeout clears
    // it.
    keyPressTimer_.setInterval(kit::kShortDuration2);
    connect(&keyPressTimer_, &QTimer::timeout, this, [this] { setPressed(false); });
    // Size is matched to the parent at once; itemChange() refits on later reparenting.
    fitParent();
}

Interaction::~Interaction()
{
    // Removes the window event filter, if one is still installed.
    watchWindow(false);
}

// ---- configuration -----------------------------------------------------------------------------

void Interaction::setWidget(ControlWidget *widget)
{
    if (widget == widget_)
        return;
    if (widget_)
        disconnect(widget_, nullptr, this, nullptr);
    widget_ = widget;
    if (widget_) {
        connect(widget_, &ControlWidget::controlChanged, this, &Interaction::follow);
        connect(widget_, &ControlWidget::disabledChanged, this, &Interaction::refresh);
    }
    // follow() also runs refresh(), so the new widget's disabled state and control take effect at
    // once.
    follow();
    Q_EMIT widgetChanged();
}

void Interaction::setEvents(Events events)
{
    if (events == events_)
        return;
    events_ = events;
    refresh();
    Q_EMIT configChanged();
}

void Interaction::setClickable(bool on)
{
    if (on == clickable_)
        return;
    clickable_ = on;
    refresh();
    Q_EMIT configChanged();
}

void Interaction::setTracksHover(bool on)
{
    if (on == tracksHover_)
        return;
    tracksHover_ = on;
    refresh();
    Q_EMIT configChanged();
}

void Interaction::setDisabled(bool on)
{
    if (on == disabled_)
        return;
    disabled_ = on;
    refresh();
    Q_EMIT configChanged();
}

Control *Interaction::control() const
{
    return control_;
}

void Interaction::follow()
{
    Control *c = widget_ ? widget_->target() : nullptr;
    if (c != control_) {
        if (control_)
            disconnect(control_, nullptr, this, nullptr);
        control_ = c;
        if (control_)
            connect(control_, &Control::changed, this, &Interaction::onControlChanged);
    }
    refresh();
}

void Interaction::onControlChanged(const QStringList &keys)
{
    // Subscriptions ("on_*") and "disabled" decide what is handled.
    for (const QString &key : keys)
        if (key.startsWith(u"on_") || key == u"disabled") {
            refresh();
            return;
        }
    // An empty key list is taken as a change to anything, so handling is recomputed.
    if (keys.isEmpty())
        refresh();
}

bool Interaction::subscribed(Event event, const char *name) const
{
    // All three conditions must hold: the event is in the mask, a control is present, and it has a
    // handler for name.
    return (events_ & event) && control_ && hasEventHandler(*control_, name);
}

void Interaction::refresh()
{
    // Without a control nothing is subscribed; `clickable` and `tracksHover` still work.
    const bool enabled = !disabled_ && !(widget_ && widget_->isDisabled());
    Handling h;
    if (enabled) {
        h.click = (events_ & Click) && (clickable_ || subscribed(Click, "click"));
        h.tapDown = subscribed(TapDown, "tap_down");
        h.longPress = subscribed(LongPress, "long_press");
        h.hover = tracksHover_ || subscribed(Hover, "hover");
        // Focus and blur are sent only for items that can take tab focus, which is exactly when
        // they handle clicks.
        h.focus = h.click && (subscribed(Focus, "focus") || subscribed(Focus, "blur"));
    }
    // An unchanged set applies nothing and emits nothing.
    if (h == handling_)
        return;
    handling_ = h;

    // The left button is accepted if any pointer event is handled; otherwise presses pass through
    // to what lies beneath.
    setAcceptedMouseButtons(h.click || h.tapDown || h.longPress ? Qt::LeftButton : Qt::NoButton);
    setAcceptHoverEvents(h.hover);
    // handling_ already lacks hover at this point, so setHovered() sends no hover event while
    // clearing the state.
    if (!h.hover)
        setHovered(false);
    if (h.click)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    setActiveFocusOnTab(h.click);
    if (!h.click && hasActiveFocus())
        setFocus(false);
    // A press in progress ends once no pointer event is handled any longer.
    if (!h.click && !h.tapDown && !h.longPress && pressing_)
        endPress();
    Q_EMIT handlingChanged();
}

// ---- geometry ------------------------------------------------------------------------------------

void Interaction::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickItem::itemChange(change, data);
    // A new parent needs refitting. Leaving the window also stops any watch on it.
    if (change == ItemParentHasChanged)
        fitParent();
    else if (change == ItemSceneChange && !data.window)
        watchWindow(false);
}

void Interaction::fitParent()
{
    // The whole of the parent, whatever its size.
    disconnect(fitWidth_);
    disconnect(fitHeight_);
    QQuickItem *p = parentItem();
    if (!p)
        return;
    setPosition(QPointF(0, 0));
    setSize(p->size());
    fitWidth_ = connect(p, &QQuickItem::widthChanged, this, [this, p] { setWidth(p->width()); });
    fitHeight_ = connect(p, &QQuickItem::heightChanged, this, [this, p] { setHeight(p->height()); });
}

// ---- states ---------------------------------------------------------------------------------------

void Interaction::setHovered(bool on)
{
    if (on == hovered_)
        return;
    hovered_ = on;
    Q_EMIT hoveredChanged();
    // handling_.hover is false while disabled, so no hover event is sent then even if the control
    // subscribes.
    if (subscribed(Hover, "hover") && handling_.hover)
        send("hover", Value(on));
}

void Interaction::setPressed(bool on)
{
    if (on == pressed_)
        return;
    pressed_ = on;
    Q_EMIT pressedChanged();
}

void Interaction::setFocusVisible(bool on)
{
    if (on == focusVisible_)
        return;
    focusVisible_ = on;
    Q_EMIT focusVisibleChanged();
}

void Interaction::setPressPosition(QPointF position)
{
    if (position == pressPosition_)
        return;
    pressPosition_ = position;
    Q_EMIT pressPositionChanged();
}

void Interaction::send(const char *name, const Value &data) const
{
    if (control_)
        triggerEvent(*control_, QString::fromLatin1(name), data);
}

// ---- pointer --------------------------------------------------------------------------------------

void Interaction::beginPress(QMouseEvent *event)
{
    pressing_ = true;
    longPressSent_ = false;
    // The id is shared with the other interactions that see this same press, so a long press
    // claimed by one is seen by all.
    pressId_ = pressIdOf(event);
    pressScenePosition_ = event->scenePosition();
    setPressPosition(event->position());
    setFocusVisible(false); // a pointer press hides the keyboard's focus ring
    // The tapDown signal is always emitted; the control's event is sent only when it is handled.
    Q_EMIT tapDown(event->position());
    if (handling_.tapDown)
        send("tap_down",
             Value(tapData(pointerKindOf(event->pointingDevice()), event->position(), event->scenePosition())));
    if (handling_.longPress)
        longPressTimer_.start(QGuiApplication::styleHints()->mousePressAndHoldInterval());
}

void Interaction::endPress()
{
    // owned_ is cleared too, so a later ungrab does not end a press that is already over.
    pressing_ = owned_ = false;
    longPressTimer_.stop();
    watchWindow(false);
    setPressed(false);
}

void Interaction::fireLongPress()
{
    // The window watch ends whether or not the long press is sent.
    watchWindow(false);
    // If another interaction's timer for the same press fired first, this one stays silent, so
    // only one long press is sent per press.
    if (!pressing_ || claimedPress == pressId_)
        return;
    claimedPress = pressId_;
    longPressSent_ = true;
    Q_EMIT longPressed();
    send("long_press", Value());
}

void Interaction::mousePressEvent(QMouseEvent *event)
{
    // Other buttons, and items handling no pointer event, ignore the press so it propagates.
    if (event->button() != Qt::LeftButton || !(handling_.click || handling_.tapDown || handling_.longPress)) {
        event->ignore();
        return;
    }
    // A pointer press takes over from a keyboard activation's pending pressed timeout.
    keyPressTimer_.stop();
    beginPress(event);
    if (handling_.click) {
        // Accepting grabs the mouse, so moves and the release come to this item.
        owned_ = true;
        setPressed(true);
        event->accept();
    } else {
        // Watched, not taken: the press goes on to what lies beneath; its end is seen on the
        // window.
        watchWindow(handling_.longPress);
        // Without a long press there is nothing left to track, so the press ends here.
        if (!handling_.longPress)
            pressing_ = false;
        event->ignore();
    }
}

void Interaction::mouseMoveEvent(QMouseEvent *event)
{
    if (!pressing_)
        return;
    const QPointF moved = event->scenePosition() - pressScenePosition_;
    // Dragging past the platform's drag distance cancels only the long press. A click still
    // follows if the release is inside.
    if (moved.manhattanLength() > QGuiApplication::styleHints()->startDragDistance())
        longPressTimer_.stop();
    // The pressed state follows whether the pointer is inside; releasing outside gives no click.
    setPressed(contains(event->position()));
}

void Interaction::mouseReleaseEvent(QMouseEvent *event)
{
    if (!pressing_ || event->button() != Qt::LeftButton)
        return;
    const bool inside = contains(event->position());
    // A long press sent by this or any other interaction for the same press suppresses the click.
    const bool claimed = longPressSent_ || claimedPress == pressId_;
    endPress();
    if (inside && !claimed)
        click();
}

void Interaction::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click came as a press already.
    event->setAccepted(handling_.click);
}

void Interaction::mouseUngrabEvent()
{
    // Taken by another (a list that starts to scroll): no click, no long press.
    if (owned_)
        endPress();
}

bool Interaction::eventFilter(QObject *watched, QEvent *event)
{
    // Only while a watched press is down: its end or a drag cancels the long press.
    if (watched != watched_ || !pressing_)
        return false;
    if (event->type() == QEvent::MouseButtonRelease) {
        // A watched press ends on its release; no click follows, because the press was never
        // taken.
        endPress();
    } else if (event->type() == QEvent::MouseMove) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if ((mouse->scenePosition() - pressScenePosition_).manhattanLength() >
            QGuiApplication::styleHints()->startDragDistance())
            endPress();
    }
    // The filter never consumes an event, so delivery goes on as usual.
    return false;
}

void Interaction::watchWindow(bool on)
{
    // Turning the watch on targets the current window, and turning it off targets none; calling
    // again with the same target does nothing.
    QQuickWindow *target = on ? window() : nullptr;
    if (target == watched_)
        return;
    if (watched_)
        watched_->removeEventFilter(this);
    watched_ = target;
    if (watched_)
        watched_->installEventFilter(this);
}

// ---- hover ----------------------------------------------------------------------------------------

void Interaction::hoverEnterEvent(QHoverEvent *event)
{
    setHovered(true);
    // Followed, not taken: the controls around that follow hover are hovered too.
    event->ignore();
}

void Interaction::hoverMoveEvent(QHoverEvent *event)
{
    setHovered(true);
    event->ignore();
}

void Interaction::hoverLeaveEvent(QHoverEvent *event)
{
    setHovered(false);
    event->ignore();
}

// ---- keyboard and focus ---------------------------------------------------------------------------

void Interaction::keyPressEvent(QKeyEvent *event)
{
    // Unhandled keys are ignored so that they propagate to the parents.
    if (!handling_.click || !activates(event)) {
        event->ignore();
        return;
    }
    event->accept();
    // An auto-repeated key is accepted but does nothing, so holding Space clicks once.
    if (event->isAutoRepeat())
        return;
    // The press position is the centre; for example, a 120×40 item gives (60, 20).
    setPressPosition(QPointF(width() / 2, height() / 2));
    setPressed(true);
    keyPressTimer_.start();
    click();
}

void Interaction::focusInEvent(QFocusEvent *event)
{
    QQuickItem::focusInEvent(event);
    // The focus ring shows only for focus reached by Tab or Backtab.
    setFocusVisible(event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason);
    if (handling_.focus)
        send("focus", Value());
}

void Interaction::focusOutEvent(QFocusEvent *event)
{
    QQuickItem::focusOutEvent(event);
    setFocusVisible(false);
    if (handling_.focus)
        send("blur", Value());
}

void Interaction::click()
{
    // The element's own action first (open a URL, toggle inputs), then the event.
    const QPointer<Interaction> self(this);
    Q_EMIT clicked();
    // A handler of clicked() may destroy this item; the guard skips the send in that case.
    if (self && subscribed(Click, "click"))
        send("click", Value());
}
