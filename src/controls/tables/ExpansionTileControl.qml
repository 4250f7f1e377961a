import QtQuick
import Harbolt

// "ExpansionTile": ExpansionTileItem (expansion_tile_item.h) builds the header from the kit's
// surface, interaction and slots, and the expanded content as a column of ControlWidgets.
ExpansionTileItem {
}
