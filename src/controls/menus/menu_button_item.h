#pragma once

// MenuButtonItem: the root of "MenuItemButton" (MenuItemButtonControl.qml) and "SubmenuButton"
// (SubmenuButtonControl.qml, `submenu` set). An entry of a menu bar or a menu panel (or a button
// anywhere on the page): a kit Surface in the entry's look (menu_look.h) and, while it can act, a
// kit Interaction; the parts are kit slots in a row: "leading", the "content" label and the
// trailing part ("trailing_icon" of an item, e.g. its shortcut; "trailing" of a submenu, which
// shows an arrow inside a panel when it has none).
//
// A "MenuItemButton" acts only while it subscribes to "click" and is not disabled (otherwise it
// shows disabled); a click or the keyboard sends "click" and, with "close_on_click" (true),
// closes the whole menu. A "SubmenuButton" opens its "controls" in a MenuPopup: on a click (a
// second one closes it), on the keyboard (Right, Enter), when the pointer rests on it in a panel
// (after kHoverOpenMs), or at once when the pointer enters it while another menu of its bar is
// open; "open" and "close" go out for subscribers. Highlighting by the keyboard or the pointer
// ("focus_on_hover") sends "focus" and "blur"; "hover" goes out as the pointer enters and leaves.
// "focus" is a request token: a new non-empty value highlights (or focuses) the entry once.

#include "controls/menus/delayed_action.h"
#include "controls/menus/menu_entry.h"
#include "controls/menus/menu_look.h"
#include "controls/menus/menu_popup.h"
#include "render/control_access.h"
#include "render/control_widget.h"
#include "render/popup_layer.h"
#include "render/sized_item.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

class ContentSlot;
class Interaction;
class MenuBarItem;
class Surface;

class MenuButtonItem : public SizedItem, public RefreshingFollower, public MenuEntry {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ControlWidget *widget READ widget WRITE setWidget NOTIFY widgetChanged)
    Q_CLASSINFO("controlProperties", "widget")
    Q_PROPERTY(bool submenu READ isSubmenu WRITE setSubmenu NOTIFY widgetChanged)
    Q_PROPERTY(QString accessibleName READ accessibleName NOTIFY widgetChanged)

public:
    static constexpr int kHoverOpenMs = 300;

    explicit MenuButtonItem(QQuickItem *parent = nullptr);
    ~MenuButtonItem() override;

    ControlWidget *widget() const { return widget_; }
    void setWidget(ControlWidget *widget);
    bool isSubmenu() const { return submenu_; }
    QString accessibleName() const { return accessibleName_; }
    void setSubmenu(bool on) { submenu_ = on; }

    // For tests and tools.
    Surface *surface() const { return surface_; }
    Interaction *interaction() const { return interaction_; }
    MenuPopup *submenuPopup() const { return popup_; }
    bool submenuOpen() const { return popup_ != nullptr; }
    DelayedAction &hoverDelay() { return hoverDelay_; }
    bool highlighted() const { return highlighted_; }
    // Whether the entry acts (an item needs a "click" subscription).
    bool enabled() const { return enabled_; }

    void closeSubmenu();

    // MenuEntry
    QQuickItem *entryItem() override { return this; }
    bool entryEnabled() const override { return enabled_; }
    QString entryText() const override { return text_; }
    void setEntryHighlighted(bool on) override;
    void activateEntry() override;
    bool hasSubmenu() const override { return submenu_; }
    void openSubmenu(bool fromKeyboard) override;

    void widgetControlChanged() override { refresh(); }

Q_SIGNALS:
    void widgetChanged();

protected:
    void refresh() override;
    QSizeF layout(const BoxConstraints &constraints, bool place) override;
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &data) override;

private:
    void readControl(const Control &control);
    void applyStates();
    void updateSlot(ContentSlot *&slot, const ContentChoice &content, bool icon);
    void onClicked();
    void onHovered();
    void requestFocus();
    void invalidate();
    MenuBarItem *bar() const;

    QPointer<ControlWidget> widget_;
    QPointer<Control> control_;
    bool submenu_ = false;
    std::optional<ButtonStyle> style_;
    bool enabled_ = false, controlDisabled_ = false, closeOnClick_ = true, focusOnHover_ = true;
    bool highlighted_ = false;
    QString text_, lastFocusToken_, accessibleName_;
    bool autofocusDone_ = false;
    menus::MenuButtonLook look_;
    Surface *surface_ = nullptr;
    Interaction *interaction_ = nullptr;
    ContentSlot *leading_ = nullptr, *label_ = nullptr, *trailing_ = nullptr;
    QPointer<MenuPopup> popup_;
    DelayedAction hoverDelay_;
};
