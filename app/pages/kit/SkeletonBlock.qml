import QtQuick
import QtQuick.Layouts
import Murmurine

// A grey placeholder block of a loading page: `blockWidth` x `blockHeight`
// (a negative width fills the layout's row), rounded by `radius`, pulsing
// between opacity 0.4 and 0.15 (1.1 s each way) from the moment it is shown,
// and only while it is on screen: hidden, or in a window closed to the tray,
// it wakes nobody.
Rectangle {
    id: block

    // Whether the pulse runs: the block and its window are both shown.
    readonly property bool pulsing: visible && Window.window !== null && Window.visibility !== Window.Hidden
    property real blockWidth: -1
    property real blockHeight: 16

    implicitWidth: Math.max(0, blockWidth)
    implicitHeight: blockHeight
    Layout.preferredWidth: blockWidth < 0 ? -1 : blockWidth
    Layout.fillWidth: blockWidth < 0
    Layout.preferredHeight: blockHeight
    color: Theme.sectionGrey
    radius: 4

    SequentialAnimation on opacity {
        running: block.pulsing
        loops: Animation.Infinite
        NumberAnimation { from: 0.4; to: 0.15; duration: 1100; easing.type: Easing.InOutQuad }
        NumberAnimation { from: 0.15; to: 0.4; duration: 1100; easing.type: Easing.InOutQuad }
    }
}
