import QtQuick
import Harbolt

// "SegmentedButton": SegmentedButtonItem (segmented_button_item.h) reads the control, checks the
// selection and keeps one segment button per visible segment.
SegmentedButtonItem {
    Accessible.role: Accessible.Grouping
}
