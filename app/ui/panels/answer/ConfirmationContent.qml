import QtQuick
import QtQuick.Layouts
import Murmurine

// The answer card's confirmation: a tinted row with the symbol, the headline
// and a "Done" badge; below it, when there is one, the detail as it stands,
// cut after four lines.
ColumnLayout {
    id: root

    property string icon
    property string headline
    // Empty for none.
    property string detail
    property color color
    // The card's corner radius when this block ends the card.
    property real bottomRadius

    spacing: 0

    Item {
        Layout.fillWidth: true
        implicitHeight: row.implicitHeight + 24
        clip: true

        // Square at the top; rounded at the bottom by `bottomRadius`.
        Rectangle {
            y: -root.bottomRadius
            width: parent.width
            height: parent.height + root.bottomRadius
            radius: root.bottomRadius
            color: Qt.rgba(root.color.r, root.color.g, root.color.b, 0.06)
        }
        RowLayout {
            id: row
            anchors.fill: parent
            anchors.leftMargin: 14
            anchors.rightMargin: 14
            spacing: 9

            SymbolImage {
                name: root.icon
                size: 13
                color: root.color
            }
            Text {
                objectName: "headline"
                text: root.headline
                textFormat: Text.PlainText
                font: Theme.font(12, Font.DemiBold)
                color: Theme.panelText
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            StatusBadge {
                color: root.color
            }
        }
    }
    CardDivider {
        visible: root.detail.length > 0
        tint: Qt.rgba(root.color.r, root.color.g, root.color.b, 0.15)
    }
    Text {
        objectName: "detail"
        visible: root.detail.length > 0
        text: root.detail
        textFormat: Text.PlainText
        font: Theme.font(11)
        color: Theme.panelSecondaryText
        wrapMode: Text.Wrap
        maximumLineCount: 4
        elide: Text.ElideRight
        lineHeightMode: Text.FixedHeight
        lineHeight: detailMetrics.height + 3
        Layout.fillWidth: true
        Layout.leftMargin: 14
        Layout.rightMargin: 14
        Layout.topMargin: 10
        Layout.bottomMargin: 10

        FontMetrics {
            id: detailMetrics
            font: Theme.font(11)
        }
    }
}
