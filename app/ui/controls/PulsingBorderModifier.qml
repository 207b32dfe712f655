import QtQuick

// Puts its content on a dark rounded plate whose outline breathes without end:
// from opacity 0.2 and width 1 to opacity 0.7 and width 1.5 and back, one way
// every `duration` seconds, from the moment it is shown. The caller sizes it.
Item {
    id: root

    property color color
    property real cornerRadius: 20
    property real duration: 1.6
    // 0 at rest, 1 at the full breath.
    property real breath
    default property alias content: holder.data

    Rectangle {
        anchors.fill: parent
        radius: root.cornerRadius
        color: Qt.rgba(0, 0, 0, 0.85)
    }

    Item {
        id: holder
        anchors.fill: parent
    }

    Rectangle {
        objectName: "outline"
        anchors.fill: parent
        radius: root.cornerRadius
        color: "transparent"
        border.color: Qt.rgba(root.color.r, root.color.g, root.color.b, 0.2 + 0.5 * root.breath)
        border.width: 1 + 0.5 * root.breath
    }

    SequentialAnimation on breath {
        running: root.visible
        loops: Animation.Infinite
        NumberAnimation { to: 1; duration: root.duration * 1000; easing.type: Easing.InOutQuad }
        NumberAnimation { to: 0; duration: root.duration * 1000; easing.type: Easing.InOutQuad }
    }
}
