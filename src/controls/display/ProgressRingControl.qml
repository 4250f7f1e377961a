import QtQuick
import QtQuick.Shapes
import Harbolt

// "ProgressRing": a circular indicator (36 × 36 unless "size_constraints" say otherwise). With
// "value" an arc from the top covers that fraction over a track (after a gap); without it the
// arc grows, shrinks and turns. "year_2023" draws no track.
ContentBox {
    id: root

    property ControlWidget widget
    property var value
    property real stroke_width: -1
    property color color_
    property color bgcolor
    property string stroke_cap
    property real track_gap: -1
    property var size_constraints
    property var padding
    property bool year_2023: false
    property string semantics_label
    property var semantics_value

    function themed(key, fallback) {
        const v = widget ? KitStyles.component(widget, "progress_indicator_theme", key) : undefined;
        return v === undefined || v === null ? fallback : v;
    }

    readonly property bool __determinate: typeof value === "number"
    readonly property real __fraction: __determinate ? Math.max(0, Math.min(1, value)) : 0
    readonly property real __stroke: stroke_width >= 0 ? stroke_width : Number(themed("stroke_width", 4))
    readonly property real __pad: typeof padding === "number" ? padding : 0
    readonly property color __color: color_.valid ? color_ : (widget ? KitStyles.componentColor(widget, "progress_indicator_theme", "color", widget.theme.primary) : "#6750a4")
    readonly property color __track: bgcolor.valid ? bgcolor : (year_2023 ? "transparent" : (widget ? KitStyles.componentColor(widget, "progress_indicator_theme", "circular_track_color", widget.theme.secondaryContainer) : "#e8def8"))
    readonly property real __gapDegrees: year_2023 || !__determinate || __fraction <= 0 || __fraction >= 1 ? 0 : (((track_gap >= 0 ? track_gap : Number(themed("track_gap", 4))) + __stroke) / (Math.PI * Math.max(1, width - __stroke)) * 360)
    readonly property int __cap: stroke_cap === "butt" ? ShapePath.FlatCap : stroke_cap === "square" ? ShapePath.SquareCap : ShapePath.RoundCap

    minWidth: size_constraints && size_constraints.min_width !== undefined ? size_constraints.min_width : 36 + 2 * __pad
    minHeight: size_constraints && size_constraints.min_height !== undefined ? size_constraints.min_height : 36 + 2 * __pad

    Accessible.role: Accessible.ProgressBar
    Accessible.name: semantics_label
    Accessible.description: semantics_value !== undefined ? String(semantics_value) : ""

    Shape {
        visible: root.__determinate
        x: root.__pad
        y: root.__pad
        width: root.width - 2 * root.__pad
        height: root.height - 2 * root.__pad

        ShapePath {
            strokeColor: root.__track
            strokeWidth: root.__stroke
            fillColor: "transparent"
            capStyle: root.__cap
            PathAngleArc {
                centerX: (root.width - 2 * root.__pad) / 2
                centerY: (root.height - 2 * root.__pad) / 2
                radiusX: (root.width - 2 * root.__pad - root.__stroke) / 2
                radiusY: (root.height - 2 * root.__pad - root.__stroke) / 2
                startAngle: -90 + root.__fraction * 360 + root.__gapDegrees
                sweepAngle: Math.max(0, (1 - root.__fraction) * 360 - 2 * root.__gapDegrees)
            }
        }
        ShapePath {
            strokeColor: root.__fraction > 0 ? root.__color : "transparent"
            strokeWidth: root.__stroke
            fillColor: "transparent"
            capStyle: root.__cap
            PathAngleArc {
                centerX: (root.width - 2 * root.__pad) / 2
                centerY: (root.height - 2 * root.__pad) / 2
                radiusX: (root.width - 2 * root.__pad - root.__stroke) / 2
                radiusY: (root.height - 2 * root.__pad - root.__stroke) / 2
                startAngle: -90
                sweepAngle: root.__fraction * 360
            }
        }
    }

    CircularSpinner {
        visible: !root.__determinate
        x: root.__pad
        y: root.__pad
        width: root.width - 2 * root.__pad
        height: root.height - 2 * root.__pad
        color: root.__color
        strokeWidth: root.__stroke
    }
}
