import QtQuick
import QtQuick.Layouts
import Murmurine

// The title line above a group of the settings page: the group's symbol in
// its colour, then its title.
RowLayout {
    property string symbol
    property color groupColor
    property string title

    spacing: 8
    Layout.bottomMargin: 2

    SymbolImage {
        name: parent.symbol
        size: 14
        color: parent.groupColor
    }
    Text {
        text: parent.title
        font: Theme.font(13, Font.DemiBold)
        color: Theme.primaryText
    }
}
