import QtQuick
import Murmurine

// Record / Stop: the symbol and the title in white on a rounded plate of
// `color`. A disabled button ignores presses.
Item {
    id: root

    property string title
    property string icon
    property color color

    signal clicked()

    implicitWidth: label.implicitWidth + 40
    implicitHeight: label.implicitHeight + 20
    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.onPressAction: if (root.enabled) root.clicked()

    Rectangle {
        objectName: "plate"
        anchors.fill: parent
        radius: 8
        color: root.color
    }
    Row {
        id: label
        anchors.centerIn: parent
        spacing: 8

        SymbolImage {
            anchors.verticalCenter: parent.verticalCenter
            name: root.icon
            size: 12
            color: "white"
        }
        Text {
            objectName: "title"
            text: root.title
            font: Theme.font(12, Font.Medium)
            color: "white"
        }
    }
    MouseArea {
        anchors.fill: parent
        enabled: root.enabled
        onClicked: root.clicked()
    }
}
