import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Murmurine

// The Privacy group: what the dictation loop needs of this desktop, from one
// probe that runs again whenever the application becomes active.
ColumnLayout {
    id: group

    readonly property alias permissions: permissions

    spacing: 0
    Layout.fillWidth: true

    Permissions {
        id: permissions
    }
    SettingsSectionHeader {
        symbol: "checkmark.shield"
        symbolColor: Theme.sectionIndigo
        title: "PERMISSIONS"
    }
    SettingRow {
        title: "Microphone"

        // The badge itself leads to the sound settings.
        AbstractButton {
            objectName: "microphoneLink"
            Accessible.name: permissions.microphoneGranted ? "Granted" : "Not Granted"
            onClicked: permissions.openSettings("Privacy_Microphone")

            contentItem: PermissionStatusBadge {
                objectName: "badge"
                granted: permissions.microphoneGranted
            }
            background: null
        }
    }
    SettingsRowSeparator {}
    SettingRow {
        title: "Accessibility"

        PermissionStatusColumn {
            objectName: "accessibilityStatus"
            granted: permissions.accessibilityGranted
            explanation: "Required for pasting into other apps."
            destination: "Privacy_Accessibility"
            onOpenRequested: anchor => permissions.openSettings(anchor)
        }
    }
    SettingsRowSeparator {}
    SettingRow {
        title: "Screen Recording"

        PermissionStatusColumn {
            objectName: "screenRecordingStatus"
            granted: permissions.screenRecordingGranted
            explanation: "Required for screen-aware assistant."
            destination: "Privacy_ScreenCapture"
            onOpenRequested: anchor => permissions.openSettings(anchor)
        }
    }
}
