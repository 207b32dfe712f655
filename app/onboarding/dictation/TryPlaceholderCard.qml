import QtQuick
import Murmurine

// What the try section shows until a dictation arrives.
DemoCard {
    id: card

    property string text

    Row {
        width: parent.width
        spacing: 8

        SymbolImage {
            anchors.verticalCenter: parent.verticalCenter
            name: "waveform"
            size: 14
            color: Theme.tertiaryText
        }
        Text {
            objectName: "tryPlaceholderText"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 22
            text: card.text
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font: Theme.font(14)
            color: Theme.tertiaryText
        }
    }
}
