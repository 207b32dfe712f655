import QtQuick
import Murmurine

// The preview before any mock application is chosen.
Rectangle {
    radius: 14
    color: Theme.cardBackground
    border.width: 1
    border.color: Theme.outline

    Column {
        anchors.centerIn: parent
        spacing: 10

        SymbolImage {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "arrow.left"
            size: 22
            font.weight: Font.Light
            color: Theme.tertiaryText
        }
        Text {
            text: "Select an app to see how it works"
            font: Theme.font(14)
            color: Theme.tertiaryText
        }
    }
}
