import QtQuick
import QtQuick.Layouts
import Murmurine

// The header row every page starts with: the title at the leading edge, then a
// flexible space, then whatever the page puts inside (its header controls, at
// the trailing edge). 24 left and right, 20 above and `bottomPadding` below
// (12 on most pages). Usage, as the first child of the page's ColumnLayout:
//   PageHeader { title: "History"; ClearHistoryButton { ... } }
Item {
    id: root

    property string title
    property int bottomPadding: 12
    default property alias controls: trailing.data

    Layout.fillWidth: true
    implicitWidth: row.implicitWidth + 48
    implicitHeight: row.implicitHeight + 20 + bottomPadding

    RowLayout {
        id: row
        x: 24
        y: 20
        width: parent.width - 48
        spacing: 8

        Text {
            objectName: "pageTitle"
            text: root.title
            font: Theme.font(15, Font.DemiBold)
            color: Theme.primaryText
        }
        Item {
            Layout.fillWidth: true
        }
        RowLayout {
            id: trailing
            spacing: 8
        }
    }
}
