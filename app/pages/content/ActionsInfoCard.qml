import QtQuick
import QtQuick.Layouts
import Murmurine

// What voice actions are, on the actions page.
AppCard {
    RowLayout {
        width: parent.width
        spacing: 12

        Rectangle {
            implicitWidth: 42
            implicitHeight: 42
            radius: 10
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: Theme.colorFromHex("7C7AED") }
                GradientStop { position: 1; color: Theme.colorFromHex("5E5CE6") }
            }

            SymbolImage {
                anchors.centerIn: parent
                name: "bolt.fill"
                size: 18
                color: "white"
            }
        }
        ColumnLayout {
            spacing: 3
            Layout.fillWidth: true

            Text {
                text: "Voice Commands"
                font: Theme.font(14, Font.DemiBold)
                color: Theme.primaryText
            }
            Text {
                text: "Say commands naturally during dictation. They are recognized and processed server-side."
                font: Theme.font(12)
                color: Theme.secondaryText
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
        }
    }
}
