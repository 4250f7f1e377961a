import QtQuick
import Harbolt

// "CupertinoSegmentedButton": CupertinoSegmentedItem (cupertino_segmented_item.h), the bordered
// iOS segmented control.
CupertinoSegmentedItem {
    Accessible.role: Accessible.PageTabList
}
