import QtQuick
import Murmurine

// What the three permission steps share: the symbol tile, the title and the
// two-line explanation, then the step's own state part (the children given),
// all centred one under another.
Column {
    id: content

    property string symbol
    property color gradientStart
    property color gradientEnd
    property string title
    property string explanation

    spacing: 40
    leftPadding: 80
    rightPadding: 80

    OnboardingIconView {
        anchors.horizontalCenter: parent.horizontalCenter
        systemName: content.symbol
        gradientStart: content.gradientStart
        gradientEnd: content.gradientEnd
    }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 14

        Text {
            objectName: "permissionTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: content.title
            textFormat: Text.PlainText
            font: Theme.font(32, Font.Bold)
            color: Theme.primaryText
        }
        Text {
            objectName: "permissionExplanation"
            anchors.horizontalCenter: parent.horizontalCenter
            text: content.explanation
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            lineHeightMode: Text.FixedHeight
            lineHeight: explanationMetrics.lineSpacing + 5
            font: Theme.font(16)
            color: Theme.secondaryText

            FontMetrics {
                id: explanationMetrics
                font: Theme.font(16)
            }
        }
    }
}
