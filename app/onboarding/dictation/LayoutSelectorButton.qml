import QtQuick
import Murmurine

// One mock application in the chooser: its icon tile and name, in its accent
// with a chevron while it is the chosen one.
Rectangle {
    id: entry

    // {name, icon, accent} of StyleLayouts.
    required property var layout
    property bool isSelected

    readonly property color accent: entry.layout.accent

    signal clicked

    implicitHeight: row.implicitHeight + 22
    radius: 12
    color: entry.isSelected ? Qt.rgba(entry.accent.r, entry.accent.g, entry.accent.b, 0.1) : Theme.cardBackground
    border.width: entry.isSelected ? 1.5 : 1
    border.color: entry.isSelected ? entry.accent : Theme.outline
    Behavior on color { ColorAnimation { duration: 150; easing.type: Easing.InOutQuad } }
    Behavior on border.color { ColorAnimation { duration: 150; easing.type: Easing.InOutQuad } }

    Accessible.role: Accessible.Button
    Accessible.name: entry.layout.name
    Accessible.onPressAction: entry.clicked()

    Row {
        id: row
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - 24
        spacing: 12

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 32
            height: 32
            radius: 8
            color: entry.isSelected ? entry.accent : Qt.rgba(entry.accent.r, entry.accent.g, entry.accent.b, 0.15)

            SymbolImage {
                anchors.centerIn: parent
                name: entry.layout.icon
                size: 13
                color: entry.isSelected ? "white" : entry.accent
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 32 - 2 * parent.spacing - chevron.width
            text: entry.layout.name
            elide: Text.ElideRight
            font: Theme.font(15, Font.Medium)
            color: entry.isSelected ? Theme.primaryText : Theme.secondaryText
        }
        SymbolImage {
            id: chevron
            objectName: "selectedChevron"
            anchors.verticalCenter: parent.verticalCenter
            visible: entry.isSelected
            name: "chevron.right"
            size: 11
            color: entry.accent
        }
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: entry.clicked()
    }
}
