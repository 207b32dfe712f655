import QtQuick
import QtQuick.Layouts
import Murmurine

// One topic or troubleshooting entry of the help page: its symbol on a tile
// of its accent colour, its title and description; a faint highlight fades
// in while hovered.
Item {
    id: root

    // The entry: title, description, icon, and accent, the name of a Theme
    // colour (so that the entries stay the same when the scheme changes).
    required property var modelData
    readonly property color accent: Theme[modelData.accent]

    objectName: "help_" + modelData.title
    implicitWidth: card.implicitWidth
    implicitHeight: card.implicitHeight
    Layout.fillWidth: true

    HoverState {
        id: hover
    }
    AppCard {
        id: card
        width: parent.width

        RowLayout {
            width: parent.width
            spacing: 14

            Rectangle {
                implicitWidth: 44
                implicitHeight: 44
                radius: 10
                color: Qt.rgba(root.accent.r, root.accent.g, root.accent.b, 0.1)

                SymbolImage {
                    anchors.centerIn: parent
                    name: root.modelData.icon
                    size: 20
                    color: root.accent
                }
            }
            ColumnLayout {
                spacing: 4
                Layout.fillWidth: true

                Text {
                    text: root.modelData.title
                    font: Theme.font(14, Font.DemiBold)
                    color: Theme.primaryText
                }
                Text {
                    objectName: "description"
                    text: root.modelData.description
                    textFormat: Text.PlainText
                    font: Theme.font(11)
                    color: Theme.tertiaryText
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
            }
        }
    }
    Rectangle {
        objectName: "highlight"
        anchors.fill: parent
        radius: card.radius
        color: Theme.tertiaryText
        opacity: hover.hovered ? 0.04 : 0
        Behavior on opacity { NumberAnimation { duration: 150; easing.type: Easing.OutQuad } }
    }
}
