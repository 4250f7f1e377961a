import QtQuick
import Harbolt

// "CupertinoTextField": the iOS-style text field (text_field_item.h, field_cupertino.h).
TextFieldItem {
    cupertino: true
}
