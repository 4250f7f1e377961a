import QtQuick
import Harbolt

// "RadioGroup": its content, and the value of the radio chosen inside it. Radios find the
// nearest group above them (`__isRadioGroup`), read `value` and hand their own value to
// `choose()`, which writes "value" and sends "change" unless the group is disabled.
ContentBox {
    id: root

    property ControlWidget widget
    property Control content
    property var value

    readonly property bool __isRadioGroup: true
    readonly property bool __disabled: widget ? widget.disabled : false

    function choose(v) {
        if (__disabled)
            return;
        root.value = v;
        if (widget) {
            widget.updateProperties({"value": v === undefined ? null : v});
            widget.triggerEvent("change", v === undefined ? null : v);
        }
    }

    child: contentWidget

    // The content must be there and visible.
    function __check() {
        if (widget && (!content || !ToggleStyles.hasVisibleChild(widget, "content")))
            widget.fail("RadioGroup.content must be provided and visible");
    }

    onContentChanged: __check()
    Component.onCompleted: __check()

    ControlWidget {
        id: contentWidget

        control: root.content
    }
}
