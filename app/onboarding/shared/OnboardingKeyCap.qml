import QtQuick
import Murmurine

// A keyboard key's label, drawn as a small raised key.
Item {
    id: root

    property string label
    property real size: 12

    implicitWidth: cap.width
    implicitHeight: cap.height

    Rectangle {
        // The key's shadow, one point down.
        x: cap.x
        y: cap.y + 1
        width: cap.width
        height: cap.height
        radius: cap.radius
        color: Qt.rgba(0, 0, 0, 0.12)
    }

    Rectangle {
        id: cap
        width: text.implicitWidth + 12
        height: text.implicitHeight + 4
        radius: 5
        color: ThemeManager.isDark ? Theme.colorFromHex("282725") : Theme.colorFromHex("F7F7F7")
        border.width: 1.5
        border.color: ThemeManager.isDark ? Theme.colorFromHex("5A5A60") : Theme.colorFromHex("E5E5E7")

        Text {
            id: text
            objectName: "keyCapText"
            anchors.centerIn: parent
            text: root.label
            textFormat: Text.PlainText
            font: Theme.roundedFont(root.size, Font.Bold)
            color: ThemeManager.isDark ? Theme.colorFromHex("F3F3F5") : Theme.colorFromHex("000000")
        }
    }
}
