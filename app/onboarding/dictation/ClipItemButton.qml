import QtQuick
import Murmurine

// One text to copy: a copy symbol and the text on a card, or, once it is the
// item copied last, a checkmark and white text on the accent.
Rectangle {
    id: item

    property string text
    property bool marked
    property color accent

    signal clicked

    implicitWidth: row.implicitWidth + 20
    implicitHeight: row.implicitHeight + 14
    width: implicitWidth
    height: implicitHeight
    radius: 8
    color: item.marked ? item.accent : Theme.cardBackground
    border.width: 1
    border.color: item.marked ? item.accent : Theme.outline
    Behavior on color { ColorAnimation { duration: 150; easing.type: Easing.InOutQuad } }
    Behavior on border.color { ColorAnimation { duration: 150; easing.type: Easing.InOutQuad } }

    Accessible.role: Accessible.Button
    Accessible.name: item.text
    Accessible.onPressAction: item.clicked()

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6

        SymbolImage {
            anchors.verticalCenter: parent.verticalCenter
            name: item.marked ? "checkmark" : "doc.on.doc"
            size: 10
            color: item.marked ? "white" : Theme.tertiaryText
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: item.text
            textFormat: Text.PlainText
            maximumLineCount: 1
            font: Theme.font(12, Font.Medium)
            color: item.marked ? "white" : Theme.primaryText
        }
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: item.clicked()
    }
}
