import QtQuick
import Harbolt

// "CupertinoSlider": the iOS slider (SliderView.qml).
SliderView {
    __cupertino: true
}
