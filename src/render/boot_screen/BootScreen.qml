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

    BootErrorView {
        anchors.fill: parent
        visible: !!screen.status && screen.status.hasMessage
        host: screen.host
        title: screen.status && screen.status.preparing ? "Error starting app" : "Error running app"
        message: screen.status ? screen.status.message : ""
        containerColor: screen.host ? screen.host.errorContainerColor : "transparent"
        contentColor: screen.host ? screen.host.onErrorContainerColor : "transparent"
    }
}
