import QtQuick
import Harbolt

// "ExpansionPanelList": ExpansionPanelListItem (expansion_panel_list_item.h) shows the panels on
// kit surfaces, each with its header and content controls, in a scroll view when it scrolls.
ExpansionPanelListItem {
}
