import QtQuick
import QtQuick.Layouts
import Murmurine

// How the assistant learns a preference, with an example request.
AppCard {
    RowLayout {
        width: parent.width
        spacing: 12

        Rectangle {
            implicitWidth: 42
            implicitHeight: 42
            radius: 10
            Layout.alignment: Qt.AlignTop
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: Theme.colorFromHex("7C3AED") }
                GradientStop { position: 1; color: Theme.colorFromHex("A855F7") }
            }

            SymbolImage {
                anchors.centerIn: parent
                name: "person.text.rectangle.fill"
                size: 18
                color: "white"
            }
        }
        ColumnLayout {
            spacing: 8
            Layout.fillWidth: true

            Text {
                text: "Your Persona"
                font: Theme.font(14, Font.DemiBold)
                color: Theme.primaryText
            }
            Text {
                text: "You can create preferences by saying \"save this to my preferences\" or \"add this to my preferences\" during a conversation."
                font: Theme.font(12)
                color: Theme.secondaryText
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
            Rectangle {
                id: exampleBox

                readonly property color purple: Theme.colorFromHex("A855F7")

                implicitHeight: example.implicitHeight + 16
                radius: 6
                color: Qt.rgba(purple.r, purple.g, purple.b, 0.06)
                border.width: 1
                border.color: Qt.rgba(purple.r, purple.g, purple.b, 0.12)
                Layout.fillWidth: true

                RowLayout {
                    id: example
                    x: 10
                    y: 8
                    width: parent.width - 20
                    spacing: 6

                    SymbolImage {
                        name: "quote.opening"
                        size: 10
                        color: exampleBox.purple
                        opacity: 0.6
                        Layout.alignment: Qt.AlignTop
                    }
                    Text {
                        text: "Use professional but sincere tone while writing emails, add this to my preferences"
                        font.family: Theme.font(11).family
                        font.pixelSize: 11
                        font.italic: true
                        color: Theme.tertiaryText
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                    }
                }
            }
        }
    }
}
