import QtQuick
import Murmurine

// A section's caption: a symbol before a line of words that wraps at the
// width it is given.
Row {
    id: label

    property string symbol
    property string text
    property real size: 13
    property color color: Theme.secondaryText
    // The widest the caption may grow before its words wrap.
    property real maxWidth: 520

    spacing: 6

    SymbolImage {
        anchors.verticalCenter: parent.verticalCenter
        name: label.symbol
        size: label.size
        color: label.color
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, label.maxWidth - label.size - label.spacing)
        text: label.text
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font: Theme.font(label.size, Font.Medium)
        color: label.color
    }
}
