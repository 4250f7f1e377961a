import QtQuick
import Harbolt

// ToggleFrame: what every toggle element shares. The input (`__indicator`, an item the element
// makes) and its label (a kit text slot: a text or a control) stand in a row in the order of
// "label_position"; a kit Interaction under the row makes the whole row one tap target (the
// label taps the input), takes focus with Tab, clicks on Space and Enter, and sends "focus" and
// "blur". The element acts on `activated()`, which also fires when an enclosing list tile with
// "toggle_inputs" is clicked. A disabled control takes no input and fades its label.
// "width" and "height" scale the row to fill that box when `__scales` is set.
Item {
    id: frame

    property ControlWidget widget
    property bool autofocus: false
    property string label_position: "right"
    property string semantics_label
    property var width_
    property var height_

    // Set by the element.
    property Item __indicator
    property var __labelValue
    property var __labelStyle
    property real __spacing: 0
    property bool __scales: false
    property bool __focusEvents: true
    property bool __listensToTile: true
    property bool __blocked: false // no input on top of "disabled" (a radio in a disabled group)

    readonly property bool __disabled: (widget ? widget.disabled : false) || __blocked
    readonly property alias __hovered: ia.hovered
    readonly property alias __pressed: ia.pressed
    readonly property alias __focused: ia.activeFocus
    readonly property alias __focusVisible: ia.focusVisible
    readonly property alias __pressPosition: ia.pressPosition
    readonly property alias __interaction: ia
    readonly property ListTileClicks __tile: __listensToTile ? ListTileScope.clicksAbove(widget) : null
    readonly property bool __fixedSize: __scales && (width_ !== undefined || height_ !== undefined)

    signal activated()

    implicitWidth: __fixedSize ? (width_ !== undefined ? Number(width_) : row.implicitWidth) : row.implicitWidth
    implicitHeight: __fixedSize ? (height_ !== undefined ? Number(height_) : row.implicitHeight) : row.implicitHeight

    Accessible.name: semantics_label !== "" ? semantics_label : (typeof __labelValue === "string" ? __labelValue : "")

    Interaction {
        id: ia

        widget: frame.widget
        clickable: true
        tracksHover: true
        disabled: frame.__blocked
        events: Interaction.Click | (frame.__focusEvents ? Interaction.Focus : 0)
        onClicked: frame.activated()
    }

    Row {
        id: row

        // The input is the row's last child: a label after it reads right to left.
        layoutDirection: frame.label_position.toLowerCase() === "left" ? Qt.LeftToRight : Qt.RightToLeft
        spacing: slot.empty ? 0 : frame.__spacing
        transform: Scale {
            xScale: frame.__fixedSize && row.implicitWidth > 0 ? frame.width / row.implicitWidth : 1
            yScale: frame.__fixedSize && row.implicitHeight > 0 ? frame.height / row.implicitHeight : 1
        }

        TextSlot {
            id: slot

            anchors.verticalCenter: parent.verticalCenter
            widget: frame.widget
            value: frame.__labelValue === "" ? undefined : frame.__labelValue
            role: "bodyMedium"
            textStyle: frame.__labelStyle
            opacity: frame.__disabled ? KitTokens.disabledContentOpacity : 1
        }
    }

    on__IndicatorChanged: if (__indicator) __indicator.parent = row

    Connections {
        target: frame.__tile
        function onClicked() {
            if (!frame.__disabled)
                frame.activated();
        }
    }

    Component.onCompleted: {
        if (__indicator)
            __indicator.parent = row;
        if (autofocus)
            Qt.callLater(() => ia.forceActiveFocus(Qt.OtherFocusReason));
    }
}
