#pragma once

// MenuBarItem: the root of "MenuBar" (MenuBarControl.qml): its "controls" ("SubmenuButton" and
// "MenuItemButton") in a row on a kit Surface in the menu look of "style" (menu_look.h),
// "clip_behavior" cutting them to its shape. Without a visible child it shows the error element.
//
// Keyboard: F10, or Alt pressed and released alone, takes the bar (its first entry highlighted);
// Left and Right move along it (wrapping), Down, Enter, Return and Space open the highlighted
// submenu with its first entry highlighted (or activate an item), Escape leaves the bar. While a
// submenu of the bar is open, Left and Right in it (when they have nothing to do there) open the
// neighbouring one, and the pointer entering another submenu button opens that one at once.

#include "controls/menus/menu_look.h"
#include "render/control_host.h"
#include "render/control_widget.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

class MenuButtonItem;
class Surface;

class MenuBarItem : public ControlHost, public WidgetFollower {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ControlWidget *widget READ widget WRITE setWidget NOTIFY widgetChanged)
    Q_CLASSINFO("controlProperties", "widget")

public:
    explicit MenuBarItem(QQuickItem *parent = nullptr);
    ~MenuBarItem() override;

    ControlWidget *widget() const { return widget_; }
    void setWidget(ControlWidget *widget);

    // The bar that holds `item` directly (an entry of the bar, not of its menus).
    static MenuBarItem *enclosing(const QQuickItem *item);

    // The bar's entries, in order (the elements of its visible controls).
    std::vector<MenuButtonItem *> entries() const;
    MenuButtonItem *highlightedEntry() const { return highlighted_; }
    void highlight(MenuButtonItem *entry);
    // Takes the keyboard with `entry` (default: the first enabled one) highlighted.
    void activate(MenuButtonItem *entry = nullptr);
    bool isActive() const { return hasActiveFocus(); }
    // Opens the submenu `direction` entries away from the open one (wrapping).
    void moveOpen(int direction);

    // What the entries tell the bar.
    void submenuOpened(MenuButtonItem *entry);
    void submenuClosed(MenuButtonItem *entry, bool fromKeyboard);
    bool menuOpen() const { return openEntry_ != nullptr; }
    Surface *surface() const { return surface_; }

    void widgetControlChanged() override { follow(); }
    void widgetThemeChanged() override { refresh(); }
    void widgetPropertiesChanged(const QStringList &) override { refresh(); }

Q_SIGNALS:
    void widgetChanged();

protected:
    QSizeF layout(const BoxConstraints &constraints, bool place) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &data) override;

private:
    void follow();
    void refresh();
    void checkChildren();
    void watchWindow(QQuickWindow *window);
    MenuButtonItem *neighbour(MenuButtonItem *from, int direction) const;

    QPointer<ControlWidget> widget_;
    QPointer<Control> control_;
    menus::MenuLook look_;
    Surface *surface_ = nullptr;
    QPointer<MenuButtonItem> highlighted_, openEntry_;
    QPointer<QQuickWindow> watched_;
    QPointer<QQuickItem> focusBefore_;
    bool altArmed_ = false;
};
