#pragma once

// AdaptiveButtonItem: the root of the Material buttons' element (AdaptiveButtonControl.qml) for
// "Button", "FilledButton", "FilledTonalButton", "OutlinedButton", "TextButton" and
// "AdaptiveButton". The variant comes from the type name (material_button_look.h); with
// "adaptive" on a page whose platform is iOS or macOS the button takes its Cupertino form
// (cupertino_button_look.h: filled for "FilledButton", tinted for "FilledTonalButton", plain
// otherwise) and answers as a "CupertinoButton".
//
// Parts: the leading "icon" (a code in "icon_color", or a control) and the label "content" (a
// text or a control). An icon without a label shows the error element in the label's place.
// Events: "click" (after "url" opens), "long_press", "hover" (not for an outlined button with an
// icon, nor in the Cupertino form), "focus", "blur"; the "focus" method.

#include "controls/buttons/button_item.h"

class AdaptiveButtonItem : public ButtonItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit AdaptiveButtonItem(QQuickItem *parent = nullptr);

    bool isCupertino() const { return cupertino_; }

protected:
    void readControl(const Control &control) override;
    QString methodOwner() const override;

private:
    bool cupertino_ = false;
};
