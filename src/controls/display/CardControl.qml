import QtQuick
import Harbolt

// "Card": its content on a Material surface inside the card's margin (card_item.h).
CardItem {
    Accessible.role: semanticContainer ? Accessible.Grouping : Accessible.NoRole
}
