/*
 * Hosts one content child and opens a context menu for it: presses on the content, seen through
 * the child-mouse filter, or on the item itself are mapped to a button, whose trigger setting
 * decides whether the menu opens at once, after a long press, or not at all. showMenu builds the
 * entries from that button's item list, opens a MenuPopup in the window's popup layer and, when it
 * closes, sends "select" with the chosen entry or "dismiss" to the control. The control can also
 * open the menu through an "open" method, registered while the item has a control and dropped when
 * it leaves its window.
 */
#include "controls/menus/context_menu_item.h"

#include "controls/menus/menu_popup.h"
#include "controls/menus/popup_entries.h"
#include "models/control.h"
#include "render/child_at_origin.h"
#include "render/control_access.h"
#include "render/event_payloads.h"
#include "utils/decode_error.h"
#include "utils/transforms.h"

#include <QMouseEvent>
#include <QQuickWindow>

using namespace menus;

namespace {

const char *buttonName(ContextMenuItem::Button b)
{
    switch (b) {
    case ContextMenuItem::Button::Primary: return "primary";
    case ContextMenuItem::Button::Secondary: return "secondary";
    case ContextMenuItem::Button::Tertiary: return "tertiary";
    }
    return "primary";
}

const char *triggerName(ContextMenuItem::Trigger t)
{
    switch (t) {
    case ContextMenuItem::Trigger::Disabled: return "disabled";
    case ContextMenuItem::Trigger::Down: return "down";
    case ContextMenuItem::Trigger::LongPress: return "longPress";
    }
    return "disabled";
}

// Reads a trigger setting case-insensitively after trimming, so "LongPress" and " down " both
// match; a missing key or an unknown word gives `fallback` rather than an error.
ContextMenuItem::Trigger parseTrigger(const Control &c, std::string_view name, ContextMenuItem::Trigger fallback)
{
    const std::optional<QString> text = getString(c, name);
    if (!text)
        return fallback;
    const QString t = text->trimmed().toLower();
    if (t == u"disabled")
        return ContextMenuItem::Trigger::Disabled;
    if (t == u"down")
        return ContextMenuItem::Trigger::Down;
    if (t == u"longpress")
        return ContextMenuItem::Trigger::LongPress;
    return fallback;
}

// A menu with no button, as opened by the "open" method, uses the shared "items" list; each button
// otherwise has its own list.
const char *itemListOf(std::optional<ContextMenuItem::Button> b)
{
    if (!b)
        return "items";
    switch (*b) {
    case ContextMenuItem::Button::Primary: return "primary_items";
    case ContextMenuItem::Button::Secondary: return "secondary_items";
    case ContextMenuItem::Button::Tertiary: return "tertiary_items";
    }
    return "items";
}

// The button of a press: the first one down, in the order primary, secondary, tertiary.
std::optional<ContextMenuItem::Button> buttonOf(Qt::MouseButtons buttons)
{
    if (buttons & Qt::LeftButton)
        return ContextMenuItem::Button::Primary;
    if (buttons & Qt::RightButton)
        return ContextMenuItem::Button::Secondary;
    if (buttons & Qt::MiddleButton)
        return ContextMenuItem::Button::Tertiary;
    return std::nullopt;
}

} // namespace

ContextMenuItem::ContextMenuItem(QQuickItem *parent) : SingleChildHost(parent)
{
    // Filtering child mouse events lets the item see presses the content consumes, so a trigger
    // still fires over interactive content.
    setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton | Qt::MiddleButton);
    setFiltersChildMouseEvents(true);
}

ContextMenuItem::~ContextMenuItem()
{
    // The long-press callback captures this, so it is cancelled before the item goes away.
    longPress_.cancel();
    unregisterMethods();
    if (menu_) {
        // The element is gone: the menu closes without an event.
        disconnect(menu_, nullptr, this, nullptr);
        menu_->close();
    }
}

void ContextMenuItem::itemChange(ItemChange change, const ItemChangeData &data)
{
    SingleChildHost::itemChange(change, data);
    if (change == ItemSceneChange && !data.window)
        unregisterMethods();
}

bool ContextMenuItem::readsKey(const QString &key) const
{
    // Every key ending in "_trigger" counts, which covers the three keys readProperties reads.
    return key.endsWith(u"_trigger");
}

void ContextMenuItem::readProperties(const Control &control)
{
    // Filled in the order of Button, since pointerDown looks a trigger up by the button's value;
    // primary defaults to no menu, the other two to opening on press.
    triggers_[0] = parseTrigger(control, "primary_trigger", Trigger::Disabled);
    triggers_[1] = parseTrigger(control, "secondary_trigger", Trigger::Down);
    triggers_[2] = parseTrigger(control, "tertiary_trigger", Trigger::Down);
    // registerMethods returns early when already registered on this control, so repeated reads add
    // no listeners.
    registerMethods();
    if (!childControl(control, "content") && widget())
        widget()->fail(QStringLiteral("ContextMenu.content must be visible"));
}

void ContextMenuItem::contentChanged()
{
    if (!child() && widget() && control())
        widget()->fail(QStringLiteral("ContextMenu.content must be visible"));
}

QSizeF ContextMenuItem::layoutBox(const BoxConstraints &constraints, bool place)
{
    return layoutChildAtOrigin(child(), constraints, place);
}

// ---- pointer ----------------------------------------------------------------------------------

bool ContextMenuItem::childMouseEventFilter(QQuickItem *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: pointerDown(static_cast<QMouseEvent *>(event)); break;
    case QEvent::MouseMove: pointerMoved(static_cast<QMouseEvent *>(event)); break;
    case QEvent::MouseButtonRelease: pointerUp(); break;
    case QEvent::UngrabMouse: break;
    default: break;
    }
    // Never consumes: the content still handles every event, the filter only observes.
    return false;
}

void ContextMenuItem::mousePressEvent(QMouseEvent *event)
{
    // Reached when the content did not take the press: follow it only for a long press.
    if (pointerDown(event))
        event->accept();
    else
        event->ignore();
}

void ContextMenuItem::mouseMoveEvent(QMouseEvent *event)
{
    pointerMoved(event);
}

void ContextMenuItem::mouseReleaseEvent(QMouseEvent *)
{
    pointerUp();
}

void ContextMenuItem::mouseUngrabEvent()
{
    pointerUp();
}

bool ContextMenuItem::pointerDown(QMouseEvent *event)
{
    // A press the content did not take comes here a second time.
    if (event == lastPress_ && event->timestamp() == lastPressStamp_)
        return longPress_.pending();
    lastPress_ = event;
    lastPressStamp_ = event->timestamp();
    // Every new press restarts the long-press logic from scratch.
    longPress_.cancel();
    const std::optional<Button> button = buttonOf(event->buttons());
    if (!button)
        return false;
    const QPointF scene = event->scenePosition();
    const QPointF local = mapFromScene(scene);
    const Trigger trigger = triggers_[int(*button)];
    // Opening on press is limited to mouse devices; a touch press with a Down trigger opens
    // nothing.
    const bool mouse = event->device() && event->device()->type() == QInputDevice::DeviceType::Mouse;
    if (trigger == Trigger::Down && mouse) {
        showMenu(button, scene, local);
        // The press is not accepted, so the content still gets it even though the menu opened.
        return false;
    }
    if (trigger == Trigger::LongPress) {
        pressButton_ = button;
        pressScene_ = scene;
        pressLocal_ = local;
        // The callback takes pressButton_ out before showing, so the menu opens at most once per
        // press; a move or release that clears pressButton_ first stops it.
        longPress_.start(kLongPressMs, [this] {
            if (const std::optional<Button> b = std::exchange(pressButton_, std::nullopt))
                showMenu(b, pressScene_, pressLocal_);
        });
        return true;
    }
    return false;
}

void ContextMenuItem::pointerMoved(QMouseEvent *event)
{
    // A move farther than kLongPressSlop from the press, in scene coordinates, abandons the long
    // press.
    if (longPress_.pending() && QLineF(event->scenePosition(), pressScene_).length() > kLongPressSlop) {
        longPress_.cancel();
        pressButton_.reset();
    }
}

void ContextMenuItem::pointerUp()
{
    longPress_.cancel();
    pressButton_.reset();
}

// ---- the menu ---------------------------------------------------------------------------------

void ContextMenuItem::showMenu(std::optional<Button> button, QPointF global, QPointF local)
{
    Control *c = control();
    if (!c || !widget() || !window())
        return;
    // One menu at a time: the open one closes first and reports its "dismiss".
    if (menu_)
        menu_->close();
    if (!c || !widget())
        return;

    std::vector<PopupEntry> entries;
    try {
        // A DecodeError in the item list only logs a warning; no menu opens and no event is sent.
        entries = buildPopupEntries(*c, itemListOf(button), &widget()->theme()->scheme());
    } catch (const DecodeError &e) {
        qWarning("ContextMenu items: %s", e.what());
        return;
    }
    const QString list = QString::fromLatin1(itemListOf(button));
    const int count = int(entries.size());
    const QPointer<Control> owner = c;
    // A menu opened by the method has no button, so both "b" and "tr" go out as null values.
    const std::optional<Trigger> trigger = button ? std::optional(triggers_[int(*button)]) : std::nullopt;
    // The payload is built when the menu closes; it carries the button and trigger names, the
    // chosen entry's value as an integer id and its position among the list's child controls, the
    // entry count, and both points. Choosing the entry whose value is "12" when the third child
    // control has id 12 gives id 12 and idx 2.
    auto payload = [owner, button, trigger, count, global, local, list](std::optional<QString> chosen) {
        ValueMap m;
        m.insert("b", button ? Value(buttonName(*button)) : Value());
        m.insert("tr", trigger ? Value(triggerName(*trigger)) : Value());
        Value id, idx;
        if (chosen) {
            id = Value(int64_t(chosen->toLongLong()));
            if (owner) {
                const std::vector<Control *> items = childControls(*owner, list.toStdString());
                for (size_t i = 0; i < items.size(); ++i)
                    if (QString::number(items[i]->id()) == *chosen)
                        idx = Value(int64_t(i));
            }
        }
        m.insert("id", id);
        m.insert("idx", idx);
        m.insert("ic", Value(int64_t(count)));
        m.insert("g", pointValue(global));
        m.insert("l", pointValue(local));
        return Value(std::move(m));
    };
    // With nothing to show, no menu opens and "dismiss" goes out at once.
    if (entries.empty()) {
        triggerEvent(*c, QStringLiteral("dismiss"), payload(std::nullopt));
        return;
    }

    auto *menu = new MenuPopup(widget(), readMenuLook(Value(), *widget()->theme(), false));
    menu->setObjectName(QStringLiteral("contextMenu"));
    PopupLayer::of(window())->open(menu);
    // Shared between the entry callback and the close handler, so the handler learns which entry,
    // if any, closed the menu.
    auto chosen = std::make_shared<std::optional<QString>>();
    menu->setPopupEntries(entries, [menu, entries, chosen](int index) {
        const PopupEntry &entry = entries[size_t(index)];
        *chosen = entry.value;
        raiseEntryClick(entry);
        menu->close();
    });
    connect(menu, &Popup::closed, this, [this, menu, chosen, payload, owner](Popup::CloseReason) {
        // Clears menu_ only if it still points at this menu, so a later menu stored there is kept.
        if (menu_ == menu)
            menu_ = nullptr;
        // Once the control is gone, the close sends no event.
        if (!owner)
            return;
        if (*chosen)
            triggerEvent(*owner, QStringLiteral("select"), payload(*chosen));
        else
            triggerEvent(*owner, QStringLiteral("dismiss"), payload(std::nullopt));
    });
    menu_ = menu;
    // Placed at a zero-size rectangle on the point the caller passed as global.
    menu->placeAt(QRectF(global, QSizeF(0, 0)), PopupPlacement::At);
    menu->takeFocus();
}

// ---- method -----------------------------------------------------------------------------------

void ContextMenuItem::registerMethods()
{
    Control *c = control();
    // Registering again on the same control is skipped; a different control first loses the old
    // listener.
    if (c == methodsOn_ && methodHandle_ >= 0)
        return;
    unregisterMethods();
    if (!c)
        return;
    methodsOn_ = c;
    QPointer<ContextMenuItem> self(this);
    // The listener holds a guarded pointer, so a call after the item is gone resolves without
    // opening anything.
    methodHandle_ = c->addInvokeMethodListener([self](const QString &name, const Value &args, MethodReply reply) {
        if (!self) {
            reply.resolve();
            return;
        }
        if (name != u"open") {
            reply.reject(QStringLiteral("Unsupported method: %1").arg(name));
            return;
        }
        // A menu needs the item in a window with a nonzero size, else the call is rejected.
        if (!self->window() || self->width() <= 0 || self->height() <= 0) {
            reply.reject(QStringLiteral("ContextMenu render box is not ready to display a menu."));
            return;
        }
        std::optional<QPointF> global, local;
        try {
            if (args.isMap()) {
                global = parseOffset(args.map().value("global_position"));
                local = parseOffset(args.map().value("local_position"));
            }
        } catch (const DecodeError &e) {
            reply.reject(QString::fromUtf8(e.what()));
            return;
        }
        // With no position given, the menu opens at the item's centre, e.g. (50, 20) for a 100×40
        // item; with one given, the other is mapped from it through the scene.
        if (!global && !local)
            local = QPointF(self->width() / 2, self->height() / 2);
        if (!global)
            global = self->mapToScene(*local);
        if (!local)
            local = self->mapFromScene(*global);
        self->showMenu(std::nullopt, *global, *local);
        reply.resolve();
    });
}

void ContextMenuItem::unregisterMethods()
{
    if (methodsOn_ && methodHandle_ >= 0)
        methodsOn_->removeInvokeMethodListener(methodHandle_);
    // Both are reset even when nothing was registered, so registerMethods starts from a clean
    // state.
    methodHandle_ = -1;
    methodsOn_ = nullptr;
}
