import Harbolt

// "NavigationRail": NavigationRailItem (navigation_rail_item.h) reads the destinations and lays
// the rail out.
NavigationRailItem {
}
