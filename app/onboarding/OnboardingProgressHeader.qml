import QtQuick
import Murmurine

// "Step n of 14" over a bar filled to n / 14; the fill follows a change of
// step.
Column {
    id: header

    property int stepNumber: 1
    property int stepCount: 14
    property color fill
    // Follows a change of step with an animation, and a change of width at
    // once.
    property real fraction: stepNumber / stepCount
    Behavior on fraction { NumberAnimation { duration: 400; easing.type: Easing.InOutQuad } }

    spacing: 8

    Rectangle {
        objectName: "progressTrack"
        width: parent.width
        height: 5
        radius: 3
        color: ThemeManager.isDark ? Theme.colorFromHex("4A4A4F") : Theme.colorFromHex("E5E5E7")

        Rectangle {
            objectName: "progressFill"
            width: parent.width * header.fraction
            height: 5
            radius: 3
            color: header.fill
        }
    }

    Text {
        objectName: "progressText"
        text: "Step " + header.stepNumber + " of " + header.stepCount
        font: Theme.font(12)
        color: Theme.colorFromHex("8E8E93")
    }
}
