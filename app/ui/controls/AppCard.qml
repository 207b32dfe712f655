import QtQuick
import QtQuick.Layouts
import Murmurine

// The card every page puts its content on: 16 of padding, the full width it is
// given (in a layout it fills the row), content at the leading edge, rounded
// 14. No border and no shadow: callers add their own.
Rectangle {
    default property alias content: holder.data

    Layout.fillWidth: true
    implicitWidth: holder.childrenRect.width + 32
    implicitHeight: holder.childrenRect.height + 32
    radius: 14
    color: Theme.cardBackground

    Item {
        id: holder
        x: 16
        y: 16
        width: parent.width - 32
        height: parent.height - 32
    }
}
