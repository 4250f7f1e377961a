#pragma once

// IconButtonItem: the root of IconButtonControl.qml ("IconButton", "FilledIconButton",
// "FilledTonalIconButton", "OutlinedIconButton") in the look of icon_button_look.h. It shows
// "icon" (a code in the icon color, or a control), or else the visible "content" control; with
// neither, the error element. With "selected" set the button is a toggle in that state and shows
// "selected_icon" while selected. With "adaptive" on an iOS or macOS page it takes the Cupertino
// button's form. Events: "click" (after "url" opens), "long_press", "hover", "focus", "blur"; the
// "focus" method.

#include "controls/buttons/button_item.h"

class IconButtonItem : public ButtonItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit IconButtonItem(QQuickItem *parent = nullptr);

    bool isCupertino() const { return cupertino_; }

protected:
    void readControl(const Control &control) override;
    QString methodOwner() const override;

private:
    bool cupertino_ = false;
};
