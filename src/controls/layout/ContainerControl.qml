import QtQuick
import Harbolt

// "Container": the box (container_item.h); its surface, interaction and clip are made in C++
// when the control asks for them. Containers are made by the item's constructor
// (container_item.cpp registers it): this file stays the bare item.
ContainerItem {
}
