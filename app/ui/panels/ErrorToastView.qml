import QtQuick
import QtQuick.Layouts
import Murmurine

// The error toast: a warning sign, the message (at most two lines) and a
// close button on a dark plate outlined in red.
Item {
    id: root

    required property string message
    // Receives the close button; null without one.
    property ErrorToastOverlay overlay: null

    implicitWidth: row.implicitWidth + 32
    implicitHeight: row.implicitHeight + 24

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: Qt.rgba(0, 0, 0, 0.88)
        border.color: Qt.rgba(Theme.red.r, Theme.red.g, Theme.red.b, 0.4)
        border.width: 1
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.topMargin: 12
        anchors.bottomMargin: 12
        spacing: 10

        SymbolImage {
            name: "exclamationmark.triangle.fill"
            size: 14
            color: Theme.red
        }
        Text {
            objectName: "message"
            text: root.message
            textFormat: Text.PlainText
            font: Theme.font(12, Font.DemiBold)
            color: Theme.panelText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            Layout.maximumWidth: implicitWidth
        }
        Item {
            Layout.fillWidth: true
            Layout.minimumWidth: 4
        }
        Item {
            objectName: "closeButton"
            implicitWidth: 20
            implicitHeight: 20
            Accessible.role: Accessible.Button
            Accessible.name: "Dismiss"
            Accessible.onPressAction: if (root.overlay) root.overlay.hideErrorToast()

            HoverState {
                id: hover
                duration: 120
            }
            Rectangle {
                anchors.fill: parent
                radius: 10
                color: Qt.rgba(1, 1, 1, hover.hovered ? 0.12 : 0.06)
                Behavior on color { ColorAnimation { duration: hover.duration; easing.type: hover.easing } }
            }
            SymbolImage {
                anchors.centerIn: parent
                name: "xmark"
                size: 9
                color: hover.hovered ? Theme.panelText : Theme.panelTertiaryText
                Behavior on color { ColorAnimation { duration: hover.duration; easing.type: hover.easing } }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: if (root.overlay) root.overlay.hideErrorToast()
            }
        }
    }
}
