import QtQuick
import QtQuick.Layouts
import QtQuick.Shapes
import Murmurine

// The dark left half of the sign-in page, the same in both schemes: the
// application's icon, name and tagline midway down, the three features at
// the bottom.
Item {
    id: root

    Shape {
        objectName: "brandGradient"
        anchors.fill: parent

        ShapePath {
            strokeWidth: -1
            fillGradient: LinearGradient {
                x1: 0
                y1: 0
                x2: root.width
                y2: root.height
                GradientStop { position: 0; color: "#1A1A1F" }
                GradientStop { position: 1; color: "#2A2A32" }
            }
            PathLine { x: root.width; y: 0 }
            PathLine { x: root.width; y: root.height }
            PathLine { x: 0; y: root.height }
            PathLine { x: 0; y: 0 }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item { Layout.fillHeight: true }

        ColumnLayout {
            Layout.leftMargin: 36
            Layout.rightMargin: 36
            spacing: 16

            Image {
                Layout.preferredWidth: 72
                Layout.preferredHeight: 72
                source: "qrc:/murmurine/icons/murmurine.svg"
                sourceSize.width: 144
                sourceSize.height: 144
                fillMode: Image.PreserveAspectFit
            }

            ColumnLayout {
                spacing: 6

                Text {
                    text: qsTr("Murmurine")
                    font: Theme.roundedFont(28, Font.Bold)
                    color: "white"
                }

                Text {
                    text: qsTr("Voice intelligence\nfor your desktop.")
                    font: Theme.font(15)
                    color: Qt.rgba(1, 1, 1, 0.75)
                    lineHeightMode: Text.FixedHeight
                    lineHeight: fontMetrics.height + 3

                    FontMetrics {
                        id: fontMetrics
                        font: Theme.font(15)
                    }
                }
            }
        }

        Item { Layout.fillHeight: true }

        ColumnLayout {
            Layout.leftMargin: 36
            Layout.rightMargin: 36
            Layout.bottomMargin: 48
            spacing: 10

            FeatureBullet { icon: "mic.fill"; text: "Real-time dictation, any app" }
            FeatureBullet { icon: "cloud.fill"; text: "Cloud-powered speech-to-text" }
            FeatureBullet { icon: "sparkles"; text: "Context-aware AI rewriting" }
        }
    }
}
