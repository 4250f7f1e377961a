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

#include "controls/buttons/button_item.h"

class ChipItem : public ButtonItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit ChipItem(QQuickItem *parent = nullptr);

    // The delete icon's tap target; null when the chip cannot be deleted.
    Interaction *deleteTap() const { return deleteTap_; }

protected:
    void readControl(const Control &control) override;
    void statesResolved() override;
    void activated() override;

private:
    void onDelete();

    QPointer<Interaction> deleteTap_;
    bool selectable_ = false;
    bool showingCheck_ = false;
    std::optional<QColor> checkColor_, deleteIconColor_;
};
