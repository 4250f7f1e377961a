import Harbolt

// "CupertinoActionSheet" (action_sheet_item.h).
ActionSheetItem {
}
