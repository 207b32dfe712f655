import QtQuick
import QtQuick.Layouts
import Murmurine

// One voice action: its symbol, the phrase that triggers it, its description
// and a switch showing the state the server last answered. A separator
// follows every row but the last.
ColumnLayout {
    id: root

    required property ActionsPageModel page
    required property int index
    // The row's ServerAction: id, name, description, trigger_phrase, enabled.
    required property var model
    readonly property bool isOn: model.enabled
    readonly property var description: model.description
    readonly property color tint: isOn ? Theme.accent : Theme.tertiaryText
    readonly property bool hasDescription: description !== undefined && description !== null && description !== ""

    objectName: "row_" + model.id
    spacing: 0

    RowLayout {
        spacing: 12
        Layout.fillWidth: true
        Layout.topMargin: 4
        Layout.bottomMargin: 4

        HoverState {
            id: hover
        }
        Rectangle {
            implicitWidth: 32
            implicitHeight: 32
            radius: 7
            color: Qt.rgba(root.tint.r, root.tint.g, root.tint.b, hover.hovered ? 0.16 : 0.10)
            Behavior on color { ColorAnimation { duration: 150; easing.type: Easing.OutQuad } }

            SymbolImage {
                objectName: "commandIcon"
                anchors.centerIn: parent
                name: root.page ? root.page.commandIcon(root.model.id) : ""
                size: 15
                color: root.tint
            }
        }
        ColumnLayout {
            spacing: 4
            Layout.fillWidth: true

            Rectangle {
                implicitWidth: phrase.implicitWidth + 14
                implicitHeight: phrase.implicitHeight + 4
                radius: 4
                color: Qt.rgba(root.tint.r, root.tint.g, root.tint.b, 0.1)
                border.width: 1
                border.color: Qt.rgba(root.tint.r, root.tint.g, root.tint.b, 0.2)

                Text {
                    id: phrase
                    objectName: "phrase"
                    x: 7
                    y: 2
                    text: root.page ? root.page.commandPhrase(root.model.trigger_phrase, root.model.name) : ""
                    textFormat: Text.PlainText
                    font: Theme.monospacedFont(11)
                    color: root.tint
                }
            }
            Text {
                objectName: "description"
                visible: root.hasDescription
                text: root.hasDescription ? root.description : ""
                textFormat: Text.PlainText
                font: Theme.font(12)
                color: Theme.secondaryText
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
        }
        Item {
            Layout.fillWidth: true
        }
        StoredStateSwitch {
            objectName: "actionSwitch"
            storedOn: root.isOn
            onSwitchRequested: on => root.page.setActionEnabled(root.model.id, on)
        }
    }
    ListDivider {
        objectName: "separator"
        visible: root.index < AppState.serverActions.count - 1
        Layout.leftMargin: 50
        Layout.topMargin: 6
        Layout.bottomMargin: 6
    }
}
