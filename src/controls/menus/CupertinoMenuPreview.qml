import QtQuick

// The lifted preview of a Cupertino context menu: its content drawn live, scaled to the
// preview's box, while the content itself is hidden.
ShaderEffectSource {
    live: true
    hideSource: true
    smooth: true
}
