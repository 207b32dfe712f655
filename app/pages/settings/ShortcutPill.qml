import QtQuick
import QtQuick.Controls
import Murmurine

// A shortcut's label as a clickable key cap; while its shortcut is recorded
// it shows a pulsing dot and what is held, or a prompt.
AbstractButton {
    id: root

    property string keys
    property string liveKeys
    property bool isRecording
    readonly property string shownText: AppState.shortcutDisplayText(isRecording ? (liveKeys || "Press keys\u2026")
                                                                                 : keys)

    leftPadding: 12
    rightPadding: 12
    topPadding: 6
    bottomPadding: 6
    implicitWidth: Math.max(90, implicitContentWidth + leftPadding + rightPadding)
    hoverEnabled: true
    Accessible.name: shownText

    contentItem: Row {
        spacing: 6

        Rectangle {
            objectName: "recordingDot"
            visible: root.isRecording
            anchors.verticalCenter: parent.verticalCenter
            width: 5
            height: 5
            radius: 2.5
            color: Theme.accent

            SequentialAnimation on opacity {
                running: root.isRecording
                loops: Animation.Infinite
                NumberAnimation { from: 1; to: 0.15; duration: 600; easing.type: Easing.InOutQuad }
                NumberAnimation { from: 0.15; to: 1; duration: 600; easing.type: Easing.InOutQuad }
            }
        }
        Text {
            objectName: "pillText"
            anchors.verticalCenter: parent.verticalCenter
            text: root.shownText
            textFormat: Text.PlainText
            font.family: Theme.monospacedFont(12, Font.Medium).family
            font.pixelSize: 12
            font.weight: Font.Medium
            font.letterSpacing: root.isRecording && !root.liveKeys ? 0 : 2
            color: root.isRecording ? Theme.accent : Theme.secondaryText
        }
    }
    background: Rectangle {
        radius: 8
        color: root.isRecording ? Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.08) : Theme.subtleFill
        border.width: root.isRecording ? 2 : 1
        border.color: root.isRecording ? Theme.accent : Qt.rgba(Theme.outline.r, Theme.outline.g, Theme.outline.b,
                                                                root.hovered ? 1 : 0.7)
    }
}
