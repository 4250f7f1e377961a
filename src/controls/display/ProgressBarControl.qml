import QtQuick
import Harbolt

// "ProgressBar": a linear indicator across the width given. With "value" (0–1) the primary
// bar covers that fraction, then a gap and the track with a stop dot at its end; without it a
// bar runs along the track. "year_2023" draws the older design (no gap, no stop dot).
ContentBox {
    id: root

    property ControlWidget widget
    property var value
    property real bar_height: -1
    property color color_
    property color bgcolor
    property var border_radius
    property color stop_indicator_color
    property real stop_indicator_radius: -1
    property real track_gap: -1
    property bool year_2023: false
    property string semantics_label
    property var semantics_value

    function themed(key, fallback) {
        const v = widget ? KitStyles.component(widget, "progress_indicator_theme", key) : undefined;
        return v === undefined || v === null ? fallback : v;
    }

    readonly property bool __determinate: typeof value === "number"
    readonly property real __fraction: __determinate ? Math.max(0, Math.min(1, value)) : 0
    readonly property real __height: bar_height >= 0 ? bar_height : Number(themed("linear_min_height", 4))
    readonly property real __gap: year_2023 ? 0 : (track_gap >= 0 ? track_gap : Number(themed("track_gap", 4)))
    readonly property real __radius: widget ? widget.cornerRadius(border_radius, year_2023 ? 0 : __height / 2) : 0
    readonly property color __color: color_.valid ? color_ : (widget ? KitStyles.componentColor(widget, "progress_indicator_theme", "color", widget.theme.primary) : "#6750a4")
    readonly property color __track: bgcolor.valid ? bgcolor : (widget ? KitStyles.componentColor(widget, "progress_indicator_theme", "linear_track_color", year_2023 ? widget.theme.surfaceContainerHighest : widget.theme.secondaryContainer) : "#e8def8")
    property real __runner: 0

    fillWidth: true
    minHeight: __height
    clip: true

    Accessible.role: Accessible.ProgressBar
    Accessible.name: semantics_label
    Accessible.description: semantics_value !== undefined ? String(semantics_value) : ""

    // The track: after the bar (and the gap) when determinate, everywhere else when not.
    Rectangle {
        readonly property real start: root.__determinate ? Math.min(root.width, root.width * root.__fraction + (root.__fraction > 0 ? root.__gap : 0)) : 0
        x: start
        width: root.width - start
        height: root.height
        radius: root.__radius
        color: root.__track
    }
    Rectangle {
        id: bar

        visible: root.__determinate ? root.__fraction > 0 : true
        x: root.__determinate ? 0 : root.width * (root.__runner * 1.5 - 0.5)
        width: root.__determinate ? root.width * root.__fraction : root.width * 0.5
        height: root.height
        radius: root.__radius
        color: root.__color
    }
    // The stop dot at the end of the track.
    Rectangle {
        visible: root.__determinate && !root.year_2023 && root.__fraction < 1
        readonly property real r: root.stop_indicator_radius >= 0 ? root.stop_indicator_radius : Math.min(2, root.height / 2)
        width: 2 * r
        height: 2 * r
        radius: r
        x: root.width - root.height / 2 - r
        y: (root.height - height) / 2
        color: root.stop_indicator_color.valid ? root.stop_indicator_color : root.__color
    }

    NumberAnimation on __runner {
        running: !root.__determinate && root.visible
        from: 0
        to: 1
        duration: 1600
        loops: Animation.Infinite
    }
}
