import QtQuick
import Harbolt

// "Radio" and "AdaptiveRadio": the Material radio, or the iOS one for an adaptive control on an
// iOS or macOS page (RadioView.qml).
RadioView {
    __cupertino: widget !== null && widget.adaptive === true && widget.page !== null
                 && (widget.page.platform === "ios" || widget.page.platform === "macos")
}
