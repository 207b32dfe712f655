import QtQuick
import QtQuick.Layouts
import Murmurine

// One figure of the statistics page: a tinted icon tile, the value, its label
// and an optional subtitle (empty for none).
AppCard {
    id: root

    property string icon
    property color iconColor
    property string value
    property string label
    property string subtitle

    RowLayout {
        width: parent.width
        spacing: 10

        Rectangle {
            implicitWidth: 30
            implicitHeight: 30
            radius: 7
            color: Qt.rgba(root.iconColor.r, root.iconColor.g, root.iconColor.b, 0.12)
            Layout.alignment: Qt.AlignTop

            SymbolImage {
                anchors.centerIn: parent
                name: root.icon
                size: 13
                color: root.iconColor
            }
        }
        ColumnLayout {
            spacing: 3
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop

            Text {
                objectName: "value"
                text: root.value
                font: Theme.font(22, Font.Bold)
                color: Theme.primaryText
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 15
                elide: Text.ElideRight
                maximumLineCount: 1
                Layout.fillWidth: true
            }
            Text {
                text: root.label
                font: Theme.font(11)
                color: Theme.tertiaryText
            }
            Text {
                objectName: "subtitle"
                visible: root.subtitle.length > 0
                text: root.subtitle
                font: Theme.font(10)
                color: Theme.tertiaryText
                elide: Text.ElideRight
                maximumLineCount: 1
                Layout.fillWidth: true
            }
        }
    }
}
