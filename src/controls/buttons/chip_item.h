#pragma once

// ChipItem: the root of ChipControl.qml in the look of chip_look.h. Parts: "leading" (a control;
// the check mark in its place while selected with "show_checkmark"), "label" (a text or a
// control; required and visible, else the error element), and the delete icon ("delete_icon", or
// a close icon) while "delete" is subscribed, which sends "delete" when pressed.
//
// A press sends "click" when subscribed; with "select" subscribed it toggles the chip instead:
// the new state is written to "selected" (sent to the Python program) and sent as "select".
// Subscribing to both is an error. The chip remembers its state between builds and takes the
// control's "selected" at every build. "focus" and "blur" when subscribed; "autofocus".
//
// The delete icon shows "delete_button_tooltip" while the pointer rests on it. With animation
// styles, a change of selection ("select_animation_style") or of "disabled"
// ("enable_animation_style") moves the fill over the style's duration and curve (deselecting and
// disabling over its reverse duration and curve, where given), and the check
// mark ("leading_drawer_animation_style") and the delete icon ("delete_drawer_animation_style")
// fade in when they appear.

#include "controls/buttons/button_item.h"

class ChipItem : public ButtonItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit ChipItem(QQuickItem *parent = nullptr);

    // The delete icon's tap target; null when the chip cannot be deleted.
    Interaction *deleteTap() const { return deleteTap_; }
    // The delete icon's tooltip; null without a delete icon.
    QQuickItem *deleteTooltip() const { return deleteTooltip_; }

protected:
    void readControl(const Control &control) override;
    void statesResolved() override;
    void activated() override;

private:
    void onDelete();
    void updateDeleteTooltip(const QString &message);

    QPointer<Interaction> deleteTap_;
    QPointer<QQuickItem> deleteTooltip_;
    std::optional<bool> lastSelected_, lastDisabled_;
    bool selectable_ = false;
    bool showingCheck_ = false;
    std::optional<QColor> checkColor_, deleteIconColor_;
};
