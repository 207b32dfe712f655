import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A page's scrolling body: its one column 24 in from the sides and the top
// (`contentTopPadding`), with 24 under the last card as well, so that the end
// of the page scrolls into view whole instead of touching the window's edge.
// The column takes the width it is given: `width: parent.width`.
ScrollView {
    id: root

    default property alias content: holder.data
    readonly property int pagePadding: 24
    property int contentTopPadding: pagePadding

    contentWidth: availableWidth
    contentHeight: holder.childrenRect.height + contentTopPadding + pagePadding
    ScrollBar.vertical.policy: ScrollBar.AsNeeded
    Layout.fillWidth: true
    Layout.fillHeight: true

    Item {
        id: holder
        objectName: "pageColumn"
        x: root.pagePadding
        y: root.contentTopPadding
        width: root.availableWidth - 2 * root.pagePadding
        height: childrenRect.height
    }
}
