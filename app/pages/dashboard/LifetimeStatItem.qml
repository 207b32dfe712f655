import QtQuick
import Murmurine

// One figure of the lifetime strip: icon and value over the label, centred in
// the cell the strip gives it.
Item {
    id: root

    property string icon
    property color iconColor
    property string value
    property string label

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    Column {
        id: column
        objectName: "cellContent"
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 4

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 4

            SymbolImage {
                anchors.verticalCenter: parent.verticalCenter
                name: root.icon
                size: 10
                color: root.iconColor
            }
            Text {
                objectName: "value"
                text: root.value
                font: Theme.font(15, Font.Bold)
                color: Theme.primaryText
            }
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.label
            font: Theme.font(10, Font.Medium)
            color: Theme.tertiaryText
        }
    }
}
