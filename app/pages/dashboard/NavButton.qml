import QtQuick
import Murmurine

// A back or forward button of the dashboard's bar: the chevron in a 26 x 26
// square, a card-coloured plate while hovered and enabled, greyed out while
// disabled.
Item {
    id: root

    property string icon
    // What a screen reader says: "Back" or "Forward".
    property string title

    signal clicked()

    implicitWidth: 26
    implicitHeight: 26
    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.onPressAction: if (root.enabled) root.clicked()

    HoverState {
        id: hover
    }
    Rectangle {
        anchors.fill: parent
        radius: 6
        color: hover.hovered && root.enabled ? Theme.cardBackground : "transparent"
        Behavior on color { ColorAnimation { duration: hover.duration; easing.type: hover.easing } }
    }
    SymbolImage {
        anchors.centerIn: parent
        name: root.icon
        size: 14
        font.weight: Font.DemiBold
        opacity: root.enabled ? 1 : 0.35
        color: !root.enabled ? Theme.tertiaryText : hover.hovered ? Theme.primaryText : Theme.secondaryText
    }
    MouseArea {
        anchors.fill: parent
        onClicked: root.clicked()
    }
}
