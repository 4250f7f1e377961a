#pragma once

// FabItem: the root of FloatingActionButtonControl.qml in the look of fab_look.h. An icon and a
// content make the extended form (the icon, then the content as the label); one of them the
// regular form, or the small one with "mini"; neither, the error element. A press opens "url",
// then sends "click". The view places the button (controls/page/fab_placement.h).

#include "controls/buttons/button_item.h"

class FabItem : public ButtonItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit FabItem(QQuickItem *parent = nullptr);

protected:
    void readControl(const Control &control) override;
};
