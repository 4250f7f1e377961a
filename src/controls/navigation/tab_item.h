#pragma once

// TabItem: the root of TabControl.qml, the "Tab" control: "icon" over "label" (each an icon or
// text, or a control), "icon_margin" below the icon (10 with a label), "height" or the standard
// tab height: 46, or 72 when it has both a label and an icon. The tab bar around it gives the
// label style and the icon color of the selected or unselected tab (`setTabLook`).

#include "controls/navigation/nav_item.h"

class TabItem : public NavItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit TabItem(QQuickItem *parent = nullptr) : NavItem(parent) {}

    void setTabLook(const TextStyle &label, QColor icon);

protected:
    void read(Control &control) override;
    QSizeF layout(const BoxConstraints &constraints, bool place) override;

private:
    IconSlot *icon_ = nullptr;
    TextSlot *label_ = nullptr;
    std::optional<double> height_;
    EdgeInsets iconMargin_;
    TextStyle labelStyle_;
    QColor iconColor_;
};
