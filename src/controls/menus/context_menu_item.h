#pragma once

// ContextMenuItem: the root of "ContextMenu" (ContextMenuControl.qml), a host around its
// "content" (required: "ContextMenu.content must be visible") that listens to the pointer
// without taking it from the content. Each mouse button has a trigger ("primary_trigger",
// default "disabled"; "secondary_trigger" and "tertiary_trigger", default "down") and an item
// list ("primary_items", "secondary_items", "tertiary_items"; "items" for the "open" method):
//   - "down": a mouse press of that button (the first of primary, secondary, tertiary that is
//     down) opens its menu at the pointer;
//   - "longPress": holding that button (or a finger, as the primary button) still for the
//     long-press time opens its menu at the press.
// Showing a menu first closes the one still open (which sends "dismiss"), builds the entries
// (popup_entries.h; none: "dismiss" at once with "ic" 0) and places them at the point, inside
// the window. A choice raises the item's "click", then "select"; closing without one sends
// "dismiss". Both carry {"b", "tr", "id", "idx", "ic", "g", "l"}: the button and its trigger
// (null when opened by the method), the chosen item's id and its index in the list as it is
// then (null when it left the list; both null for "dismiss"), the number of entries, and the
// global and local positions.
//
// Method "open" ("global_position", "local_position", both optional): a missing position is
// derived from the other, with neither the centre; fails with "ContextMenu render box is not
// ready to display a menu." before the first layout; other names fail with
// "Unsupported method: <name>".

#include "controls/menus/delayed_action.h"
#include "render/single_child_host.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <optional>

class MenuPopup;
class QMouseEvent;

class ContextMenuItem : public SingleChildHost {
    Q_OBJECT
    QML_ELEMENT

public:
    enum class Button { Primary, Secondary, Tertiary };
    enum class Trigger { Disabled, Down, LongPress };
    static constexpr int kLongPressMs = 500;
    static constexpr double kLongPressSlop = 18;

    explicit ContextMenuItem(QQuickItem *parent = nullptr);
    ~ContextMenuItem() override;

    // For tests and tools.
    MenuPopup *menu() const { return menu_; }
    DelayedAction &longPress() { return longPress_; }
    Trigger trigger(Button button) const { return triggers_[int(button)]; }
    // Shows the menu of `button` (none: the method's "items") at `global` (scene) and `local`.
    void showMenu(std::optional<Button> button, QPointF global, QPointF local);

protected:
    void readProperties(const Control &control) override;
    bool readsKey(const QString &key) const override;
    QSizeF layoutBox(const BoxConstraints &constraints, bool place) override;
    void contentChanged() override;
    bool childMouseEventFilter(QQuickItem *item, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;
    void itemChange(ItemChange change, const ItemChangeData &data) override;

private:
    // Returns whether the press should be taken (a long press follows it).
    bool pointerDown(QMouseEvent *event);
    void pointerMoved(QMouseEvent *event);
    void pointerUp();
    void registerMethods();
    void unregisterMethods();

    Trigger triggers_[3] = {Trigger::Disabled, Trigger::Down, Trigger::Down};
    QPointer<MenuPopup> menu_;
    DelayedAction longPress_;
    QPointF pressScene_, pressLocal_;
    std::optional<Button> pressButton_;
    const QEvent *lastPress_ = nullptr;
    quint64 lastPressStamp_ = 0;
    QPointer<Control> methodsOn_;
    int methodHandle_ = -1;
};
