import QtQuick

// Five white bars whose heights follow the microphone level, from
// `silenceHeights` at level 0 to `maxHeights` at level 1 (the level is
// clamped to that range).
Row {
    id: root

    property real audioLevel: 0
    property var silenceHeights: []
    property var maxHeights: []
    property real barWidth: 1.5
    readonly property real level: Math.max(0, Math.min(1, audioLevel))

    Repeater {
        model: 5

        Rectangle {
            required property int index
            readonly property real silence: root.silenceHeights[index] || 0
            readonly property real full: root.maxHeights[index] || 0

            anchors.verticalCenter: parent.verticalCenter
            width: root.barWidth
            height: silence + root.level * (full - silence)
            radius: root.barWidth / 2
            color: Qt.rgba(1, 1, 1, 0.85)

            Behavior on height {
                ResponseSpringAnimation { response: 0.15; dampingFraction: 0.6 }
            }
        }
    }
}
