import QtQuick
import Harbolt

// "SelectionArea": its content, with every text inside selectable (each text on its own; Qt's
// text items cannot carry one selection across several of them). A selection change sends
// "change" with the selected text (TextStyling.selectionChanged).
ContentBox {
    id: root

    property ControlWidget widget
    property Control content

    child: contentWidget

    onContentChanged: if (!content && widget) widget.fail("SelectionArea.content must be provided and visible")
    Component.onCompleted: if (!content && widget) widget.fail("SelectionArea.content must be provided and visible")

    ControlWidget {
        id: contentWidget

        control: root.content
    }
}
