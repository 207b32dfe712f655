import QtQuick
import QtQuick.Layouts
import Murmurine

// The main window's navigation column: two groups of rows at the top, the
// account button at the bottom under a thin line. The highlight follows
// AppState's selected destination; a tap asks AppState to navigate there.
Item {
    id: root

    readonly property var primaryItems: [SidebarItem.Dashboard, SidebarItem.Preferences, SidebarItem.Dictionary,
                                         SidebarItem.Actions]
    readonly property var secondaryItems: [SidebarItem.History, SidebarItem.Stats, SidebarItem.Settings]

    component Row: SidebarRow {
        required property var modelData
        Layout.fillWidth: true
        item: modelData
        isSelected: AppState.selectedNavItem === modelData
        onClicked: AppState.navigate(modelData)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item { Layout.preferredHeight: 60 }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            spacing: 2

            Repeater {
                model: root.primaryItems
                delegate: Row {}
            }
            Item { Layout.preferredHeight: 10 }
            Repeater {
                model: root.secondaryItems
                delegate: Row {}
            }
        }

        Item { Layout.fillHeight: true }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 12
            Layout.bottomMargin: 12
            color: Theme.faintFill
        }

        AccountSidebarButton {
            objectName: "accountButton"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.bottomMargin: 16
            isSelected: AppState.selectedNavItem === SidebarItem.Account
            onClicked: AppState.navigate(SidebarItem.Account)
        }
    }
}
