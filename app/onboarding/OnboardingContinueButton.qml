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
    // 1 enabled, 0 held back: a change eases between the two looks, while a
    // change of appearance shows at once.
    property real readiness: enabled ? 1 : 0
    Behavior on readiness { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }

    color: Theme.blend(ThemeManager.isDark ? Theme.colorFromHex("4A4A4F") : Theme.colorFromHex("E5E5E7"), button.fill,
                       button.readiness)

    Accessible.role: Accessible.Button
    Accessible.name: label.text
    Accessible.onPressAction: if (enabled) button.clicked()

    Text {
        id: label
        objectName: "continueLabel"
        anchors.centerIn: parent
        font: Theme.font(17, Font.DemiBold)
        color: Theme.blend(Theme.colorFromHex("8E8E93"), "white", button.readiness)
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: button.clicked()
    }
}
