import QtQuick
import QtQuick.Layouts
import Murmurine

// The body of a page with nothing to show: the kit's EmptyStateView centred
// in all the room left under the header. Same properties as EmptyStateView.
//   PageEmptyState { icon: "clock"; title: "No transcriptions yet"; subtitle: "..." }
Item {
    property alias icon: block.icon
    property alias title: block.title
    property alias subtitle: block.subtitle
    property alias actionTitle: block.actionTitle
    property alias action: block.action

    Layout.fillWidth: true
    Layout.fillHeight: true
    implicitWidth: block.implicitWidth
    implicitHeight: block.implicitHeight

    EmptyStateView {
        id: block
        objectName: "emptyState"
        anchors.fill: parent
    }
}
