import QtQuick
import Murmurine

// A muted symbol and words in a row: the placeholders of the demonstrations.
Row {
    id: note

    property string symbol
    property real symbolSize
    property string text
    property real textSize
    // The words wrap beyond this width.
    property real maxTextWidth: Infinity

    spacing: 8

    SymbolImage {
        anchors.verticalCenter: parent.verticalCenter
        name: note.symbol
        size: note.symbolSize
        color: Theme.colorFromHex("8E8E93")
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, note.maxTextWidth)
        text: note.text
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font: Theme.font(note.textSize)
        color: Theme.colorFromHex("8E8E93")
    }
}
