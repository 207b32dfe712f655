import QtQuick
import Murmurine

// The suggestion box of the assistant demonstrations: Try saying: "phrase".
Rectangle {
    id: box

    property string phrase

    readonly property color purple: Theme.colorFromHex("7C3AED")

    implicitHeight: row.implicitHeight + 20
    radius: 8
    color: Qt.rgba(box.purple.r, box.purple.g, box.purple.b, 0.06)
    border.width: 1
    border.color: Qt.rgba(box.purple.r, box.purple.g, box.purple.b, 0.15)

    Row {
        id: row
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - 28
        spacing: 8

        SymbolImage {
            anchors.verticalCenter: parent.verticalCenter
            name: "text.bubble.fill"
            size: 12
            color: box.purple
        }
        Text {
            objectName: "trySayingText"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 20
            wrapMode: Text.WordWrap
            text: "Try saying: \"" + box.phrase + "\""
            textFormat: Text.PlainText
            font.family: Theme.font(13, Font.Medium).family
            font.pixelSize: 13
            font.weight: Font.Medium
            font.italic: true
            color: ThemeManager.isDark ? Theme.colorFromHex("9B9BA1") : Theme.colorFromHex("6E6E73")
        }
    }
}
