import QtQuick

// The content of a surface cut to its shape (surface_clip.h): `holder` (the content) is rendered
// into a texture over its box and hidden, and the shader (shaders/shape_mask.frag) draws the
// texture back with every pixel times its coverage by the outline.
ShaderEffect {
    id: root

    property Item holder
    property size boxSize: Qt.size(width, height)
    property vector4d radii
    property size ellipseSize
    property real kind
    property real pixel

    x: holder ? holder.x : 0
    y: holder ? holder.y : 0
    width: holder ? holder.width : 0
    height: holder ? holder.height : 0

    property var source: ShaderEffectSource {
        sourceItem: root.holder
        hideSource: true
    }

    fragmentShader: "qrc:/Harbolt/shaders/shape_mask.frag.qsb"
}
