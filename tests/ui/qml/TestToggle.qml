import QtQuick
import Harbolt

// "TestToggle": a test-only input that toggles when the list tile around it is clicked (through
// the tile's click scope), as checkboxes and switches do: it flips its "value" and sends
// "change" with the new value. Green when on, red when off.
Rectangle {
    id: root

    property ControlWidget widget
    property bool value: false
    readonly property ListTileClicks __tile: widget ? ListTileScope.clicksAbove(widget) : null

    implicitWidth: 20
    implicitHeight: 20
    color: value ? "#00ff00" : "#ff0000"

    Connections {
        target: root.__tile

        function onClicked() {
            const next = !root.value;
            root.widget.updateProperties({"value": next}, true, true);
            root.widget.triggerEventWithoutSubscribers("change", next);
        }
    }
}
