#pragma once

// NavigationRailItem: the root of NavigationRailControl.qml.
//
// A rail "min_width" wide (80; extended: "min_extended_width", 256) on the surface, as high as
// its host allows: "leading" at the top, the destinations ("NavigationRailDestination" children
// of "destinations", read here) placed along the free height by "group_alignment" (-1 top, 0
// centre, 1 bottom), "trailing" after them (or at the bottom with "pin_trailing_to_bottom").
// Each destination is an icon ("selected_icon" when selected) on a 56 × 32 pill of
// "indicator_color" (secondary-container) with "use_indicator", and its label below it per
// "label_type" ("all", "selected", "none"; none when "extended", where the label stands beside
// the icon instead). A rail without a bounded height and without "height" shows the
// unbounded-height error; a destination without an icon or a label shows its error.
//
// "selected_index" has no default: without it nothing is selected. A tap on an enabled
// destination selects it (nav::select).

#include "controls/navigation/nav_item.h"

class NavigationRailItem : public NavItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit NavigationRailItem(QQuickItem *parent = nullptr) : NavItem(parent) {}

    std::optional<int64_t> selectedIndex() const { return selected_; }
    const std::vector<NavButton *> &buttons() const { return buttons_; }
    bool extended() const { return extended_; }

protected:
    void read(Control &control) override;
    QSizeF layout(const BoxConstraints &constraints, bool place) override;
    void buttonActivated(size_t index) override;

private:
    void setPart(ControlWidget *&slot, Control *control);

    Surface *background_ = nullptr;
    std::vector<NavButton *> buttons_;
    std::vector<QPointer<Control>> destinations_;
    std::vector<EdgeInsets> paddings_;
    ControlWidget *leading_ = nullptr, *trailing_ = nullptr;
    std::optional<int64_t> selected_;
    bool extended_ = false, pinLeading_ = true, pinTrailing_ = false, hasHeight_ = false;
    enum class Labels { None, Selected, All } labels_ = Labels::All;
    double minWidth_ = 80, minExtendedWidth_ = 256, groupAlignment_ = -1;
};
