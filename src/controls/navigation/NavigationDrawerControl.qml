import Harbolt

// "NavigationDrawer": NavigationDrawerItem (navigation_drawer_item.h) reads its children and
// lays the drawer out.
NavigationDrawerItem {
}
