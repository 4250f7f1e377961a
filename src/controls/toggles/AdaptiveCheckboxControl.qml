import QtQuick
import Harbolt

// "Checkbox" and "AdaptiveCheckbox": the Material checkbox, or the iOS one for an adaptive
// control on an iOS or macOS page (CheckboxView.qml).
CheckboxView {
    __cupertino: widget !== null && widget.adaptive === true && widget.page !== null
                 && (widget.page.platform === "ios" || widget.page.platform === "macos")
}
