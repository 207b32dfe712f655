import QtQuick
import QtQuick.Layouts
import Murmurine

// The centred placeholder of an empty list: a large symbol, a title, an
// explanatory line of at most 280 wide that wraps, and a button only when both
// `actionTitle` and `action` are given.
Item {
    id: root

    property string icon
    property string title
    property string subtitle
    // A text, or undefined for no button.
    property var actionTitle: undefined
    // A function, or undefined for no button.
    property var action: undefined
    readonly property bool showsAction: actionTitle !== undefined && typeof action === "function"

    implicitWidth: block.implicitWidth + 48
    implicitHeight: block.implicitHeight

    ColumnLayout {
        id: block
        // The room between the side paddings; the texts wrap within it.
        readonly property real available: Math.max(0, root.width - 48)

        anchors.centerIn: parent
        spacing: 16

        SymbolImage {
            objectName: "icon"
            name: root.icon
            size: 48
            color: Theme.tertiaryText
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 4
        }
        ColumnLayout {
            spacing: 6
            Layout.alignment: Qt.AlignHCenter

            Text {
                objectName: "title"
                text: root.title
                font: Theme.font(14, Font.DemiBold)
                color: Theme.secondaryText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Math.min(implicitWidth, block.available)
            }
            Text {
                objectName: "subtitle"
                text: root.subtitle
                font: Theme.font(12)
                color: Theme.tertiaryText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Math.min(implicitWidth, 280, block.available)
            }
        }
        AppButton {
            objectName: "actionButton"
            visible: root.showsAction
            label: root.showsAction ? root.actionTitle : ""
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 4
            // `action` is checked to be a function by showsAction.
            onClicked: root.action() // qmllint disable
        }
    }
}
