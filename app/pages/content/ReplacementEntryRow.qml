import QtQuick
import QtQuick.Layouts
import Murmurine

// One replacement rule: the chip of the heard text, an arrow and the text put
// in its place, and the delete button while hovered.
Rectangle {
    id: root

    // The row's DictionaryEntry: id, match_text, replacement.
    required property var model

    signal deleteRequested()

    objectName: "row_" + model.id
    implicitHeight: content.implicitHeight + 14
    radius: 7
    color: hover.hovered ? Qt.rgba(Theme.tertiaryText.r, Theme.tertiaryText.g, Theme.tertiaryText.b, 0.07)
                         : "transparent"
    Behavior on color { ColorAnimation { duration: 150; easing.type: Easing.OutQuad } }

    HoverState {
        id: hover
    }
    RowLayout {
        id: content
        x: 12
        y: 7
        width: parent.width - 24
        spacing: 0

        Item {
            implicitHeight: chip.implicitHeight
            Layout.fillWidth: true
            Layout.preferredWidth: 1

            EntryChip {
                id: chip
                text: root.model.match_text
                width: Math.min(implicitWidth, parent.width)
            }
        }
        SymbolImage {
            name: "arrow.right"
            size: 10
            color: Theme.tertiaryText
            Layout.leftMargin: 10
            Layout.rightMargin: 10
        }
        Text {
            objectName: "replacementText"
            text: root.model.replacement
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Theme.monospacedFont(11, Font.Medium)
            color: Theme.secondaryText
            Layout.fillWidth: true
            Layout.preferredWidth: 1
        }
        RowDeleteButton {
            objectName: "deleteButton"
            shown: hover.hovered
            onClicked: root.deleteRequested()
        }
    }
}
