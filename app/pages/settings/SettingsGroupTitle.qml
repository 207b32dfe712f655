import QtQuick
import QtQuick.Layouts
import Murmurine

// The title line above a group of the settings page: the group's symbol in
// its colour, then its title.
RowLayout {
    id: root

    property string symbol
    property color groupColor
    property string title

    spacing: 8
    Layout.bottomMargin: 2

    SymbolImage {
        name: root.symbol
        size: 14
        color: root.groupColor
    }
    Text {
        text: root.title
        font: Theme.font(13, Font.DemiBold)
        color: Theme.primaryText
    }
}
