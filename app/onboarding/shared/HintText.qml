import QtQuick
import Murmurine

// The secondary words of a key hint.
Text {
    property real size: 14

    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
    textFormat: Text.PlainText
    font: Theme.font(size, Font.Medium)
    color: ThemeManager.isDark ? Theme.colorFromHex("9B9BA1") : Theme.colorFromHex("6E6E73")
}
