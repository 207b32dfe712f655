import QtQuick
import QtQuick.Layouts
import Murmurine

// One button of the dictionary page's tab bar: the tab's symbol and title on
// a capsule that is filled (with a faint shadow) while the tab is selected.
Rectangle {
    id: root

    property string icon
    property string title
    property bool isSelected
    readonly property color labelColor: isSelected ? Theme.primaryText
                                                   : hover.hovered ? Theme.secondaryText : Theme.tertiaryText

    signal clicked()

    implicitWidth: label.implicitWidth + 32
    implicitHeight: 32
    radius: height / 2
    color: isSelected ? Theme.cardBackground : "transparent"
    Accessible.role: Accessible.PageTab
    Accessible.name: title
    Accessible.onPressAction: root.clicked()
    Behavior on color { ColorAnimation { duration: 150; easing.type: Easing.OutQuad } }

    HoverState {
        id: hover
    }
    Rectangle {
        z: -1
        anchors.fill: parent
        anchors.topMargin: 1
        anchors.bottomMargin: -1
        radius: parent.radius
        color: Qt.rgba(0, 0, 0, 0.06)
        visible: root.isSelected
    }
    RowLayout {
        id: label
        anchors.centerIn: parent
        spacing: 6

        SymbolImage {
            name: root.icon
            size: 11
            color: root.labelColor
        }
        Text {
            objectName: "tabTitle"
            text: root.title
            font: Theme.font(13, root.isSelected ? Font.DemiBold : Font.Medium)
            color: root.labelColor
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: root.clicked()
    }
}
