import QtQuick
import Murmurine

// What to try saying in a mock editor: Try: "sample".
Rectangle {
    id: suggestion

    property color accent
    property string sample

    implicitHeight: row.implicitHeight + 12
    color: Qt.rgba(suggestion.accent.r, suggestion.accent.g, suggestion.accent.b, 0.07)

    Row {
        id: row
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - 28
        spacing: 5

        SymbolImage {
            anchors.verticalCenter: parent.verticalCenter
            name: "mic.fill"
            size: 9
            color: Qt.rgba(suggestion.accent.r, suggestion.accent.g, suggestion.accent.b, 0.8)
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 14
            text: "Try: \"" + suggestion.sample + "\""
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font: Theme.font(11)
            color: Theme.tertiaryText
        }
    }
}
