import QtQuick
import QtQuick.Controls
import Murmurine

// "Restore Defaults": both shortcuts back on the Fn key.
AbstractButton {
    id: root

    leftPadding: 8
    rightPadding: 8
    topPadding: 4
    bottomPadding: 4
    hoverEnabled: true
    Accessible.name: "Restore Defaults"

    contentItem: Row {
        spacing: 4

        SymbolImage {
            anchors.verticalCenter: parent.verticalCenter
            name: "arrow.counterclockwise"
            size: 10
            color: root.hovered ? Theme.secondaryText : Theme.tertiaryText
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: "Restore Defaults"
            font: Theme.font(11)
            color: root.hovered ? Theme.secondaryText : Theme.tertiaryText
        }
    }
    background: Rectangle {
        radius: 6
        color: root.hovered ? Theme.subtleFill : "transparent"
        border.width: 1
        border.color: Qt.rgba(Theme.outline.r, Theme.outline.g, Theme.outline.b, root.hovered ? 1 : 0.5)
    }
}
