import QtQuick
import Murmurine

// A piece of a spoken example sentence: grey when the server keeps it, red
// and struck through on a faint red plate when it drops it.
Rectangle {
    id: piece

    property string text
    property bool marked

    implicitWidth: label.implicitWidth + (piece.marked ? 6 : 0)
    implicitHeight: label.implicitHeight + (piece.marked ? 4 : 0)
    width: implicitWidth
    height: implicitHeight
    radius: 3
    color: piece.marked ? Qt.rgba(Theme.vividRed.r, Theme.vividRed.g, Theme.vividRed.b, 0.1) : "transparent"

    Text {
        id: label
        anchors.centerIn: parent
        text: piece.text
        textFormat: Text.PlainText
        font.family: Theme.font(15).family
        font.pixelSize: 15
        font.strikeout: piece.marked
        color: piece.marked ? Theme.vividRed : Theme.tertiaryText
    }
}
