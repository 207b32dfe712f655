import QtQuick
import Murmurine

// The flow's one main button: the accent with white text while it may
// advance, grey while it may not (and then a press does nothing).
Rectangle {
    id: button

    property alias text: label.text
    property color fill

    signal clicked

    width: 260
    height: 54
    radius: 16
    color: enabled ? fill : ThemeManager.isDark ? Theme.colorFromHex("4A4A4F") : Theme.colorFromHex("E5E5E7")
    Behavior on color { ColorAnimation { duration: 200; easing.type: Easing.InOutQuad } }

    Accessible.role: Accessible.Button
    Accessible.name: label.text
    Accessible.onPressAction: if (enabled) button.clicked()

    Text {
        id: label
        objectName: "continueLabel"
        anchors.centerIn: parent
        font: Theme.font(17, Font.DemiBold)
        color: button.enabled ? "white" : Theme.colorFromHex("8E8E93")
        Behavior on color { ColorAnimation { duration: 200; easing.type: Easing.InOutQuad } }
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: button.clicked()
    }
}
