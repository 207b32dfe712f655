import QtQuick
import QtQuick.Layouts

// A one-pixel rule across the answer card: the dark separator with `tint`
// laid over it.
Rectangle {
    property color tint: Qt.rgba(1, 1, 1, 0.09)

    implicitHeight: 1
    Layout.fillWidth: true
    color: Qt.rgba(1, 1, 1, 0.1)

    Rectangle {
        anchors.fill: parent
        color: parent.tint
    }
}
