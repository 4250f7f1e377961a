import QtQuick
import QtQuick.Templates as T
import Harbolt

// The right-click menu of a text field: cut, copy, paste, select all, undo and redo, each enabled
// when it can act. A Material menu from the kit: a surface-container surface at elevation 2 with
// body-large items, each with its state layer. The field (text_field_item.h) opens it at the
// pointer and acts on the chosen item.
Item {
    id: root

    property QtObject field
    property ControlWidget widget

    function openAt(x, y) {
        popup.x = x;
        popup.y = y;
        popup.open();
    }
    // Whether a point of the scene lies on the open menu.
    function containsScene(x, y) {
        if (!popup.opened)
            return false;
        const p = popup.contentItem.mapFromItem(null, x, y);
        return p.x >= -popup.leftPadding && p.y >= -popup.topPadding && p.x < popup.width && p.y < popup.height;
    }

    T.Popup {
        id: popup

        parent: root
        padding: 0
        topPadding: 8
        bottomPadding: 8
        modal: false
        focus: false
        closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
        implicitWidth: 160
        implicitHeight: column.implicitHeight + topPadding + bottomPadding

        background: Surface {
            theme: root.widget ? root.widget.theme : null
            color: root.widget && root.widget.theme ? root.widget.theme.surfaceContainer : "white"
            radius: 4
            elevation: 2
        }

        contentItem: Column {
            id: column

            Repeater {
                model: [
                    { "label": qsTr("Cut"), "action": "cut", "enabled": root.field && root.field.hasSelection && !root.field.readOnly && !root.field.obscured },
                    { "label": qsTr("Copy"), "action": "copy", "enabled": root.field && root.field.hasSelection && !root.field.obscured },
                    { "label": qsTr("Paste"), "action": "paste", "enabled": root.field && root.field.canPaste && !root.field.readOnly },
                    { "label": qsTr("Select all"), "action": "selectAll", "enabled": true },
                    { "label": qsTr("Undo"), "action": "undo", "enabled": root.field && root.field.canUndo && !root.field.readOnly },
                    { "label": qsTr("Redo"), "action": "redo", "enabled": root.field && root.field.canRedo && !root.field.readOnly }
                ]

                delegate: Item {
                    id: entry

                    required property var modelData

                    width: popup.width
                    height: 40
                    objectName: "menu_" + modelData.action

                    Surface {
                        anchors.fill: parent
                        theme: root.widget ? root.widget.theme : null
                        color: "transparent"
                        stateColor: root.widget && root.widget.theme ? root.widget.theme.onSurface : "black"
                        hovered: hover.hovered && entry.modelData.enabled
                        disabled: !entry.modelData.enabled
                    }
                    KitLabel {
                        widget: root.widget
                        role: "bodyLarge"
                        text: entry.modelData.label
                        anchors.verticalCenter: parent.verticalCenter
                        x: 12
                        opacity: entry.modelData.enabled ? 1 : KitTokens.disabledContentOpacity
                    }
                    HoverHandler {
                        id: hover
                    }
                    TapHandler {
                        enabled: entry.modelData.enabled
                        onTapped: {
                            popup.close();
                            if (root.field)
                                root.field[entry.modelData.action]();
                        }
                    }
                }
            }
        }
    }
}
