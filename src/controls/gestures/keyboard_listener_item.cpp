/*
 * Key events reach the listener through an event filter on its window, which watchKeys installs or
 * moves whenever active focus or the window changes; eventFilter names each one with eventNameOf,
 * reports it with triggerEvent, and lets it through. readProperties binds the "focus" method to
 * the current control through listenTo, replacing any earlier binding, and schedules autofocus.
 */
#include "controls/gestures/keyboard_listener_item.h"

#include "models/control.h"
#include "models/method_call.h"
#include "render/child_at_origin.h"
#include "render/control_access.h"
#include "render/control_widget.h"
#include "render/key_labels.h"

#include <QKeyEvent>
#include <QQuickWindow>

KeyboardListenerItem::KeyboardListenerItem(QQuickItem *parent) : SingleChildHost(parent)
{
    // Active focus anywhere inside makes the listener's own focus active too.
    setFlag(ItemIsFocusScope);
}

KeyboardListenerItem::~KeyboardListenerItem()
{
    listenTo(nullptr);
    if (watched_)
        watched_->removeEventFilter(this);
}

QString KeyboardListenerItem::eventNameOf(const QKeyEvent &event)
{
    if (event.type() == QEvent::KeyPress)
        return event.isAutoRepeat() ? QStringLiteral("key_repeat") : QStringLiteral("key_down");
    // A held key repeats as release-and-press pairs: only the last release lets it go.
    if (event.type() == QEvent::KeyRelease && !event.isAutoRepeat())
        return QStringLiteral("key_up");
    // The releases of auto-repeats and any other event type give an empty name, which eventFilter
    // skips.
    return {};
}

void KeyboardListenerItem::readProperties(const Control &c)
{
    // Runs on every property read; listenTo returns at once for the same control, so the method
    // listener is registered once per control.
    listenTo(const_cast<Control *>(&c));
    autofocus_ = getBool(c, "autofocus", false);
    if (const bool semantics = getBool(c, "include_semantics", true); semantics != includeSemantics_) {
        includeSemantics_ = semantics;
        Q_EMIT includeSemanticsChanged();
    }
    // autofocused_ is never cleared, so autofocus takes the focus at most once for this item, even
    // if the property is toggled.
    if (autofocus_ && !autofocused_) {
        autofocused_ = true;
        // Once the element is in its window.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // The call is queued so that it runs after the current read; if the item still has
                // no window by then, no focus is taken.
                if (window())
                    forceActiveFocus(Qt::OtherFocusReason);
            },
            Qt::QueuedConnection);
    }
}

bool KeyboardListenerItem::readsKey(const QString &key) const
{
    return key == u"autofocus" || key == u"include_semantics";
}

void KeyboardListenerItem::listenTo(Control *control)
{
    if (control == methodsOf_)
        return;
    // The old control's listener goes first, so only one control answers "focus" for this item.
    if (methodsOf_ && methodHandle_ >= 0)
        methodsOf_->removeInvokeMethodListener(methodHandle_);
    methodHandle_ = -1;
    methodsOf_ = control;
    if (!control)
        return;
    QPointer<KeyboardListenerItem> self(this);
    methodHandle_ = control->addInvokeMethodListener([self](const QString &name, const Value &, MethodReply reply) {
        // The reply is still resolved after the item is gone, so a caller waiting on "focus" is
        // not left pending.
        if (!self) {
            reply.resolve();
        } else if (name == u"focus") {
            self->forceActiveFocus(Qt::OtherFocusReason);
            reply.resolve();
        } else {
            reply.reject(QStringLiteral("Unknown KeyboardListener method: ") + name);
        }
    });
}

void KeyboardListenerItem::contentChanged()
{
    if (!child() && widget() && control())
        widget()->fail(QStringLiteral("KeyboardListener control has no content."));
}

QSizeF KeyboardListenerItem::layoutBox(const BoxConstraints &c, bool place)
{
    return layoutChildAtOrigin(child(), c, place);
}

void KeyboardListenerItem::itemChange(ItemChange change, const ItemChangeData &data)
{
    SingleChildHost::itemChange(change, data);
    // A change of focus or of window both change which window, if any, should be watched.
    if (change == ItemActiveFocusHasChanged || change == ItemSceneChange)
        watchKeys();
}

void KeyboardListenerItem::watchKeys()
{
    // The window's key events are watched only while the focus is inside.
    QQuickWindow *w = hasActiveFocus() ? window() : nullptr;
    if (w == watched_)
        return;
    // The filter on the previous window is removed first, so at most one window is watched at a
    // time.
    if (watched_)
        watched_->removeEventFilter(this);
    watched_ = w;
    if (w)
        w->installEventFilter(this);
}

bool KeyboardListenerItem::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != watched_ || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const QString name = eventNameOf(*key);
    Control *c = control();
    if (!name.isEmpty() && c && hasActiveFocus())
        triggerEvent(*c, name, Value(ValueMap{{"key", Value(keyLabel(*key))}}));
    // Returning false lets every key go on to the focused item, so a field inside still gets its
    // keys.
    return false;
}
