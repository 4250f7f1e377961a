import QtQuick
import Harbolt

// "CupertinoSwitch": the iOS switch (SwitchView.qml).
SwitchView {
    __cupertino: true
}
