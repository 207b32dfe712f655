import QtQuick
import QtQuick.Layouts
import Murmurine

// One row of the help page's quick reference: the key caps of a shortcut, what
// it does, and a line more about it.
AppCard {
    id: root

    property var keys: []
    property string label
    property string description

    ColumnLayout {
        width: parent.width
        spacing: 8

        RowLayout {
            spacing: 8

            Row {
                spacing: 4

                Repeater {
                    model: root.keys

                    Rectangle {
                        required property string modelData

                        objectName: "keyCap"
                        implicitWidth: cap.implicitWidth + 14
                        implicitHeight: cap.implicitHeight + 6
                        radius: 5
                        color: Theme.cardBackground
                        border.width: 1
                        border.color: Theme.outline

                        Text {
                            id: cap
                            anchors.centerIn: parent
                            text: parent.modelData
                            textFormat: Text.PlainText
                            font: Theme.roundedFont(11, Font.Medium)
                            color: Theme.primaryText
                        }
                    }
                }
            }
            Text {
                text: root.label
                font: Theme.font(12, Font.Medium)
                color: Theme.primaryText
            }
        }
        Text {
            text: root.description
            font: Theme.font(11)
            color: Theme.tertiaryText
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
    }
}
