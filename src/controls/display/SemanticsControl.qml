import QtQuick
import Harbolt

// "Semantics": its content, annotated for assistive technologies (label, value, hint, role
// flags). Accessibility actions send their events when subscribed.
ContentBox {
    id: root

    property ControlWidget widget
    property Control content
    property string label
    property string value
    property string hint
    property string tooltip
    property bool button
    property bool header
    property bool image
    property bool link
    property bool slider
    property bool text_field
    property bool checked
    property bool selected
    property bool hidden
    property bool focusable
    property bool exclude_semantics

    child: contentWidget

    Component.onCompleted: if (!content && widget) widget.fail("Semantics.content must be provided and visible")
    onContentChanged: if (!content && widget) widget.fail("Semantics.content must be provided and visible")

    Accessible.role: button ? Accessible.Button : link ? Accessible.Link : image ? Accessible.Graphic : slider ? Accessible.Slider : text_field ? Accessible.EditableText : header ? Accessible.Heading : Accessible.Grouping
    Accessible.name: label
    Accessible.description: hint !== "" ? hint : tooltip
    Accessible.checked: checked
    Accessible.selected: selected
    Accessible.focusable: focusable
    Accessible.ignored: hidden || exclude_semantics
    Accessible.onPressAction: if (widget) widget.triggerEvent("click")
    Accessible.onIncreaseAction: if (widget) widget.triggerEvent("increase")
    Accessible.onDecreaseAction: if (widget) widget.triggerEvent("decrease")

    ControlWidget {
        id: contentWidget

        control: root.content
    }
}
