import QtQuick
import Murmurine

// A word or phrase of the user's dictionary in a bordered monospaced chip,
// shown as plain text. Usage: EntryChip { text: word }
Rectangle {
    property alias text: label.text

    implicitWidth: label.implicitWidth + 12
    implicitHeight: label.implicitHeight + 6
    radius: 4
    color: Theme.inputBackground
    border.width: 1
    border.color: Qt.rgba(Theme.outline.r, Theme.outline.g, Theme.outline.b, 0.6)

    Text {
        id: label
        objectName: "chipText"
        x: 6
        y: 3
        width: Math.min(implicitWidth, parent.width - 12)
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font: Theme.monospacedFont(11, Font.Medium)
        color: Theme.primaryText
    }
}
