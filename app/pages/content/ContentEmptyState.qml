import QtQuick
import QtQuick.Layouts
import Murmurine

// The empty state of a dictionary or persona list: the symbol on a pale disc
// of `tint`, a title and a two-line explanation, centred in the room left
// (or between spaces of 20 when `fillsHeight` is false).
// Usage: ContentEmptyState { icon: "text.book.closed"; tint: Theme.accent; title: "..."; subtitle: "..." }
Item {
    id: root

    property string icon
    property color tint: Theme.accent
    property string title
    property string subtitle
    property bool fillsHeight: true

    implicitWidth: block.implicitWidth
    implicitHeight: block.implicitHeight + 40
    Layout.fillWidth: true
    Layout.fillHeight: fillsHeight

    ColumnLayout {
        id: block
        anchors.centerIn: parent
        spacing: 14

        Rectangle {
            implicitWidth: 72
            implicitHeight: 72
            radius: 36
            color: Qt.rgba(root.tint.r, root.tint.g, root.tint.b, 0.08)
            Layout.alignment: Qt.AlignHCenter

            SymbolImage {
                anchors.centerIn: parent
                name: root.icon
                size: 28
                color: root.tint
                opacity: 0.7
            }
        }
        ColumnLayout {
            spacing: 5
            Layout.alignment: Qt.AlignHCenter

            Text {
                objectName: "emptyTitle"
                text: root.title
                font: Theme.font(14, Font.DemiBold)
                color: Theme.secondaryText
                Layout.alignment: Qt.AlignHCenter
            }
            Text {
                text: root.subtitle
                font: Theme.font(12)
                color: Theme.tertiaryText
                horizontalAlignment: Text.AlignHCenter
                lineHeight: 1.15
                Layout.alignment: Qt.AlignHCenter
            }
        }
    }
}
