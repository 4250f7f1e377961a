#pragma once

// TabBarViewItem: the root of TabBarViewControl.qml, the "TabBarView" control: one page per
// child of "controls", side by side, each "viewport_fraction" (1.0) of the view's width, showing
// the page of the nearest "Tabs" controller's position (so the pages slide while it animates).
// A horizontal drag moves the pages with the pointer and the tab bar's indicator with them;
// letting go settles on the nearest page (or the next one in the direction of a quick swipe),
// which selects that tab. Disabled, it cannot be swiped. Cut to its bounds unless
// "clip_behavior" is "none".
//
// Without a Tabs around it shows "TabBarView must be used within a Tabs control"; without a
// bounded height (and without "height" or a non-zero "expand") it shows the unbounded-height
// error.

#include "controls/navigation/nav_item.h"

#include <QElapsedTimer>

class TabController;
class TabsItem;

class TabBarViewItem : public NavItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit TabBarViewItem(QQuickItem *parent = nullptr);

    const std::vector<ControlWidget *> &pages() const { return pages_; }

protected:
    void read(Control &control) override;
    QSizeF layout(const BoxConstraints &constraints, bool place) override;
    bool childMouseEventFilter(QQuickItem *item, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;

private:
    void follow(TabsItem *tabs);
    void placePages();
    bool press(QPointF scenePos);
    bool move(QPointF scenePos);
    void release(QPointF scenePos);

    QPointer<TabsItem> tabs_;
    QPointer<TabController> controller_;
    std::vector<ControlWidget *> pages_;
    double fraction_ = 1, pageWidth_ = 0;
    bool expands_ = false, hasHeight_ = false;
    // The drag.
    bool pressed_ = false, dragging_ = false;
    QPointF pressAt_;
    double pressValue_ = 0;
    QElapsedTimer dragClock_;
};
