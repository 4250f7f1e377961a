import QtQuick

// The boot screen: the loading view while the status has no message, else the error view.
Rectangle {
    id: screen

    property var host
    readonly property var options: host ? host.options : ({})
    readonly property var status: host ? host.status : null

    // Dark or light and the colors come decoded from the model (options over the default theme).
    color: host ? host.backgroundColor : "transparent"

    BootLoadingView {
        anchors.centerIn: parent
        visible: !!screen.status && !screen.status.hasMessage
        spinnerSize: Number(screen.options.spinner_size || 0)
        spinnerColor: screen.host ? screen.host.spinnerColor : "transparent"
        textColor: screen.host ? screen.host.textColor : "transparent"
        text: screen.status && screen.status.preparing ? String(screen.options.prepare_message || "")
                                                        : String(screen.options.startup_message || "")
    }

    // Made when there is an error to show: the first frame neither compiles the view nor loads
    // the icon font it draws with.
    Loader {
        anchors.fill: parent
        active: !!screen.status && screen.status.hasMessage
        source: "BootErrorView.qml"
        onLoaded: {
            item.host = Qt.binding(() => screen.host)
            item.title = Qt.binding(() => screen.status && screen.status.preparing ? "Error starting app"
                                                                                   : "Error running app")
            item.message = Qt.binding(() => screen.status ? screen.status.message : "")
            item.containerColor = Qt.binding(() => screen.host ? screen.host.errorContainerColor : "transparent")
            item.contentColor = Qt.binding(() => screen.host ? screen.host.onErrorContainerColor : "transparent")
        }
    }
}
