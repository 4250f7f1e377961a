import QtQuick
import Harbolt

// "RangeSlider": two thumbs over one Material track (SliderView.qml).
SliderView {
    __range: true
}
