import QtQuick
import QtQuick.Controls
import Murmurine

// The placeholder while an assistant request waits for its answer.
Rectangle {
    implicitHeight: row.implicitHeight + 28
    radius: 10
    color: ThemeManager.isDark ? Theme.colorFromHex("282725") : Theme.colorFromHex("F7F7F7")
    border.width: 1
    border.color: ThemeManager.isDark ? Theme.colorFromHex("5A5A60") : Theme.colorFromHex("E5E5E7")

    Row {
        id: row
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10

        BusyIndicator {
            anchors.verticalCenter: parent.verticalCenter
            width: 16
            height: 16
            running: true
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: "Thinking..."
            font: Theme.font(14, Font.Medium)
            color: ThemeManager.isDark ? Theme.colorFromHex("9B9BA1") : Theme.colorFromHex("6E6E73")
        }
    }
}
