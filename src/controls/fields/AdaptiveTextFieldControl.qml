import QtQuick
import Harbolt

// "TextField" and "AdaptiveTextField": TextFieldItem (text_field_item.h) draws the Material field,
// or the iOS-style one for an adaptive control on an iOS or macOS page.
TextFieldItem {}
