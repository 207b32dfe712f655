import QtQuick
import Murmurine

// "Wrong action? Let us know" across the card: reports the answer's request
// id and changes nothing else.
Item {
    id: root

    property string requestId
    property color tint: hover.hovered ? Theme.accent : Theme.panelTertiaryText

    signal feedbackRequested(string requestId)

    implicitHeight: row.implicitHeight + 18
    Accessible.role: Accessible.Button
    Accessible.name: "Report incorrect assistant action"
    Accessible.onPressAction: root.feedbackRequested(root.requestId)

    Behavior on tint { ColorAnimation { duration: hover.duration; easing.type: hover.easing } }

    HoverState {
        id: hover
    }
    Row {
        id: row
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        spacing: 5

        SymbolImage {
            anchors.verticalCenter: parent.verticalCenter
            name: "exclamationmark.bubble"
            size: 10
            color: root.tint
        }
        Text {
            id: label
            text: "Wrong action? Let us know"
            font: Theme.font(11)
            color: root.tint

            Rectangle {
                visible: hover.hovered
                y: label.baselineOffset + 2
                width: label.width
                height: 1
                color: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.55)
            }
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: root.feedbackRequested(root.requestId)
    }
}
