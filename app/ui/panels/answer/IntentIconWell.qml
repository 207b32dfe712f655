import QtQuick
import Murmurine

// The answer card's intent symbol on a faint rounded square of its colour.
Item {
    id: root

    property string icon
    property color color

    implicitWidth: 30
    implicitHeight: 30

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: Qt.rgba(root.color.r, root.color.g, root.color.b, 0.12)
    }
    SymbolImage {
        anchors.centerIn: parent
        name: root.icon
        size: 13
        color: root.color
    }
}
