import QtQuick
import QtQuick.Controls

// A vertical scroll area as tall as its content up to `maxHeight`; the
// scroll bar shows while the content is taller.
Item {
    id: root

    property real maxHeight
    default property alias content: column.data

    implicitHeight: Math.min(root.maxHeight, column.implicitHeight)

    Flickable {
        id: flickable
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {
            policy: flickable.contentHeight > flickable.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }

        Column {
            id: column
            width: flickable.width
        }
    }
}
