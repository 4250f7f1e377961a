import QtQuick
import Harbolt

// "CupertinoSlidingSegmentedButton": CupertinoSegmentedItem (cupertino_segmented_item.h) with the
// sliding thumb.
CupertinoSegmentedItem {
    sliding: true
    Accessible.role: Accessible.PageTabList
}
