import Harbolt

// "Tabs": TabsItem (tabs_item.h) owns the tab controller and shows its content.
TabsItem {
}
