#pragma once

// TabBarItem: the root of TabBarControl.qml, the "TabBar" control. It follows the controller of
// the nearest "Tabs" around it (without one it shows "TabBar must be used within a Tabs
// control").
//
// Each child of "tabs" is a tab ("Tab" controls draw their icon and label in the bar's look; any
// other control is the tab's content as it is), shown in a row: at their own widths plus
// "label_padding" (16 at each side) from the start when "scrollable" (the default; the row then
// keeps the selected tab in view), or in equal shares of the width ("tab_alignment" "fill").
// The selected tab's label is in "label_color" (primary; on-surface for a "secondary" bar), the
// others in "unselected_label_color" (on-surface-variant). Under the selected tab runs the
// indicator, "indicator_thickness" (2) high in "indicator_color" (primary) across the label
// ("indicator_size" "label") or the whole tab, inside "indicator_padding", moving with the
// controller; under all tabs a divider of "divider_height" (1) in "divider_color"
// (outline-variant). The whole bar is the tallest tab plus the indicator: 48 for text tabs.
//
// A tap on an enabled tab of an enabled bar moves the controller there and sends "click" with
// the index; a tap on a disabled tab leaves the selection where it was and sends nothing. Hover
// changes over enabled tabs send "hover" {"hovering", "index"}.

#include "controls/navigation/nav_item.h"

class TabController;
class TabsItem;

class TabBarItem : public NavItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit TabBarItem(QQuickItem *parent = nullptr) : NavItem(parent) {}

    const std::vector<NavButton *> &buttons() const { return buttons_; }
    Surface *indicator() const { return indicator_; }

protected:
    void read(Control &control) override;
    QSizeF layout(const BoxConstraints &constraints, bool place) override;
    void buttonActivated(size_t index) override;

private Q_SLOTS:
    void tabChanged() { refresh(); }

private:
    void follow(TabsItem *tabs);
    void applyLook();
    void placeIndicator();

    QPointer<TabsItem> tabs_;
    QPointer<TabController> controller_;
    std::vector<NavButton *> buttons_;
    std::vector<ControlWidget *> widgets_;
    std::vector<QPointer<Control>> tabControls_;
    std::vector<QRectF> tabRects_, labelRects_; // in the bar, after layout
    Surface *indicator_ = nullptr;
    Surface *divider_ = nullptr;
    QQuickItem *row_ = nullptr; // holds the tabs; scrolls along when they do not fit
    bool scrollable_ = true, secondary_ = false, labelIndicator_ = true;
    QString alignment_;
    double thickness_ = 2, dividerHeight_ = 1, rowHeight_ = 48;
    EdgeInsets labelPadding_{16, 0, 16, 0}, indicatorPadding_;
    QColor labelColor_, unselectedColor_;
    TextStyle labelStyle_, unselectedStyle_;
};
