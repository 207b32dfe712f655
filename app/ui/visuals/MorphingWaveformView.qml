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

    // A dot of `dotSize` at progress 0, `fullHeight` at progress 1.
    component Bar: Rectangle {
        property real target
        property real progress: target
        property real dotSize
        property real fullHeight

        anchors.verticalCenter: parent.verticalCenter
        height: dotSize + (fullHeight - dotSize) * progress
        radius: width / 2
        color: Qt.rgba(1, 1, 1, 0.85)

        // Rising bounces a little more than falling.
        Behavior on progress {
            ResponseSpringAnimation { response: 0.35; dampingFraction: target > 0 ? 0.55 : 0.65 }
        }
    }

    Bar { width: root.barWidth; dotSize: root.dotSize; fullHeight: root.waveformHeights[0] * 14; target: cycle.barProgress[0] }
    Bar { width: root.barWidth; dotSize: root.dotSize; fullHeight: root.waveformHeights[1] * 14; target: cycle.barProgress[1] }
    Bar { width: root.barWidth; dotSize: root.dotSize; fullHeight: root.waveformHeights[2] * 14; target: cycle.barProgress[2] }
    Bar { width: root.barWidth; dotSize: root.dotSize; fullHeight: root.waveformHeights[3] * 14; target: cycle.barProgress[3] }
    Bar { width: root.barWidth; dotSize: root.dotSize; fullHeight: root.waveformHeights[4] * 14; target: cycle.barProgress[4] }

    onVisibleChanged: if (visible) cycle.start()
    Component.onCompleted: if (visible) cycle.start()
}
