import QtQuick
import Murmurine

// "View all >" in the accent colour: opens the history page.
Item {
    id: root

    signal clicked()

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight
    Accessible.role: Accessible.Link
    Accessible.name: "View all"
    Accessible.onPressAction: root.clicked()

    HoverState {}
    Row {
        id: label
        spacing: 3

        Text {
            text: "View all"
            font: Theme.font(11, Font.Medium)
            color: Theme.accent
        }
        SymbolImage {
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron.right"
            size: 9
            color: Theme.accent
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: root.clicked()
    }
}
