import QtQuick
import QtQuick.Layouts
import Murmurine

// The first line inside a group of the settings page: a small symbol in the
// group's colour and a caption in capitals.
RowLayout {
    id: root

    property string symbol
    property color symbolColor
    property string title

    spacing: 6
    Layout.fillWidth: true
    Layout.bottomMargin: 10

    SymbolImage {
        name: root.symbol
        size: 11
        color: root.symbolColor
    }
    SectionCaption {
        text: root.title
        Layout.fillWidth: true
    }
}
