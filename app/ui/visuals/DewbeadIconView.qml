import QtQuick
import Murmurine

// The product's drop. Idle, it breathes (scale 1 to 1.08, opacity 1 to 0.75,
// one way per second) and carries five bars following the level; while a
// request is processed a bright segment travels along its outline over
// morphing dots. Callers frame it 18 x 24.
Item {
    id: root

    property real audioLevel
    property bool isProcessing
    property bool isPulsing
    // 0 at rest, 1 at the full breath.
    property real breath

    implicitWidth: 18
    implicitHeight: 24

    Item {
        anchors.fill: parent
        scale: root.isProcessing ? 1 : 1 + 0.08 * root.breath
        opacity: root.isProcessing ? 1 : 1 - 0.25 * root.breath

        DewbeadShape {
            visible: !root.isProcessing
            anchors.fill: parent
            anchors.margins: -strokeMargin
            strokeColor: Qt.rgba(1, 1, 1, 0.5)
        }
        AudioReactiveWaveform {
            visible: !root.isProcessing
            anchors.centerIn: parent
            anchors.verticalCenterOffset: 2
            audioLevel: root.audioLevel
            silenceHeights: [3, 5, 7, 5, 3]
            maxHeights: [4.5, 7.5, 10, 7.5, 4.5]
            barWidth: 1.5
            spacing: 1.2
        }
        SnakeBorderView {
            visible: root.isProcessing
            anchors.fill: parent
            segmentLength: 0.22
        }
        MorphingWaveformView {
            visible: root.isProcessing
            anchors.centerIn: parent
            anchors.verticalCenterOffset: 2
        }
    }

    SequentialAnimation on breath {
        running: root.isPulsing && !root.isProcessing && root.visible
        loops: Animation.Infinite
        NumberAnimation { to: 1; duration: 1000; easing.type: Easing.InOutQuad }
        NumberAnimation { to: 0; duration: 1000; easing.type: Easing.InOutQuad }
    }

    Component.onCompleted: isPulsing = true
    // Processing ends the breathing for good.
    onIsProcessingChanged: if (isProcessing) isPulsing = false
}
