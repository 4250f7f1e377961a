#pragma once

// TabsItem: the root of TabsControl.qml, the "Tabs" control. It owns the tab controller
// (tab_controller.h) of the "TabBar" and "TabBarView" controls inside its "content", which it
// shows at its own size.
//
// The controller starts at "selected_index" (default 0; negative counts from the end) clamped to
// 0 .. "length" − 1, with "animation_duration" (100 ms). A later "selected_index" animates to the
// new tab (the "ease" curve); a new "length" makes a new controller that keeps the current tab
// (reported back as "selected_index"). Each index change that comes to rest writes
// "selected_index" (sent to the Python program) and sends "change" with the index, once.
// Method: "move_to" {"index", "curve" ("ease"), "duration" (100 ms)}; other names fail with
// "Unknown Tabs method: <name>".

#include "controls/navigation/nav_item.h"
#include "controls/navigation/tab_controller.h"

class TabsItem : public NavItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit TabsItem(QQuickItem *parent = nullptr) : NavItem(parent) {}
    ~TabsItem() override;

    TabController *controller() const { return controller_; }
    // The nearest tab set around `item`.
    static TabsItem *around(const QQuickItem *item);

Q_SIGNALS:
    // A new controller replaced the old one (the bars and views follow it).
    void controllerChanged();

protected:
    void read(Control &control) override;
    QSizeF layout(const BoxConstraints &constraints, bool place) override;

private:
    void report(int index);
    void listen(Control &control);

    TabController *controller_ = nullptr;
    ControlWidget *content_ = nullptr;
    QPointer<Control> listening_;
    int methodListener_ = -1;
};
