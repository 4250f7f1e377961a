import QtQuick

// Covers the application with the boot screen until the session reports the page ready, then
// fades out over "fade_out_duration" milliseconds (at once when it is 0) and goes away.
Item {
    id: overlay

    property var host
    property int fadeOutDuration: 0
    property bool hiding: false
    property bool hidden: false

    anchors.fill: parent
    visible: !hidden
    opacity: hiding ? 0 : 1

    function evaluate() {
        if (hiding || !host || !host.status.ready)
            return
        fadeOutDuration = host.fadeOutDuration
        hiding = true
        if (fadeOutDuration <= 0)
            hidden = true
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
