import QtQuick
import Murmurine

// A survey answer as a text chip, its text centred.
SelectionChipFrame {
    id: chip

    property string label

    implicitWidth: text.implicitWidth + 40
    implicitHeight: text.implicitHeight + 28
    Accessible.name: label

    Text {
        id: text
        anchors.centerIn: parent
        width: Math.min(implicitWidth, chip.width - 40)
        elide: Text.ElideRight
        text: chip.label
        textFormat: Text.PlainText
        font: Theme.font(15, Font.Medium)
        color: chip.labelColor
        Behavior on color { ColorAnimation { duration: 150; easing.type: Easing.InOutQuad } }
    }
}
