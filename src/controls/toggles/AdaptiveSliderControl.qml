import QtQuick
import Harbolt

// "Slider" and "AdaptiveSlider": the Material slider, or the iOS one for an adaptive control on
// an iOS or macOS page (SliderView.qml).
SliderView {
    __cupertino: widget !== null && widget.adaptive === true && widget.page !== null
                 && (widget.page.platform === "ios" || widget.page.platform === "macos")
}
