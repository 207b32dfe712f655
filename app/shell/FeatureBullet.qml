import QtQuick
import QtQuick.Layouts
import Murmurine

// One feature of the brand panel: a symbol in an 18-wide frame, then the text.
RowLayout {
    id: root

    required property string icon
    required property string text

    spacing: 10

    Item {
        Layout.preferredWidth: 18
        Layout.preferredHeight: 13

        SymbolImage {
            anchors.centerIn: parent
            name: root.icon
            size: 13
            font.weight: Font.Medium
            color: Qt.rgba(1, 1, 1, 0.7)
        }
    }

    Text {
        text: root.text
        font: Theme.font(13)
        color: Qt.rgba(1, 1, 1, 0.75)
    }
}
