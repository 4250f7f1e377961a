import QtQuick
import QtQuick.Shapes
import Harbolt

// "ProgressRing": a circular indicator (36 × 36 unless "size_constraints" say otherwise). With
// "value" an arc from the top covers that fraction over a track (after a gap); without it the
// arc grows, shrinks and turns. "year_2023" draws no track.
//
// "stroke_align" places the stroke on the edge of the ring's box: -1 draws it wholly inside the
// box, 0 centres it on the edge, 1 draws it wholly outside; the values between (and beyond) move
// it proportionally. The stroke's centre line is the box's ellipse grown by
// stroke_width × align / 2 on every side. Not set, the progress indicator theme's "stroke_align"
// applies, else -1: the ring stays within its box, as the standard ring does.
ContentBox {
    id: root

    property ControlWidget widget
    property var value
    property real stroke_width: -1
    property color color_
    property color bgcolor
    property string stroke_cap
    property real track_gap: -1
    property var stroke_align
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
    readonly property real __align: typeof stroke_align === "number" ? stroke_align : Number(themed("stroke_align", -1))
    // The radii of the stroke's centre line.
    readonly property real __radiusX: Math.max(0, (__innerWidth + __stroke * __align) / 2)
    readonly property real __radiusY: Math.max(0, (__innerHeight + __stroke * __align) / 2)
    readonly property var __insets: widget ? widget.insets(padding) : ({"left": 0, "top": 0, "right": 0, "bottom": 0})
    readonly property real __innerWidth: Math.max(0, width - __insets.left - __insets.right)
    readonly property real __innerHeight: Math.max(0, height - __insets.top - __insets.bottom)
    readonly property var __limits: widget ? widget.constraints(size_constraints) : ({})
    readonly property color __color: color_.valid ? color_ : (widget ? KitStyles.componentColor(widget, "progress_indicator_theme", "color", widget.theme.primary) : "#6750a4")
    readonly property color __track: bgcolor.valid ? bgcolor : (year_2023 ? "transparent" : (widget ? KitStyles.componentColor(widget, "progress_indicator_theme", "circular_track_color", widget.theme.secondaryContainer) : "#e8def8"))
    readonly property real __gapDegrees: year_2023 || !__determinate || __fraction <= 0 || __fraction >= 1 ? 0 : (((track_gap >= 0 ? track_gap : Number(themed("track_gap", 4))) + __stroke) / (Math.PI * Math.max(1, 2 * __radiusX)) * 360)
    readonly property int __cap: stroke_cap === "butt" ? ShapePath.FlatCap : stroke_cap === "square" ? ShapePath.SquareCap : ShapePath.RoundCap

    // 36 and the padding, within "size_constraints" when given.
    minWidth: Math.min(Math.max(36 + __insets.left + __insets.right, __limits.minWidth ?? 0), __limits.maxWidth ?? Infinity)
    minHeight: Math.min(Math.max(36 + __insets.top + __insets.bottom, __limits.minHeight ?? 0), __limits.maxHeight ?? Infinity)

    Accessible.role: Accessible.ProgressBar
    Accessible.name: semantics_label
    Accessible.description: semantics_value !== undefined ? String(semantics_value) : ""

    Shape {
        visible: root.__determinate
        x: root.__insets.left
        y: root.__insets.top
        width: root.__innerWidth
        height: root.__innerHeight

        ShapePath {
            strokeColor: root.__track
            strokeWidth: root.__stroke
            fillColor: "transparent"
            capStyle: root.__cap
            PathAngleArc {
                centerX: root.__innerWidth / 2
                centerY: root.__innerHeight / 2
                radiusX: root.__radiusX
                radiusY: root.__radiusY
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
                centerX: root.__innerWidth / 2
                centerY: root.__innerHeight / 2
                radiusX: root.__radiusX
                radiusY: root.__radiusY
                startAngle: -90
                sweepAngle: root.__fraction * 360
            }
        }
    }

    CircularSpinner {
        visible: !root.__determinate
        x: root.__insets.left
        y: root.__insets.top
        width: root.__innerWidth
        height: root.__innerHeight
        color: root.__color
        strokeWidth: root.__stroke
        radiusX: root.__radiusX
        radiusY: root.__radiusY
    }
}
