#pragma once

// PopupMenuButtonItem: the root of "PopupMenuButton" (PopupMenuButtonControl.qml). A button (the
// "content", else the "icon", else the overflow icon) on a kit Surface with a kit Interaction;
// a click (Space, Enter) sends "open" and shows the entries built from "items" each time
// (popup_entries.h) in a MenuPopup over the button ("menu_position" "over", the default) or
// under it, in the menu look with "bgcolor", "elevation", "shadow_color", "shape" and
// "menu_padding" over it. Choosing an entry raises "click" on its item and "select" (the item's
// id as text) on the button; closing without a choice (Escape, a press outside) sends "cancel".
// A disabled button takes no input.

#include "controls/menus/menu_look.h"
#include "render/control_widget.h"
#include "render/sized_item.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

class ContentSlot;
class Interaction;
class MenuPopup;
class Surface;

class PopupMenuButtonItem : public SizedItem, public RefreshingFollower {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ControlWidget *widget READ widget WRITE setWidget NOTIFY widgetChanged)
    Q_CLASSINFO("controlProperties", "widget")

public:
    explicit PopupMenuButtonItem(QQuickItem *parent = nullptr);
    ~PopupMenuButtonItem() override;

    ControlWidget *widget() const { return widget_; }
    void setWidget(ControlWidget *widget);

    // For tests and tools.
    MenuPopup *menu() const { return menu_; }
    Surface *surface() const { return surface_; }
    Interaction *interaction() const { return interaction_; }
    // Opens the menu as a click does.
    void openMenu(bool fromKeyboard = false);

    void widgetControlChanged() override { refresh(); }

Q_SIGNALS:
    void widgetChanged();

protected:
    void refresh() override;
    QSizeF layout(const BoxConstraints &constraints, bool place) override;
    void componentComplete() override;

private:
    void applyStates();
    void invalidate();

    QPointer<ControlWidget> widget_;
    QPointer<Control> control_;
    bool enabled_ = false, iconOnly_ = true;
    double iconSize_ = 24;
    EdgeInsets padding_ = EdgeInsets::all(8);
    std::optional<BoxConstraints> sizeConstraints_;
    QColor iconColor_;
    std::optional<ButtonStyle> style_;
    Surface *surface_ = nullptr;
    Interaction *interaction_ = nullptr;
    ContentSlot *slot_ = nullptr;
    QPointer<MenuPopup> menu_;
};
