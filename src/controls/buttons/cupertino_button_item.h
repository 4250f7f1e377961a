#pragma once

// CupertinoButtonItem: the root of CupertinoButtonControl.qml ("CupertinoButton",
// "CupertinoFilledButton", "CupertinoTintedButton"), in the look of cupertino_button_look.h. Parts:
// the leading "icon" and the label "content" in a row with 8 between them; an empty text when
// both are absent. Events: "click" (after "url" opens), "long_press", "focus", "blur"; the
// "focus" method.

#include "controls/buttons/button_item.h"

class CupertinoButtonItem : public ButtonItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit CupertinoButtonItem(QQuickItem *parent = nullptr);

protected:
    void readControl(const Control &control) override;
    QString methodOwner() const override { return QStringLiteral("CupertinoButton"); }
};
