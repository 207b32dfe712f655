import QtQuick
import QtQuick.Controls
import Murmurine

// "Open Settings ↗": the desktop's settings program for one permission.
AbstractButton {
    id: root

    // The permission's anchor, "Privacy_Accessibility" for example.
    property string destination

    signal openRequested(string destination)

    hoverEnabled: true
    Accessible.name: "Open Settings"
    onClicked: root.openRequested(root.destination)

    contentItem: Row {
        spacing: 4
        opacity: root.hovered ? 0.75 : 1
        Behavior on opacity { NumberAnimation { duration: 150; easing.type: Easing.OutQuad } }

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: "Open Settings"
            font: Theme.font(10)
            color: Theme.accent
        }
        SymbolImage {
            anchors.verticalCenter: parent.verticalCenter
            name: "arrow.up.forward"
            size: 9
            color: Theme.accent
        }
    }
}
