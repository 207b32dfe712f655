import QtQuick
import Murmurine

// One message of the mock chat: a round avatar with the sender's initial,
// then the sender, the time and the whole text beneath them.
Row {
    id: message

    property color avatarColor
    property string initial
    property string sender
    property string time
    property string text

    spacing: 10

    Rectangle {
        width: 34
        height: 34
        radius: 17
        color: message.avatarColor

        Text {
            anchors.centerIn: parent
            text: message.initial
            textFormat: Text.PlainText
            font: Theme.font(15, Font.Bold)
            color: "white"
        }
    }

    Column {
        width: message.width - 44
        spacing: 3

        Row {
            spacing: 6

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: message.sender
                textFormat: Text.PlainText
                font: Theme.font(14, Font.Bold)
                color: ThemeManager.isDark ? Theme.colorFromHex("F3F3F5") : Theme.colorFromHex("000000")
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: message.time
                textFormat: Text.PlainText
                font: Theme.font(11)
                color: Theme.colorFromHex("8E8E93")
            }
        }
        Text {
            objectName: "messageText"
            width: parent.width
            text: message.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            lineHeightMode: Text.FixedHeight
            lineHeight: metrics.lineSpacing + 2
            font: Theme.font(14)
            color: ThemeManager.isDark ? Theme.colorFromHex("F3F3F5") : Theme.colorFromHex("000000")

            FontMetrics {
                id: metrics
                font: Theme.font(14)
            }
        }
    }
}
