import QtQuick
import QtQuick.Controls
import Murmurine

// The header's refresh button: "arrow.clockwise" in a 28 x 28 square (all of
// it the hit area) on a rounded plate shown while hovered, with the tooltip
// `tooltip` ("Refresh"). Usage: RefreshButton { onClicked: page.refresh() }
Item {
    id: root

    property string tooltip: "Refresh"

    signal clicked()

    implicitWidth: 28
    implicitHeight: 28
    Accessible.role: Accessible.Button
    Accessible.name: root.tooltip
    Accessible.onPressAction: if (root.enabled) root.clicked()
    ToolTip.visible: hover.hovered
    ToolTip.text: root.tooltip
    ToolTip.delay: 600

    HoverState {
        id: hover
    }
    Rectangle {
        anchors.fill: parent
        radius: 6
        color: hover.hovered ? Theme.cardBackground : "transparent"
        Behavior on color { ColorAnimation { duration: hover.duration; easing.type: hover.easing } }
    }
    SymbolImage {
        anchors.centerIn: parent
        name: "arrow.clockwise"
        size: 13
        color: hover.hovered ? Theme.secondaryText : Theme.tertiaryText
    }
    MouseArea {
        anchors.fill: parent
        onClicked: root.clicked()
    }
}
