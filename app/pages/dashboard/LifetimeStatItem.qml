import QtQuick
import QtQuick.Layouts
import Murmurine

// One figure of the lifetime strip: icon and value over the label, sharing
// the strip's width equally with the others.
ColumnLayout {
    id: root

    property string icon
    property color iconColor
    property string value
    property string label

    spacing: 4
    Layout.fillWidth: true

    Row {
        spacing: 4
        Layout.alignment: Qt.AlignHCenter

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
        text: root.label
        font: Theme.font(10, Font.Medium)
        color: Theme.tertiaryText
        Layout.alignment: Qt.AlignHCenter
    }
}
