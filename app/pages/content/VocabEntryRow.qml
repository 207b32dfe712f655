import QtQuick
import QtQuick.Layouts
import Murmurine

// One vocabulary word: its chip, and the delete button while hovered.
Rectangle {
    id: root

    // The row's VocabEntry: id, word.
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

        EntryChip {
            text: root.model.word
            Layout.maximumWidth: content.width - 28
        }
        Item {
            Layout.fillWidth: true
        }
        RowDeleteButton {
            objectName: "deleteButton"
            shown: hover.hovered
            onClicked: root.deleteRequested()
        }
    }
}
