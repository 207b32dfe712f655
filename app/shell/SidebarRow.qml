import QtQuick
import QtQuick.Layouts
import Murmurine

// One destination of the sidebar: its icon tile and title, on a rounded
// highlight while selected. The whole row takes the tap.
Rectangle {
    id: root

    property var item
    property bool isSelected
    signal clicked()

    objectName: "sidebarRow_" + Destinations.pageTypeName(root.item)
    implicitHeight: content.implicitHeight + 16
    radius: 8
    // An accent tint that stands out from the sidebar's material in both
    // schemes (a grey one all but vanished on it).
    color: root.isSelected ? Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, ThemeManager.isDark ? 0.25 : 0.18)
                           : "transparent"
    Accessible.role: Accessible.Button
    Accessible.name: title.text
    Accessible.onPressAction: root.clicked()

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        spacing: 10

        IconWindow {
            size: 20
            cornerRadius: 6
            gradientStart: Destinations.gradientStart(root.item)
            gradientEnd: Destinations.gradientEnd(root.item)

            SymbolImage {
                name: Destinations.icon(root.item)
                size: 11
                font.weight: Font.Medium
                color: "white"
            }
        }

        Text {
            id: title
            objectName: "title"
            Layout.fillWidth: true
            text: Destinations.title(root.item)
            font: Theme.font(13, root.isSelected ? Font.DemiBold : Font.Normal)
            color: Theme.sidebarText
        }
    }

    TapHandler {
        onTapped: root.clicked()
    }
}
