import QtQuick
import QtQuick.Layouts
import Murmurine

// The line between two rows of a settings group.
Rectangle {
    Layout.fillWidth: true
    implicitHeight: 1
    color: ThemeManager.isDark ? Theme.colorFromHex("38383A") : Theme.colorFromHex("C6C6C8")
    opacity: 0.6
}
