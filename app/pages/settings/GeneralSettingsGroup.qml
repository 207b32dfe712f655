import QtQuick
import QtQuick.Layouts
import Murmurine

// The General group: launch at login and the check for updates.
ColumnLayout {
    id: group

    property UpdateManager updateManager

    spacing: 0
    Layout.fillWidth: true

    SettingsSectionHeader {
        symbol: "slider.horizontal.3"
        symbolColor: Theme.sectionGrey
        title: "PREFERENCES"
    }
    SettingRow {
        title: "Startup"

        Row {
            spacing: 6

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "Launch at login"
                font: Theme.font(12)
                color: Theme.primaryText
            }
            // Shows the setting as it stands: a refused login entry turns it
            // back off.
            StoredStateSwitch {
                objectName: "launchAtLoginSwitch"
                Accessible.name: "Launch at login"
                anchors.verticalCenter: parent.verticalCenter
                storedOn: AppState.settings.launchAtLogin
                palette.highlight: Theme.accent
                onSwitchRequested: on => AppState.setLaunchAtLogin(on)
            }
        }
    }
    SettingsRowSeparator {}
    SettingRow {
        title: "Updates"

        UpdatesButton {
            objectName: "updatesButton"
            updateManager: group.updateManager
        }
    }
}
