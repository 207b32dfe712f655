import QtQuick
import Murmurine

// Copies `text` to the clipboard and shows a green check for 1.5 s. A 22-pt
// circle in a 44-pt hit area.
Item {
    id: root

    property string text

    implicitWidth: 44
    implicitHeight: 44
    Accessible.role: Accessible.Button
    Accessible.name: copier.isCopied ? "Copied" : "Copy to clipboard"
    Accessible.onPressAction: copier.copy(root.text)

    CopyButtonModel {
        id: copier
    }
    HoverState {
        id: hover
        duration: 120
    }
    Rectangle {
        anchors.centerIn: parent
        width: 22
        height: 22
        radius: 11
        color: copier.isCopied ? Qt.rgba(Theme.green.r, Theme.green.g, Theme.green.b, 0.12)
                               : Qt.rgba(1, 1, 1, hover.hovered ? 0.11 : 0.06)
        Behavior on color { ColorAnimation { duration: 150; easing.type: hover.easing } }
    }
    SymbolImage {
        anchors.centerIn: parent
        name: copier.isCopied ? "checkmark" : "doc.on.doc"
        size: 10
        color: copier.isCopied ? Theme.green : hover.hovered ? Theme.panelText : Theme.panelTertiaryText
        Behavior on color { ColorAnimation { duration: 150; easing.type: hover.easing } }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: copier.copy(root.text)
    }
}
