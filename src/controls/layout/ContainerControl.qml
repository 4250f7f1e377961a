import QtQuick
import Harbolt

// "Container": the box (container_item.h); its surface, interaction and clip are made in C++
// when the control asks for them.
ContainerItem {
}
