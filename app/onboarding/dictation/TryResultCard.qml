import QtQuick
import Murmurine

// The text of the user's own dictation, exactly as it came back, under the
// caption "Murmurine result".
Rectangle {
    id: card

    property color accent
    property string text

    implicitHeight: column.implicitHeight + 28
    radius: 10
    color: Qt.rgba(card.accent.r, card.accent.g, card.accent.b, 0.06)
    border.width: 1
    border.color: Qt.rgba(card.accent.r, card.accent.g, card.accent.b, 0.2)

    Column {
        id: column
        x: 14
        y: 14
        width: card.width - 28
        spacing: 6

        SectionLabel {
            symbol: "checkmark.circle.fill"
            text: "Murmurine result"
            size: 12
            color: card.accent
        }
        Text {
            objectName: "tryResultText"
            width: parent.width
            text: card.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.font(15)
            color: Theme.primaryText
        }
    }
}
