import QtQuick
import Murmurine

// A legend entry of the daily chart: a 6-point dot and its label.
Row {
    id: root

    property color color
    property string label

    spacing: 4

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: 6
        height: 6
        radius: 3
        color: root.color
    }
    Text {
        text: root.label
        font: Theme.font(9, Font.Medium)
        color: Theme.tertiaryText
    }
}
