import QtQuick
import QtQuick.Layouts
import Murmurine

// A row of the tray's window: a symbol and a title, on a faint white plate
// while the pointer is over it.
Rectangle {
    id: root

    property string title
    property string icon
    property color iconColor
    readonly property bool hovered: pointer.containsMouse
    signal clicked()

    Layout.fillWidth: true
    implicitHeight: content.implicitHeight + 12
    radius: 6
    color: root.hovered ? Qt.rgba(1, 1, 1, 0.08) : "transparent"
    Accessible.role: Accessible.Button
    Accessible.name: root.title
    Accessible.onPressAction: root.clicked()

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 8

        Item {
            Layout.preferredWidth: 18
            Layout.preferredHeight: 12

            SymbolImage {
                anchors.centerIn: parent
                name: root.icon
                size: 12
                color: root.iconColor
            }
        }

        Text {
            objectName: "title"
            Layout.fillWidth: true
            text: root.title
            font: Theme.font(12)
            color: Theme.primaryText
        }
    }

    MouseArea {
        id: pointer
        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.clicked()
    }
}
