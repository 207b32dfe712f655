import QtQuick
import QtQuick.Controls
import Murmurine

// A history row's copy button: puts the row's text on the clipboard and
// cross-fades the copy symbol into a green check mark for 1.5 s.
Item {
    id: root

    property string text
    readonly property bool copied: copier.isCopied

    implicitWidth: 22
    implicitHeight: 22
    Accessible.role: Accessible.Button
    Accessible.name: ToolTip.text
    Accessible.onPressAction: copier.copy(root.text)
    ToolTip.visible: hover.hovered
    ToolTip.text: copied ? "Copied!" : "Copy text"
    ToolTip.delay: 400

    CopyButtonModel {
        id: copier
    }
    HoverState {
        id: hover
        duration: 120
    }
    Rectangle {
        objectName: "plate"
        anchors.fill: parent
        radius: 5
        color: root.copied ? Qt.rgba(Theme.green.r, Theme.green.g, Theme.green.b, 0.12)
                           : hover.hovered ? Qt.rgba(Theme.sectionGrey.r, Theme.sectionGrey.g, Theme.sectionGrey.b, 0.12)
                                           : "transparent"
        Behavior on color { ColorAnimation { duration: 180; easing.type: hover.easing } }
    }
    SymbolImage {
        objectName: "checkmark"
        anchors.centerIn: parent
        name: "checkmark"
        size: 11
        color: Theme.green
        scale: root.copied ? 1 : 0.6
        opacity: root.copied ? 1 : 0
        Behavior on scale { NumberAnimation { duration: 180; easing.type: Easing.OutQuad } }
        Behavior on opacity { NumberAnimation { duration: 180; easing.type: Easing.OutQuad } }
    }
    SymbolImage {
        anchors.centerIn: parent
        name: "doc.on.doc"
        size: 11
        color: hover.hovered ? Theme.secondaryText : Theme.tertiaryText
        scale: root.copied ? 0.6 : 1
        opacity: root.copied ? 0 : 1
        Behavior on scale { NumberAnimation { duration: 180; easing.type: Easing.OutQuad } }
        Behavior on opacity { NumberAnimation { duration: 180; easing.type: Easing.OutQuad } }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: copier.copy(root.text)
    }
}
