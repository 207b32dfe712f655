import QtQuick
import Murmurine

// The green band that confirms a granted permission; as wide as its text.
Rectangle {
    id: band

    property string text

    readonly property color green: Theme.colorFromHex("22C55E")

    implicitWidth: row.implicitWidth + 48
    implicitHeight: row.implicitHeight + 32
    width: implicitWidth
    height: implicitHeight
    radius: 12
    color: Qt.rgba(band.green.r, band.green.g, band.green.b, 0.1)

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 10

        SymbolImage {
            anchors.verticalCenter: parent.verticalCenter
            name: "checkmark.circle.fill"
            size: 22
            color: band.green
        }
        Text {
            objectName: "grantedText"
            anchors.verticalCenter: parent.verticalCenter
            text: band.text
            textFormat: Text.PlainText
            font: Theme.font(16, Font.Medium)
            color: band.green
        }
    }
}
