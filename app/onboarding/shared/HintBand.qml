import QtQuick

// A tinted band around a row of hint content; as wide as its content.
Rectangle {
    id: band

    property color tint
    default property alias content: row.data

    implicitWidth: row.implicitWidth + 32
    implicitHeight: row.implicitHeight + 24
    width: implicitWidth
    height: implicitHeight
    radius: 10
    color: Qt.rgba(tint.r, tint.g, tint.b, 0.08)
    border.width: 1
    border.color: Qt.rgba(tint.r, tint.g, tint.b, 0.2)

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 12
    }
}
