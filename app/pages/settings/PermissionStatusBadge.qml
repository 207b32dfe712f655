import QtQuick
import Murmurine

// "Granted" in green or "Not Granted" in amber, as a small capsule.
Rectangle {
    id: root

    property bool granted
    readonly property string label: granted ? "Granted" : "Not Granted"
    readonly property color tint: granted ? Theme.green : Theme.colorFromHex("FF9800")

    implicitWidth: row.implicitWidth + 16
    implicitHeight: row.implicitHeight + 8
    radius: height / 2
    color: Qt.rgba(tint.r, tint.g, tint.b, 0.1)

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 5

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 6
            height: 6
            radius: 3
            color: root.tint
        }
        Text {
            objectName: "badgeText"
            text: root.label
            font: Theme.font(11)
            color: root.tint
        }
    }
}
