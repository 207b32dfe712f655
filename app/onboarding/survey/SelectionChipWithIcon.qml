import QtQuick
import Murmurine

// A survey answer as a chip with a symbol at its leading edge; the symbols
// sit in a fixed column so that the labels line up.
SelectionChipFrame {
    id: chip

    property string icon
    property string label

    implicitWidth: row.implicitWidth + 36
    implicitHeight: row.implicitHeight + 28
    Accessible.name: label

    Row {
        id: row
        anchors { left: parent.left; leftMargin: 18; verticalCenter: parent.verticalCenter }
        spacing: 10

        SymbolImage {
            objectName: "chipSymbol"
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            name: chip.icon
            size: 15
            color: chip.isSelected ? chip.accent : ThemeManager.isDark ? Theme.colorFromHex("9B9BA1")
                                                                       : Theme.colorFromHex("6E6E73")
            Behavior on color { ColorAnimation { duration: 150; easing.type: Easing.InOutQuad } }
        }

        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, chip.width - 36 - 20 - row.spacing)
            elide: Text.ElideRight
            text: chip.label
            textFormat: Text.PlainText
            font: Theme.font(15, Font.Medium)
            color: chip.labelColor
            Behavior on color { ColorAnimation { duration: 150; easing.type: Easing.InOutQuad } }
        }
    }
}
