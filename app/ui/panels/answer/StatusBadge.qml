import QtQuick
import Murmurine

// A small "Done" capsule with a dot, in `color`.
Item {
    id: root

    property color color

    implicitWidth: row.implicitWidth + 14
    implicitHeight: row.implicitHeight + 6

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Qt.rgba(root.color.r, root.color.g, root.color.b, 0.12)
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 4

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 5
            height: 5
            radius: 2.5
            color: root.color
        }
        Text {
            text: "Done"
            font: Theme.font(11, Font.Medium)
            color: root.color
        }
    }
}
