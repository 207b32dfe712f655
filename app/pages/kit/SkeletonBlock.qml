import QtQuick
import QtQuick.Layouts
import Murmurine

// A grey placeholder block of a loading page: `blockWidth` x `blockHeight`
// (a negative width fills the layout's row), rounded by `radius`, pulsing
// between opacity 0.4 and 0.15 (1.1 s each way) from the moment it is shown.
Rectangle {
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
        running: true
        loops: Animation.Infinite
        NumberAnimation { from: 0.4; to: 0.15; duration: 1100; easing.type: Easing.InOutQuad }
        NumberAnimation { from: 0.15; to: 0.4; duration: 1100; easing.type: Easing.InOutQuad }
    }
}
