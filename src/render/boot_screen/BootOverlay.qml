import QtQuick

// Covers the application with the boot screen while the session is not ready: starting, loading,
// reconnecting or failed. When the page becomes ready it fades out over "fade_out_duration"
// milliseconds (at once when it is 0) and goes; when the session is lost or fails later, it comes
// back at once with the loading or error view, and goes again when the session recovers.
Item {
    id: overlay
    objectName: "bootOverlay"

    property var host
    property int fadeOutDuration: 0
    property bool hiding: false
    property bool hidden: false

    anchors.fill: parent
    visible: !hidden
    opacity: hiding ? 0 : 1

    function evaluate() {
        if (!host || !host.status)
            return
        if (host.status.ready) {
            if (hiding)
                return
            fadeOutDuration = host.fadeOutDuration
            hiding = true
            if (fadeOutDuration <= 0)
                hidden = true
        } else if (hiding) {
            // Back without a fade: the session is not usable from this moment.
            fadeOutDuration = 0
            hiding = false
            hidden = false
        }
    }

    onHostChanged: evaluate()

    Connections {
        target: overlay.host ? overlay.host.status : null
        function onChanged() { overlay.evaluate() }
    }

    Behavior on opacity {
        enabled: overlay.fadeOutDuration > 0
        NumberAnimation {
            duration: overlay.fadeOutDuration
            onRunningChanged: {
                if (!running && overlay.hiding && !overlay.hidden)
                    overlay.hidden = true
            }
        }
    }

    // Takes the pointer while the boot screen shows; lets it through while fading out.
    MouseArea {
        anchors.fill: parent
        enabled: !overlay.hiding
        hoverEnabled: enabled
        acceptedButtons: Qt.AllButtons
        onWheel: (wheel) => { wheel.accepted = true }
    }

    BootScreen {
        anchors.fill: parent
        host: overlay.host
    }
}
