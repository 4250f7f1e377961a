import QtQuick
import Harbolt

// "CupertinoRadio": the iOS radio (RadioView.qml).
RadioView {
    __cupertino: true
}
