import QtQuick
import Harbolt

// "MergeSemantics": its content as one node for assistive technologies.
ContentBox {
    id: root

    property ControlWidget widget
    property Control content

    child: contentWidget
    Accessible.role: Accessible.Grouping

    ControlWidget {
        id: contentWidget

        control: root.content
    }
}
