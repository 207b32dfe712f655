import QtQuick

// Five white bars whose heights follow the microphone level, from
// `silenceHeights` at level 0 to `maxHeights` at level 1 (the level is
// clamped to that range; missing entries count as 0).
Row {
    id: root

    property real audioLevel
    property var silenceHeights: []
    property var maxHeights: []
    property real barWidth: 1.5
    readonly property real level: Math.max(0, Math.min(1, audioLevel))

    component Bar: Rectangle {
        property real silence
        property real full
        property real level

        anchors.verticalCenter: parent.verticalCenter
        height: silence + level * (full - silence)
        radius: width / 2
        color: Qt.rgba(1, 1, 1, 0.85)

        Behavior on height {
            ResponseSpringAnimation { response: 0.15; dampingFraction: 0.6 }
        }
    }

    Bar { width: root.barWidth; level: root.level; silence: root.silenceHeights[0] || 0; full: root.maxHeights[0] || 0 }
    Bar { width: root.barWidth; level: root.level; silence: root.silenceHeights[1] || 0; full: root.maxHeights[1] || 0 }
    Bar { width: root.barWidth; level: root.level; silence: root.silenceHeights[2] || 0; full: root.maxHeights[2] || 0 }
    Bar { width: root.barWidth; level: root.level; silence: root.silenceHeights[3] || 0; full: root.maxHeights[3] || 0 }
    Bar { width: root.barWidth; level: root.level; silence: root.silenceHeights[4] || 0; full: root.maxHeights[4] || 0 }
}
