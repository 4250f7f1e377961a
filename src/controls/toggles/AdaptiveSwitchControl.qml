import QtQuick
import Harbolt

// "Switch" and "AdaptiveSwitch": the Material switch, or the iOS one for an adaptive control on
// an iOS or macOS page (SwitchView.qml).
SwitchView {
    __cupertino: widget !== null && widget.adaptive === true && widget.page !== null
                 && (widget.page.platform === "ios" || widget.page.platform === "macos")
}
