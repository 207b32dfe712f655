import QtQuick
import Murmurine

// What both kinds of survey chip look like around their content: grey with a
// thin outline, or tinted with the accent and a thicker outline while
// selected; the change animates. A click emits `clicked`.
Rectangle {
    id: chip

    property bool isSelected
    property color accent
    // The colour of the chip's text.
    readonly property color labelColor: isSelected ? accent : ThemeManager.isDark ? Theme.colorFromHex("F3F3F5")
                                                                                  : Theme.colorFromHex("000000")

    signal clicked

    radius: 12
    color: isSelected ? Qt.rgba(accent.r, accent.g, accent.b, 0.12)
                      : ThemeManager.isDark ? Theme.colorFromHex("282725") : Theme.colorFromHex("F7F7F7")
    border.width: isSelected ? 2 : 1
    border.color: isSelected ? accent : ThemeManager.isDark ? Theme.colorFromHex("5A5A60") : Theme.colorFromHex("E5E5E7")
    Behavior on color { ColorAnimation { duration: 150; easing.type: Easing.InOutQuad } }
    Behavior on border.color { ColorAnimation { duration: 150; easing.type: Easing.InOutQuad } }
    Behavior on border.width { NumberAnimation { duration: 150; easing.type: Easing.InOutQuad } }

    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: isSelected
    Accessible.onPressAction: chip.clicked()
    Accessible.onToggleAction: chip.clicked()

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: chip.clicked()
    }
}
