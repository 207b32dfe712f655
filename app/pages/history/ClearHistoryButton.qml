import QtQuick
import Murmurine

// "Clear History": grey, turning red with a faint red plate on hover.
Item {
    id: root

    signal clicked()

    implicitWidth: label.implicitWidth + 18
    implicitHeight: label.implicitHeight + 10
    Accessible.role: Accessible.Button
    Accessible.name: "Clear History"
    Accessible.onPressAction: if (root.enabled) root.clicked()

    HoverState {
        id: hover
    }
    Rectangle {
        anchors.fill: parent
        radius: 8
        color: hover.hovered ? Qt.rgba(Theme.red.r, Theme.red.g, Theme.red.b, 0.09) : "transparent"
        Behavior on color { ColorAnimation { duration: hover.duration; easing.type: hover.easing } }
    }
    Row {
        id: label
        anchors.centerIn: parent
        spacing: 5

        SymbolImage {
            anchors.verticalCenter: parent.verticalCenter
            name: "trash"
            size: 11
            color: hover.hovered ? Theme.red : Theme.tertiaryText
        }
        Text {
            text: "Clear History"
            font: Theme.font(11, Font.Medium)
            color: hover.hovered ? Theme.red : Theme.tertiaryText
            Behavior on color { ColorAnimation { duration: hover.duration; easing.type: hover.easing } }
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: root.clicked()
    }
}
