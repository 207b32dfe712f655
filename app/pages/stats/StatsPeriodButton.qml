import QtQuick
import Murmurine

// One period of the selector: a capsule that turns card-coloured when
// selected.
Item {
    id: root

    property string label
    property bool isSelected

    signal clicked()

    implicitWidth: text.implicitWidth + 32
    implicitHeight: 32
    Accessible.role: Accessible.RadioButton
    Accessible.name: label
    Accessible.onPressAction: root.clicked()
    Accessible.checked: isSelected

    HoverHandler {
        id: hover
    }
    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: root.isSelected ? Theme.cardBackground : "transparent"
        Behavior on color { ColorAnimation { duration: 150; easing.type: Easing.OutQuad } }
    }
    Text {
        id: text
        anchors.centerIn: parent
        text: root.label
        font: Theme.font(13, root.isSelected ? Font.DemiBold : Font.Medium)
        color: root.isSelected ? Theme.primaryText : hover.hovered ? Theme.secondaryText : Theme.tertiaryText
    }
    MouseArea {
        anchors.fill: parent
        onClicked: root.clicked()
    }
}
