import QtQuick
import Harbolt

// "CupertinoCheckbox": the iOS checkbox (CheckboxView.qml).
CheckboxView {
    __cupertino: true
}
