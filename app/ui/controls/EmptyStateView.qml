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
        anchors.centerIn: parent
        width: Math.min(implicitWidth, root.width - 48)
        spacing: 16

        SymbolImage {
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
                Layout.maximumWidth: block.width
            }
            Text {
                objectName: "subtitle"
                text: root.subtitle
                font: Theme.font(12)
                color: Theme.tertiaryText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                Layout.alignment: Qt.AlignHCenter
                Layout.maximumWidth: Math.min(280, block.width)
            }
        }
        AppButton {
            objectName: "actionButton"
            visible: root.showsAction
            label: root.showsAction ? root.actionTitle : ""
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 4
            // `action` is checked to be a function by showsAction.
            onAction: root.action() // qmllint disable
        }
    }
}
