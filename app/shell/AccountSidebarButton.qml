import QtQuick
import QtQuick.Layouts
import Murmurine

// The sidebar's way to the account page, at the bottom of the column.
Rectangle {
    id: root

    property bool isSelected
    signal clicked()

    implicitHeight: content.implicitHeight + 12
    radius: 8
    color: root.isSelected ? Qt.rgba(Theme.sidebarBackground.r, Theme.sidebarBackground.g, Theme.sidebarBackground.b, 0.75)
                           : "transparent"
    Accessible.role: Accessible.Button
    Accessible.name: label.text
    Accessible.onPressAction: root.clicked()

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 10

        SymbolImage {
            name: "person.circle.fill"
            size: 22
            color: Theme.secondaryText
        }

        Text {
            id: label
            objectName: "accountLabel"
            Layout.fillWidth: true
            text: qsTr("Account")
            font: Theme.font(13, root.isSelected ? Font.DemiBold : Font.Medium)
            color: Theme.primaryText
        }
    }

    TapHandler {
        onTapped: root.clicked()
    }
}
