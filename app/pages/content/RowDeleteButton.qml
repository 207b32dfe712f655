import QtQuick
import Murmurine

// The "xmark" button a list row shows while hovered: 28 x 28, all of it the
// hit area, turning red on a pale red square under the pointer. It keeps its
// place in the row and fades in (0.15 s) while `shown`.
// Usage: RowDeleteButton { shown: rowHover.hovered; onClicked: page.deleteWord(id) }
Item {
    id: root

    property bool shown

    signal clicked()

    implicitWidth: 28
    implicitHeight: 28
    Accessible.role: Accessible.Button
    Accessible.name: "Delete"
    Accessible.onPressAction: if (root.shown) root.clicked()
    enabled: shown
    opacity: shown ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: 150; easing.type: Easing.OutQuad } }

    HoverState {
        id: hover
    }
    Rectangle {
        anchors.fill: parent
        radius: 6
        color: hover.hovered ? Qt.rgba(Theme.red.r, Theme.red.g, Theme.red.b, 0.12) : "transparent"
    }
    SymbolImage {
        anchors.centerIn: parent
        name: "xmark"
        size: 10
        color: hover.hovered ? Theme.red : Theme.tertiaryText
    }
    MouseArea {
        anchors.fill: parent
        onClicked: root.clicked()
    }
}
