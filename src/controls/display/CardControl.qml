import QtQuick
import Harbolt

// "Card": its content on a rounded surface inside the card's margin (4 on every side). Variants:
// "elevated" (surface-container-low with a soft shadow), "filled" (surface-container-highest),
// "outlined" (surface with an outline-variant border). Colors and shape follow the card theme.
ContentBox {
    id: root

    property ControlWidget widget
    property Control content
    property string variant: "elevated"
    property real elevation: -1
    property var shape
    property var margin
    property color bgcolor
    property color shadow_color

    readonly property var __margin: {
        const m = margin !== undefined ? margin : (widget ? TextStyling.component(widget, "card_theme", "margin") : undefined);
        if (typeof m === "number")
            return {l: m, t: m, r: m, b: m};
        if (m && typeof m === "object")
            return {l: m.left || 0, t: m.top || 0, r: m.right || 0, b: m.bottom || 0};
        return {l: 4, t: 4, r: 4, b: 4};
    }
    readonly property string __variant: variant.toLowerCase()
    readonly property real __elevation: elevation >= 0 ? elevation : (__variant === "elevated" ? Number(widget ? (TextStyling.component(widget, "card_theme", "elevation") ?? 1) : 1) : 0)
    readonly property real __radius: {
        const s = shape;
        if (s && typeof s === "object" && s.radius !== undefined)
            return typeof s.radius === "number" ? s.radius : (s.radius.top_left || 0);
        return 12;
    }
    readonly property color __surface: {
        if (bgcolor.valid)
            return bgcolor;
        if (!widget)
            return "#f7f2fa";
        const t = widget.theme;
        const fallback = __variant === "filled" ? t.surfaceContainerHighest : __variant === "outlined" ? t.surface : t.surfaceContainerLow;
        return TextStyling.componentColor(widget, "card_theme", "color", fallback);
    }

    leftInset: __margin.l
    topInset: __margin.t
    rightInset: __margin.r
    bottomInset: __margin.b
    child: contentWidget

    // A soft shadow under elevated cards, drawn as two offset rounded layers.
    Repeater {
        model: root.__elevation > 0 ? 2 : 0

        Rectangle {
            required property int index
            x: root.leftInset - index * 0.5
            y: root.topInset + root.__elevation * (index + 1) * 0.5
            width: root.width - root.leftInset - root.rightInset + index
            height: root.height - root.topInset - root.bottomInset
            radius: root.__radius + index
            color: root.shadow_color.valid ? root.shadow_color : (root.widget ? root.widget.theme.shadow : "black")
            opacity: index === 0 ? 0.14 : 0.07
        }
    }

    Rectangle {
        id: surface

        x: root.leftInset
        y: root.topInset
        width: root.width - root.leftInset - root.rightInset
        height: root.height - root.topInset - root.bottomInset
        radius: root.__radius
        color: root.__surface
        border.width: root.__variant === "outlined" ? 1 : 0
        border.color: root.widget ? root.widget.theme.outlineVariant : "#cac4d0"
    }

    ControlWidget {
        id: contentWidget

        control: root.content
    }
}
