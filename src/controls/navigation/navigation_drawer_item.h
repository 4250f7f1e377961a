#pragma once

// NavigationDrawerItem: the root of NavigationDrawerControl.qml.
//
// A drawer 360 wide ("width" when set; at most what its host allows) on surface-container-low
// with its end corners rounded by 16, as high as its host allows. Its "controls" are laid out
// top down: each "NavigationDrawerDestination" is a 56-high tile inside "tile_padding"
// (horizontal 12) whose selected form is a full pill of "indicator_color" (secondary-container,
// or "indicator_shape") behind its icon ("selected_icon" when selected) and label; any other
// child (a heading, a divider) is shown as itself. Destinations are counted in order for
// "selected_index" (default 0); a tap on an enabled one selects it (logged "Selected index: <n>",
// then nav::select).

#include "controls/navigation/nav_item.h"

#include <QHash>

class NavigationDrawerItem : public NavItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit NavigationDrawerItem(QQuickItem *parent = nullptr) : NavItem(parent) {}

    int64_t selectedIndex() const { return selected_; }
    const std::vector<NavButton *> &buttons() const { return buttons_; }

protected:
    void read(Control &control) override;
    QSizeF layout(const BoxConstraints &constraints, bool place) override;
    void buttonActivated(size_t index) override;

private:
    Surface *background_ = nullptr;
    std::vector<NavButton *> buttons_;
    std::vector<Surface *> tileBackgrounds_;
    // The children in order: a destination's button index, or another child's ControlWidget.
    struct Entry {
        int button = -1;
        ControlWidget *widget = nullptr;
    };
    std::vector<Entry> entries_;
    QHash<Control *, ControlWidget *> others_;
    int64_t selected_ = 0;
    std::optional<double> width_;
    EdgeInsets tilePadding_{12, 0, 12, 0};
};
