import QtQuick
import Murmurine

// The answer card's close button: a 22-pt circle with a cross in a 44-pt hit
// area.
Item {
    id: root

    signal clicked()

    implicitWidth: 44
    implicitHeight: 44
    Accessible.role: Accessible.Button
    Accessible.name: "Dismiss"
    Accessible.onPressAction: root.clicked()

    HoverState {
        id: hover
        duration: 120
    }
    Rectangle {
        anchors.centerIn: parent
        width: 22
        height: 22
        radius: 11
        color: Qt.rgba(1, 1, 1, hover.hovered ? 0.11 : 0.06)
        Behavior on color { ColorAnimation { duration: hover.duration; easing.type: hover.easing } }
    }
    SymbolImage {
        anchors.centerIn: parent
        name: "xmark"
        size: 10
        color: hover.hovered ? Theme.panelText : Theme.panelTertiaryText
        Behavior on color { ColorAnimation { duration: hover.duration; easing.type: hover.easing } }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: root.clicked()
    }
}
