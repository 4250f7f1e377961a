import QtQuick

// The drawing of `surface` (all that a container paints, its shadows included) through a color
// filter (color_filter_layer.h): the surface is rendered into a texture over `area` and hidden,
// and the shader (shaders/color_filter.frag) draws the texture in its place, every pixel combined
// with `filterColor` (premultiplied) by the blend mode `mode`.
ShaderEffect {
    id: root

    property Item surface
    property vector4d filterColor
    property real mode

    // The surface's own bounds and whatever its children paint beyond them (shadows reach out of
    // the box), on whole pixels, in the surface's coordinates; the effect sits beside the surface
    // in the same parent, so the same rectangle places it.
    readonly property rect area: {
        if (!surface)
            return Qt.rect(0, 0, 0, 0);
        const c = surface.childrenRect;
        const left = Math.floor(Math.min(0, c.x)), top = Math.floor(Math.min(0, c.y));
        const right = Math.ceil(Math.max(surface.width, c.x + c.width));
        const bottom = Math.ceil(Math.max(surface.height, c.y + c.height));
        return Qt.rect(left, top, right - left, bottom - top);
    }

    x: area.x
    y: area.y
    width: area.width
    height: area.height

    property var source: ShaderEffectSource {
        sourceItem: root.surface
        sourceRect: root.area
        hideSource: true
    }

    fragmentShader: "qrc:/Harbolt/shaders/color_filter.frag.qsb"
}
