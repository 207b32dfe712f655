import QtQuick
import Murmurine

// The add form's "Add" button: white on the accent colour while `canAdd`,
// grey and inert otherwise, changing over 0.15 s.
// Usage: AddEntryButton { canAdd: page.canAddWord(field.text); onClicked: tab.addWord() }
Rectangle {
    id: root

    property bool canAdd

    signal clicked()

    implicitWidth: label.implicitWidth + 32
    implicitHeight: 24
    radius: 6
    color: canAdd ? Theme.accent : Theme.defaultButtonBackground
    Accessible.role: Accessible.Button
    Accessible.name: label.text
    Accessible.onPressAction: if (root.canAdd) root.clicked()
    Behavior on color { ColorAnimation { duration: 150; easing.type: Easing.OutQuad } }

    Text {
        id: label
        anchors.centerIn: parent
        text: "Add"
        font: Theme.font(12, Font.DemiBold)
        color: root.canAdd ? "white" : Theme.tertiaryText
        Behavior on color { ColorAnimation { duration: 150; easing.type: Easing.OutQuad } }
    }
    MouseArea {
        anchors.fill: parent
        enabled: root.canAdd
        onClicked: root.clicked()
    }
}
