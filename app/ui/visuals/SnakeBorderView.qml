import QtQuick
import Murmurine

// The drop's faint outline with a bright segment that steps a quarter of the
// way round every 0.6 s, springing to each new place.
Item {
    id: root

    property real segmentLength: 0.22
    // Where the segment starts, as a fraction of the outline; `phase` follows
    // it with the spring, so the step from 0.75 back to 0 runs backwards.
    property real targetPhase
    property real phase: targetPhase
    readonly property real segmentEnd: phase + segmentLength

    Behavior on phase {
        ResponseSpringAnimation { response: 0.8; dampingFraction: 0.75; epsilon: 0.001 }
    }

    DewbeadShape {
        anchors.fill: parent
        anchors.margins: -strokeMargin
        strokeColor: Qt.rgba(1, 1, 1, 0.15)
    }
    DewbeadShape {
        anchors.fill: parent
        anchors.margins: -strokeMargin
        strokeColor: Qt.rgba(1, 1, 1, 0.9)
        roundCaps: true
        trimFrom: root.phase
        trimTo: root.segmentEnd
    }
    // The part of the segment that runs past the start of the outline.
    DewbeadShape {
        anchors.fill: parent
        anchors.margins: -strokeMargin
        visible: root.segmentEnd > 1
        strokeColor: Qt.rgba(1, 1, 1, 0.9)
        roundCaps: true
        trimFrom: 0
        trimTo: root.segmentEnd - 1
    }

    Timer {
        interval: 600
        repeat: true
        running: root.visible
        triggeredOnStart: true
        onTriggered: root.targetPhase = root.targetPhase + 0.25 >= 1 ? root.targetPhase - 0.75 : root.targetPhase + 0.25
    }
}
