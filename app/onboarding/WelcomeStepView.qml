import QtQuick
import Murmurine

// The first step: the application's icon over the greeting. The flow's
// "Get Started" button leads on.
OnboardingStep {
    id: step

    width: content.implicitWidth
    height: content.implicitHeight

    Column {
        id: content
        leftPadding: 80
        rightPadding: 80
        spacing: 40

        Item {
            id: icon
            objectName: "welcomeIcon"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 110
            height: 110

            // The icon's rounded plate (inset 4 of its 128 units) casts the
            // shadow.
            Item {
                id: plate
                anchors.fill: parent
                anchors.margins: icon.width * 4 / 128
            }

            CardShadow {
                target: plate
                cornerRadius: plate.width * 28 / 120
                radius: 20
                offsetY: 8
                color: Qt.rgba(0, 0, 0, 0.22)
            }

            Image {
                anchors.fill: parent
                source: "qrc:/murmurine/icons/murmurine.svg"
                sourceSize.width: 220
                sourceSize.height: 220
                smooth: true
                mipmap: true
            }
        }

        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 14

            Text {
                objectName: "welcomeTitle"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Welcome to Murmurine"
                font: Theme.font(36, Font.Bold)
                color: ThemeManager.isDark ? Theme.colorFromHex("F3F3F5") : Theme.colorFromHex("000000")
            }

            Text {
                objectName: "welcomeSubtitle"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Your voice, intelligently transcribed.\nLet's get you set up in a few quick steps."
                horizontalAlignment: Text.AlignHCenter
                lineHeightMode: Text.FixedHeight
                lineHeight: subtitleMetrics.lineSpacing + 5
                font: Theme.font(17)
                color: ThemeManager.isDark ? Theme.colorFromHex("9B9BA1") : Theme.colorFromHex("6E6E73")

                FontMetrics {
                    id: subtitleMetrics
                    font: Theme.font(17)
                }
            }
        }
    }
}
