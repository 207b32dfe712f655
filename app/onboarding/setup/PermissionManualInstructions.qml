import QtQuick
import Murmurine

// The way by hand when a permission step cannot get its permission: a heading
// and numbered rows, each a symbol and an instruction whose **marked** words
// show in bold.
Rectangle {
    id: panel

    property color accent
    property string heading
    // {symbol, text} in their order.
    property var rows: []

    implicitWidth: column.implicitWidth + 32
    implicitHeight: column.implicitHeight + 32
    width: implicitWidth
    height: implicitHeight
    radius: 12
    color: Theme.cardBackground
    border.width: 1
    border.color: Theme.outline

    Column {
        id: column
        x: 16
        y: 16
        spacing: 12

        Text {
            objectName: "instructionsHeading"
            text: panel.heading
            textFormat: Text.PlainText
            font: Theme.font(13, Font.DemiBold)
            color: Theme.secondaryText
        }

        Column {
            spacing: 10

            Repeater {
                // Each row carries the accent, which the delegates cannot reach.
                model: panel.rows.map(row => Object.assign({ accent: panel.accent }, row))

                Row {
                    id: stepRow

                    required property int index
                    required property var modelData

                    // Longer instructions wrap, so that the panel is at most
                    // 440 wide: its padding, the badge, the symbol and the
                    // spacing take the rest.
                    readonly property real maximumTextWidth: 440 - 32 - 24 - 18 - 20

                    spacing: 10

                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 24
                        height: 24
                        radius: 12
                        color: stepRow.modelData.accent

                        Text {
                            anchors.centerIn: parent
                            text: stepRow.index + 1
                            textFormat: Text.PlainText
                            font: Theme.roundedFont(12, Font.Bold)
                            color: "white"
                        }
                    }
                    SymbolImage {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 18
                        name: stepRow.modelData.symbol
                        size: 13
                        color: stepRow.modelData.accent
                    }
                    Text {
                        id: instruction
                        objectName: "instruction"
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(instruction.implicitWidth, stepRow.maximumTextWidth)
                        wrapMode: Text.WordWrap
                        text: stepRow.modelData.text
                        textFormat: Text.MarkdownText
                        font: Theme.font(13)
                        color: Theme.primaryText
                    }
                }
            }
        }
    }
}
