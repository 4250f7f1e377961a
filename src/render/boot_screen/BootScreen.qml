import QtQuick

// The boot screen: the loading view while the status has no message, else the error view.
Rectangle {
    id: screen

    property var host
    readonly property var options: host ? host.options : ({})
    readonly property string themeMode: String(options.theme_mode || "").toLowerCase()
    readonly property bool dark: themeMode === "dark" ? true : themeMode === "light" ? false
                                 : (host ? host.platformDark : false)
    readonly property string suffix: dark ? "_dark" : "_light"
    readonly property var status: host ? host.status : null

    // Material 3 baseline colours until the theme is decoded for the boot screen.
    readonly property color surfaceColor: dark ? "#141218" : "#fef7ff"
    readonly property color onSurfaceColor: dark ? "#e6e0e9" : "#1d1b20"
    readonly property color primaryColor: dark ? "#d0bcff" : "#6750a4"
    readonly property color errorContainerColor: dark ? "#8c1d18" : "#f9dedc"
    readonly property color onErrorContainerColor: dark ? "#f9dedc" : "#410e0b"

    function optionColor(name, fallback) {
        const v = options[name + suffix]
        return v === undefined || v === null || v === "" ? fallback : v
    }

    color: optionColor("bgcolor", surfaceColor)

    BootLoadingView {
        anchors.centerIn: parent
        visible: !!screen.status && !screen.status.hasMessage
        spinnerSize: Number(screen.options.spinner_size || 0)
        spinnerColor: screen.optionColor("spinner_color", screen.primaryColor)
        textColor: screen.optionColor("text_color", screen.onSurfaceColor)
        text: screen.status && screen.status.preparing ? String(screen.options.prepare_message || "")
                                                        : String(screen.options.startup_message || "")
    }

    BootErrorView {
        anchors.fill: parent
        visible: !!screen.status && screen.status.hasMessage
        host: screen.host
        title: screen.status && screen.status.preparing ? "Error starting app" : "Error running app"
        message: screen.status ? screen.status.message : ""
        containerColor: screen.errorContainerColor
        contentColor: screen.onErrorContainerColor
    }
}
