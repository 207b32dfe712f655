import QtQuick
import Murmurine

// Five small bars that rise one after another to their heights and fall
// back to dots, in a wave that repeats for as long as the view lives.
Row {
    id: root

    // Full heights relative to 14.
    property var waveformHeights: [0.35, 0.55, 0.75, 0.55, 0.35]
    property real dotSize: 2.5
    property real barWidth: 1.8

    spacing: 1.5

    MorphingWaveformCycle {
        id: cycle
    }

    Repeater {
        model: 5

        Rectangle {
            required property int index
            property real progress: cycle.barProgress[index]

            anchors.verticalCenter: parent.verticalCenter
            width: root.barWidth
            height: root.dotSize + (root.waveformHeights[index] * 14 - root.dotSize) * progress
            radius: root.barWidth / 2
            color: Qt.rgba(1, 1, 1, 0.85)

            // Rising bounces a little more than falling.
            Behavior on progress {
                ResponseSpringAnimation { response: 0.35; dampingFraction: cycle.barProgress[index] > 0 ? 0.55 : 0.65 }
            }
        }
    }

    onVisibleChanged: if (visible) cycle.start()
    Component.onCompleted: if (visible) cycle.start()
}
