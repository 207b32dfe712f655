import QtQuick
import QtQuick.Layouts
import Murmurine

// The signed-in window: the sidebar as a rounded card with a border and a
// shadow on the left, the selected destination's page on the right. Another
// destination replaces the page at once; the page left behind loses its state.
Rectangle {
    color: Theme.windowBackground

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            Layout.preferredWidth: 230
            Layout.fillHeight: true
            Layout.topMargin: 6
            Layout.leftMargin: 6
            Layout.bottomMargin: 6

            CardShadow {
                target: card
                radius: 16
                offsetY: 4
                cornerRadius: 24
                color: Theme.blackOverlay
            }

            Rectangle {
                id: card
                objectName: "sidebarCard"
                anchors.fill: parent
                radius: 24
                // The sidebar's translucent material, rounded with the card.
                color: Theme.ultraThickMaterial
                border.width: 1
                border.color: Theme.outline

                SidebarView {
                    anchors.fill: parent
                }
            }
        }

        Loader {
            objectName: "detailPage"
            Layout.fillWidth: true
            Layout.fillHeight: true
            readonly property Component page: Destinations.page(AppState.selectedNavItem)
            sourceComponent: page ?? emptyPage
        }
    }

    Component {
        id: emptyPage
        DestinationPlaceholder {
            title: Destinations.title(AppState.selectedNavItem)
        }
    }
}
