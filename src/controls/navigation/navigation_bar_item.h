#pragma once

// NavigationBarItem: the root of NavigationBarControl.qml and CupertinoNavigationBarControl.qml.
//
// Material form ("NavigationBar"): a bar of "height" (80 by default) on surface-container, one
// destination per visible "NavigationBarDestination" of "destinations" in equal shares of the
// width. The selected one shows its "selected_icon" (else its "icon") on a 64 × 32 pill of
// "indicator_color" (secondary-container) in "indicator_shape" (a stadium); "label_behavior"
// shows every label, only the selected one's, or none. "label_padding" lies above the label.
//
// iOS form ("CupertinoNavigationBar", and "NavigationBar" with "adaptive" on an iOS or macOS
// page): a tab bar 50 high with a hairline "border" on top, icons of "icon_size" (30) over small
// labels, in "active_color" (else "indicator_color", else the theme's primary) when selected and
// "inactive_color" (iOS inactive grey) otherwise.
//
// The selected index is the element's state, taken from "selected_index" (default 0) at every
// build; a tap on an enabled destination of an enabled bar selects it (nav::select). A disabled
// bar takes no taps.

#include "controls/navigation/nav_item.h"

class NavigationBarItem : public NavItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool cupertino READ isCupertinoType WRITE setCupertinoType NOTIFY formChanged)

public:
    explicit NavigationBarItem(QQuickItem *parent = nullptr) : NavItem(parent) {}

    bool isCupertinoType() const { return cupertinoType_; }
    void setCupertinoType(bool on);
    // The form shown: the iOS tab bar (its own type, or the adaptive form).
    bool isCupertino() const { return cupertino_; }
    int64_t selectedIndex() const { return selected_; }
    const std::vector<NavButton *> &buttons() const { return buttons_; }

Q_SIGNALS:
    void formChanged();

protected:
    void read(Control &control) override;
    QSizeF layout(const BoxConstraints &constraints, bool place) override;
    void buttonActivated(size_t index) override;

private:
    void applyLook();

    Surface *background_ = nullptr;
    Surface *border_ = nullptr;
    std::vector<NavButton *> buttons_;
    std::vector<QPointer<Control>> destinations_;
    bool cupertinoType_ = false, cupertino_ = false;
    int64_t selected_ = 0;
    double height_ = 80;
    enum class Labels { Always, Hide, OnlySelected } labels_ = Labels::Always;
    EdgeInsets labelPadding_{0, 4, 0, 0};
    QColor indicator_, active_, inactive_;
    OutlinedBorder indicatorShape_;
    std::optional<StateMap<QColor>> overlay_;
    double iconSize_ = 24;
};
